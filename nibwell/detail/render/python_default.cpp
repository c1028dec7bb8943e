#include <nibwell/detail/render/python_default.h>

#include <nibwell/detail/text/trim.h>

namespace nibwell::detail {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Moves `at` past the run of characters for which `inSet` holds; returns how long it was.
std::size_t skipAll(std::string_view text, std::size_t& at, bool (*inSet)(char)) {
  std::size_t start = at;
  while (at < text.size() && inSet(text[at])) ++at;
  return at - start;
}

bool isIntegerSuffix(std::string_view suffix) {
  return suffix.find_first_not_of("uUlL") == std::string_view::npos && suffix.size() <= 3;
}

bool isFloatSuffix(std::string_view suffix) {
  return suffix.empty() || suffix == "f" || suffix == "F" || suffix == "l" || suffix == "L";
}

// A number without its sign: "0x1F", "42", "1.5", ".5", "1e-3", with C++ suffixes dropped.
std::optional<std::string> pythonNumber(std::string_view number) {
  std::size_t at = 0;
  if (number.size() > 2 && number[0] == '0' && (number[1] == 'x' || number[1] == 'X')) {
    at = 2;
    if (skipAll(number, at, isHexDigit) == 0 || !isIntegerSuffix(number.substr(at))) {
      return std::nullopt;
    }
    return std::string(number.substr(0, at));
  }
  std::size_t digits = skipAll(number, at, isDigit);
  // Python reads no C++ octal number ("010").
  bool octal = digits > 1 && number[0] == '0';
  bool isFloat = false;
  if (at < number.size() && number[at] == '.') {
    ++at;
    digits += skipAll(number, at, isDigit);
    isFloat = true;
  }
  if (digits == 0) return std::nullopt;
  if (at < number.size() && (number[at] == 'e' || number[at] == 'E')) {
    ++at;
    if (at < number.size() && (number[at] == '+' || number[at] == '-')) ++at;
    if (skipAll(number, at, isDigit) == 0) return std::nullopt;
    isFloat = true;
  }
  std::string_view suffix = number.substr(at);
  if (isFloat ? !isFloatSuffix(suffix) : (octal || !isIntegerSuffix(suffix))) return std::nullopt;
  return std::string(number.substr(0, at));
}

// A string literal without a prefix or escapes: the docstring shows a backslash as it is
// written, so an escape would show differently from Python's reading of it.
bool isPlainStringLiteral(std::string_view value) {
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return false;
  return value.substr(1, value.size() - 2).find_first_of("\\\"") == std::string_view::npos;
}

}  // namespace

std::optional<std::string> pythonDefault(std::string_view value) {
  value = trimmed(value);
  if (value == "true") return "True";
  if (value == "false") return "False";
  if (value == "nullptr" || value == "NULL") return "None";
  if (isPlainStringLiteral(value)) return std::string(value);
  std::string_view sign = value.substr(0, value.size() > 1 && (value[0] == '-' || value[0] == '+'));
  std::optional<std::string> number = pythonNumber(value.substr(sign.size()));
  if (number) number->insert(0, sign);
  return number;
}

}  // namespace nibwell::detail
