// The lines of a header that the warnings about it quote. Not installed.
#ifndef NIBWELL_DETAIL_COMMAND_SOURCE_LINES_H_
#define NIBWELL_DETAIL_COMMAND_SOURCE_LINES_H_

#include <cstddef>
#include <string_view>

namespace nibwell::detail {

// Finds lines of a header's text by number. Warnings come in line order and their notes point
// near them, so each search starts from the line found last, forward or back: no index of the
// whole header is built.
class SourceLines {
 public:
  explicit SourceLines(std::string_view text = {}) : text_(text) {}

  // Line `number` (from 1) without its line end (a line feed, and a carriage return before it);
  // empty past the last line.
  std::string_view line(std::size_t number);

 private:
  std::string_view text_;
  // The number of the line that starts at `start_`.
  std::size_t number_ = 1;
  std::size_t start_ = 0;
};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_COMMAND_SOURCE_LINES_H_
