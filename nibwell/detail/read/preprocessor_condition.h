// The value of a preprocessor condition, as far as the macros known to the run tell it. Not
// installed.
#ifndef NIBWELL_DETAIL_PREPROCESSOR_CONDITION_H_
#define NIBWELL_DETAIL_PREPROCESSOR_CONDITION_H_

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace nibwell::detail {

// The macros defined so far, each with its replacement text (empty for a function-like macro,
// whose value no condition can use).
using MacroNames = std::map<std::string, std::string, std::less<>>;

// The value of the condition of an "#if" or "#elif", the text after the word: none where it
// cannot be told. Told are decimal numbers, "defined NAME" and "defined(NAME)", a macro whose
// replacement is a decimal number, "!", "&&", "||", the comparisons and brackets; a name that no
// macro defines, and any other operator, is not told, since the compiler may define it.
std::optional<long long> conditionValue(std::string_view condition, const MacroNames& macros);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_PREPROCESSOR_CONDITION_H_
