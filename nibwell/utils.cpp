#include <nibwell/utils.h>

#include <nibwell/detail/docstring_lines.h>
#include <nibwell/detail/file_output.h>
#include <nibwell/detail/line_tags.h>
#include <nibwell/detail/thread_buffers.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <utility>

namespace {

// The white space of the C locale: " \t\n\r\f\v". Tested directly, since the string searches
// would look each character up in the set.
bool isWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The position of the first character that is not white space, or the size.
std::string::size_type textStart(const std::string& line) {
  std::string::size_type at = 0;
  while (at < line.size() && isWhiteSpace(line[at])) ++at;
  return at;
}

// The position after the last character that is not white space, or 0.
std::string::size_type textEnd(const std::string& line) {
  std::string::size_type end = line.size();
  while (end > 0 && isWhiteSpace(line[end - 1])) --end;
  return end;
}

const std::string kCommentEnd = "*/";

// The argument that starts at `open` ends before the first "}" from there on, or at the end of
// the line; a "}" before the opening brace is never taken.
std::string::size_type argumentEnd(const std::string& line, std::string::size_type open) {
  std::string::size_type close = line.find('}', open);
  return close == std::string::npos ? line.size() : close;
}

// Finds the double quotes and backslashes of a text in order. Each kind is searched with one
// fast character scan, repeated only once its last find has been passed (find_first_of would
// look every character up in the set).
class QuoteOrBackslashFinder {
 public:
  explicit QuoteOrBackslashFinder(const std::string& text)
      : text_(text), quote_(text.find('"')), backslash_(text.find('\\')) {}

  // The first double quote or backslash at or after `from`, or npos.
  std::string::size_type next(std::string::size_type from) {
    if (quote_ < from) quote_ = text_.find('"', from);
    if (backslash_ < from) backslash_ = text_.find('\\', from);
    return std::min(quote_, backslash_);
  }

 private:
  const std::string& text_;
  std::string::size_type quote_;
  std::string::size_type backslash_;
};

// How many characters escaping can add at most: one per double quote or backslash.
std::size_t quotesAndBackslashes(const std::string& text) {
  std::size_t count = 0;
  QuoteOrBackslashFinder finder(text);
  for (auto at = finder.next(0); at != std::string::npos; at = finder.next(at + 1)) ++count;
  return count;
}

std::string trimmed(std::string text) {
  removeTrailingWhiteSpace(text);
  removeLeadingWhiteSpace(text);
  return text;
}

// Appends line[from, to) without the white space at either end.
void appendTrimmed(std::string& text, const std::string& line, std::string::size_type from,
                   std::string::size_type to) {
  while (from < to && isWhiteSpace(line[from])) ++from;
  while (to > from && isWhiteSpace(line[to - 1])) --to;
  text.append(line, from, to - from);
}

// Takes the brace argument that starts at `open` out of the line: the line becomes the trimmed
// text before `tagStart`, one blank, and the trimmed text after the closing brace.
std::string takeBraceArgument(std::string& line, std::string::size_type tagStart,
                              std::string::size_type open) {
  std::string::size_type close = argumentEnd(line, open);
  std::string argument = line.substr(open, close - open);
  std::string rewritten;
  rewritten.reserve(line.size());
  appendTrimmed(rewritten, line, 0, tagStart);
  rewritten += ' ';
  appendTrimmed(rewritten, line, std::min(close + 1, line.size()), line.size());
  line = std::move(rewritten);
  return argument;
}

// Sets `output` to the brace argument of `tag` ("@type{"), when the line holds that tag.
void parseTagArgument(const std::string& line, const std::string& tag, std::string& output) {
  std::string::size_type tagStart = line.find(tag);
  if (tagStart == std::string::npos) return;
  std::string::size_type open = tagStart + tag.size();
  output = line.substr(open, argumentEnd(line, open) - open);
}

void removeFirst(std::string& line, const char* part) {
  std::string::size_type at = line.find(part);
  if (at != std::string::npos) line.erase(at, std::char_traits<char>::length(part));
}

// A continuation line that closes the comment still gives its text before the "*/".
void appendClosingLineText(std::string& text, const std::string& line) {
  std::string last = textBeforeCommentEnd(line);
  cleanDocStringLine(last);
  last = trimmed(last);
  if (!last.empty()) text += "\n" + last;
}

// The use site of the strings readDocStringBlock gathers a block in.
struct BlockSite {};

std::string readClosingTagLine(const std::string& tagLine) {
  std::string text = textBeforeCommentEnd(tagLine);
  cleanDocStringLine(text);
  return escapeDocStringText(trimmed(text));
}

}  // namespace

std::string getDocStringType(std::istream* stream, std::string line) {
  std::streampos position = stream->tellg();
  if (!std::getline(*stream, line)) return "";
  stream->seekg(position);
  unsigned tags = tagsOf(line);
  if (tags & kClassTag) return "class";
  if (tags & kFunctionTag) return "function";
  return "";
}

int docStringStart(const std::string& line) { return substringInString(line, "/*!"); }

// Searched from its "/" (the "*" of the comment decoration starts almost every line), with
// memchr directly: the readers ask this of almost every line.
int docStringEnd(const std::string& line) {
  if (line.size() < 2) return 0;
  const char* end = line.data() + line.size();
  for (const char* at = line.data() + 1;
       (at = static_cast<const char*>(std::memchr(at, '/', static_cast<std::size_t>(end - at))));
       ++at) {
    if (at[-1] == '*') return 1;
  }
  return 0;
}

void cleanDocStringLine(std::string& line) {
  if (docStringEnd(line)) return;
  removeFirst(line, "* ");
  // A tag word is searched for only when the line holds it. Taking one out can join the text
  // around it into another, so the line's tags are found again after each.
  unsigned tags = tagsOf(line);
  const std::pair<LineTag, const char*> kTagWords[] = {
      {kParamTag, "@param"}, {kBriefTag, "@brief"}, {kReturnTag, "@return"}, {kNoteTag, "@note"}};
  for (const auto& [tag, word] : kTagWords) {
    if (!(tags & tag)) continue;
    removeFirst(line, word);
    tags = tagsOf(line);
  }
}

void removeLeadingWhiteSpace(std::string& line) { line.erase(0, textStart(line)); }

void removeTrailingWhiteSpace(std::string& line) { line.erase(textEnd(line)); }

void parseFunctionTypeAndName(const std::string& line, std::string& type, std::string& name) {
  parseTagArgument(line, "@type{", type);
  parseTagArgument(line, "@function{", name);
}

std::string parseType(std::string& line) {
  std::string::size_type tagStart = line.find("@type{");
  if (tagStart == std::string::npos) return "";
  return takeBraceArgument(line, tagStart, tagStart + 6);
}

std::string parseExampleFileName(std::string& line, const std::string& exampleDirectory) {
  if (!substringInString(line, "Example")) return "";
  std::string::size_type open = line.find('{');
  if (open == std::string::npos) return exampleDirectory + "/";
  return exampleDirectory + "/" + trimmed(takeBraceArgument(line, open, open + 1));
}

void processNibwellIgnore(std::istream* stream, std::string line, const std::string& kind) {
  if (kind != "function") return;
  while (!docStringEnd(line) && std::getline(*stream, line)) {
  }
}

int substringInString(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos ? 1 : 0;
}

std::string escapeQuotes(std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (c == '"') result += '\\';
    result += c;
  }
  return result;
}

std::string escapeDocStringText(const std::string& text) {
  std::string result;
  result.reserve(text.size() + quotesAndBackslashes(text));
  QuoteOrBackslashFinder finder(text);
  std::string::size_type i = 0;
  for (std::string::size_type at; (at = finder.next(i)) != std::string::npos;) {
    result.append(text, i, at - i);
    // A line of a CRLF header ends with its carriage return.
    std::string::size_type next = at + 1 < text.size() && text[at + 1] == '\r' ? at + 2 : at + 1;
    bool endsLine = next == text.size() || text[next] == '\n';
    if (text[at] == '\\' && !endsLine) {
      result.append(text, at, 2);
      i = at + 2;
      continue;
    }
    result += '\\';
    result += text[at];
    i = at + 1;
  }
  result.append(text, i, std::string::npos);
  return result;
}

std::string escapeVerbatimText(const std::string& text) {
  std::string result;
  result.reserve(text.size() + quotesAndBackslashes(text));
  QuoteOrBackslashFinder finder(text);
  std::string::size_type i = 0;
  for (std::string::size_type at; (at = finder.next(i)) != std::string::npos;) {
    result.append(text, i, at - i);
    result += '\\';
    result += text[at];
    i = at + 1;
  }
  result.append(text, i, std::string::npos);
  return result;
}

std::string indentSwigDocStringLine(const std::string& text) {
  std::string result;
  appendIndentedLines(result, text);
  return result;
}

void appendIndentedLines(std::string& out, const std::string& text) {
  out += "\"    ";
  std::string::size_type i = 0;
  for (std::string::size_type at; (at = text.find('\n', i)) != std::string::npos; i = at + 1) {
    out.append(text, i, at - i);
    out += "\\n\"\n\"    ";
  }
  out.append(text, i, std::string::npos);
  out += "\"\n";
}

std::string readDocStringBlock(std::istream* stream, std::string tagLine) {
  if (docStringEnd(tagLine)) return readClosingTagLine(tagLine);
  cleanDocStringLine(tagLine);
  removeLeadingWhiteSpace(tagLine);
  // The block is gathered in buffers that keep their capacity from one block to the next: a
  // header has thousands of blocks, and the escaped result is then allocated once, at its size.
  ScratchStrings<BlockSite> scratch;
  std::string& text = scratch.first();
  std::string& line = scratch.second();
  text = tagLine;
  std::streampos position = stream->tellg();
  while (std::getline(*stream, line)) {
    bool hasTag = line.find('@') != std::string::npos;
    if (hasTag || docStringEnd(line)) {
      if (!hasTag) appendClosingLineText(text, line);
      stream->seekg(position);
      removeTrailingWhiteSpace(text);
      removeLeadingWhiteSpace(text);
      return escapeDocStringText(text);
    }
    // Cleaning a line without "@" and "*/" takes out its first "* " and nothing else.
    removeFirst(line, "* ");
    text += '\n';
    appendTrimmed(text, line, 0, line.size());
    position = stream->tellg();
  }
  return escapeDocStringText(text);
}

std::string textBeforeCommentEnd(const std::string& line) {
  return line.substr(0, line.find(kCommentEnd));
}

bool writeTextToFile(const std::string& path, const std::string& text, int mode) {
  return nibwell::detail::writeTextToPath(path, text, mode == 0);
}
