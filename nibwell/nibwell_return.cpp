/*
 * A return element keeps the description that readReturn collects from the "@return" line on, plus
 * a type that only the setter fills; equality compares both.
 */
#include <nibwell/nibwell_return.h>

#include <nibwell/detail/read/element_readers.h>
#include <nibwell/detail/render/swig_literal.h>

NibwellReturn::NibwellReturn(std::istream* stream, std::string tagLine) {
  nibwell::detail::StreamLineSource lines(stream);
  description_ = NibwellDescription(nibwell::detail::readReturn(lines, tagLine));
}

NibwellDescription NibwellReturn::description() const { return description_; }

std::string NibwellReturn::type() const { return type_; }

void NibwellReturn::type(std::string type) { type_ = std::move(type); }

std::string NibwellReturn::swigDocString() const {
  // After the quoted "\n" literal comes a real line feed, so the next text of the interface file
  // starts on a line of its own.
  return description_.swigDocString() + "\"\\n\"\n";
}

bool NibwellReturn::operator==(const NibwellReturn& other) const {
  return description_ == other.description_ && type_ == other.type_;
}
