// The stream buffer that the readers of a header share. Not installed.
#ifndef NIBWELL_DETAIL_HEADER_STREAM_BUFFER_H_
#define NIBWELL_DETAIL_HEADER_STREAM_BUFFER_H_

#include <fstream>
#include <memory>
#include <string>
#include <string_view>

// A header file seen through a window of it held in memory. The readers look one line ahead and
// seek back at almost every line, and a seek on a file stream throws its buffer away; here a
// seek inside the window only moves a pointer. The window slides on as the readers read, keeping
// a stretch behind them for the seeks back, so that a header of any size costs one window of
// memory. A seek outside the window reads the file there again.
class HeaderStreamBuffer : public std::streambuf {
 public:
  // Opens `path`. What is not a regular file that can be opened reads as empty: a directory, a
  // device or a pipe could block or never end.
  explicit HeaderStreamBuffer(const std::string& path);

  // The bytes from `offset` on that the window holds after a seek there: at least one unless
  // `offset` is at or past the end of the file. They stay valid until the next read or seek.
  std::string_view bytesFrom(std::streamoff offset);

  // The bytes from `offset` on that the window holds now, without a seek: empty when it does not
  // hold `offset`.
  std::string_view held(std::streamoff offset) const {
    std::streamoff size = egptr() - eback();
    if (offset < windowStart_ || offset >= windowStart_ + size) return {};
    return {eback() + (offset - windowStart_),
            static_cast<std::size_t>(windowStart_ + size - offset)};
  }

  // The file offset of the next byte to read.
  std::streamoff position() const { return windowStart_ + (gptr() - eback()); }

 protected:
  int_type underflow() override;
  pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                   std::ios_base::openmode which) override;
  pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

 private:
  // Loads the window for reading from file offset `position` on. Returns whether there is a
  // byte to read there.
  bool load(std::streamoff position);

  std::filebuf file_;
  std::streamoff fileSize_ = 0;
  std::unique_ptr<char[]> window_;
  std::streamoff windowSize_ = 0;
  std::streamoff windowStart_ = 0;
};

#endif  // NIBWELL_DETAIL_HEADER_STREAM_BUFFER_H_
