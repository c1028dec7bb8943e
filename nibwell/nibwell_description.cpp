/*
 * Holds a block's raw text and escapes it only on output: as one literal body in str(), and as
 * indented literals in swigDocString().
 */
#include <nibwell/nibwell_description.h>

#include <nibwell/detail/read/element_readers.h>
#include <nibwell/detail/render/swig_literal.h>

NibwellDescription::NibwellDescription(std::istream* stream, std::string tagLine) {
  // The line source reads from the caller's stream, so reading the block moves that stream
  // forward.
  nibwell::detail::StreamLineSource lines(stream);
  text_ = nibwell::detail::readBlock(lines, tagLine);
}

std::string NibwellDescription::str() const {
  std::string text;
  nibwell::detail::appendEscaped(text, text_, nibwell::detail::Escaping::kDocString);
  return text;
}

std::string NibwellDescription::swigDocString() const {
  std::string text;
  nibwell::detail::appendIndentedLiterals(text, text_, nibwell::detail::Escaping::kDocString);
  return text;
}

bool NibwellDescription::operator==(const NibwellDescription& other) const {
  return text_ == other.text_;
}
