#include <nibwell/utils.h>

#include <fstream>

namespace {

const char kWhiteSpace[] = " \t\n\r\f\v";
const std::string kCommentEnd = "*/";

// The argument that starts at `open` ends before the first "}" from there on, or at the end of
// the line; a "}" before the opening brace is never taken.
std::string::size_type argumentEnd(const std::string& line, std::string::size_type open) {
  std::string::size_type close = line.find('}', open);
  return close == std::string::npos ? line.size() : close;
}

std::string trimmed(std::string text) {
  removeTrailingWhiteSpace(text);
  removeLeadingWhiteSpace(text);
  return text;
}

// Takes the brace argument that starts at `open` out of the line: the line becomes the trimmed
// text before `tagStart`, one blank, and the trimmed text after the closing brace.
std::string takeBraceArgument(std::string& line, std::string::size_type tagStart,
                              std::string::size_type open) {
  std::string::size_type close = argumentEnd(line, open);
  std::string argument = line.substr(open, close - open);
  std::string after = close < line.size() ? line.substr(close + 1) : std::string();
  line = trimmed(line.substr(0, tagStart)) + " " + trimmed(after);
  return argument;
}

// Sets `output` to the brace argument of `tag` ("@type{"), when the line holds that tag.
void parseTagArgument(const std::string& line, const std::string& tag, std::string& output) {
  std::string::size_type tagStart = line.find(tag);
  if (tagStart == std::string::npos) return;
  std::string::size_type open = tagStart + tag.size();
  output = line.substr(open, argumentEnd(line, open) - open);
}

void removeFirst(std::string& line, const std::string& part) {
  std::string::size_type at = line.find(part);
  if (at != std::string::npos) line.erase(at, part.size());
}

// A continuation line that closes the comment still gives its text before the "*/".
void appendClosingLineText(std::string& text, const std::string& line) {
  std::string last = textBeforeCommentEnd(line);
  cleanDocStringLine(last);
  last = trimmed(last);
  if (!last.empty()) text += "\n" + last;
}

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
  if (substringInString(line, "@class")) return "class";
  if (substringInString(line, "@function")) return "function";
  return "";
}

int docStringStart(const std::string& line) { return substringInString(line, "/*!"); }

int docStringEnd(const std::string& line) { return substringInString(line, kCommentEnd); }

void cleanDocStringLine(std::string& line) {
  if (docStringEnd(line)) return;
  for (const char* part : {"* ", "@param", "@brief", "@return", "@note"}) removeFirst(line, part);
}

void removeLeadingWhiteSpace(std::string& line) {
  line.erase(0, line.find_first_not_of(kWhiteSpace));
}

void removeTrailingWhiteSpace(std::string& line) {
  std::string::size_type last = line.find_last_not_of(kWhiteSpace);
  line.erase(last == std::string::npos ? 0 : last + 1);
}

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
  result.reserve(text.size());
  for (std::string::size_type i = 0; i < text.size(); ++i) {
    char c = text[i];
    // A line of a CRLF header ends with its carriage return.
    std::string::size_type next = i + 1 < text.size() && text[i + 1] == '\r' ? i + 2 : i + 1;
    bool endsLine = next == text.size() || text[next] == '\n';
    if (c == '\\' && !endsLine) {
      result += c;
      result += text[++i];
      continue;
    }
    if (c == '"' || c == '\\') result += '\\';
    result += c;
  }
  return result;
}

std::string escapeVerbatimText(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (c == '"' || c == '\\') result += '\\';
    result += c;
  }
  return result;
}

std::string indentSwigDocStringLine(const std::string& text) {
  std::string result = "\"    ";
  result.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '\n') {
      result += "\\n\"\n\"    ";
    } else {
      result += c;
    }
  }
  result += "\"\n";
  return result;
}

std::string readDocStringBlock(std::istream* stream, std::string tagLine) {
  if (docStringEnd(tagLine)) return readClosingTagLine(tagLine);
  cleanDocStringLine(tagLine);
  removeLeadingWhiteSpace(tagLine);
  std::string text = tagLine;
  std::streampos position = stream->tellg();
  std::string line;
  while (std::getline(*stream, line)) {
    if (substringInString(line, "@") || docStringEnd(line)) {
      if (!substringInString(line, "@")) appendClosingLineText(text, line);
      stream->seekg(position);
      return escapeDocStringText(trimmed(text));
    }
    cleanDocStringLine(line);
    text += '\n';
    text += trimmed(line);
    position = stream->tellg();
  }
  return escapeDocStringText(text);
}

std::string textBeforeCommentEnd(const std::string& line) {
  return line.substr(0, line.find(kCommentEnd));
}

bool writeTextToFile(const std::string& path, const std::string& text, int mode) {
  std::ofstream file(path, std::ios::binary | (mode == 0 ? std::ios::app : std::ios::trunc));
  if (!file) return false;
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  file.close();
  return !file.fail();
}
