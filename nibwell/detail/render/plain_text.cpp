#include <nibwell/detail/render/plain_text.h>

#include <nibwell/detail/text/character_set.h>
#include <nibwell/detail/text/trim.h>

namespace nibwell::detail {

namespace {

constexpr std::string_view kMathRole = ":math:`";
// The characters that may open markup.
constexpr CharacterSet kMarkupStarts("`*:\\");
// The characters that a backslash escapes in text, where reStructuredText would read them as
// markup.
constexpr std::string_view kEscapedMarks = "\\*|`_";

std::size_t indentOf(std::string_view line) {
  std::size_t indent = 0;
  while (indent < line.size() && line[indent] == ' ') ++indent;
  return indent;
}

// Appends the text between the markup that opens at `at` (`open` long) and the next `close`, and
// returns where the text goes on; npos where no `close` follows, which is no markup.
std::size_t appendMarkedUp(std::string_view line, std::size_t at, std::size_t open,
                           std::string_view close, std::string& out) {
  std::size_t end = line.find(close, at + open);
  if (end == std::string_view::npos || end == at + open) return std::string_view::npos;
  out.append(line.substr(at + open, end - at - open));
  return end + close.size();
}

// Whether an emphasis can open at `at`: after the line's start, white space or punctuation, and
// before text, as reStructuredText has it; "a * b" and "int*" stay.
bool opensEmphasis(std::string_view line, std::size_t at, std::size_t width) {
  if (at + width >= line.size() || isWhiteSpace(line[at + width])) return false;
  return at == 0 || isWhiteSpace(line[at - 1]) ||
         std::string_view("([{'\"-/").find(line[at - 1]) != std::string_view::npos;
}

void appendPlainLine(std::string_view line, std::string& out) {
  std::size_t at = 0;
  while (at < line.size()) {
    // The text up to the next character that may open markup goes as it is.
    std::size_t stop = kMarkupStarts.findIn(line, at);
    out.append(line.substr(at, stop - at));
    if ((at = stop) == line.size()) return;
    std::size_t next = std::string_view::npos;
    if (line[at] == '\\' && at + 1 < line.size() &&
        kEscapedMarks.find(line[at + 1]) != std::string_view::npos) {
      out += line[at + 1];
      next = at + 2;
    } else if (line.compare(at, kMathRole.size(), kMathRole) == 0) {
      next = appendMarkedUp(line, at, kMathRole.size(), "`", out);
    } else if (line.compare(at, 2, "``") == 0) {
      next = appendMarkedUp(line, at, 2, "``", out);
    } else if (line.compare(at, 2, "**") == 0 && opensEmphasis(line, at, 2)) {
      next = appendMarkedUp(line, at, 2, "**", out);
    } else if (line[at] == '*' && opensEmphasis(line, at, 1)) {
      next = appendMarkedUp(line, at, 1, "*", out);
    }
    if (next != std::string_view::npos) {
      at = next;
      continue;
    }
    out += line[at++];
  }
}

}  // namespace

std::string_view plainTextOf(std::string_view text, std::string& scratch) {
  if (kMarkupStarts.findIn(text, 0) == text.size()) return text;
  std::string& out = scratch;
  out.clear();
  // The indentation of the "::" line of the literal block being copied; npos outside one.
  std::size_t blockIndent = std::string_view::npos;
  bool skipBlank = false;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    bool blank = trimmed(line).empty();
    if (skipBlank && blank) {
      skipBlank = false;
      continue;
    }
    skipBlank = false;
    if (trimmed(line) == "::") {
      blockIndent = indentOf(line);
      skipBlank = true;
      continue;
    }
    if (blockIndent != std::string_view::npos && !blank && indentOf(line) <= blockIndent) {
      blockIndent = std::string_view::npos;
    }
    if (blockIndent != std::string_view::npos) {
      out.append(line);
    } else {
      appendPlainLine(line, out);
    }
    if (end != std::string_view::npos) out += '\n';
  }
  return out;
}

}  // namespace nibwell::detail
