// The seekable input stream through which Python drives the library's stream readers.
#ifndef NIBWELL_PYTHON_INPUT_STREAM_H_
#define NIBWELL_PYTHON_INPUT_STREAM_H_

#include <ios>
#include <sstream>
#include <string>

// A std::istringstream over fixed bytes, read line by line from Python and handed to the
// readers, which go on from wherever Python left it; Python sees where they stopped.
class InputStream {
 public:
  explicit InputStream(std::string bytes);

  // The stream a reader gets, at the current position. A past end of input is forgotten, so
  // that every read starts from the position alone, as a Python file does.
  std::istream* reader();

  // The next line with its line feed (none on a last line without one); empty at the end.
  std::string readline();

  // The rest of the bytes, or at most `size` of them when size is not negative.
  std::string read(std::streamoff size);

  std::streamoff tell();

  // Moves to `offset` from the start (whence 0), the current position (1) or the end (2) and
  // returns the new position; -1 when that position lies outside the bytes (nothing moves).
  std::streamoff seek(std::streamoff offset, int whence);

  std::streamoff size() const { return static_cast<std::streamoff>(size_); }

 private:
  std::istringstream stream_;
  std::size_t size_;
};

#endif  // NIBWELL_PYTHON_INPUT_STREAM_H_
