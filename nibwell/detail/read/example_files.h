// Reading the example files that example tags name. Not installed.
#ifndef NIBWELL_DETAIL_EXAMPLE_FILES_H_
#define NIBWELL_DETAIL_EXAMPLE_FILES_H_

#include <cstdint>
#include <string>
#include <unordered_map>

#include <nibwell/documentation.h>
#include <nibwell/header_reader.h>

namespace nibwell::detail {

// An example file as read: its text, and when the text is empty because the file could not be
// read, why (null for a file that is just empty).
struct ExampleFile {
  ExampleText text;
  const char* problem = nullptr;
};

// Reads the file at `path`: every line followed by a line feed. Only a regular file of at most
// `sizeLimit` bytes is read: a directory, a device or a pipe would block or never end, and a huge
// file would fill memory and the output.
ExampleFile readExampleFile(const std::string& path,
                            std::uintmax_t sizeLimit = kDefaultExampleSizeLimit);

// The example files of a run, each read once however many tags name it.
class ExampleFiles {
 public:
  explicit ExampleFiles(std::uintmax_t sizeLimit = kDefaultExampleSizeLimit)
      : sizeLimit_(sizeLimit) {}

  // The file at `path`, which is `directory` and a name below it, when it resolves (after ".."
  // and symbolic links) to a place inside `directory`; outside it, empty: a header must not
  // publish any file the build can read, such as the environment in /proc/self/environ. The
  // file is opened once, where it was checked, and read as readExampleFile() reads.
  const ExampleFile& read(const std::string& directory, const std::string& path);

 private:
  std::uintmax_t sizeLimit_;
  std::unordered_map<std::string, ExampleFile> files_;
};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_EXAMPLE_FILES_H_
