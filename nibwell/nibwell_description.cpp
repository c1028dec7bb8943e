#include <nibwell/nibwell_description.h>

#include <nibwell/detail/docstring_lines.h>
#include <nibwell/utils.h>

NibwellDescription::NibwellDescription(std::istream* stream, std::string tagLine)
    : str_(readDocStringBlock(stream, std::move(tagLine))) {}

std::string NibwellDescription::str() const { return str_; }

std::string NibwellDescription::swigDocString() const {
  std::string text;
  appendSwigDocString(text);
  return text;
}

void NibwellDescription::appendSwigDocString(std::string& out) const {
  appendIndentedLines(out, str_);
}

bool NibwellDescription::operator==(const NibwellDescription& other) const {
  return str_ == other.str_;
}
