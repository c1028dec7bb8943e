#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <streambuf>
#include <vector>

#include "command_error.h"
#include "input_file.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void throwWriteError(const std::string& path, int error) {
  throw CommandError(path + ": cannot write: " + std::strerror(error));
}

// The mode a new file gets from the umask, which can only be read by setting it.
mode_t newFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Opens a new file beside `path` for the replacement text; returns its descriptor and sets
// `temporaryPath`.
int openBeside(const std::string& path, mode_t mode, std::string& temporaryPath) {
  fs::path target(path);
  std::string pattern =
      (target.parent_path() / ("." + target.filename().string() + ".nibwell-XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) throwWriteError(path, errno);
  temporaryPath = name.data();
  if (::fchmod(fd, mode) != 0) {
    int error = errno;
    ::close(fd);
    ::unlink(temporaryPath.c_str());
    throwWriteError(path, error);
  }
  return fd;
}

// Replace the file a link points to, not the link.
std::string resolveLink(const std::string& path) {
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
  fs::path resolved = fs::weakly_canonical(path, error);
  return error ? path : resolved.string();
}

}  // namespace

// A stream buffer over a file descriptor that keeps the first write error, so that the message
// can say why the write failed.
class OutputFile::Buffer : public std::streambuf {
 public:
  explicit Buffer(int fd) : fd_(fd), storage_(1 << 16) {
    setp(storage_.data(), storage_.data() + storage_.size());
  }
  ~Buffer() override {
    if (fd_ >= 0) ::close(fd_);
  }

  // Flushes and closes; returns 0 or the errno of the first failure.
  int close() {
    flush();
    if (::close(fd_) != 0 && error_ == 0) error_ = errno;
    fd_ = -1;
    return error_;
  }

 protected:
  int_type overflow(int_type c) override {
    if (!flush()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  int sync() override { return flush() ? 0 : -1; }

  std::streamsize xsputn(const char* data, std::streamsize size) override {
    if (size < static_cast<std::streamsize>(storage_.size())) {
      return std::streambuf::xsputn(data, size);
    }
    return flush() && writeAll(data, static_cast<std::size_t>(size)) ? size : 0;
  }

 private:
  bool flush() {
    bool written = writeAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(storage_.data(), storage_.data() + storage_.size());
    return written;
  }

  bool writeAll(const char* data, std::size_t size) {
    while (size > 0 && error_ == 0) {
      ssize_t written = ::write(fd_, data, size);
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) error_ = errno;
      if (written > 0) {
        data += written;
        size -= static_cast<std::size_t>(written);
      }
    }
    return error_ == 0;
  }

  int fd_;
  int error_ = 0;
  std::vector<char> storage_;
};

OutputFile::OutputFile(const std::string& path, Mode mode)
    : path_(path), target_(resolveLink(path)) {
  const char* target = target_.c_str();
  struct stat status;
  bool exists = ::stat(target, &status) == 0;
  if (!exists && errno != ENOENT) throwWriteError(path, errno);
  if (exists && S_ISDIR(status.st_mode)) throw CommandError(path + ": is a directory");
  int fd;
  if (mode == Mode::append) {
    fd = ::open(target, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) throwWriteError(path, errno);
    struct stat opened;
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) appendedFrom_ = opened.st_size;
  } else if (!exists || S_ISREG(status.st_mode)) {
    fd = openBeside(target_, exists ? status.st_mode & 07777 : newFileMode(), temporaryPath_);
  } else {
    fd = ::open(target, O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) throwWriteError(path, errno);
  }
  buffer_ = std::make_unique<Buffer>(fd);
  stream_ = std::make_unique<std::ostream>(buffer_.get());
}

OutputFile::~OutputFile() {
  if (buffer_) abandon();
}

std::ostream& OutputFile::stream() { return *stream_; }

void OutputFile::commit() {
  int error = buffer_->close();
  if (error == 0 && !temporaryPath_.empty() &&
      ::rename(temporaryPath_.c_str(), target_.c_str()) != 0) {
    error = errno;
  }
  if (error != 0) {
    abandon();
    throwWriteError(path_, error);
  }
  buffer_.reset();
}

// Undoes what was written: the new file beside the target goes, an append is taken back.
void OutputFile::abandon() {
  buffer_.reset();
  if (appendedFrom_ >= 0) (void)::truncate(target_.c_str(), appendedFrom_);
  if (!temporaryPath_.empty()) ::unlink(temporaryPath_.c_str());
}

std::optional<std::string> readExistingOutputFile(const std::string& path) {
  std::error_code error;
  if (!fs::exists(path, error) && !error) return std::nullopt;
  return readInputFile(path);
}
