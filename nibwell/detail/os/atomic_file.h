// Writing to a path so that a failure, or a signal that ends the program, leaves the file as it
// was: AtomicFile, the one way both the library's path writes and the command's outputs are
// written, and the pieces it is made of. Not installed.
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
#include <nibwell/detail/os/signal_cleanup.h>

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

// A path that is removed when this goes, unless it was emptied: a member that takes a file
// with its object, also when the object's constructor fails after making the file. With an
// identity, only while the path still names that file.
struct RemovedPath {
  std::string path;
  std::optional<FileIdentity> identity;
  ~RemovedPath();
};

FileIdentity identityOf(const struct stat& status);

// An exclusive lock (flock) on the regular file at `path`, for appending to it; the file is
// created when missing. Appenders that take the lock never write at once, and a file renamed
// over the path while one waited is locked anew. The file is opened for reading and writing, so
// that a file the user may not write is refused, not replaced. A file the lock created is
// removed again when the lock goes without keep(), so that a failed append leaves no trace; but
// only while the path names it still, not a file another program has put there since.
class AppendLock {
 public:
  explicit AppendLock(std::string path);
  AppendLock(const AppendLock&) = delete;
  AppendLock& operator=(const AppendLock&) = delete;

  int descriptor() const { return file_.get(); }
  const std::string& path() const { return path_; }
  // The locked file's status when it was opened.
  const struct stat& status() const { return status_; }
  bool created() const { return !created_.path.empty(); }
  // Whether the path still names the locked file: a program that does not take the lock may
  // have put its own file there.
  bool isStillAtPath() const { return namesFile(path_.c_str(), identityOf(status_)); }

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

// An output being written through write(); nothing is final before commit().
//
// A regular or missing file is replaced in one step: the text goes to a new file beside it,
// which commit() renames over it, with the old file's owner and mode. Appending takes an
// exclusive lock on the file (other appenders wait), copies it into the new file and adds the
// text there, so that it is replaced by its old content and the whole text, or not at all. A
// link is followed to its file, also a dangling one. A descriptor of the program (/dev/stdout,
// /dev/fd/N) is written through as it stands, anything else (a device, a pipe) directly;
// neither is ever renamed over. An AtomicFile destroyed without commit() leaves the file as it
// was. Every failure throws OsError naming the path as given.
class AtomicFile {
 public:
  enum class Mode { replace, append };

  // Opens the output; appending waits for the lock. With `signals`, those of the program's
  // handlers that call removeRegisteredFiles(), the files a write makes beside the output are
  // registered for them, and the signals are held while such a file gets or gives up its name.
  AtomicFile(const std::string& path, Mode mode, CleanupSignals signals = {});
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Writes all `size` bytes.
  void write(const char* data, std::size_t size);

  // Whether the bytes go to a descriptor or a device as they are written, not to a new file.
  bool writesDirectly() const { return !replacement_; }

  // Makes the written text final.
  void commit();

 private:
  void open(Mode mode);
  void removeOnSignal(std::optional<RemovedOnSignal>& entry, const std::string& path,
                      std::optional<FileIdentity> identity = std::nullopt);

  std::string path_;
  CleanupSignals signals_;
  // Declared before the files they name, so that they are let go only after those are removed.
  std::optional<RemovedOnSignal> createdForLock_;
  std::optional<RemovedOnSignal> hiddenFile_;
  FileDescriptor direct_;
  std::optional<AppendLock> lock_;
  std::optional<ReplacementFile> replacement_;
  int descriptor_ = -1;
};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_ATOMIC_FILE_H_
