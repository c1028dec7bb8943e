#include <nibwell/detail/os/file_beneath.h>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

namespace nibwell::detail {

namespace {

[[noreturn]] void throwReadError(const std::string& name, int error) {
  throw OsError(OsError::Operation::read, name, error);
}

std::string descriptorPath(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

// Where the file open at `descriptor` is now, as the kernel names it.
std::string whereOpen(int descriptor, const std::string& name) {
  char path[PATH_MAX];
  ssize_t length = ::readlink(descriptorPath(descriptor).c_str(), path, sizeof path);
  if (length < 0 || static_cast<std::size_t>(length) == sizeof path) throwReadError(name, errno);
  return std::string(path, static_cast<std::size_t>(length));
}

bool isBeneath(const std::string& path, const std::string& directory) {
  if (directory == "/") return true;
  return path.compare(0, directory.size(), directory) == 0 &&
         (path.size() == directory.size() || path[directory.size()] == '/');
}

// Whether `relative` leads beneath `directory`, as far as its links exist: what is missing is
// taken as written.
bool leadsBeneath(const std::string& directory, const std::string& relative) {
  std::error_code error;
  std::filesystem::path resolved =
      std::filesystem::weakly_canonical(std::filesystem::path(directory) / relative, error);
  return !error && isBeneath(resolved.string(), directory);
}

// The kernel resolves the path and refuses any step outside the directory; -1 with errno
// ENOSYS (or EPERM from a filter of system calls) where it cannot, and EXDEV where the path
// leaves the directory, if only to come back.
int openWithKernelCheck(int directory, const char* relative) {
  struct open_how how = {};
  how.flags = O_PATH | O_CLOEXEC;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  return static_cast<int>(::syscall(SYS_openat2, directory, relative, &how, sizeof how));
}

}  // namespace

FileDescriptor openBeneath(const std::string& directory, const std::string& name) {
  FileDescriptor base(
      ::open(directory.empty() ? "/" : directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (base.get() < 0) throwReadError(name, errno);
  std::string relative = name.substr(std::min(name.find_first_not_of('/'), name.size()));
  if (relative.empty()) relative = ".";
  FileDescriptor file(openWithKernelCheck(base.get(), relative.c_str()));
  if (file.get() < 0 && (errno == ENOSYS || errno == EPERM || errno == EXDEV)) {
    // A path that leaves and comes back (a link by its absolute path, "../" to the directory
    // itself), or a kernel without the check: the file is opened once and where it is checked.
    file = FileDescriptor(::openat(base.get(), relative.c_str(), O_PATH | O_CLOEXEC));
    if (file.get() >= 0 && !isBeneath(whereOpen(file.get(), name), whereOpen(base.get(), name))) {
      throwReadError(name, EXDEV);
    }
  }
  if (file.get() < 0) {
    int error = errno;
    // A path that reaches nothing is called outside when that is where it leads.
    throwReadError(name, leadsBeneath(whereOpen(base.get(), name), relative) ? error : EXDEV);
  }
  return file;
}

FileDescriptor openPath(const std::string& path) {
  FileDescriptor file(::open(path.c_str(), O_PATH | O_CLOEXEC));
  if (file.get() < 0) throwReadError(path, errno);
  return file;
}

FileDescriptor openForReading(const FileDescriptor& file, const std::string& name) {
  FileDescriptor opened(
      ::open(descriptorPath(file.get()).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (opened.get() < 0) throwReadError(name, errno);
  return opened;
}

std::string readToEnd(int descriptor, const std::string& name) {
  std::string text;
  char block[1 << 16];
  for (;;) {
    ssize_t count = ::read(descriptor, block, sizeof block);
    if (count == 0) return text;
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) throwReadError(name, errno);
    text.append(block, static_cast<std::size_t>(count));
  }
}

}  // namespace nibwell::detail
