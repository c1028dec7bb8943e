// Which names the writers can use: as a SWIG target, as a Python identifier. Plain scans, so that
// no name, however long, can deepen a recursion. Not installed.
#ifndef NIBWELL_DETAIL_NAMES_H_
#define NIBWELL_DETAIL_NAMES_H_

#include <string>
#include <string_view>

namespace nibwell::detail {

// Whether SWIG can take `name` as the target of a directive: names, optionally qualified with
// "::", with template arguments (nested once), a destructor's "~", or an operator.
bool isDocumentableName(std::string_view name);

// Whether `name` is a Python identifier (ASCII) and no keyword.
bool isPythonIdentifier(std::string_view name);

bool isPythonKeyword(std::string_view name);

// The name without the scopes that qualify it: "Inner" of "Outer::Inner".
inline std::string_view innermostName(std::string_view name) {
  std::size_t scope = name.rfind("::");
  return scope == std::string_view::npos ? name : name.substr(scope + 2);
}

// The characters of an ASCII identifier: a letter or "_" to start it, also a digit after that.
bool isPythonIdentifierStart(char c);
bool isPythonIdentifierCharacter(char c);

// Whether `name` is named as macros are: capitals, digits and "_", a capital among them
// ("JSON_API", "B2_API", "LIB_DEPRECATED").
bool isMacroName(std::string_view name);

// The identifier characters that start `text`, or the empty text.
std::string_view firstWord(std::string_view text);
// The identifier characters that end `text`, or the empty text.
std::string_view lastWord(std::string_view text);
// `text` after `word`, which starts it, without the white space that follows.
std::string_view afterWord(std::string_view text, std::string_view word);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_NAMES_H_
