// Reading one function comment into a FunctionDoc. Not installed.
#ifndef NIBWELL_DETAIL_FUNCTION_READER_H_
#define NIBWELL_DETAIL_FUNCTION_READER_H_

#include <string>
#include <string_view>

#include <nibwell/detail/read/declaration_reader.h>
#include <nibwell/detail/read/line_source.h>
#include <nibwell/detail/read/read_context.h>
#include <nibwell/documentation.h>

namespace nibwell::detail {

// The line that opens a comment ("/*!"), where a warning about the whole comment points.
struct CommentStart {
  std::size_t lineNumber = 0;
  std::string_view line;
};

// Reads the function comment whose "/*!" line was read last: the declaration line, then every line
// through the one that closes the comment, and looks at the line after it. `className` is the
// enclosing class's name, empty for a free function. `taken`, when set, is handed the lines of
// the declaration that it took, for a follower of the code that has been told the comment ended.
FunctionDoc readFunction(LineSource& lines, std::string className, ReadContext& context,
                         CommentStart start, const LineFollower& taken = nullptr);

// Reports at the "/*!" of `start` (column 0 when its line is not known).
void reportAtCommentStart(Reporter& reporter, const CommentStart& start, const char* name,
                          std::string message);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_FUNCTION_READER_H_
