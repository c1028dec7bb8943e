#include <nibwell/detail/read/declaration_reader.h>

#include <nibwell/detail/read/code_lexer.h>
#include <nibwell/detail/text/names.h>
#include <nibwell/detail/text/trim.h>

namespace nibwell::detail {

namespace {

// The brackets, and the ";" or "{" that ends a declaration.
constexpr CodeMarks kDeclarationMarks("()[]{};");

enum class LineEnd { kOpen, kEnd, kNone };

// Appends the code of the line the lexer started, without its line comment, to `text`, up to the
// ";" or "{" that ends the declaration, outside the parentheses and brackets that `depth` counts.
// kNone where the line cannot be part of one: a comment, a closing brace.
LineEnd appendCode(std::string_view line, CodeLexer& code, int& depth, std::string& text) {
  LineEnd end = LineEnd::kOpen;
  std::size_t codeEnd = line.size();
  CodeToken token;
  while (end == LineEnd::kOpen && code.next(token)) {
    if (token.kind == CodeToken::Kind::kBlockComment) return LineEnd::kNone;
    std::size_t at = static_cast<std::size_t>(token.text.data() - line.data());
    if (token.kind == CodeToken::Kind::kLineComment) codeEnd = at;
    if (token.kind != CodeToken::Kind::kMark) continue;
    char c = token.text[0];
    if (c == '(' || c == '[') ++depth;
    if (c == ')' || c == ']') --depth;
    if (depth < 0 || (depth == 0 && c == '}')) return LineEnd::kNone;
    if (depth == 0 && (c == ';' || c == '{')) {
      end = LineEnd::kEnd;
      codeEnd = at;
    }
  }
  text.append(line.substr(0, codeEnd));
  if (end == LineEnd::kOpen) text += ' ';
  return end;
}

bool startsWithWord(std::string_view text, std::string_view word) {
  return text.substr(0, word.size()) == word &&
         (text.size() == word.size() || !isPythonIdentifierCharacter(text[word.size()]));
}

}  // namespace

std::optional<Declaration> readDeclaration(LineSource& lines) {
  std::string text;
  CodeLexer code(kDeclarationMarks);
  int depth = 0;
  std::string_view line;
  for (int count = 0; count < kMaxDeclarationLines && lines.lookAhead(line); ++count) {
    code.startLine(line);
    if (code.inDirective()) return std::nullopt;
    LineEnd end = appendCode(line, code, depth, text);
    if (end == LineEnd::kEnd) return parseDeclaration(text);
    // Only a line that certainly goes on is taken: one inside the parameter list, or a template
    // head. Any other stays for whoever reads on.
    bool goesOn = depth > 0 || startsWithWord(trimmedLeft(line), "template");
    if (end == LineEnd::kNone || !goesOn) return std::nullopt;
    lines.next(line);
  }
  return std::nullopt;
}

}  // namespace nibwell::detail
