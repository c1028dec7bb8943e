#include <nibwell/nibwell_note.h>

#include <nibwell/detail/docstring_lines.h>
#include <nibwell/utils.h>

NibwellNote::NibwellNote(std::istream* stream, std::string tagLine)
    : str_(readDocStringBlock(stream, std::move(tagLine))) {}

std::string NibwellNote::str() const { return str_; }

std::string NibwellNote::swigDocString() const {
  std::string text;
  appendSwigDocString(text);
  return text;
}

void NibwellNote::appendSwigDocString(std::string& out) const { appendIndentedLines(out, str_); }

bool NibwellNote::operator==(const NibwellNote& other) const { return str_ == other.str_; }
