// The Python spelling of a C++ default argument. Not installed.
#ifndef NIBWELL_DETAIL_PYTHON_DEFAULT_H_
#define NIBWELL_DETAIL_PYTHON_DEFAULT_H_

#include <optional>
#include <string>
#include <string_view>

namespace nibwell::detail {

// The default as Python writes it, where the spelling is plain: a decimal or hexadecimal number
// (its C++ suffix dropped), true and false as True and False, nullptr and NULL as None, a string
// literal without escapes. None for anything else (an expression, a constructor call, an octal
// number, digit separators, a character): a guess there could show a wrong value.
std::optional<std::string> pythonDefault(std::string_view value);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_PYTHON_DEFAULT_H_
