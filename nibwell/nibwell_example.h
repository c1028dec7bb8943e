// The example element: the whole content of one example file.
#ifndef NIBWELL_NIBWELL_EXAMPLE_H_
#define NIBWELL_NIBWELL_EXAMPLE_H_

#include <ios>
#include <string>
#include <vector>

#include <nibwell/nibwell_export.h>

class NIBWELL_EXPORT NibwellExample {
 public:
  // An empty example.
  NibwellExample() = default;

  // Reads the file at `path`, escaped to show verbatim, a line feed after every line. A path
  // that names no regular file, or that cannot be read, gives empty content.
  NibwellExample(const std::string& path, const std::string& language);

  std::string str() const;
  std::string language() const;

  // The Example-section fragment: one indented literal per line of the content.
  std::string swigDocString() const;

  bool operator==(const NibwellExample& other) const;
  bool operator!=(const NibwellExample& other) const { return !(*this == other); }

 private:
  std::string str_;
  std::string language_;
};

class DiagnosticSink;

// Reads the example of each example tag of a comment line, as the function and class readers
// do: the first brace argument of the line names the file of "@PythonExample", appended to
// `python`, the next one that of "@CppExample", appended to `cpp`; the line loses the brace
// arguments taken. Reports a missing file to `sink` when there is one, for the line that starts
// at `lineStart`. Returns whether the line has an example tag. Not part of the library's
// interface.
bool readExampleTags(std::string& line, const std::string& exampleDirectory,
                     std::vector<NibwellExample>& python, std::vector<NibwellExample>& cpp,
                     DiagnosticSink* sink, std::streamoff lineStart);

#endif  // NIBWELL_NIBWELL_EXAMPLE_H_
