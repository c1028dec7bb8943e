/*
 * Splits a buffer or a stream into lines for LineSource::next(), which calls readLine() only when
 * no line is held back. Each source remembers where its last line started, so a line given back
 * can still be pointed at or sought back to.
 */
#include <nibwell/detail/read/line_source.h>

#include <cstring>

namespace nibwell::detail {

bool BufferLineSource::readLine(std::string_view& line) {
  // A text that ends with a line feed has no empty line after it, as with std::getline.
  if (rest_.empty()) return false;
  // Kept so position() can point at the start of a line given back with putBack().
  lastStart_ = rest_.data();
  const void* feed = std::memchr(rest_.data(), '\n', rest_.size());
  std::size_t length =
      feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - rest_.data()) : rest_.size();
  line = rest_.substr(0, length);
  rest_.remove_prefix(feed ? length + 1 : length);
  return true;
}

const char* BufferLineSource::position() const { return isHeldBack() ? lastStart_ : rest_.data(); }

std::string_view BufferLineSource::bytesSince(std::string_view line) const {
  return std::string_view(line.data(), static_cast<std::size_t>(position() - line.data()));
}

bool StreamLineSource::readLine(std::string_view& line) {
  lineStart_ = stream_->tellg();
  if (!std::getline(*stream_, line_)) return false;
  line = line_;
  return true;
}

bool StreamLineSource::lookAhead(std::string_view& line) {
  if (!isHeldBack() && !stream_->good()) return false;
  if (LineSource::lookAhead(line)) return true;
  stream_->clear();
  // Reading past the end failed the stream, so clearing it and seeking to the start of the last
  // line read leaves it as it was before the look.
  stream_->seekg(lineStart_);
  return false;
}

StreamLineSource::~StreamLineSource() {
  if (isHeldBack()) stream_->seekg(lineStart_);
}

}  // namespace nibwell::detail
