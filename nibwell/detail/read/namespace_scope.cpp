#include <nibwell/detail/read/namespace_scope.h>

#include <nibwell/detail/read/comment_lines.h>
#include <nibwell/detail/text/names.h>

namespace nibwell::detail {

void NamespaceScope::see(std::string_view line) {
  // A preprocessor line is no code of the header's own (a macro's braces open nothing).
  if (!inComment_ && trimmedLeft(line).substr(0, 1) == "#") return;
  std::size_t at = 0;
  while (at < line.size()) {
    if (inComment_) {
      if (!leaveComment(line, at)) return;
      inComment_ = false;
      continue;
    }
    char c = line[at];
    if (c == '/' && at + 1 < line.size() && (line[at + 1] == '/' || line[at + 1] == '*')) {
      if (line[at + 1] == '/') return;
      inComment_ = true;
      at += 2;
    } else if (c == '"' || c == '\'') {
      // extern "C" opens a block of no name, as does extern "C++".
      if (pending_ == Pending::kExtern) pending_ = Pending::kExternBlock;
      at = literalEnd(line, at);
    } else if (isPythonIdentifierStart(c)) {
      std::size_t start = at;
      while (at < line.size() && isPythonIdentifierCharacter(line[at])) ++at;
      word(line.substr(start, at - start));
    } else if (isWhiteSpace(c)) {
      ++at;
    } else {
      if (c == '{') open();
      if (c == '}') close();
      if (c == ';') pending_ = Pending::kNothing;
      // "a::b": the name goes on after "::", not after anything else.
      nameContinues_ = c == ':';
      ++at;
    }
  }
}

void NamespaceScope::word(std::string_view word) {
  if (word == "namespace") {
    pending_ = Pending::kNamespace;
    pendingName_.clear();
    nameContinues_ = true;
  } else if (word == "extern") {
    pending_ = Pending::kExtern;
  } else if (pending_ == Pending::kNamespace && nameContinues_) {
    if (!pendingName_.empty()) pendingName_ += "::";
    pendingName_ += word;
    nameContinues_ = false;
  }
}

void NamespaceScope::open() {
  opened_.push_back(current_.size());
  if (pending_ == Pending::kNamespace && !pendingName_.empty()) {
    if (!current_.empty()) current_ += "::";
    current_ += pendingName_;
  }
  pending_ = Pending::kNothing;
}

void NamespaceScope::close() {
  // A stray brace closes nothing: the scope stays as it is.
  if (opened_.empty()) return;
  current_.resize(opened_.back());
  opened_.pop_back();
  pending_ = Pending::kNothing;
}

void NamespaceScope::openBlocks(int count) {
  for (int i = 0; i < count; ++i) opened_.push_back(current_.size());
}

}  // namespace nibwell::detail
