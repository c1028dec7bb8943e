#include <nibwell/detail/read/code_lexer.h>

#include <cstring>

#include <nibwell/detail/text/trim.h>

namespace nibwell::detail {

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A character of a C++ name or number.
bool isNameCharacter(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Whether `c` may stand in a raw string's delimiter.
bool isDelimiterCharacter(char c) {
  return c > ' ' && c != '(' && c != ')' && c != '\\' && c != '"' && c != '\x7f';
}

// Whether the line goes on past its end, as a backslash before the line feed (blanks after it
// allowed) makes it.
bool endsInBackslash(std::string_view line) {
  std::string_view kept = trimmedRight(line);
  return !kept.empty() && kept.back() == '\\';
}

// The first "*/" whose "*" stands at or after `from`, found from its "/": the "*" of the comment
// decoration starts almost every line.
std::size_t commentEnd(std::string_view line, std::size_t from) {
  const char* end = line.data() + line.size();
  for (const char* at = line.data() + from + 1; at < end; ++at) {
    at = static_cast<const char*>(std::memchr(at, '/', static_cast<std::size_t>(end - at)));
    if (!at) break;
    if (at[-1] == '*') return static_cast<std::size_t>(at - line.data()) - 1;
  }
  return npos;
}

}  // namespace

void CodeLexer::startLine(std::string_view line) {
  // A comment that a preprocessor line opened goes on in it: its end belongs to the directive.
  bool continues = directive_ && (directiveGoesOn_ || state_ == State::kComment);
  std::string_view start = trimmedLeft(line);
  bool opensDirective = !continues && state_ == State::kCode && start.substr(0, 1) == "#";
  if (opensDirective) branches_.see(start.substr(1));
  directive_ = continues || opensDirective;
  directiveGoesOn_ = directive_ && endsInBackslash(line);
  line_ = line;
  at_ = 0;
  lastSeparator_ = npos;
}

bool CodeLexer::nextOutsideCode(CodeToken& token) {
  if (state_ == State::kComment) return commentRest(CodeToken::Kind::kCommentRest, at_, token);
  return rawStringRest(at_, token);
}

// The code up to `stop`, a slash or a quote, goes on through a slash that opens no comment and a
// quote that separates digits; else the comment or literal that opens there comes next.
bool CodeLexer::nextAtStop(std::size_t stop, CodeToken& token) {
  std::size_t end = stop;
  while (end < line_.size() && continuesCode(end)) ++end;
  if (end > at_) return this->token(CodeToken::Kind::kCode, end, token);
  if (line_[at_] != '/') return literal(token);
  if (line_[at_ + 1] == '/') return this->token(CodeToken::Kind::kLineComment, line_.size(), token);
  return commentRest(CodeToken::Kind::kBlockComment, at_ + 2, token);
}

bool CodeLexer::continuesCode(std::size_t at) {
  char c = line_[at];
  if (marks_->runsOn(c)) return true;
  if (c == '/') return !opensComment(at);
  return c == '\'' && separatesDigits(at);
}

bool CodeLexer::opensComment(std::size_t at) const {
  return at + 1 < line_.size() && (line_[at + 1] == '/' || line_[at + 1] == '*');
}

void CodeLexer::skipLine() {
  CodeToken token;
  while (next(token)) {
  }
}

bool CodeLexer::commentRest(CodeToken::Kind kind, std::size_t from, CodeToken& token) {
  std::size_t end = commentEnd(line_, from);
  state_ = end == npos ? State::kComment : State::kCode;
  return this->token(kind, end == npos ? line_.size() : end + 2, token);
}

bool CodeLexer::rawStringRest(std::size_t from, CodeToken& token) {
  std::string_view delimiter(delimiter_.data(), delimiterSize_);
  for (std::size_t close = line_.find(')', from); close != npos;
       close = line_.find(')', close + 1)) {
    std::string_view after = line_.substr(close + 1);
    if (after.size() > delimiter.size() && after.substr(0, delimiter.size()) == delimiter &&
        after[delimiter.size()] == '"') {
      state_ = State::kCode;
      return this->token(CodeToken::Kind::kLiteral, close + delimiter.size() + 2, token);
    }
  }
  state_ = State::kRawString;
  return this->token(CodeToken::Kind::kLiteral, line_.size(), token);
}

bool CodeLexer::literal(CodeToken& token) {
  char quote = line_[at_];
  if (quote == '"' && opensRawString(at_)) {
    std::size_t open = at_ + 1;
    while (open < line_.size() && open - at_ <= kMaxDelimiter && isDelimiterCharacter(line_[open]))
      ++open;
    // A quote without a delimiter and "(" after it opens no raw string: it is read as a string.
    if (open < line_.size() && line_[open] == '(') {
      delimiterSize_ = open - at_ - 1;
      std::memcpy(delimiter_.data(), line_.data() + at_ + 1, delimiterSize_);
      return rawStringRest(open + 1, token);
    }
  }
  for (std::size_t i = at_ + 1; i < line_.size(); ++i) {
    if (line_[i] == '\\') {
      ++i;
    } else if (line_[i] == quote) {
      return this->token(CodeToken::Kind::kLiteral, i + 1, token);
    }
  }
  return this->token(CodeToken::Kind::kLiteral, line_.size(), token);
}

// R"(...)", with an encoding prefix or none: u8R, uR, UR, LR, right before the quote and after no
// other character of a name.
bool CodeLexer::opensRawString(std::size_t quote) const {
  std::size_t start = quote;
  while (start > 0 && quote - start < 4 && isNameCharacter(line_[start - 1])) --start;
  if (start > 0 && isNameCharacter(line_[start - 1])) return false;
  std::string_view prefix = line_.substr(start, quote - start);
  return prefix == "R" || prefix == "u8R" || prefix == "uR" || prefix == "UR" || prefix == "LR";
}

// A quote inside a number ("1'000", "0xFF'FF", ".5'0") separates its digits: the characters of
// the number before it, back to the separator before, start with a digit or with "." and a digit.
bool CodeLexer::separatesDigits(std::size_t quote) {
  std::size_t start = quote;
  while (start > 0 && (isNameCharacter(line_[start - 1]) || line_[start - 1] == '.')) --start;
  bool separates = (start > 0 && start - 1 == lastSeparator_) ||
                   (start < quote && isDigit(line_[start])) ||
                   (start + 1 < quote && line_[start] == '.' && isDigit(line_[start + 1]));
  if (separates) lastSeparator_ = quote;
  return separates;
}

}  // namespace nibwell::detail
