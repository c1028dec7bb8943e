#include <nibwell/detail/read/namespace_scope.h>

#include <nibwell/detail/text/names.h>
#include <nibwell/detail/text/trim.h>

namespace nibwell::detail {

namespace {

constexpr CodeMarks kNoMarks("");

}  // namespace

NamespaceScope::NamespaceScope() : code_(kNoMarks) {}

void NamespaceScope::see(std::string_view line) {
  code_.startLine(line);
  // A preprocessor line is no code of the header's own (a macro's braces open nothing), nor is
  // a conditional branch not read.
  if (code_.skipsLine()) return code_.skipLine();
  CodeToken token;
  while (code_.next(token)) {
    if (token.kind == CodeToken::Kind::kCode) code(token.text);
    // extern "C" opens a block of no name, as does extern "C++".
    if (token.kind == CodeToken::Kind::kLiteral && pending_ == Pending::kExtern) {
      pending_ = Pending::kExternBlock;
    }
  }
}

void NamespaceScope::code(std::string_view code) {
  std::size_t at = 0;
  while (at < code.size()) {
    char c = code[at];
    if (isPythonIdentifierStart(c)) {
      std::size_t start = at;
      while (at < code.size() && isPythonIdentifierCharacter(code[at])) ++at;
      word(code.substr(start, at - start));
    } else if (isWhiteSpace(c)) {
      ++at;
    } else {
      if (c == '{') open();
      if (c == '}') close();
      if (c == ';') pending_ = Pending::kNothing;
      if (c == '(' || c == '[') ++attributeDepth_;
      if ((c == ')' || c == ']') && attributeDepth_ > 0) --attributeDepth_;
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
    attributeDepth_ = 0;
  } else if (word == "extern") {
    pending_ = Pending::kExtern;
  } else if (pending_ == Pending::kNamespace && isNamePart(word)) {
    if (!pendingName_.empty()) pendingName_ += "::";
    pendingName_ += word;
    nameContinues_ = false;
  }
}

// "namespace a::inline b" names a::b, as SWIG does; an attribute before or after the name
// ("__attribute__((visibility(\"default\")))", "[[deprecated]]") is no part of it, and the first
// word after one starts the name.
bool NamespaceScope::isNamePart(std::string_view word) const {
  if (attributeDepth_ > 0 || word == "inline" || word == "__attribute__" || word == "__declspec") {
    return false;
  }
  return nameContinues_ || pendingName_.empty();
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
  // A stray brace closes nothing, but ends a namespace's head as any other: the scope stays.
  pending_ = Pending::kNothing;
  if (opened_.empty()) return;
  current_.resize(opened_.back());
  opened_.pop_back();
}

void NamespaceScope::openBlocks(int count) {
  for (int i = 0; i < count; ++i) opened_.push_back(current_.size());
}

}  // namespace nibwell::detail
