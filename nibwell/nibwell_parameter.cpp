/*
 * A parameter wraps one ParameterDoc: the constructor fills it through the shared stream reader,
 * the accessors copy its fields out, and swigDocString() renders it through the parameter-literal
 * helper.
 */
#include <nibwell/nibwell_parameter.h>

#include <nibwell/detail/read/element_readers.h>
#include <nibwell/detail/read/read_context.h>
#include <nibwell/detail/render/swig_directives.h>

NibwellParameter::NibwellParameter(std::istream* stream, std::string tagLine,
                                   const std::map<std::string, std::string>& parameterTypes) {
  // The one parameterTypes table fills both table arguments of readStream, and the lambda hands
  // readParameter the tag line together with the context that readStream builds.
  parameter_ = nibwell::detail::readStream(
      stream, "", parameterTypes, parameterTypes,
      [&](nibwell::detail::LineSource& lines, nibwell::detail::ReadContext& context) {
        return nibwell::detail::readParameter(lines, tagLine, context);
      });
}

std::string NibwellParameter::name() const { return parameter_.name; }

std::string NibwellParameter::type() const { return parameter_.type; }

void NibwellParameter::type(const std::string& type) { parameter_.type = type; }

std::string NibwellParameter::pyType() const { return parameter_.pyType; }

// The description object is built anew from the raw text on every call.
NibwellDescription NibwellParameter::description() const {
  return NibwellDescription(parameter_.description);
}

std::string NibwellParameter::swigDocString() const {
  std::string text;
  nibwell::detail::appendParameterLiterals(text, parameter_);
  return text;
}

bool NibwellParameter::operator==(const NibwellParameter& other) const {
  return parameter_ == other.parameter_;
}
