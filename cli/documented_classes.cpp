#include "documented_classes.h"

#include <nibwell/detail/comment_lines.h>
#include <nibwell/detail/header_file.h>
#include <nibwell/detail/names.h>

#include <string_view>

namespace {

constexpr std::string_view kClassTag = "@class";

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
// scan finds them. Only the tag lines themselves are looked at, not the comment around them.
void addClassNames(std::string_view text, std::set<std::string>& names) {
  for (std::size_t at = text.find(kClassTag); at != std::string_view::npos;) {
    std::size_t start = lineStart(text, at);
    std::string_view line = lineAt(text, start);
    if (start > 0 && nibwell::detail::opensComment(lineAt(text, lineStart(text, start - 1)))) {
      std::string_view name =
          nibwell::detail::trimmed(line.substr(line.find(kClassTag) + kClassTag.size()));
      if (nibwell::detail::isPythonIdentifier(name)) names.emplace(name);
    }
    at = text.find(kClassTag, start + line.size());
  }
}

}  // namespace

std::set<std::string> documentedClassNames(const std::vector<HeaderInput>& headers) {
  std::set<std::string> names;
  for (const HeaderInput& header : headers) {
    if (header.text) {
      addClassNames(*header.text, names);
    } else {
      nibwell::detail::HeaderFile file(header.path);
      addClassNames(file.bytes(), names);
    }
  }
  return names;
}
