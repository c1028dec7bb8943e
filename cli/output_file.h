// Writing the interface file so that a failure never leaves it half-written.
#ifndef NIBWELL_CLI_OUTPUT_FILE_H_
#define NIBWELL_CLI_OUTPUT_FILE_H_

#include <memory>
#include <optional>
#include <ostream>
#include <string>

// An interface file being written through stream(); nothing is final before commit().
//
// Replacing: a regular or missing file is replaced atomically. The text goes to a new file
// beside it, which commit() renames over it, so on any failure the old file is left as it was.
// Anything else (a device, a pipe) is written directly and never renamed over.
// Appending: the text goes after the file's end; a failure takes back what was appended.
// An OutputFile destroyed without commit() undoes its work as a failure does.
class OutputFile {
 public:
  enum class Mode { replace, append };

  // Opens the output. Throws CommandError naming the path when it cannot be written.
  OutputFile(const std::string& path, Mode mode);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::ostream& stream();

  // Makes the written text final. Throws CommandError naming the path when any write failed.
  void commit();

 private:
  class Buffer;
  void abandon();

  std::string path_;
  std::string target_;
  std::string temporaryPath_;
  long long appendedFrom_ = -1;
  std::unique_ptr<Buffer> buffer_;
  std::unique_ptr<std::ostream> stream_;
};

// The content of the file at `path`, or nothing when there is no such file. Throws CommandError
// when it exists but cannot be read.
std::optional<std::string> readExistingOutputFile(const std::string& path);

#endif  // NIBWELL_CLI_OUTPUT_FILE_H_
