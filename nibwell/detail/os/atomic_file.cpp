#include <nibwell/detail/os/atomic_file.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/sendfile.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>
#include <utility>

namespace nibwell::detail {

namespace {

namespace fs = std::filesystem;

// As the kernel counts: a longer chain of links is a loop.
constexpr int kMaxLinks = 40;

[[noreturn]] void throwWriteError(const std::string& path, int error) {
  throw OsError(OsError::Operation::write, path, error);
}

std::string directoryOf(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool isSameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// A link in a process's descriptor directory (/proc/PID/fd, or a thread's): such a link
// reaches its file by the descriptor, not by its text, which may name a pipe or a file that
// has gone.
struct DescriptorLink {
  pid_t process;
  int descriptor;
};

std::optional<DescriptorLink> descriptorLink(const std::string& link) {
  std::error_code error;
  fs::path directory = fs::canonical(directoryOf(link), error);
  if (error) return std::nullopt;
  std::string canonical = (directory / fs::path(link).filename()).string();
  static const std::regex kDescriptor(R"(/proc/(\d+)(/task/\d+)?/fd/(\d+))");
  std::smatch match;
  if (!std::regex_match(canonical, match, kDescriptor)) return std::nullopt;
  return DescriptorLink{static_cast<pid_t>(std::stol(match[1])), std::stoi(match[3])};
}

// Where the link at `link` points, taken from the link's own directory when relative.
std::string linkTarget(const std::string& link) {
  std::error_code error;
  fs::path target = fs::read_symlink(link, error);
  if (error) throwWriteError(link, error.value());
  return target.is_absolute() ? target.string() : (fs::path(link).parent_path() / target).string();
}

// Gives `create` fresh hidden names in `directory` until it takes one, and returns that name.
// `create` answers whether it made the file; it fails with EEXIST when the name is taken. Any
// other failure is thrown as an `operation` on `target`.
template <typename Create>
std::string takeFreshName(const std::string& directory, Create create, OsError::Operation operation,
                          const std::string& target) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
  for (;;) {
    // Short, so that any name the directory takes can be replaced.
    std::string name = directory + "/.nibwell-";
    for (int i = 0; i < 6; ++i) name += kLetters[letter(random)];
    if (create(name.c_str())) return name;
    if (errno != EEXIST) throw OsError(operation, target, errno, directory);
  }
}

// Gives the new file the owner and group of the one it replaces as far as the user may: only
// root gives a file to another user, and a member of its group may still give it the group.
// Otherwise it belongs to its writer, as any new file does.
void takeOwner(int descriptor, const struct stat& existing) {
  if (::fchown(descriptor, existing.st_uid, existing.st_gid) != 0) {
    [[maybe_unused]] int group = ::fchown(descriptor, static_cast<uid_t>(-1), existing.st_gid);
  }
}

// Opens the file at `path`, which is regular or missing, creating it when missing.
FileDescriptor openOrCreate(const std::string& path, bool& created) {
  for (;;) {
    int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    created = descriptor >= 0;
    if (created) return FileDescriptor(descriptor);
    if (errno != EEXIST) throwWriteError(path, errno);
    descriptor = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor >= 0) return FileDescriptor(descriptor);
    // Removed between the two: make it again.
    if (errno != ENOENT) throwWriteError(path, errno);
  }
}

// Opens a descriptor or device target for writing: a copy of the descriptor, or the device
// opened for appending or (where that means anything) truncating.
FileDescriptor openDirectly(const OutputTarget& target, bool append) {
  int descriptor =
      target.kind == OutputTarget::Kind::descriptor
          ? ::fcntl(target.descriptor, F_DUPFD_CLOEXEC, 0)
          : ::open(target.path.c_str(), O_WRONLY | O_CLOEXEC | (append ? O_APPEND : O_TRUNC));
  if (descriptor < 0) throwWriteError(target.path, errno);
  return FileDescriptor(descriptor);
}

void writeAll(int descriptor, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t written = ::write(descriptor, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) throwWriteError("", errno);
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

// Copies the whole file `from`, from its start, to the end of `to`.
void copyFile(int from, int to) {
  off_t offset = 0;
  for (;;) {
    ssize_t copied = ::sendfile(to, from, &offset, 1 << 30);
    if (copied == 0) return;
    if (copied < 0 && errno != EINTR) throwWriteError("", errno);
  }
}

// Runs `step`, naming its failure by `path`: the pieces of a write work where the links of the
// path lead, and the error names the path the caller gave.
template <typename Step>
void namingFailures(const std::string& path, Step step) {
  try {
    step();
  } catch (const OsError& error) {
    throw error.at(path);
  }
}

}  // namespace

OutputTarget findOutputTarget(const std::string& path) {
  std::string current = path;
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat status;
    if (::lstat(current.c_str(), &status) != 0) {
      if (errno != ENOENT) throwWriteError(path, errno);
      return {OutputTarget::Kind::file, current, std::nullopt};
    }
    if (S_ISDIR(status.st_mode)) throwWriteError(path, EISDIR);
    if (S_ISREG(status.st_mode)) return {OutputTarget::Kind::file, current, status};
    if (!S_ISLNK(status.st_mode)) return {OutputTarget::Kind::device, path, std::nullopt};
    if (std::optional<DescriptorLink> link = descriptorLink(current)) {
      if (link->process != ::getpid()) return {OutputTarget::Kind::device, path, std::nullopt};
      return {OutputTarget::Kind::descriptor, path, std::nullopt, link->descriptor};
    }
    current = linkTarget(current);
  }
  throwWriteError(path, ELOOP);
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  std::swap(descriptor_, other.descriptor_);
  return *this;
}

FileDescriptor::~FileDescriptor() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

void FileDescriptor::close() {
  // Linux releases the descriptor even when close() is interrupted.
  if (::close(std::exchange(descriptor_, -1)) != 0 && errno != EINTR) throwWriteError("", errno);
}

RemovedPath::~RemovedPath() {
  if (!path.empty() && (!identity || namesFile(path.c_str(), *identity))) ::unlink(path.c_str());
}

FileIdentity identityOf(const struct stat& status) { return {status.st_dev, status.st_ino}; }

AppendLock::AppendLock(std::string path) : path_(std::move(path)) {
  for (;;) {
    bool created;
    file_ = openOrCreate(path_, created);
    created_.path.clear();
    if (::fstat(file_.get(), &status_) != 0) throwWriteError(path_, errno);
    if (created) {
      created_.path = path_;
      created_.identity = identityOf(status_);
    }
    while (::flock(file_.get(), LOCK_EX) != 0) {
      if (errno != EINTR) throwWriteError(path_, errno);
    }
    // While this one waited, another appender may have renamed a new file over the path, or
    // removed the one it created: then the file now at the path is the one to lock.
    struct stat named;
    if (::stat(path_.c_str(), &named) == 0 && isSameFile(named, status_)) return;
    keep();
  }
}

ReplacementFile::ReplacementFile(std::string target, const struct stat* existing)
    : target_(std::move(target)) {
  std::string directory = directoryOf(target_);
  // Never more open than the file it replaces, even for the moment before fchmod().
  mode_t mode = existing ? existing->st_mode & 0777 : 0666;
  // An unnamed file leaves nothing behind, whatever ends the program.
  int descriptor = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  int error = errno;
  // An existing file that cannot be replaced is told apart: it could be written in place.
  OsError::Operation creating = existing ? OsError::Operation::replace : OsError::Operation::write;
  if (descriptor < 0 && (error == EOPNOTSUPP || error == EISDIR)) {
    // The file system has no unnamed files.
    auto create = [&](const char* name) {
      descriptor = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      return descriptor >= 0;
    };
    name_.path = takeFreshName(directory, create, creating, target_);
  } else if (descriptor < 0) {
    throw OsError(creating, target_, error, directory);
  }
  file_ = FileDescriptor(descriptor);
  if (existing) {
    takeOwner(descriptor, *existing);
    // After the owner: a change of owner clears the set-user-ID and set-group-ID bits.
    if (::fchmod(descriptor, existing->st_mode & 07777) != 0) throwWriteError(target_, errno);
  }
}

void ReplacementFile::commit() {
  if (name_.path.empty()) {
    std::string self = "/proc/self/fd/" + std::to_string(file_.get());
    auto link = [&](const char* name) {
      return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0;
    };
    name_.path = takeFreshName(directoryOf(target_), link, OsError::Operation::write, target_);
  }
  file_.close();
  if (::rename(name_.path.c_str(), target_.c_str()) != 0) throwWriteError(target_, errno);
  name_.path.clear();
}

AtomicFile::AtomicFile(const std::string& path, Mode mode, CleanupSignals signals)
    : path_(path), signals_(signals) {
  namingFailures(path_, [&] { open(mode); });
}

AtomicFile::~AtomicFile() = default;

void AtomicFile::open(Mode mode) {
  OutputTarget target = findOutputTarget(path_);
  if (target.kind != OutputTarget::Kind::file) {
    direct_ = openDirectly(target, mode == Mode::append);
    descriptor_ = direct_.get();
    return;
  }
  const struct stat* existing = target.status ? &*target.status : nullptr;
  if (mode == Mode::append) {
    lock_.emplace(target.path);
    if (lock_->created()) {
      removeOnSignal(createdForLock_, lock_->path(), identityOf(lock_->status()));
    }
    existing = &lock_->status();
  }
  {
    SignalsHeld held(signals_);
    replacement_.emplace(target.path, existing);
    if (!replacement_->name().empty()) removeOnSignal(hiddenFile_, replacement_->name());
  }
  descriptor_ = replacement_->descriptor();
  // The appended text goes after a copy: the file is replaced by its old content and the whole
  // text at once, so that a write that fails or is killed leaves it as it was.
  if (lock_) copyFile(lock_->descriptor(), descriptor_);
}

void AtomicFile::removeOnSignal(std::optional<RemovedOnSignal>& entry, const std::string& path,
                                std::optional<FileIdentity> identity) {
  if (signals_.count > 0) entry.emplace(path, identity);
}

void AtomicFile::write(const char* data, std::size_t size) {
  namingFailures(path_, [&] { writeAll(descriptor_, data, size); });
}

void AtomicFile::commit() {
  namingFailures(path_, [&] {
    if (!replacement_) {
      direct_.close();
      return;
    }
    SignalsHeld held(signals_);
    // A program that does not take the lock put its own file at the path during the run: renaming
    // over it would lose what that program wrote.
    if (lock_ && !lock_->isStillAtPath()) throw OsError(OsError::Operation::append, path_, EAGAIN);
    replacement_->commit();
    if (lock_) lock_->keep();
    hiddenFile_.reset();
    createdForLock_.reset();
  });
}

}  // namespace nibwell::detail
