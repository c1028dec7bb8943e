/*
 * Keeps all bytes in a binary istringstream and their count in size_, and gives Python file-like
 * reads and seeks over the same position the readers use.
 */
#include "input_stream.h"

#include <algorithm>
#include <utility>

InputStream::InputStream(std::string bytes)
    : stream_(std::move(bytes), std::ios::in | std::ios::binary), size_(stream_.str().size()) {}

std::istream* InputStream::reader() {
  stream_.clear();
  return &stream_;
}

std::string InputStream::readline() {
  std::string line;
  if (!std::getline(*reader(), line)) return "";
  // getline sets eof only when the last line lacks a line feed, so the feed is restored exactly
  // when one was consumed.
  if (!stream_.eof()) line += '\n';
  return line;
}

std::string InputStream::read(std::streamoff size) {
  std::streamoff left = static_cast<std::streamoff>(size_) - tell();
  std::streamoff count = size < 0 ? left : std::min(size, left);
  std::string bytes(static_cast<std::size_t>(count), '\0');
  reader()->read(bytes.data(), count);
  return bytes;
}

// Asked of the buffer, which knows its position even when a reader left the stream failed.
std::streamoff InputStream::tell() {
  return stream_.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in);
}

std::streamoff InputStream::seek(std::streamoff offset, int whence) {
  std::streamoff base = whence == 1 ? tell() : whence == 2 ? static_cast<std::streamoff>(size_) : 0;
  std::streamoff target = base + offset;
  // The end itself, target == size_, is a valid position.
  if (target < 0 || target > static_cast<std::streamoff>(size_)) return -1;
  stream_.clear();
  return stream_.rdbuf()->pubseekpos(target, std::ios::in);
}
