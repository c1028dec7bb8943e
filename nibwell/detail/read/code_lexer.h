// The tokens of the C++ code around the comments, for the followers of the code. Not installed.
#ifndef NIBWELL_DETAIL_CODE_LEXER_H_
#define NIBWELL_DETAIL_CODE_LEXER_H_

#include <array>
#include <cstddef>
#include <string_view>

#include <nibwell/detail/read/conditional_branches.h>

namespace nibwell::detail {

// The characters of the code that a follower takes as tokens of their own (brackets, ";"), with
// those the lexer stops at to read comments and literals. Made once, at compile time.
class CodeMarks {
 public:
  constexpr explicit CodeMarks(std::string_view marks) {
    for (unsigned char c : marks) stops_[c] = kMark;
    // The lexer's own characters are never marks.
    for (unsigned char c : std::string_view("/\"'")) stops_[c] = kStop;
  }
  // Whether code runs on through `c`.
  constexpr bool runsOn(char c) const { return stops_[static_cast<unsigned char>(c)] == kPlain; }
  constexpr bool isMark(char c) const { return stops_[static_cast<unsigned char>(c)] == kMark; }

 private:
  enum Kind : unsigned char { kPlain, kStop, kMark };
  std::array<Kind, 256> stops_{};
};

// One piece of a line, a view of it.
struct CodeToken {
  enum class Kind {
    kCode,          // code up to the next mark, comment or literal
    kMark,          // one mark character
    kLiteral,       // a string, character or raw string literal, or the part of it on this line
    kLineComment,   // "//" to the end of the line
    kBlockComment,  // "/*" through its "*/", or to the end of the line where it goes on
    kCommentRest,   // the rest of a block comment that an earlier line opened
  };
  Kind kind = Kind::kCode;
  std::string_view text;
};

// Splits the lines of C++ code, one after another, into tokens: comments ("//", "/* */"), string,
// character and raw string literals (R"x(...)x", with any encoding prefix), and code between them,
// where a quote between digits separates them ("1'000"). A block comment or a raw string may go
// on over lines, and a preprocessor line over the lines its backslashes continue it on: the lexer
// keeps that state from one line to the next. A literal that a line leaves open ends there. Of each
// preprocessor conditional one branch is code (ConditionalBranches says which), the others not.
class CodeLexer {
 public:
  enum class Start { kInCode, kInComment };

  explicit CodeLexer(const CodeMarks& marks, Start start = Start::kInCode)
      : marks_(&marks), state_(start == Start::kInCode ? State::kCode : State::kComment) {}

  // Starts on the next line, whose tokens next() gives.
  void startLine(std::string_view line);
  // Whether the line started last is a preprocessor line: one whose first character outside a
  // comment is "#", or one that a preprocessor line continues.
  bool inDirective() const { return directive_; }
  // Whether the line started last is no code the compiler reads: a preprocessor line, or a line of
  // a conditional's branch that is not read. The followers of the code skip such a line, through
  // skipLine() so that its comments are still followed.
  bool skipsLine() const { return directive_ || !readsBranch(); }
  // Whether the line started last is in a branch of each conditional around it that is read.
  bool readsBranch() const { return branches_.follows(); }
  // Decides conditionals by the names of `macros`, adding those it sees defined.
  void shareMacros(std::shared_ptr<MacroNames> macros) { branches_.shareMacros(std::move(macros)); }
  // Sets `token` to the next token of the line; false at its end. Inline: the followers call it for
  // every token of every line, and most tokens are plain code or a mark.
  bool next(CodeToken& token) {
    if (at_ >= line_.size()) return false;
    if (state_ != State::kCode) return nextOutsideCode(token);
    std::size_t end = at_;
    while (end < line_.size() && marks_->runsOn(line_[end])) ++end;
    if (end < line_.size() && !marks_->isMark(line_[end])) return nextAtStop(end, token);
    bool isMark = end == at_;
    return this->token(isMark ? CodeToken::Kind::kMark : CodeToken::Kind::kCode,
                       isMark ? end + 1 : end, token);
  }
  // Reads through the rest of the line, following its comments.
  void skipLine();
  // The character after the token given last, or '\0' at the end of the line.
  char peek() const { return at_ < line_.size() ? line_[at_] : '\0'; }
  // A reader took the rest of the open block comment, through its "*/": code follows.
  void commentTaken() { state_ = State::kCode; }

 private:
  enum class State { kCode, kComment, kRawString };
  // A raw string's delimiter has at most 16 characters.
  static constexpr std::size_t kMaxDelimiter = 16;

  bool nextOutsideCode(CodeToken& token);
  bool nextAtStop(std::size_t stop, CodeToken& token);
  bool continuesCode(std::size_t at);
  bool opensComment(std::size_t at) const;
  bool token(CodeToken::Kind kind, std::size_t end, CodeToken& token) {
    token.kind = kind;
    token.text = line_.substr(at_, end - at_);
    at_ = end;
    return true;
  }
  bool commentRest(CodeToken::Kind kind, std::size_t from, CodeToken& token);
  bool rawStringRest(std::size_t from, CodeToken& token);
  bool literal(CodeToken& token);
  bool opensRawString(std::size_t quote) const;
  bool separatesDigits(std::size_t quote);

  const CodeMarks* marks_;
  State state_;
  bool directive_ = false;
  bool directiveGoesOn_ = false;
  std::string_view line_;
  std::size_t at_ = 0;
  // Where the last digit separator of the line stood, to tell the next from a character literal.
  std::size_t lastSeparator_ = std::string_view::npos;
  std::array<char, kMaxDelimiter> delimiter_{};
  std::size_t delimiterSize_ = 0;
  ConditionalBranches branches_;
};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_CODE_LEXER_H_
