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

void appendBackslashesDoubled(std::string& out, std::string_view text) {
  for (char c : text) {
    if (c == '\\') out += '\\';
    out += c;
  }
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
    bool forReStructuredText = escaping == Escaping::kReStructuredText;
    if (length == 1 && escaping != Escaping::kVerbatim && line[at] == '\\' && !endsLine(line, at)) {
      // Numeric escapes are taken as one run, which SWIG turns into bytes: those that would
      // be a NUL or fall outside UTF-8 are kept as their characters, as the module's source
      // cannot hold what they stand for.
      NumericEscapes escapes = showBytes ? numericEscapesAt(line, at) : NumericEscapes{};
      if (escapes.length > 0) {
        if (escapes.fitsSource) {
          out.append(line, at, escapes.length);
        } else {
          appendBackslashesDoubled(out, line.substr(at, escapes.length));
        }
        at += escapes.length;
        continue;
      }
      // The escape its author wrote, a backslash and the character after it, kept as a pair.
      std::size_t next = utf8SequenceLength(line, at + 1);
      if (next == 0 && !showBytes) next = 1;
      if (next > 0) {
        // For reStructuredText, a backslash that the docstring keeps gets one more before it.
        if (forReStructuredText && swigKeepsBackslash(line[at + 1])) out += "\\\\";
        out.append(line, at, 1 + next);
        at += 1 + next;
        continue;
      }
    }
    // A backslash that ends the line reaches the docstring too.
    if (forReStructuredText && line[at] == '\\') out += "\\\\";
    if (line[at] == '"' || line[at] == '\\') out += '\\';
    out.append(line, at, length);
    at += length;
  }
}

}  // namespace

bool swigKeepsBackslash(char escaped) {
  return std::string_view("abefnrtvx0123456789'\"").find(escaped) == std::string_view::npos;
}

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
