#include <nibwell/nibwell_example.h>

#include <filesystem>
#include <fstream>

#include <nibwell/detail/docstring_lines.h>
#include <nibwell/utils.h>

NibwellExample::NibwellExample(const std::string& path, const std::string& language)
    : language_(language) {
  // A header can name any path: a directory, a device or a pipe would block or never end, so
  // only a regular file is read.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return;
  std::ifstream file(path, std::ios::binary);
  std::string line;
  while (std::getline(file, line)) {
    str_ += escapeVerbatimText(line);
    str_ += '\n';
  }
}

std::string NibwellExample::str() const { return str_; }

std::string NibwellExample::language() const { return language_; }

std::string NibwellExample::swigDocString() const {
  std::string text;
  appendSwigDocString(text);
  return text;
}

void NibwellExample::appendSwigDocString(std::string& out) const { appendIndentedLines(out, str_); }

bool NibwellExample::operator==(const NibwellExample& other) const {
  return str_ == other.str_ && language_ == other.language_;
}
