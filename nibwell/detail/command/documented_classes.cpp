#include <nibwell/detail/command/documented_classes.h>

#include <algorithm>
#include <string_view>

#include <nibwell/detail/read/class_bodies.h>
#include <nibwell/detail/read/comment_lines.h>
#include <nibwell/detail/read/declaration_reader.h>
#include <nibwell/detail/read/doxygen_comment.h>
#include <nibwell/detail/text/names.h>

namespace nibwell::detail {

namespace {

// Where the line that holds the byte at `at` starts.
std::size_t lineStart(std::string_view text, std::size_t at) {
  std::size_t feed = text.substr(0, at).rfind('\n');
  return feed == std::string_view::npos ? 0 : feed + 1;
}

// The line that starts at `start`, without its line feed.
std::string_view lineAt(std::string_view text, std::size_t start) {
  return text.substr(start, text.find('\n', start) - start);
}

// A class comment opens with a "/*!" line, and the line after it names the class, as the header
// scan finds them. Only the tag line and the line before it are looked at, not the comment
// around them.
void addClassName(std::string_view text, std::size_t at, DocumentedClasses& found) {
  std::size_t start = lineStart(text, at);
  if (start == 0 || !opensComment(lineAt(text, lineStart(text, start - 1)))) {
    return;
  }
  std::string_view line = lineAt(text, start);
  std::string_view word = kTagWord<kClassTag>;
  std::string_view name = trimmed(line.substr(line.find(word) + word.size()));
  if (isPythonIdentifier(name)) found.names.emplace(name);
}

// The argument runs to the first "}" or the end of the line, as the readers take it.
void addUsedType(std::string_view text, std::size_t at, DocumentedClasses& found) {
  std::string_view argument = text.substr(at + kArgumentTag<kTypeTag>.size());
  argument = argument.substr(0, argument.find_first_of("}\n"));
  if (found.usedTypes.find(argument) == found.usedTypes.end()) found.usedTypes.emplace(argument);
}

// One pass over the "@"s of the text, where both tags start.
void addTags(std::string_view text, DocumentedClasses& found) {
  for (std::size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
    std::string_view tag = text.substr(at, kArgumentTag<kTypeTag>.size());
    if (tag == kArgumentTag<kTypeTag>) {
      addUsedType(text, at, found);
    } else if (tag.substr(0, kTagWord<kClassTag>.size()) == kTagWord<kClassTag>) {
      addClassName(text, at, found);
    }
  }
}

// The head of the class whose key starts at `at`, up to its "{", over the lines it takes, without
// line comments; empty where a ";" comes first, or where it is longer than any declaration.
std::string classHead(std::string_view text, std::size_t at) {
  std::string head;
  for (int count = 0; count < kMaxDeclarationLines && at < text.size(); ++count) {
    std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    line = line.substr(0, line.find("//"));
    std::size_t stop = line.find_first_of("{;");
    head.append(line.substr(0, stop)).append(" ");
    if (stop != std::string_view::npos) return line[stop] == '{' ? head : std::string();
    at = end + 1;
  }
  return {};
}

// Where the key of a class head starts in the code of a line ("class", "struct", maybe after a
// template head), or npos.
std::size_t classKeyAt(std::string_view code) {
  std::string_view word = firstWord(code);
  if (word == "template") {
    std::size_t close = code.find('>');
    if (close == std::string_view::npos) return std::string_view::npos;
    std::string_view rest = trimmedLeft(code.substr(close + 1));
    std::size_t at = classKeyAt(rest);
    return at == std::string_view::npos ? at : code.size() - rest.size() + at;
  }
  return word == "class" || word == "struct" ? 0 : std::string_view::npos;
}

// The classes that Doxygen comments document, by the names their heads give them ("Widget" after
// "/// A widget." in "class API Widget : public Base {"), as the Doxygen reader takes them: a
// class head that opens a line's code after the comment's last line, with blank lines and a
// template head between them.
void addDeclaredClassNames(std::string_view text, DocumentedClasses& found) {
  constexpr std::size_t npos = std::string_view::npos;
  bool afterComment = false;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view code = trimmedLeft(text.substr(start, end - start));
    start = end + 1;
    if (opensDoxygenComment(code)) {
      afterComment = true;
      // A block's lines are passed over at once, to the line after its end.
      std::size_t close = code[1] == '*' ? text.find("*/", end - code.size() + 3) : npos;
      if (close != npos && close > end) start = std::min(text.find('\n', close), text.size()) + 1;
      continue;
    }
    if (code.empty() || !afterComment) continue;
    std::size_t key = classKeyAt(code);
    afterComment = key == npos && firstWord(code) == "template";
    if (key == npos) continue;
    bool isClassKey = false;
    std::string head = classHead(text, static_cast<std::size_t>(code.data() - text.data()) + key);
    std::string_view name = definedClassName(head, isClassKey);
    if (isPythonIdentifier(name)) found.declaredNames.emplace(name);
  }
}

}  // namespace

DocumentedClasses documentedClasses(const std::vector<HeaderInput>& headers,
                                    nibwell::CommentDialect dialect) {
  DocumentedClasses found;
  for (const HeaderInput& header : headers) {
    // The Doxygen dialect alone reads no tag of nibwell's.
    if (dialect != nibwell::CommentDialect::kDoxygen) addTags(header.bytes(), found);
    if (dialect != nibwell::CommentDialect::kNibwell) addDeclaredClassNames(header.bytes(), found);
    if (header.file) header.file->release();
  }
  return found;
}

}  // namespace nibwell::detail
