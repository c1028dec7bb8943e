#include <nibwell/detail/header_stream_buffer.h>

#include <algorithm>
#include <filesystem>

namespace {

// The window holds this much of the file, starting a sixteenth of it behind the position it was
// loaded for: the readers seek back to the start of a line they looked at, which then is still
// in it. (The sanitizer and fuzzing builds make it small, so that their headers cross windows.)
#ifndef NIBWELL_HEADER_WINDOW_BYTES
#define NIBWELL_HEADER_WINDOW_BYTES (1 << 20)
#endif
constexpr std::streamoff kWindow = NIBWELL_HEADER_WINDOW_BYTES;
constexpr std::streamoff kBehind = kWindow / 16;

}  // namespace

HeaderStreamBuffer::HeaderStreamBuffer(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return;
  if (!file_.open(path, std::ios::in | std::ios::binary)) return;
  fileSize_ = std::max<std::streamoff>(0, file_.pubseekoff(0, std::ios::end, std::ios::in));
  // A small header needs no more than its own size (and a byte to see that it ended).
  windowSize_ = std::min(kWindow, fileSize_ + 1);
  // Not std::make_unique, which would zero the bytes that the first read overwrites.
  window_.reset(new char[static_cast<std::size_t>(windowSize_)]);
}

std::string_view HeaderStreamBuffer::bytesFrom(std::streamoff offset) {
  if (pubseekpos(offset, std::ios::in) == pos_type(off_type(-1))) return {};
  if (gptr() == egptr() && traits_type::eq_int_type(underflow(), traits_type::eof())) return {};
  return {gptr(), static_cast<std::size_t>(egptr() - gptr())};
}

HeaderStreamBuffer::int_type HeaderStreamBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (!load(position())) return traits_type::eof();
  return traits_type::to_int_type(*gptr());
}

bool HeaderStreamBuffer::load(std::streamoff position) {
  if (!file_.is_open()) return false;
  std::streamoff start = std::max<std::streamoff>(0, position - kBehind);
  if (position - start >= windowSize_) start = position;
  std::streamsize read = 0;
  if (file_.pubseekpos(start, std::ios::in) == pos_type(start)) {
    read = std::max<std::streamsize>(0, file_.sgetn(window_.get(), windowSize_));
  }
  windowStart_ = start;
  char* base = window_.get();
  std::streamoff at = std::min<std::streamoff>(position - start, read);
  setg(base, base + at, base + read);
  return position - start < read;
}

HeaderStreamBuffer::pos_type HeaderStreamBuffer::seekoff(off_type offset,
                                                         std::ios_base::seekdir direction,
                                                         std::ios_base::openmode which) {
  off_type base = direction == std::ios_base::beg   ? 0
                  : direction == std::ios_base::cur ? position()
                                                    : fileSize_;
  return seekpos(pos_type(base + offset), which);
}

HeaderStreamBuffer::pos_type HeaderStreamBuffer::seekpos(pos_type position,
                                                         std::ios_base::openmode which) {
  off_type offset = position;
  if (!(which & std::ios_base::in) || offset < 0 || offset > fileSize_) {
    return pos_type(off_type(-1));
  }
  std::streamoff windowEnd = windowStart_ + (egptr() - eback());
  if (offset >= windowStart_ && offset <= windowEnd) {
    setg(eback(), eback() + (offset - windowStart_), egptr());
  } else {
    load(offset);
  }
  return position;
}
