// Writing an output of the command so that a failure, or a signal that ends the program, never
// leaves it half-written. Not installed.
#ifndef NIBWELL_DETAIL_COMMAND_OUTPUT_H_
#define NIBWELL_DETAIL_COMMAND_OUTPUT_H_

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <nibwell/detail/os/atomic_file.h>
#include <nibwell/detail/os/signal_cleanup.h>

namespace nibwell::detail {

// An output being written through stream(); nothing is final before commit().
//
// A regular or missing file is replaced in one step: the text goes to a new file beside it,
// which commit() renames over it, with the old file's owner and mode. Appending takes an
// exclusive lock on the file (other appenders wait), copies it into the new file and adds the
// text there, so that it is replaced by its old content and the whole text, or not at all.
// A link is followed to its file, also a dangling one. A descriptor of the program
// (/dev/stdout, /dev/fd/N) is written through as it stands, anything else (a device, a pipe)
// directly; neither is ever renamed over. A CommandOutput destroyed without commit() leaves the
// file as it was.
class CommandOutput {
 public:
  enum class Mode { replace, append };

  // Opens the output; appending waits for the lock. Throws OsError naming the path when it
  // cannot be written.
  CommandOutput(const std::string& path, Mode mode);
  ~CommandOutput();
  CommandOutput(const CommandOutput&) = delete;
  CommandOutput& operator=(const CommandOutput&) = delete;

  std::ostream& stream();

  // Makes the written text final. Throws OsError naming the path when any write failed.
  void commit();

 private:
  class Buffer;
  int open(Mode mode);

  std::string path_;
  // Declared before the files they name, so that they are let go only after those are removed.
  std::optional<RemovedOnSignal> createdForLock_;
  std::optional<RemovedOnSignal> hiddenFile_;
  FileDescriptor direct_;
  std::optional<AppendLock> lock_;
  std::optional<ReplacementFile> replacement_;
  std::unique_ptr<Buffer> buffer_;
  std::unique_ptr<std::ostream> stream_;
};

// The content of the file at `path`, or nothing when there is no such file. Throws when it exists
// but cannot be read.
std::optional<std::string> readExistingOutputFile(const std::string& path);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_COMMAND_OUTPUT_H_
