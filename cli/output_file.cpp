#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "command_error.h"
#include "input_file.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void throwWriteError(const std::string& path, int error) {
  throw CommandError(path + ": cannot write: " + std::strerror(error));
}

// Writes all of `text` to `fd`; returns 0 or the errno of the failure.
int writeAll(int fd, const std::string& text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return 0;
}

void writeAndClose(int fd, const std::string& text, const std::string& path) {
  int error = writeAll(fd, text);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) throwWriteError(path, error);
}

// The mode a new file gets from the umask, which can only be read by setting it.
mode_t newFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

void writeBesideAndRename(const std::string& path, const std::string& text, mode_t mode) {
  fs::path target(path);
  std::string temporary =
      (target.parent_path() / ("." + target.filename().string() + ".nibwell-XXXXXX")).string();
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) throwWriteError(path, errno);
  temporary = name.data();
  try {
    if (::fchmod(fd, mode) != 0) {
      int error = errno;
      ::close(fd);
      throwWriteError(path, error);
    }
    writeAndClose(fd, text, path);
    if (::rename(temporary.c_str(), path.c_str()) != 0) throwWriteError(path, errno);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
}

}  // namespace

void replaceOutputFile(const std::string& path, const std::string& text) {
  std::error_code error;
  // Replace the file a link points to, not the link.
  std::string resolved = fs::is_symlink(fs::symlink_status(path, error))
                             ? fs::weakly_canonical(path, error).string()
                             : path;
  struct stat status;
  if (::stat(resolved.c_str(), &status) != 0) {
    if (errno != ENOENT) throwWriteError(path, errno);
    writeBesideAndRename(resolved, text, newFileMode());
    return;
  }
  if (S_ISDIR(status.st_mode)) throw CommandError(path + ": is a directory");
  if (S_ISREG(status.st_mode)) {
    writeBesideAndRename(resolved, text, status.st_mode & 07777);
    return;
  }
  int fd = ::open(resolved.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) throwWriteError(path, errno);
  writeAndClose(fd, text, path);
}

void appendOutputFile(const std::string& path, const std::string& text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) throwWriteError(path, errno);
  struct stat status;
  bool isRegular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  int error = writeAll(fd, text);
  // A failed append takes back what it wrote, so the file holds its old content only.
  if (error != 0 && isRegular) (void)::ftruncate(fd, status.st_size);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) throwWriteError(path, error);
}

std::optional<std::string> readExistingOutputFile(const std::string& path) {
  std::error_code error;
  if (!fs::exists(path, error) && !error) return std::nullopt;
  return readInputFile(path);
}
