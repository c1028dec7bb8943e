// Text inside SWIG docstring literals: the one place where text is escaped for the interface file.
// Not installed.
#ifndef NIBWELL_DETAIL_SWIG_LITERAL_H_
#define NIBWELL_DETAIL_SWIG_LITERAL_H_

#include <string>
#include <string_view>

namespace nibwell::detail {

// How the text of an element goes into a literal.
enum class Escaping {
  // Comment text: a backslash and the character after it are kept as a pair, so that an escape
  // the author wrote works; any other double quote becomes \" and a backslash that ends a line \\.
  kDocString,
  // Comment text of the Sphinx style, which Sphinx reads as reStructuredText, where a backslash
  // escapes the character after it: as kDocString, with every backslash that reaches the
  // docstring escaped once more, so that it reaches the page too.
  kReStructuredText,
  // Example code, shown as it is: every backslash is doubled and every double quote escaped.
  kVerbatim,
  // Text that is a literal's body already.
  kNone,
};

// Whether a backslash before `escaped` stays in the docstring SWIG makes of a literal: SWIG
// resolves the C escapes (\n, \t, \x41, \101, \", \' ...) and keeps a backslash before any other
// character, as it keeps the one that \\ stands for.
bool swigKeepsBackslash(char escaped);

// Appends `text` escaped as `escaping` says; other bytes stay as they are.
void appendEscaped(std::string& out, std::string_view text, Escaping escaping);

// Appends `line` as the body of a literal of an interface file: escaped as `escaping` says, with
// each NUL and byte outside a valid UTF-8 sequence shown as "\xHH" (a NUL would end SWIG's
// literal, and such a byte would make the module's source invalid).
void appendLiteralBody(std::string& out, std::string_view line,
                       Escaping escaping = Escaping::kDocString);

// Appends the lines of `text` as literals indented by `indent`, one per line, escaped as
// `escaping` says, bytes shown as appendLiteralBody does: every line but the last ends with \n
// inside its literal, and every literal line ends with a line feed.
void appendIndentedLiterals(std::string& out, std::string_view text, Escaping escaping,
                            std::string_view indent = "    ");

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_SWIG_LITERAL_H_
