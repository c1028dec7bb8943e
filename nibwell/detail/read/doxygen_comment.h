// The lines of a Doxygen comment, without their decoration. Not installed.
#ifndef NIBWELL_DETAIL_READ_DOXYGEN_COMMENT_H_
#define NIBWELL_DETAIL_READ_DOXYGEN_COMMENT_H_

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include <nibwell/detail/read/line_source.h>

namespace nibwell::detail {

// One line of a comment's text, its decoration ("/**", " * ", "///", "*/") removed and the
// indentation the lines share taken off, so that a code block keeps its shape.
struct DoxygenLine {
  std::string_view text;   // a view of the header's line, or of the comment's own copy of it
  std::size_t number = 0;  // in the header, from 1
  std::size_t column = 0;  // of the text's first character in the header's line, from 0
};

struct DoxygenComment {
  std::vector<DoxygenLine> lines;
  bool isBlock = false;  // "/**" or "/*!", not a run of "///" or "//!" lines
  // The lines of a source that does not keep its bytes (a stream), copied; empty for a header in
  // memory, whose lines the texts view.
  std::deque<std::string> copies;
};

// Whether the line opens a Doxygen comment before what follows it: "/**", "/*!", "///" or "//!"
// as its first characters after blanks, and not a member's trailing "<" form or a ruler ("////",
// "/***").
bool opensDoxygenComment(std::string_view line);

// Reads the comment that `first`, the line read last, opens into `comment` (which is cleared, its
// room kept for the next): a block through its "*/", or a run of line comments through its last
// line. The line after it is left to be read.
void readDoxygenComment(LineSource& lines, std::string_view first, DoxygenComment& comment);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_READ_DOXYGEN_COMMENT_H_
