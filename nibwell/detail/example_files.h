// Reading the example files that example tags name. Not installed.
#ifndef NIBWELL_DETAIL_EXAMPLE_FILES_H_
#define NIBWELL_DETAIL_EXAMPLE_FILES_H_

#include <string>
#include <unordered_map>

#include <nibwell/documentation.h>

namespace nibwell::detail {

// An example file as read: its text, and when the text is empty because the file could not be
// read, why (null for a file that is just empty).
struct ExampleFile {
  ExampleText text;
  const char* problem = nullptr;
};

// Reads the file at `path`: every line followed by a line feed. Only a regular file is read: a
// directory, a device or a pipe would block or never end.
ExampleFile readExampleFile(const std::string& path);

// The example files of a run, each read once however many tags name it.
class ExampleFiles {
 public:
  const ExampleFile& read(const std::string& path);

 private:
  std::unordered_map<std::string, ExampleFile> files_;
};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_EXAMPLE_FILES_H_
