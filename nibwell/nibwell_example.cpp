#include <nibwell/nibwell_example.h>

#include <filesystem>
#include <fstream>

#include <nibwell/nibwell_diagnostic.h>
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

namespace {

bool readExampleTag(std::string& line, const char* tag, const char* language,
                    const std::string& exampleDirectory, std::vector<NibwellExample>& examples,
                    DiagnosticSink* sink, std::streamoff lineStart, std::size_t column) {
  if (!substringInString(line, tag)) return false;
  std::string path = parseExampleFileName(line, exampleDirectory);
  examples.emplace_back(path, language);
  // Only an example that read as empty can have a missing file.
  if (sink && examples.back().str().empty()) {
    reportMissingExample(sink, lineStart, column, path);
  }
  return true;
}

}  // namespace

bool readExampleTags(std::string& line, const std::string& exampleDirectory,
                     std::vector<NibwellExample>& python, std::vector<NibwellExample>& cpp,
                     DiagnosticSink* sink, std::streamoff lineStart) {
  if (!substringInString(line, "Example")) return false;
  // The columns of the tags as the line stands: taking the first brace argument moves them.
  std::size_t pythonColumn = sink ? columnOf(line, "@PythonExample") : 0;
  std::size_t cppColumn = sink ? columnOf(line, "@CppExample") : 0;
  bool hasPython = readExampleTag(line, "@PythonExample", "python", exampleDirectory, python, sink,
                                  lineStart, pythonColumn);
  bool hasCpp =
      readExampleTag(line, "@CppExample", "c++", exampleDirectory, cpp, sink, lineStart, cppColumn);
  return hasPython || hasCpp;
}

std::string NibwellExample::str() const { return str_; }

std::string NibwellExample::language() const { return language_; }

std::string NibwellExample::swigDocString() const { return indentSwigDocStringLine(str_); }

bool NibwellExample::operator==(const NibwellExample& other) const {
  return str_ == other.str_ && language_ == other.language_;
}
