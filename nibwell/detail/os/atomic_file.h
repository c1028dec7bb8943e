// Writing to a path so that a failure leaves the file as it was: a replacement is written beside
// the file and renamed over it, an append takes back its own bytes. The library's path writes
// are made here, and the command builds its outputs on the same pieces. Not installed.
//
// Failures are thrown as OsError: a write, or the replace of an existing file whose directory
// takes no new file.
#ifndef NIBWELL_DETAIL_ATOMIC_FILE_H_
#define NIBWELL_DETAIL_ATOMIC_FILE_H_

#include <sys/stat.h>

#include <cstddef>
#include <optional>
#include <string>

#include <nibwell/detail/os/os_error.h>

namespace nibwell::detail {

// Where writing to a path lands.
struct OutputTarget {
  enum class Kind {
    // A regular file, or nothing yet: replaced through a new file, or appended to under a lock.
    file,
    // A descriptor of this process (/dev/stdout, /dev/fd/N, /proc/self/fd/N): written through
    // that very descriptor, so that a file behind it, opened by a shell's >> for instance, is
    // neither truncated nor renamed over.
    descriptor,
    // Anything else (a device, a FIFO, another process's descriptor): opened and written.
    device,
  };
  Kind kind = Kind::file;
  // For a file, where the chain of links ends, which need not exist yet: a dangling link
  // writes where it points. Otherwise the path as given.
  std::string path;
  // For a file that exists, its status.
  std::optional<struct stat> status;
  // For a descriptor, its number.
  int descriptor = -1;
};

// Follows the links of `path` to where a write lands. Throws for a directory (EISDIR), a link
// chain without end (ELOOP), or a path that cannot be looked at.
OutputTarget findOutputTarget(const std::string& path);

// A file descriptor that is closed when it goes.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  FileDescriptor(FileDescriptor&& other) noexcept;
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor();

  int get() const { return descriptor_; }

  // Closes it now. Throws when the close reports a failed write, as network file systems do.
  void close();

 private:
  int descriptor_ = -1;
};

// Opens a descriptor or device target for writing: a copy of the descriptor, or the device
// opened for appending or (where that means anything) truncating.
FileDescriptor openDirectly(const OutputTarget& target, bool append);

// Writes all `size` bytes, or throws.
void writeAll(int descriptor, const char* data, std::size_t size);

// A path that is removed when this goes, unless it was emptied: a member that takes a file
// with its object, also when the object's constructor fails after making the file.
struct RemovedPath {
  std::string path;
  ~RemovedPath();
};

// An exclusive lock (flock) on the regular file at `path`, for appending to it; the file is
// created when missing. Appenders that take the lock never write at once, and a file renamed
// over the path while one waited is locked anew. The file is opened with `flags` (O_RDWR, or
// O_WRONLY | O_APPEND). A file the lock created is removed again when the lock goes without
// keep(), so that a failed append leaves no trace.
class AppendLock {
 public:
  AppendLock(std::string path, int flags);
  AppendLock(const AppendLock&) = delete;
  AppendLock& operator=(const AppendLock&) = delete;

  int descriptor() const { return file_.get(); }
  const std::string& path() const { return path_; }
  // The locked file's status when the lock was taken.
  const struct stat& status() const { return status_; }
  bool created() const { return !created_.path.empty(); }

  // The file stays, whoever created it.
  void keep() { created_.path.clear(); }

 private:
  std::string path_;
  FileDescriptor file_;
  struct stat status_ {};
  // After the file, so that it is removed while still locked: no other appender wrote to it.
  RemovedPath created_;
};

// A new file that is to replace the one at `target`: unnamed until commit() names it and renames
// it over the target (where the file system has no unnamed files, it has a hidden name beside
// the target from the start). It has the owner (where the user may give it) and mode of
// `existing`, or those of any new file when that is null. Throws a write error when no file can
// be made and the target does not exist, a replace error when it does. Going without commit(),
// it takes the file with it.
class ReplacementFile {
 public:
  ReplacementFile(std::string target, const struct stat* existing);
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  int descriptor() const { return file_.get(); }
  // Its hidden name beside the target, or empty while it has none.
  const std::string& name() const { return name_.path; }

  // Closes the file and renames it over the target. On failure it throws, and the target is
  // left as it was.
  void commit();

 private:
  std::string target_;
  RemovedPath name_;
  FileDescriptor file_;
};

// The library's path write. Replacing puts the whole text in place of the file at once, or
// leaves the file as it was; appending adds the text under the lock, and takes back what it
// added when a write fails. Throws OsError naming `path` on failure.
void writeTextToPath(const std::string& path, const std::string& text, bool append);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_ATOMIC_FILE_H_
