/*
 * Removes a reference or pointer sign and "const" from a type's text, then looks the remaining
 * name up among known classes.
 */
#include <nibwell/detail/read/class_types.h>

#include <nibwell/detail/text/trim.h>

namespace nibwell::detail {

namespace {

// `text` without the "const" that starts or ends it, as a word of its own.
std::string_view withoutConst(std::string_view text) {
  constexpr std::string_view kConst = "const";
  // A leading "const" is removed only with its blank after it; a trailing "const" only where a
  // blank stands before it.
  if (text.substr(0, kConst.size() + 1) == "const ") text.remove_prefix(kConst.size() + 1);
  if (text.size() > kConst.size() && text.substr(text.size() - kConst.size()) == kConst &&
      text[text.size() - kConst.size() - 1] == ' ') {
    text.remove_suffix(kConst.size());
  }
  return trimmed(text);
}

}  // namespace

std::string_view classTaken(std::string_view type, const ClassNames& classes) {
  type = trimmed(type);
  // Example: "Widget const *" becomes "Widget const" here, then "Widget".
  if (!type.empty() && (type.back() == '&' || type.back() == '*')) type.remove_suffix(1);
  std::string_view name = withoutConst(trimmedRight(type));
  auto found = classes.find(name);
  // The view points into the set's own string.
  return found == classes.end() ? std::string_view() : std::string_view(*found);
}

}  // namespace nibwell::detail
