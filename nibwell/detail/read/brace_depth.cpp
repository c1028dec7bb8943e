#include <nibwell/detail/read/brace_depth.h>

namespace nibwell::detail {

namespace {

constexpr CodeMarks kBraces("{}");

}  // namespace

BraceDepth::BraceDepth() : code_(kBraces, CodeLexer::Start::kInComment) {}

void BraceDepth::see(std::string_view line) {
  code_.startLine(line);
  // The braces of a macro, or of a conditional branch not read, open nothing here.
  if (code_.skipsLine()) return code_.skipLine();
  CodeToken token;
  while (code_.next(token)) {
    if (token.kind == CodeToken::Kind::kMark) depth_ += token.text[0] == '{' ? 1 : -1;
  }
}

}  // namespace nibwell::detail
