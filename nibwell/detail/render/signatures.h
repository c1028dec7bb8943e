// The C++ and Python signatures of a function record, made from its fields. Not installed.
#ifndef NIBWELL_DETAIL_SIGNATURES_H_
#define NIBWELL_DETAIL_SIGNATURES_H_

#include <functional>
#include <string>

#include <nibwell/documentation.h>

namespace nibwell::detail {

// Appends "type Class::name(type name, ...) const", trimmed; before the comment's end was read,
// only the return type and a blank, and nothing before the declaration line was.
void appendSignature(std::string& text, const FunctionDoc& function);

// Appends "name(name, ...)->pyType", trimmed (the C++ return type where no table maps it, nothing
// from "->" on without a return type); nothing before the comment's end was read. Parameters that
// come back as results are no arguments: the return type is then resultType()'s. With
// `withDefaults`, a parameter whose declared default Python spells plainly is "name=value", where
// every later argument has such a default too (Python takes no argument without one after them).
void appendPySignature(std::string& text, const FunctionDoc& function, bool withDefaults = false);

// Whether some parameter of the function comes back in its result rather than being passed.
bool hasResultParameters(const FunctionDoc& function);

// The Python spelling of a type from its two forms: the type table's entry (maybe empty) and the
// C++ type.
using PyTypeOf = std::function<std::string(const std::string& pyType, const std::string& type)>;

// What a function with result parameters returns, as SWIG's OUTPUT typemaps build it: the only
// result of a void function alone; else a list of the return value (unless void) and the results,
// "list[T]", or "list[A | B]" where their types differ.
std::string resultType(const FunctionDoc& function, const PyTypeOf& typeOf);

// What the Python signature shows after "->": the result type with result parameters, else the
// return type (the C++ one where no table maps it).
std::string pyReturnType(const FunctionDoc& function);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_SIGNATURES_H_
