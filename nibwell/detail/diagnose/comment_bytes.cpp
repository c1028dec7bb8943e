#include <nibwell/detail/diagnose/comment_bytes.h>

#include <algorithm>

#include <nibwell/detail/text/byte_escapes.h>

namespace nibwell::detail {

namespace {

// Where the comment that opens at `open` of its first line ends: after the first "*/" of its
// last line, or at the end of `lines` without one.
std::size_t commentEnd(std::string_view lines, std::size_t open) {
  // The last line starts after the last line feed before the final byte.
  std::size_t feed = lines.rfind('\n', lines.size() < 2 ? 0 : lines.size() - 2);
  std::size_t lastLine = feed == std::string_view::npos ? 0 : feed + 1;
  std::size_t close = lines.find("*/", std::max(lastLine, open + 3));
  return close == std::string_view::npos ? lines.size() : close + 2;
}

}  // namespace

void checkCommentBytes(Reporter& reporter, const CommentStart& start, std::string_view lines) {
  // Almost every comment is plain text: its lines are tested whole before its part of them is
  // looked for.
  if (firstShownByte(lines) == std::string_view::npos) return;
  std::size_t open = lines.substr(0, start.line.size()).find("/*!");
  if (open == std::string_view::npos) return;
  std::size_t shown = firstShownByte(lines.substr(open, commentEnd(lines, open) - open));
  if (shown == std::string_view::npos) return;
  std::size_t at = open + shown;
  std::size_t lineStart = lines.rfind('\n', at);
  lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
  auto feeds = static_cast<std::size_t>(std::count(lines.begin(), lines.begin() + at, '\n'));
  std::string message = "this comment holds a NUL byte or a byte that is not UTF-8 (";
  appendShownByte(message, lines[at], "\\");
  message += "): such bytes are written as \\xHH escapes";
  reporter.report(SourceSpan{start.lineNumber + feeds, at - lineStart, 1}, "escaped-bytes",
                  std::move(message));
}

}  // namespace nibwell::detail
