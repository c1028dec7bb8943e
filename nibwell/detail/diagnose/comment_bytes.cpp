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

// Reports `message` at the `length` bytes from `at` of `lines`, which begin on the line of
// `start`.
void reportAt(Reporter& reporter, const CommentStart& start, std::string_view lines, std::size_t at,
              std::size_t length, std::string message) {
  std::size_t lineStart = lines.rfind('\n', at);
  lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
  auto feeds = static_cast<std::size_t>(std::count(lines.begin(), lines.begin() + at, '\n'));
  reporter.report(SourceSpan{start.lineNumber + feeds, at - lineStart, length}, "escaped-bytes",
                  std::move(message));
}

// Where the first run of numeric escapes of `text` starts that SWIG would turn into bytes no
// Python source can hold, stored in `escapes`; npos where there is none.
std::size_t firstUnfitEscapes(std::string_view text, NumericEscapes& escapes) {
  for (std::size_t at = text.find('\\'); at != std::string_view::npos; at = text.find('\\', at)) {
    escapes = numericEscapesAt(text, at);
    if (!escapes.fitsSource) return at;
    // Past the escape: a backslash it escapes starts none.
    at += std::max<std::size_t>(escapes.length, 2);
  }
  return std::string_view::npos;
}

}  // namespace

void checkCommentBytes(Reporter& reporter, const CommentStart& start, std::string_view lines) {
  // Almost every comment is plain text without a backslash: its lines are tested whole before
  // its part of them is looked for.
  bool mayShowBytes = firstShownByte(lines) != std::string_view::npos;
  if (!mayShowBytes && lines.find('\\') == std::string_view::npos) return;
  std::size_t open = lines.substr(0, start.line.size()).find("/*!");
  if (open == std::string_view::npos) return;
  std::string_view comment = lines.substr(open, commentEnd(lines, open) - open);
  std::size_t shown = mayShowBytes ? firstShownByte(comment) : std::string_view::npos;
  if (shown != std::string_view::npos) {
    std::string message = "this comment holds a NUL byte or a byte that is not UTF-8 (";
    appendShownByte(message, comment[shown], "\\");
    message += "): such bytes are written as \\xHH escapes";
    reportAt(reporter, start, lines, open + shown, 1, std::move(message));
  }
  NumericEscapes escapes;
  std::size_t escape = firstUnfitEscapes(comment, escapes);
  if (escape != std::string_view::npos) {
    std::string message = "this comment holds the escape '";
    message.append(comment.substr(escape, escapes.length));
    message +=
        "', which stands for a NUL or a byte that is not UTF-8: it is written as its characters";
    reportAt(reporter, start, lines, open + escape, escapes.length, std::move(message));
  }
}

}  // namespace nibwell::detail
