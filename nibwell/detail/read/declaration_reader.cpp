#include <nibwell/detail/read/declaration_reader.h>

#include <nibwell/detail/read/comment_lines.h>
#include <nibwell/detail/text/names.h>

namespace nibwell::detail {

namespace {

// A declaration longer than this is taken for something else: its lines are not swallowed.
constexpr int kMaxLines = 32;

enum class LineEnd { kOpen, kEnd, kNone };

// What the lines read so far left open.
struct Scan {
  int depth = 0;   // parentheses and brackets
  char quote = 0;  // the quote of the literal the line ends in, if any
};

// Appends the code of `line`, without its line comment, to `text`, up to the ";" or "{" that
// ends the declaration. kNone where the line cannot be part of one: a comment, a closing brace.
LineEnd appendCode(std::string_view line, Scan& scan, std::string& text) {
  LineEnd end = LineEnd::kOpen;
  std::size_t at = 0;
  for (; at < line.size(); ++at) {
    char c = line[at];
    if (scan.quote) {
      if (c == '\\') ++at;
      if (c == scan.quote) scan.quote = 0;
      continue;
    }
    char next = at + 1 < line.size() ? line[at + 1] : '\0';
    if (c == '/' && next == '/') break;
    if (c == '/' && next == '*') return LineEnd::kNone;
    if (c == '"' || c == '\'') scan.quote = c;
    if (c == '(' || c == '[') ++scan.depth;
    if (c == ')' || c == ']') --scan.depth;
    if (scan.depth < 0 || (scan.depth == 0 && c == '}')) return LineEnd::kNone;
    if (scan.depth == 0 && (c == ';' || c == '{')) {
      end = LineEnd::kEnd;
      break;
    }
  }
  text.append(line.substr(0, at));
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
  Scan scan;
  std::string_view line;
  for (int count = 0; count < kMaxLines && lines.lookAhead(line); ++count) {
    if (trimmedLeft(line).substr(0, 1) == "#") return std::nullopt;
    LineEnd end = appendCode(line, scan, text);
    if (end == LineEnd::kEnd) return parseDeclaration(text);
    // Only a line that certainly goes on is taken: one inside the parameter list, or a template
    // head. Any other stays for whoever reads on.
    bool goesOn = scan.depth > 0 || startsWithWord(trimmedLeft(line), "template");
    if (end == LineEnd::kNone || !goesOn) return std::nullopt;
    lines.next(line);
  }
  return std::nullopt;
}

}  // namespace nibwell::detail
