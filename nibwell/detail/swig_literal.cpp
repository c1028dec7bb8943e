#include <nibwell/detail/swig_literal.h>

#include <algorithm>
#include <cstring>

namespace nibwell::detail {

namespace {

// Finds the double quotes and backslashes of a line in order, each kind with memchr, searched
// again only once its last find has been passed: most lines hold neither.
class SpecialFinder {
 public:
  explicit SpecialFinder(std::string_view line)
      : line_(line), quote_(find('"', 0)), backslash_(find('\\', 0)) {}

  // The first double quote or backslash at or after `from`, or npos.
  std::size_t next(std::size_t from) {
    if (quote_ < from) quote_ = find('"', from);
    if (backslash_ < from) backslash_ = find('\\', from);
    return std::min(quote_, backslash_);
  }

 private:
  std::size_t find(char c, std::size_t from) const {
    if (from >= line_.size()) return std::string_view::npos;
    const void* at = std::memchr(line_.data() + from, c, line_.size() - from);
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - line_.data())
              : std::string_view::npos;
  }

  std::string_view line_;
  std::size_t quote_;
  std::size_t backslash_;
};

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
  SpecialFinder finder(line);
  std::size_t done = 0;
  for (std::size_t at; (at = finder.next(done)) != std::string_view::npos;) {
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

void appendIndentedLiterals(std::string& out, std::string_view text, Escaping escaping,
                            std::string_view indent) {
  out += '"';
  out += indent;
  std::size_t start = 0;
  for (std::size_t feed; (feed = text.find('\n', start)) != std::string_view::npos;
       start = feed + 1) {
    appendEscapedLine(out, text.substr(start, feed - start), escaping);
    out += "\\n\"\n\"";
    out += indent;
  }
  appendEscapedLine(out, text.substr(start), escaping);
  out += "\"\n";
}

}  // namespace nibwell::detail
