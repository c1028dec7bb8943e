/*
 * Reads the @PythonExample and @CppExample tags of a comment line into their example lists, and
 * reports through the sink each named file that yields no text.
 */
#include <nibwell/detail/example_tags.h>

#include <nibwell/detail/diagnostic_sink.h>
#include <nibwell/utils.h>

namespace {

bool readExampleTag(std::string& line, const char* tag, const char* language,
                    const std::string& exampleDirectory, std::vector<NibwellExample>& examples,
                    DiagnosticSink* sink, std::streamoff lineStart) {
  if (!substringInString(line, tag)) return false;
  std::string path = parseExampleFileName(line, exampleDirectory);
  examples.emplace_back(path, language);
  // Only an example that read as empty can have a missing file.
  if (sink && examples.back().str().empty()) {
    reportMissingExample(sink, lineStart, tag, path);
  }
  return true;
}

}  // namespace

bool readExampleTags(std::string& line, const std::string& exampleDirectory,
                     std::vector<NibwellExample>& python, std::vector<NibwellExample>& cpp,
                     DiagnosticSink* sink, std::streamoff lineStart) {
  // Both tag words contain "Example", so this test rules out most lines before the two tag
  // searches.
  if (!substringInString(line, "Example")) return false;
  bool hasPython =
      readExampleTag(line, "@PythonExample", "python", exampleDirectory, python, sink, lineStart);
  bool hasCpp = readExampleTag(line, "@CppExample", "c++", exampleDirectory, cpp, sink, lineStart);
  // Both tags are read before the results are combined, so a line with both tags yields two
  // examples.
  return hasPython || hasCpp;
}
