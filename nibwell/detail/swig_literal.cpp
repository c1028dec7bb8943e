#include <nibwell/detail/swig_literal.h>

#include <cstring>

namespace nibwell::detail {

namespace {

// The first double quote or backslash of `text` from `from` on, or npos.
std::size_t nextSpecial(std::string_view text, std::size_t from) {
  for (std::size_t at = from; at < text.size(); ++at) {
    if (text[at] == '"' || text[at] == '\\') return at;
  }
  return std::string_view::npos;
}

// Whether the character after the backslash at `at` ends the line (a carriage return before the
// line's end counts as its end, as in a header with CRLF line ends).
bool endsLine(std::string_view line, std::size_t at) {
  std::size_t next = at + 1 < line.size() && line[at + 1] == '\r' ? at + 2 : at + 1;
  return next >= line.size();
}

void appendEscapedLine(std::string& out, std::string_view line, Escaping escaping) {
  if (escaping == Escaping::kNone) {
    out += line;
    return;
  }
  std::size_t done = 0;
  for (std::size_t at; (at = nextSpecial(line, done)) != std::string_view::npos;) {
    out.append(line, done, at - done);
    if (escaping == Escaping::kDocString && line[at] == '\\' && !endsLine(line, at)) {
      out.append(line, at, 2);
      done = at + 2;
      continue;
    }
    out += '\\';
    out += line[at];
    done = at + 1;
  }
  out.append(line, done, std::string_view::npos);
}

}  // namespace

void appendEscaped(std::string& out, std::string_view text, Escaping escaping) {
  std::size_t start = 0;
  for (std::size_t feed; (feed = text.find('\n', start)) != std::string_view::npos;
       start = feed + 1) {
    appendEscapedLine(out, text.substr(start, feed - start), escaping);
    out += '\n';
  }
  appendEscapedLine(out, text.substr(start), escaping);
}

void appendIndentedLiterals(std::string& out, std::string_view text, Escaping escaping) {
  out += "\"    ";
  std::size_t start = 0;
  for (std::size_t feed; (feed = text.find('\n', start)) != std::string_view::npos;
       start = feed + 1) {
    appendEscapedLine(out, text.substr(start, feed - start), escaping);
    out += "\\n\"\n\"    ";
  }
  appendEscapedLine(out, text.substr(start), escaping);
  out += "\"\n";
}

}  // namespace nibwell::detail
