// Reading the C++ declaration that follows a function comment. Not installed.
#ifndef NIBWELL_DETAIL_DECLARATION_READER_H_
#define NIBWELL_DETAIL_DECLARATION_READER_H_

#include <functional>
#include <optional>
#include <string_view>

#include <nibwell/detail/read/line_source.h>
#include <nibwell/documentation.h>

namespace nibwell::detail {

// A declaration longer than this is taken for something else: its lines are not swallowed, and a
// statement that long is not read as one.
inline constexpr int kMaxDeclarationLines = 32;

// Sees the lines of code that a reader took, for a follower of the code.
using LineFollower = std::function<void(std::string_view)>;

// Reads the declaration that starts at the next line, through the line that holds its ";" or "{"
// outside parentheses, over as many lines as it takes. That last line is given back, so whoever
// reads on still sees it; the lines before it hold nothing but the declaration (a template head,
// a return type, a parameter list that goes on) and the call of a macro above it. None where no
// declaration follows (another comment, a closing brace, a macro line). `taken`, when set, is
// handed each line it takes, in order: a follower of the code sees them as if it had read them
// (a braced default argument or a raw string may open on them and close on the line given back).
std::optional<Declaration> readDeclaration(LineSource& lines, const LineFollower& taken = nullptr);

// The declaration in `text`, which ends just before its ";" or "{"; none where it is no function
// declaration.
std::optional<Declaration> parseDeclaration(std::string_view text);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_DECLARATION_READER_H_
