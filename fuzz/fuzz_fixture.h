// What the fuzz targets share: a private directory with example files and special files that a
// fuzzed header can name, and the checks of rendered docstring text.
#ifndef NIBWELL_FUZZ_FUZZ_FIXTURE_H_
#define NIBWELL_FUZZ_FUZZ_FIXTURE_H_

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nibwell/detail/text/byte_escapes.h>

namespace fuzz {

// Crashes with a message the fuzzer shows next to the input that broke the check.
inline void check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

// A directory of this process, removed at exit: the header file the set reads, and the files
// example tags may name. Besides a regular example file it holds a directory and a FIFO, and
// "../../../dev/zero" from it names a device, so that a reader which opened anything but a
// regular file would block or run out of memory and the fuzzer would report it. Kept in
// /dev/shm when there is one, since every input is written to a file.
class Workspace {
 public:
  Workspace() {
    std::string base = access("/dev/shm", W_OK) == 0
                           ? "/dev/shm"
                           : std::filesystem::temp_directory_path().string();
    std::string pattern = base + "/nibwell-fuzz-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    check(mkdtemp(name.data()) != nullptr, "mkdtemp");
    directory_ = name.data();
    std::ofstream(directory_ + "/area.py", std::ios::binary)
        << "print(\"area:\\t\", 1.0)\nx = 'a\\\\b'";
    std::filesystem::create_directory(directory_ + "/dir");
    check(mkfifo((directory_ + "/fifo").c_str(), 0600) == 0, "mkfifo");
  }
  ~Workspace() {
    std::error_code error;
    std::filesystem::remove_all(directory_, error);
  }

  const std::string& directory() const { return directory_; }

 private:
  std::string directory_;
};

inline const std::map<std::string, std::string>& functionTypes() {
  static const std::map<std::string, std::string> table = {
      {"double", "float"}, {"void", "None"}, {"std::string", "str"}};
  return table;
}

inline const std::map<std::string, std::string>& parameterTypes() {
  static const std::map<std::string, std::string> table = {{"double", "float"},
                                                           {"const std::string&", "str"}};
  return table;
}

// True when the line can stand between the double quotes of a docstring literal: every
// backslash starts a pair and no double quote stands alone, so the literal neither ends early
// nor swallows its closing quote.
inline bool isLiteralBody(const std::string& line) {
  for (std::string::size_type i = 0; i < line.size(); ++i) {
    if (line[i] == '"') return false;
    if (line[i] == '\\' && ++i == line.size()) return false;
  }
  return true;
}

// True when every line of the text is a literal body.
inline bool isEscapedText(const std::string& text) {
  std::string::size_type start = 0;
  while (true) {
    std::string::size_type end = text.find('\n', start);
    if (!isLiteralBody(text.substr(start, end - start))) return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

// True when every line of the fragment is a complete docstring literal.
inline bool isLiteralFragment(const std::string& fragment) {
  std::string::size_type start = 0;
  while (start < fragment.size()) {
    std::string::size_type end = fragment.find('\n', start);
    if (end == std::string::npos) end = fragment.size();
    std::string line = fragment.substr(start, end - start);
    if (line.size() < 2 || line.front() != '"' || line.back() != '"') return false;
    if (!isLiteralBody(line.substr(1, line.size() - 2))) return false;
    start = end + 1;
  }
  return true;
}

// True when SWIG takes the literal body and the module's source can hold it: no NUL and no byte
// outside a valid UTF-8 sequence.
inline bool isWritableBody(const std::string& body) {
  for (std::string::size_type at = 0; at < body.size();) {
    std::size_t length = nibwell::detail::utf8SequenceLength(body, at);
    if (length == 0) return false;
    at += length;
  }
  return isLiteralBody(body);
}

// True when the text is a sequence of directives SWIG takes: each the directive line, a target
// without quotes, NULs, comment starts or the characters that end a declaration, then literal
// lines (and empty lines) up to a ";". No docstring ends with a backslash: SWIG writes it as a
// raw Python string, which cannot end with one.
inline bool isWellFormedInterface(const std::string& text) {
  const std::string directiveLine = "%feature(\"docstring\")\n";
  std::string::size_type at = 0;
  while (at < text.size()) {
    if (text.compare(at, directiveLine.size(), directiveLine) != 0) return false;
    at += directiveLine.size();
    std::string::size_type end = text.find('\n', at);
    if (end == std::string::npos) return false;
    std::string target = text.substr(at, end - at);
    if (target.empty() || target.find_first_of(std::string("\";{}\\\0", 6)) != std::string::npos ||
        target.find("/*") != std::string::npos || target.find("//") != std::string::npos) {
      return false;
    }
    std::string lastBody;
    for (at = end + 1; at < text.size() && text[at] != ';'; at = end + 1) {
      end = text.find('\n', at);
      if (end == std::string::npos) return false;
      std::string line = text.substr(at, end - at);
      if (line.empty()) continue;
      if (line.size() < 2 || line.front() != '"' || line.back() != '"') return false;
      lastBody = line.substr(1, line.size() - 2);
      if (!isWritableBody(lastBody)) return false;
    }
    if (at == text.size() || (!lastBody.empty() && lastBody.back() == '\\')) return false;
    ++at;
  }
  return true;
}

}  // namespace fuzz

#endif  // NIBWELL_FUZZ_FUZZ_FIXTURE_H_
