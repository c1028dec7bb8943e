/*
 * A note keeps one block of comment text, read from its tag line on, and renders it in two ways
 * with the same docstring escaping: str() as one escaped text, swigDocString() as indented
 * literals.
 */
#include <nibwell/nibwell_note.h>

#include <nibwell/detail/read/element_readers.h>
#include <nibwell/detail/render/swig_literal.h>

NibwellNote::NibwellNote(std::istream* stream, std::string tagLine) {
  nibwell::detail::StreamLineSource lines(stream);
  text_ = nibwell::detail::readBlock(lines, tagLine);
}

std::string NibwellNote::str() const {
  std::string text;
  nibwell::detail::appendEscaped(text, text_, nibwell::detail::Escaping::kDocString);
  return text;
}

std::string NibwellNote::swigDocString() const {
  std::string text;
  nibwell::detail::appendIndentedLiterals(text, text_, nibwell::detail::Escaping::kDocString);
  return text;
}

// Equality looks only at the stored text, so two notes read from different places compare equal
// when their text matches.
bool NibwellNote::operator==(const NibwellNote& other) const { return text_ == other.text_; }
