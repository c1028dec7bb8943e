#include <nibwell/detail/command/documented_classes.h>

#include <string_view>

#include <nibwell/detail/read/comment_lines.h>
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

}  // namespace

DocumentedClasses documentedClasses(const std::vector<HeaderInput>& headers) {
  DocumentedClasses found;
  for (const HeaderInput& header : headers) {
    addTags(header.bytes(), found);
    if (header.file) header.file->release();
  }
  return found;
}

}  // namespace nibwell::detail
