/*
 * Buffers a command's output in 64 KiB and writes it to an AtomicFile that is given the cleanup
 * signals. Write errors are caught and kept rather than thrown through the stream. finish()
 * rethrows the first error, and commit() finishes before it calls the file's commit.
 */
#include <nibwell/detail/command/command_output.h>

#include <exception>
#include <filesystem>
#include <iterator>
#include <streambuf>
#include <vector>

#include <nibwell/command.h>
#include <nibwell/detail/command/input_file.h>

namespace fs = std::filesystem;

namespace nibwell::detail {

// A stream buffer over the output that keeps the first write error, so that commit() can say why
// the write failed.
class CommandOutput::Buffer : public std::streambuf {
 public:
  explicit Buffer(AtomicFile& file) : file_(file), storage_(1 << 16) {
    setp(storage_.data(), storage_.data() + storage_.size());
  }

  // Writes what is buffered; throws the first write error.
  void finish() {
    flush();
    if (error_) std::rethrow_exception(error_);
  }

 protected:
  int_type overflow(int_type c) override {
    // The full buffer is written out before the overflowing character is stored in the emptied
    // buffer.
    if (!flush()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  int sync() override { return flush() ? 0 : -1; }

  std::streamsize xsputn(const char* data, std::streamsize size) override {
    // A write larger than the buffer is written straight to the file after the buffered text. It
    // returns 0 on failure, so the stream sees a short write.
    if (size < static_cast<std::streamsize>(storage_.size())) {
      return std::streambuf::xsputn(data, size);
    }
    return flush() && write(data, static_cast<std::size_t>(size)) ? size : 0;
  }

 private:
  bool flush() {
    bool written = write(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // The buffer is reset even when the write failed, so text written after an error is dropped.
    setp(storage_.data(), storage_.data() + storage_.size());
    return written;
  }

  bool write(const char* data, std::size_t size) {
    // Once an error is kept, nothing more is written, so error_ stays the first failure.
    if (error_) return false;
    try {
      file_.write(data, size);
    } catch (const OsError&) {
      error_ = std::current_exception();
    }
    return !error_;
  }

  AtomicFile& file_;
  std::exception_ptr error_;
  std::vector<char> storage_;
};

CommandOutput::CommandOutput(const std::string& path, Mode mode)
    : file_(path, mode, {nibwell::kCleanupSignals, std::size(nibwell::kCleanupSignals)}),
      buffer_(std::make_unique<Buffer>(file_)),
      stream_(std::make_unique<std::ostream>(buffer_.get())) {}

CommandOutput::~CommandOutput() = default;

std::ostream& CommandOutput::stream() { return *stream_; }

void CommandOutput::finish() { buffer_->finish(); }

void CommandOutput::commit() {
  finish();
  file_.commit();
}

std::optional<std::string> readExistingOutputFile(const std::string& path) {
  std::error_code error;
  // A path whose existence cannot be determined is not taken as missing; it goes on to
  // readInputFile.
  if (!fs::exists(path, error) && !error) return std::nullopt;
  return readInputFile(path);
}

}  // namespace nibwell::detail
