/*
 * Holds an example's raw text and the language it was tagged with. The text is escaped to show
 * verbatim only when it is output.
 */
#include <nibwell/nibwell_example.h>

#include <nibwell/detail/read/example_files.h>
#include <nibwell/detail/render/swig_literal.h>

NibwellExample::NibwellExample(const std::string& path, const std::string& language)
    : text_(nibwell::detail::readExampleFile(path).text), language_(language) {}

std::string NibwellExample::str() const {
  std::string text;
  // Goes through text(), so a record with no text escapes an empty view.
  nibwell::detail::appendEscaped(text, this->text(), nibwell::detail::Escaping::kVerbatim);
  return text;
}

std::string NibwellExample::language() const { return language_; }

std::string NibwellExample::swigDocString() const {
  std::string text;
  nibwell::detail::appendIndentedLiterals(text, this->text(), nibwell::detail::Escaping::kVerbatim);
  return text;
}

bool NibwellExample::operator==(const NibwellExample& other) const {
  return text() == other.text() && language_ == other.language_;
}
