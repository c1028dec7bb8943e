// The namespaces around each line of a header, followed as the library documents it, for the
// header fuzzer's reference scan: a plain character walk, written apart from the library's.
#ifndef NIBWELL_FUZZ_REFERENCE_SCOPE_H_
#define NIBWELL_FUZZ_REFERENCE_SCOPE_H_

#include <cctype>
#include <string>
#include <vector>

namespace fuzz {

class ReferenceScope {
 public:
  // Follows the code of one line, outside comments, literals and preprocessor lines.
  void see(const std::string& line) {
    std::size_t first = line.find_first_not_of(" \t\n\v\f\r");
    if (!inComment_ && first != std::string::npos && line[first] == '#') return;
    for (std::size_t i = 0; i < line.size(); ++i) {
      char c = line[i];
      if (inComment_) {
        if (c == '*' && i + 1 < line.size() && line[i + 1] == '/') inComment_ = false, ++i;
      } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
        return;
      } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '*') {
        inComment_ = true, ++i;
      } else if (c == '"' || c == '\'') {
        if (state_ == kExtern) state_ = kExternBlock;
        for (++i; i < line.size() && line[i] != c; ++i) i += line[i] == '\\';
      } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
        std::size_t start = i;
        while (i + 1 < line.size() &&
               (std::isalnum(static_cast<unsigned char>(line[i + 1])) || line[i + 1] == '_')) {
          ++i;
        }
        word(line.substr(start, i - start + 1));
      } else if (c == '{' || c == '}' || c == ';') {
        if (c == '{') stack_.push_back(state_ == kNamespace ? name_ : "");
        if (c == '}' && !stack_.empty()) stack_.pop_back();
        state_ = kNone;
        afterColons_ = false;
      } else if (!std::isspace(static_cast<unsigned char>(c))) {
        afterColons_ = c == ':';
      }
    }
  }
  void commentTaken() { inComment_ = false; }
  void openBlocks(int count) { stack_.insert(stack_.end(), count, ""); }
  std::string current() const {
    std::string joined;
    for (const std::string& name : stack_) {
      if (name.empty()) continue;
      if (!joined.empty()) joined += "::";
      joined += name;
    }
    return joined;
  }

 private:
  enum State { kNone, kNamespace, kExtern, kExternBlock };

  void word(const std::string& word) {
    if (word == "namespace") {
      state_ = kNamespace, name_.clear(), afterColons_ = true;
    } else if (word == "extern") {
      state_ = kExtern;
    } else if (state_ == kNamespace && afterColons_) {
      name_ += (name_.empty() ? "" : "::") + word;
      afterColons_ = false;
    }
  }

  bool inComment_ = false;
  State state_ = kNone;
  bool afterColons_ = false;
  std::string name_;
  std::vector<std::string> stack_;
};

}  // namespace fuzz

#endif  // NIBWELL_FUZZ_REFERENCE_SCOPE_H_
