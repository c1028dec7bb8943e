#include <nibwell/detail/command/documented_classes.h>

#include <string_view>

#include <nibwell/detail/read/class_bodies.h>
#include <nibwell/detail/read/comment_lines.h>
#include <nibwell/detail/read/declaration_reader.h>
#include <nibwell/detail/read/doxygen_comment.h>
#include <nibwell/detail/read/line_source.h>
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

// The code after a Doxygen comment up to the "{" or ";" that ends its statement, over the lines it
// takes but not into another comment or a directive; a line comment in it is none of it.
std::string statementAfterComment(LineSource& lines) {
  std::string statement;
  std::string_view line;
  for (int count = 0; count < kMaxDeclarationLines && lines.lookAhead(line); ++count) {
    std::string_view code = trimmedLeft(line);
    if (opensDoxygenComment(code) || (!code.empty() && code[0] == '#')) break;
    lines.next(line);
    code = code.substr(0, code.find("//"));
    std::size_t end = code.find_first_of("{;");
    statement.append(code.substr(0, end));
    if (end != std::string_view::npos) {
      // Only a class head ends in "{".
      if (code[end] == ';') statement.clear();
      break;
    }
    statement += ' ';
  }
  return statement;
}

// A class that a Doxygen comment documents, by the name its head gives it ("Widget" after "/// A
// widget." in "class API Widget : public Base {"), as the Doxygen reader takes it.
void addDeclaredClassNames(std::string_view text, DocumentedClasses& found) {
  BufferLineSource lines(text);
  DoxygenComment comment;
  std::string_view line;
  while (lines.next(line)) {
    if (!opensDoxygenComment(line)) continue;
    readDoxygenComment(lines, line, comment);
    bool isClassKey = false;
    std::string statement = statementAfterComment(lines);
    std::string_view name = definedClassName(statement, isClassKey);
    if (isPythonIdentifier(name)) found.declaredNames.emplace(name);
  }
}

}  // namespace

DocumentedClasses documentedClasses(const std::vector<HeaderInput>& headers,
                                    nibwell::CommentDialect dialect) {
  DocumentedClasses found;
  for (const HeaderInput& header : headers) {
    addTags(header.bytes(), found);
    if (dialect != nibwell::CommentDialect::kNibwell) addDeclaredClassNames(header.bytes(), found);
    if (header.file) header.file->release();
  }
  return found;
}

}  // namespace nibwell::detail
