/*
 * Strips isWhiteSpace characters from a text's ends, either as views into it or within the string
 * itself.
 */
#include <nibwell/detail/text/trim.h>

namespace nibwell::detail {

std::string_view trimmedLeft(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && isWhiteSpace(text[at])) ++at;
  return text.substr(at);
}

std::string_view trimmedRight(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && isWhiteSpace(text[end - 1])) --end;
  return text.substr(0, end);
}

void trimInPlace(std::string& text) {
  std::string_view kept = trimmed(text);
  auto start = static_cast<std::size_t>(kept.data() - text.data());
  // Cutting the tail first means the erase shifts only the kept bytes down, not the trailing white
  // space too.
  text.resize(start + kept.size());
  text.erase(0, start);
}

}  // namespace nibwell::detail
