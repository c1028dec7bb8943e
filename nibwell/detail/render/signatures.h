// The C++ and Python signatures of a function record, made from its fields. Not installed.
#ifndef NIBWELL_DETAIL_SIGNATURES_H_
#define NIBWELL_DETAIL_SIGNATURES_H_

#include <string>

#include <nibwell/documentation.h>

namespace nibwell::detail {

// Appends "type Class::name(type name, ...) const", trimmed; before the comment's end was read,
// only the return type and a blank, and nothing before the declaration line was.
void appendSignature(std::string& text, const FunctionDoc& function);

// Appends "name(name, ...)->pyType", trimmed (the C++ return type where no table maps it, nothing
// from "->" on without a return type); nothing before the comment's end was read.
void appendPySignature(std::string& text, const FunctionDoc& function);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_SIGNATURES_H_
