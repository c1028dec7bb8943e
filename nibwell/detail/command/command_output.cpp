#include <nibwell/detail/command/command_output.h>

#include <fcntl.h>
#include <sys/sendfile.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <streambuf>
#include <vector>

#include <nibwell/command.h>
#include <nibwell/detail/command/input_file.h>

namespace fs = std::filesystem;

namespace nibwell::detail {

namespace {

// Copies the whole file `from`, from its start, to the end of `to`.
void copyFile(int from, int to) {
  off_t offset = 0;
  for (;;) {
    ssize_t copied = ::sendfile(to, from, &offset, 1 << 30);
    if (copied == 0) return;
    if (copied < 0 && errno != EINTR) throw OsError(OsError::Operation::write, "", errno);
  }
}

}  // namespace

// A stream buffer over a file descriptor that keeps the first write error, so that commit()
// can say why the write failed.
class CommandOutput::Buffer : public std::streambuf {
 public:
  explicit Buffer(int descriptor) : descriptor_(descriptor), storage_(1 << 16) {
    setp(storage_.data(), storage_.data() + storage_.size());
  }

  // Writes what is buffered; throws the first write error.
  void finish() {
    flush();
    if (error_) std::rethrow_exception(error_);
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
    return flush() && write(data, static_cast<std::size_t>(size)) ? size : 0;
  }

 private:
  bool flush() {
    bool written = write(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(storage_.data(), storage_.data() + storage_.size());
    return written;
  }

  bool write(const char* data, std::size_t size) {
    if (error_) return false;
    try {
      writeAll(descriptor_, data, size);
    } catch (const OsError&) {
      error_ = std::current_exception();
    }
    return !error_;
  }

  int descriptor_;
  std::exception_ptr error_;
  std::vector<char> storage_;
};

CommandOutput::CommandOutput(const std::string& path, Mode mode) : path_(path) {
  int descriptor;
  try {
    descriptor = open(mode);
  } catch (const OsError& error) {
    throw error.at(path);
  }
  buffer_ = std::make_unique<Buffer>(descriptor);
  stream_ = std::make_unique<std::ostream>(buffer_.get());
}

CommandOutput::~CommandOutput() = default;

// Opens the output and returns the descriptor its text goes to.
int CommandOutput::open(Mode mode) {
  OutputTarget target = findOutputTarget(path_);
  if (target.kind != OutputTarget::Kind::file) {
    direct_ = openDirectly(target, mode == Mode::append);
    return direct_.get();
  }
  const struct stat* existing = target.status ? &*target.status : nullptr;
  if (mode == Mode::append) {
    lock_.emplace(target.path, O_RDWR);
    if (lock_->created()) createdForLock_.emplace(lock_->path());
    existing = &lock_->status();
  }
  {
    SignalsHeld held(kCleanupSignals);
    replacement_.emplace(target.path, existing);
    if (!replacement_->name().empty()) hiddenFile_.emplace(replacement_->name());
  }
  // The appended text goes after a copy: the file is replaced by its old content and the whole
  // text at once, so that a run that fails or is killed leaves it as it was.
  if (lock_) copyFile(lock_->descriptor(), replacement_->descriptor());
  return replacement_->descriptor();
}

std::ostream& CommandOutput::stream() { return *stream_; }

void CommandOutput::commit() {
  try {
    buffer_->finish();
    if (!replacement_) {
      direct_.close();
      return;
    }
    SignalsHeld held(kCleanupSignals);
    replacement_->commit();
    if (lock_) lock_->keep();
    hiddenFile_.reset();
    createdForLock_.reset();
  } catch (const OsError& error) {
    throw error.at(path_);
  }
}

std::optional<std::string> readExistingOutputFile(const std::string& path) {
  std::error_code error;
  if (!fs::exists(path, error) && !error) return std::nullopt;
  return readInputFile(path);
}

}  // namespace nibwell::detail
