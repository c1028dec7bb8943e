// White space at the ends of a text, and the plain tests on text that every folder asks. Not
// installed.
#ifndef NIBWELL_DETAIL_TEXT_TRIM_H_
#define NIBWELL_DETAIL_TEXT_TRIM_H_

#include <string>
#include <string_view>

namespace nibwell::detail {

inline bool contains(std::string_view line, std::string_view part) {
  return line.find(part) != std::string_view::npos;
}

// The white space of the C locale: " \t\n\r\f\v".
inline bool isWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view trimmedLeft(std::string_view text);
std::string_view trimmedRight(std::string_view text);
inline std::string_view trimmed(std::string_view text) { return trimmedLeft(trimmedRight(text)); }
// Trims `text` as trimmed() does, in its own storage: no second string is made.
void trimInPlace(std::string& text);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_TEXT_TRIM_H_
