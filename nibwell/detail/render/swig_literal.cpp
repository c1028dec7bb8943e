#include <nibwell/detail/render/swig_literal.h>

#include <algorithm>

#include <nibwell/detail/text/byte_escapes.h>

namespace nibwell::detail {

namespace {

// Whether the character after the backslash at `at` ends the line (a carriage return before the
// line's end counts as its end, as in a header with CRLF line ends).
bool endsLine(std::string_view line, std::size_t at) {
  std::size_t next = at + 1 < line.size() && line[at + 1] == '\r' ? at + 2 : at + 1;
  return next >= line.size();
}

// With `showBytes`, for text written into an interface file: a NUL would end SWIG's literal and a
// byte outside UTF-8 would make the module's source invalid, so both are shown as "\xHH".
void appendEscapedLine(std::string& out, std::string_view line, Escaping escaping, bool showBytes) {
  if (escaping == Escaping::kNone) {
    out += line;
    return;
  }
  for (std::size_t at = 0; at < line.size();) {
    std::size_t plainEnd = plainRunEnd(line, at);
    out.append(line, at, plainEnd - at);
    if ((at = plainEnd) == line.size()) return;
    std::size_t length = utf8SequenceLength(line, at);
    if (length == 0 && showBytes) {
      appendShownByte(out, line[at++], "\\\\");
      continue;
    }
    length = std::max<std::size_t>(length, 1);
    if (length == 1 && escaping == Escaping::kDocString && line[at] == '\\' &&
        !endsLine(line, at)) {
      // The escape its author wrote, a backslash and the character after it, kept as a pair.
      std::size_t next = utf8SequenceLength(line, at + 1);
      if (next == 0 && !showBytes) next = 1;
      if (next > 0) {
        out.append(line, at, 1 + next);
        at += 1 + next;
        continue;
      }
    }
    if (line[at] == '"' || line[at] == '\\') out += '\\';
    out.append(line, at, length);
    at += length;
  }
}

}  // namespace

void appendEscaped(std::string& out, std::string_view text, Escaping escaping) {
  std::size_t start = 0;
  for (std::size_t feed; (feed = text.find('\n', start)) != std::string_view::npos;
       start = feed + 1) {
    appendEscapedLine(out, text.substr(start, feed - start), escaping, false);
    out += '\n';
  }
  appendEscapedLine(out, text.substr(start), escaping, false);
}

void appendLiteralBody(std::string& out, std::string_view line, Escaping escaping) {
  appendEscapedLine(out, line, escaping, true);
}

void appendIndentedLiterals(std::string& out, std::string_view text, Escaping escaping,
                            std::string_view indent) {
  out += '"';
  out += indent;
  std::size_t start = 0;
  for (std::size_t feed; (feed = text.find('\n', start)) != std::string_view::npos;
       start = feed + 1) {
    appendEscapedLine(out, text.substr(start, feed - start), escaping, true);
    out += "\\n\"\n\"";
    out += indent;
  }
  appendEscapedLine(out, text.substr(start), escaping, true);
  out += "\"\n";
}

}  // namespace nibwell::detail
