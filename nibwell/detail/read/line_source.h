// The first stage of reading a header: its lines, one after another, forward only. Not installed.
#ifndef NIBWELL_DETAIL_LINE_SOURCE_H_
#define NIBWELL_DETAIL_LINE_SOURCE_H_

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace nibwell::detail {

// The lines of a text, split at line feeds (not kept), each with its number from 1. A reader that
// reads a line it turns out not to own gives it back with putBack(): the source holds it and hands
// it out again, so nobody ever seeks.
class LineSource {
 public:
  virtual ~LineSource() = default;

  // Sets `line` to the next line; false at the end of the input, and at every call after it.
  bool next(std::string_view& line) {
    if (heldBack_) {
      heldBack_ = false;
    } else if (!readLine(last_)) {
      return false;
    }
    ++number_;
    line = last_;
    return true;
  }

  // Makes the next call of next() return the line it returned last.
  void putBack() {
    heldBack_ = true;
    --number_;
  }

  // Sets `line` to the next line and gives it back at once; false when there is none.
  virtual bool lookAhead(std::string_view& line) {
    if (!next(line)) return false;
    putBack();
    return true;
  }

  // The number of the line next() returned last (0 before the first).
  std::size_t lineNumber() const { return number_; }

  // A view of `line` (a line of this source) that stays valid while the source reads on: the line
  // itself where the source never moves its bytes, else a copy in `storage`.
  virtual std::string_view keep(std::string_view line, std::string& storage) const = 0;

  // The bytes from the start of `line`, a line of this source, up to the next line next() will
  // return: one view where the source never moves its bytes, else empty.
  virtual std::string_view bytesSince(std::string_view line) const = 0;

 protected:
  bool isHeldBack() const { return heldBack_; }

 private:
  // Reads the next line of the input into `line`; false at its end.
  virtual bool readLine(std::string_view& line) = 0;

  std::string_view last_;
  std::size_t number_ = 0;
  bool heldBack_ = false;
};

// The lines of bytes held in memory, which stay where they are: views of them stay valid as long
// as the bytes do.
class BufferLineSource : public LineSource {
 public:
  explicit BufferLineSource(std::string_view bytes) : rest_(bytes) {}

  std::string_view keep(std::string_view line, std::string&) const override { return line; }

  std::string_view bytesSince(std::string_view line) const override;

  // The bytes not read yet, a line given back included.
  const char* position() const;

 private:
  bool readLine(std::string_view& line) override;

  std::string_view rest_;
  const char* lastStart_ = nullptr;
};

// The lines of a C++ input stream, for the readers that take one. The stream is left exactly
// where a reader that read it line by line itself, seeking back to give a line back, would leave
// it: at the start of a line given back, else after the last line read (failed at the end).
class StreamLineSource : public LineSource {
 public:
  explicit StreamLineSource(std::istream* stream) : stream_(stream) {}
  ~StreamLineSource() override;
  StreamLineSource(const StreamLineSource&) = delete;
  StreamLineSource& operator=(const StreamLineSource&) = delete;

  std::string_view keep(std::string_view line, std::string& storage) const override {
    storage.assign(line);
    return storage;
  }

  // A stream keeps no line it has read: always empty.
  std::string_view bytesSince(std::string_view) const override { return {}; }

  // A look that finds no line leaves the stream as it was before it, not failed.
  bool lookAhead(std::string_view& line) override;

 private:
  bool readLine(std::string_view& line) override;

  std::istream* stream_;
  std::string line_;
  std::streampos lineStart_;
};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_LINE_SOURCE_H_
