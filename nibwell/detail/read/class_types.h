// The classes a type takes, for the Python types of the forms of a class's name. Not installed.
#ifndef NIBWELL_DETAIL_READ_CLASS_TYPES_H_
#define NIBWELL_DETAIL_READ_CLASS_TYPES_H_

#include <set>
#include <string>
#include <string_view>

namespace nibwell::detail {

// Names of classes, looked up by any text.
using ClassNames = std::set<std::string, std::less<>>;

// The class that `type` takes, by value, reference or pointer ("Widget" of "const Widget&",
// "Widget const *"), where it is one of `classes`; the empty text for any other type.
std::string_view classTaken(std::string_view type, const ClassNames& classes);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_READ_CLASS_TYPES_H_
