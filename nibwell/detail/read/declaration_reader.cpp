#include <nibwell/detail/read/declaration_reader.h>

#include <algorithm>

#include <nibwell/detail/read/code_lexer.h>
#include <nibwell/detail/text/names.h>
#include <nibwell/detail/text/trim.h>

namespace nibwell::detail {

namespace {

// The brackets, and the ";" or "{" that ends a declaration.
constexpr CodeMarks kDeclarationMarks("()[]{};");

enum class LineEnd { kOpen, kEnd, kNone };

// Appends the code of `line`, which the lexer started, to `text`, up to the ";" or "{" that ends
// the declaration, outside the parentheses and brackets that `depth` counts; a plain comment inside
// them becomes a space, a line comment ends the code. Sets `closed` where a parenthesis closed at
// depth 0. kNone where the line cannot be part of one: a comment outside them, a closing brace.
LineEnd appendCode(std::string_view line, CodeLexer& code, int& depth, bool& closed,
                   std::string& text) {
  // The code is appended in runs between comments, most lines in one.
  std::size_t runStart = 0;
  auto appendRun = [&](const CodeToken& token) {
    auto at = static_cast<std::size_t>(token.text.data() - line.data());
    text.append(line.substr(runStart, at - runStart));
    runStart = at + token.text.size();
  };
  CodeToken token;
  while (code.next(token)) {
    CodeToken::Kind kind = token.kind;
    if (kind == CodeToken::Kind::kLineComment) {
      appendRun(token);
      break;
    }
    if (kind == CodeToken::Kind::kBlockComment || kind == CodeToken::Kind::kCommentRest) {
      // A documentation comment is another's, wherever it starts.
      if (depth == 0 || token.text.substr(0, 3) == "/*!") return LineEnd::kNone;
      appendRun(token);
      text += ' ';
      continue;
    }
    if (kind != CodeToken::Kind::kMark) continue;
    char c = token.text[0];
    if (c == '(' || c == '[') ++depth;
    if (c == ')' || c == ']') --depth;
    if (depth < 0 || (depth == 0 && c == '}')) return LineEnd::kNone;
    if (depth == 0 && (c == ';' || c == '{')) {
      appendRun(token);
      return LineEnd::kEnd;
    }
    closed = closed || (depth == 0 && c == ')');
  }
  text.append(line.substr(runStart)).append(" ");
  return LineEnd::kOpen;
}

bool startsWithWord(std::string_view text, std::string_view word) {
  return text.substr(0, word.size()) == word &&
         (text.size() == word.size() || !isPythonIdentifierCharacter(text[word.size()]));
}

bool startsWithAnyWord(std::string_view text, std::initializer_list<std::string_view> words) {
  for (std::string_view word : words) {
    if (startsWithWord(text, word)) return true;
  }
  return false;
}

// Whether the line goes on with the declaration whose parameter list the lines before closed: the
// body or ";", qualifiers, a trailing return type, "= default", a constructor's initialisers.
bool continuesAfterParameters(std::string_view line) {
  line = trimmedLeft(line);
  if (line.empty()) return false;
  if (std::string_view("{;:=&-").find(line[0]) != std::string_view::npos) return true;
  return startsWithAnyWord(
      line, {"const", "volatile", "noexcept", "throw", "override", "final", "requires", "try"});
}

// Whether `code`, the code of a line before any parameter list, is a return type or specifiers
// whose name follows on the next line ("int", "LIB_API static std::string"): words and the marks
// of a type, and none of the words that start another kind of line. Words named as macros are
// ("NEXT", "LIB_API") are no type alone.
bool isTypeBeforeName(std::string_view code) {
  code = trimmed(code);
  if (code.empty() || code.back() == ':' ||
      std::none_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
    return false;
  }
  for (char c : code) {
    if (!isPythonIdentifierCharacter(c) &&
        std::string_view(" \t*&<>:,").find(c) == std::string_view::npos) {
      return false;
    }
  }
  return !startsWithAnyWord(code, {"namespace", "class", "struct", "union", "enum", "typedef",
                                   "using", "public", "protected", "private", "return"});
}

// Whether `code` is nothing but a call of a function-like macro, named as macros are
// ("LIB_DEPRECATED(\"Use g\")"): a line above a declaration, no part of it.
bool isMacroCall(std::string_view code) {
  code = trimmed(code);
  std::size_t open = code.find('(');
  if (open == 0 || open == std::string_view::npos || code.back() != ')') return false;
  return isMacroName(trimmedRight(code.substr(0, open)));
}

}  // namespace

std::optional<Declaration> readDeclaration(LineSource& lines, const LineFollower& taken) {
  std::string text;
  CodeLexer code(kDeclarationMarks);
  int depth = 0;
  bool closed = false;
  std::string_view line;
  for (int count = 0; count < kMaxDeclarationLines && lines.lookAhead(line); ++count) {
    code.startLine(line);
    if (code.inDirective()) return std::nullopt;
    // A line that ends in "," goes on to the next of a constructor's initialisers.
    std::string_view before = trimmedRight(text);
    bool afterComma = !before.empty() && before.back() == ',';
    if (closed && depth == 0 && !afterComma && !continuesAfterParameters(line)) {
      // Only a macro's line stands above a declaration: the declaration starts afresh here.
      if (!isMacroCall(text)) return std::nullopt;
      text.clear();
      closed = false;
    }
    std::size_t lineStart = text.size();
    LineEnd end = appendCode(line, code, depth, closed, text);
    if (end == LineEnd::kEnd) return parseDeclaration(text);
    // Only a line that certainly goes on is taken: one inside the parameter list or after it, a
    // template head, or the return type before the name. Any other stays for whoever reads on.
    bool goesOn = depth > 0 || closed || startsWithWord(trimmedLeft(line), "template") ||
                  (text.find('(') == std::string::npos &&
                   isTypeBeforeName(std::string_view(text).substr(lineStart)));
    if (end == LineEnd::kNone || !goesOn) return std::nullopt;
    lines.next(line);
    if (taken) taken(line);
  }
  return std::nullopt;
}

}  // namespace nibwell::detail
