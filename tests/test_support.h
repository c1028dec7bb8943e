// Helpers that more than one unit test needs: reading what a reader left on the shared stream,
// building expected fragments, streams and files to read from, and reading a comment the way
// the header scan hands it over.
#ifndef NIBWELL_TESTS_TEST_SUPPORT_H_
#define NIBWELL_TESTS_TEST_SUPPORT_H_

#include <filesystem>
#include <fstream>
#include <ios>
#include <istream>
#include <iterator>
#include <optional>
#include <random>
#include <streambuf>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <nibwell/nibwell_example.h>
#include <nibwell/nibwell_function.h>

namespace nibwell_test {

// The line a caller's next read returns, or nothing when that read fails: where a reader left
// the shared stream, or that it ran into the end of input.
inline std::optional<std::string> nextLine(std::istream& stream) {
  std::string line;
  if (!std::getline(stream, line)) return std::nullopt;
  return line;
}

// Joins rows as they appear in an interface file: each row ended by a line feed.
inline std::string rows(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// A read-only stream buffer whose positions start at 3 GiB, as deep inside a large header.
// A reader that keeps positions in 32 bits cannot seek back into it.
class FarOffsetStreamBuf : public std::streambuf {
 public:
  static constexpr std::streamoff kBase = std::streamoff{3} << 30;

  explicit FarOffsetStreamBuf(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  pos_type seekoff(off_type off, std::ios_base::seekdir dir,
                   std::ios_base::openmode which) override {
    off_type target = off;
    if (dir == std::ios_base::cur) target += kBase + (gptr() - eback());
    if (dir == std::ios_base::end) target += kBase + static_cast<off_type>(text_.size());
    return seekpos(pos_type(target), which);
  }

  pos_type seekpos(pos_type pos, std::ios_base::openmode which) override {
    const off_type index = static_cast<off_type>(pos) - kBase;
    if (!(which & std::ios_base::in) || index < 0 || index > static_cast<off_type>(text_.size())) {
      return pos_type(off_type(-1));
    }
    setg(eback(), eback() + index, egptr());
    return pos;
  }

 private:
  std::string text_;
};

// A fresh directory of its own for the files a test writes, removed with everything in it when
// the test is done. A name already taken is never reused, so no test reads another's files.
class TempDirectory {
 public:
  TempDirectory() {
    static int counter = 0;
    do {
      path_ = std::filesystem::temp_directory_path() /
              ("nibwell_test_" + std::to_string(std::random_device{}()) + "_" +
               std::to_string(counter++));
    } while (!std::filesystem::create_directory(path_));
  }
  ~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  std::string path() const { return path_.string(); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The file's bytes as they are, or nothing when it cannot be opened.
inline std::string readWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Replaces the file's content with the bytes as they are (no line-feed translation).
inline void writeWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
}

// Hands the comment that opens `stream` to a record the way the header scan does: the "/*!"
// line has already been read when the record takes the stream. The arguments follow the stream
// in the record's constructor.
template <typename Record, typename... Arguments>
Record readComment(std::istream& stream, const Arguments&... arguments) {
  std::string opening;
  std::getline(stream, opening);
  return Record(&stream, arguments...);
}

// The C++ signatures of function records, in their order, to compare whole lists at once.
inline std::vector<std::string> signatures(const std::vector<NibwellFunction>& records) {
  std::vector<std::string> texts;
  for (const NibwellFunction& record : records) texts.push_back(record.signature());
  return texts;
}

// The example records a reader should make for these files of `directory`, in this order.
inline std::vector<NibwellExample> examples(const std::string& directory,
                                            const std::vector<std::string>& files,
                                            const std::string& language) {
  std::vector<NibwellExample> list;
  for (const std::string& file : files) list.emplace_back(directory + "/" + file, language);
  return list;
}

}  // namespace nibwell_test

#endif  // NIBWELL_TESTS_TEST_SUPPORT_H_
