#include <nibwell/detail/read/doxygen_comment.h>

#include <algorithm>

#include <nibwell/detail/read/comment_lines.h>
#include <nibwell/detail/text/trim.h>

namespace nibwell::detail {

namespace {

std::string_view openerOf(std::string_view line) {
  std::string_view text = trimmedLeft(line);
  return text.substr(0, std::min<std::size_t>(3, text.size()));
}

bool isLineOpener(std::string_view opener) { return opener == "///" || opener == "//!"; }

// A block line without its leading blanks and "*" (a "*/" stays), or the line as it is.
std::string_view withoutStar(std::string_view line) {
  std::string_view text = trimmedLeft(line);
  if (!text.empty() && text[0] == '*' && text.substr(0, 2) != "*/") return text.substr(1);
  return line;
}

// The block's text before its "*/", without the stars of a "**/".
std::string_view beforeBlockEnd(std::string_view text) {
  std::size_t end = text.find("*/");
  if (end == std::string_view::npos) return text;
  text = text.substr(0, end);
  while (!text.empty() && text.back() == '*') text.remove_suffix(1);
  return text;
}

// Where `part`, a view of `line`, starts in it.
std::size_t columnOf(std::string_view part, std::string_view line) {
  return static_cast<std::size_t>(part.data() - line.data());
}

std::size_t indentOf(std::string_view text) {
  std::size_t indent = 0;
  while (indent < text.size() && (text[indent] == ' ' || text[indent] == '\t')) ++indent;
  return indent;
}

// Takes off the indentation that the lines with text from `from` on share, and blank lines at both
// ends.
void removeSharedIndent(std::vector<DoxygenLine>& lines, std::size_t from) {
  std::size_t shared = std::string::npos;
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (!trimmed(lines[i].text).empty()) shared = std::min(shared, indentOf(lines[i].text));
  }
  for (std::size_t i = from; i < lines.size(); ++i) {
    DoxygenLine& line = lines[i];
    if (trimmed(line.text).empty()) {
      line.text = {};
    } else {
      line.text = trimmedRight(line.text.substr(shared));
      line.column += shared;
    }
  }
  auto blank = [](const DoxygenLine& line) { return line.text.empty(); };
  while (!lines.empty() && blank(lines.back())) lines.pop_back();
  auto first = std::find_if_not(lines.begin(), lines.end(), blank);
  lines.erase(lines.begin(), first);
}

// A view of `line`, the line read last, that lives as long as the comment.
std::string_view kept(LineSource& lines, std::string_view line, DoxygenComment& comment) {
  std::string& copy = comment.copies.emplace_back();
  std::string_view view = lines.keep(line, copy);
  if (view.data() != copy.data()) comment.copies.pop_back();
  return view;
}

void readLineRun(LineSource& lines, std::string_view first, DoxygenComment& comment) {
  std::string_view line = kept(lines, first, comment);
  for (;;) {
    std::string_view text = trimmedLeft(line).substr(3);
    comment.lines.push_back({text, lines.lineNumber(), columnOf(text, line)});
    std::string_view next;
    if (!lines.lookAhead(next) || !isLineOpener(openerOf(next)) || !opensDoxygenComment(next)) {
      removeSharedIndent(comment.lines, 0);
      return;
    }
    lines.next(line);
    line = kept(lines, line, comment);
  }
}

void readBlock(LineSource& lines, std::string_view first, DoxygenComment& comment) {
  first = kept(lines, first, comment);
  std::string_view text = trimmedLeft(first).substr(3);
  // The first line's text follows the opener: its indentation says nothing of the others'.
  std::string_view firstText = trimmed(beforeBlockEnd(text));
  comment.lines.push_back({firstText, lines.lineNumber(), columnOf(firstText, first)});
  bool closed = closesComment(text);
  std::string_view line;
  while (!closed && lines.next(line)) {
    line = kept(lines, line, comment);
    closed = closesComment(line);
    std::string_view lineText = beforeBlockEnd(withoutStar(line));
    comment.lines.push_back({lineText, lines.lineNumber(), columnOf(lineText, line)});
  }
  removeSharedIndent(comment.lines, 1);
}

}  // namespace

bool opensDoxygenComment(std::string_view line) {
  std::string_view text = trimmedLeft(line);
  std::string_view opener = openerOf(line);
  if (opener != "/**" && opener != "/*!" && !isLineOpener(opener)) return false;
  char after = text.size() > 3 ? text[3] : ' ';
  return after != '<' && after != '/' && after != '*' && text.substr(0, 4) != "/**/";
}

void readDoxygenComment(LineSource& lines, std::string_view first, DoxygenComment& comment) {
  comment.lines.clear();
  comment.copies.clear();
  comment.isBlock = !isLineOpener(openerOf(first));
  if (comment.isBlock) {
    readBlock(lines, first, comment);
  } else {
    readLineRun(lines, first, comment);
  }
}

}  // namespace nibwell::detail
