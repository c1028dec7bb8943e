// Writing an output of the command so that a failure, or a signal that ends the program, never
// leaves it half-written. Not installed.
#ifndef NIBWELL_DETAIL_COMMAND_OUTPUT_H_
#define NIBWELL_DETAIL_COMMAND_OUTPUT_H_

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <nibwell/detail/os/atomic_file.h>

namespace nibwell::detail {

// An output being written through stream(), as an AtomicFile whose unfinished files the
// program's signal handlers remove (nibwell::kCleanupSignals); nothing is final before commit().
class CommandOutput {
 public:
  using Mode = AtomicFile::Mode;

  // Opens the output; appending waits for the lock. Throws OsError naming the path when it
  // cannot be written.
  CommandOutput(const std::string& path, Mode mode);
  ~CommandOutput();
  CommandOutput(const CommandOutput&) = delete;
  CommandOutput& operator=(const CommandOutput&) = delete;

  std::ostream& stream();

  // Whether the text goes straight to a descriptor or a device as it is written, where nothing
  // can take it back.
  bool writesDirectly() const { return file_.writesDirectly(); }

  // Writes all the text, not yet final. Throws OsError naming the path when any write failed.
  void finish();

  // Makes the written text final. Throws OsError naming the path when any write failed.
  void commit();

 private:
  class Buffer;

  AtomicFile file_;
  std::unique_ptr<Buffer> buffer_;
  std::unique_ptr<std::ostream> stream_;
};

// The content of the file at `path`, or nothing when there is no such file. Throws when it exists
// but cannot be read.
std::optional<std::string> readExistingOutputFile(const std::string& path);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_COMMAND_OUTPUT_H_
