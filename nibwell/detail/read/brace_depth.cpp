#include <nibwell/detail/read/brace_depth.h>

#include <nibwell/detail/read/comment_lines.h>

#include <cstring>

namespace nibwell::detail {

namespace {

// How often `c` occurs in line[from, to). Most code lines hold no brace, which a search tells
// sooner than a look at every character.
int occurrences(std::string_view line, std::size_t from, std::size_t to, char c) {
  int found = 0;
  const char* end = line.data() + to;
  for (const char* at = line.data() + from;
       (at = static_cast<const char*>(std::memchr(at, c, static_cast<std::size_t>(end - at))));
       ++at) {
    ++found;
  }
  return found;
}

// The end of the code that starts at `at`: the first "//" or "/*" from there, or the line's end.
std::size_t codeEnd(std::string_view line, std::size_t at) {
  const char* end = line.data() + line.size();
  for (const char* slash = line.data() + at;
       (slash = static_cast<const char*>(
            std::memchr(slash, '/', static_cast<std::size_t>(end - slash))));
       ++slash) {
    if (slash + 1 < end && (slash[1] == '/' || slash[1] == '*')) {
      return static_cast<std::size_t>(slash - line.data());
    }
  }
  return line.size();
}

}  // namespace

void BraceDepth::see(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size()) {
    if (inComment_) {
      if (!leaveComment(line, at)) return;
      inComment_ = false;
      continue;
    }
    std::size_t end = codeEnd(line, at);
    depth_ += occurrences(line, at, end, '{') - occurrences(line, at, end, '}');
    if (end == line.size() || line[end + 1] == '/') return;
    inComment_ = true;
    at = end + 2;
  }
}

}  // namespace nibwell::detail
