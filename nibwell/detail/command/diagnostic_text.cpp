#include <nibwell/detail/command/diagnostic_text.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

#include <nibwell/detail/text/byte_escapes.h>

namespace nibwell::detail {

namespace {

// The colours of a compiler's diagnostics: the place in bold, "warning:" bold magenta, "note:"
// bold cyan, the caret bold green and a suggestion green.
constexpr std::string_view kPlaceColour = "\33[01m\33[K";
constexpr std::string_view kWarningColour = "\33[01;35m\33[K";
constexpr std::string_view kNoteColour = "\33[01;36m\33[K";
constexpr std::string_view kCaretColour = "\33[01;32m\33[K";
constexpr std::string_view kSuggestionColour = "\33[32m\33[K";
constexpr std::string_view kColourEnd = "\33[m\33[K";

constexpr std::size_t kTabStop = 8;
// Bytes of a line shown at least, and past the end of the place: the rest of a longer line (a
// header of one line, say) is cut.
constexpr std::size_t kShownBytes = 256;
constexpr std::size_t kShownAfterPlace = 32;

class Painter {
 public:
  explicit Painter(bool on) : on_(on) {}

  void start(std::string& text, std::string_view colour) const {
    if (on_) text += colour;
  }
  void end(std::string& text) const {
    if (on_) text += kColourEnd;
  }
  void paint(std::string& text, std::string_view colour, std::string_view part) const {
    start(text, colour);
    text += part;
    end(text);
  }

 private:
  bool on_;
};

// The code point of the valid UTF-8 sequence of `length` bytes at `at`.
char32_t codePointAt(std::string_view text, std::size_t at, std::size_t length) {
  static constexpr unsigned char kLeadMasks[] = {0, 0x7f, 0x1f, 0x0f, 0x07};
  char32_t point = static_cast<unsigned char>(text[at]) & kLeadMasks[length];
  for (std::size_t i = 1; i < length; ++i)
    point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3f);
  return point;
}

bool isControl(char32_t point) { return point < 0x20 || (point >= 0x7f && point < 0xa0); }

// The line as a terminal shows it safely, one shown column per character (see the header).
// `columns[i]` is the shown column (from 0) where byte i starts, and its last entry the width.
// Both are empty for a line of printable ASCII, the usual case, which is shown as it is, a column
// a byte.
struct ShownLine {
  std::string text;
  std::vector<std::size_t> columns;
};

bool isPrintableAscii(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c >= ' ' && c < 0x7f; });
}

// Appends `escape` formatted with `value`: "<XX>" or "<U+XXXX>".
void appendEscape(std::string& text, const char* escape, unsigned value) {
  char shown[16];
  std::snprintf(shown, sizeof shown, escape, value);
  text += shown;
}

ShownLine showLine(std::string_view line) {
  ShownLine shown;
  if (isPrintableAscii(line)) return shown;
  std::size_t width = 0;
  for (std::size_t at = 0; at < line.size();) {
    std::size_t length = utf8SequenceLength(line, at);
    std::size_t before = shown.text.size();
    // A character shown as it is takes one column; an escape or a tab, what it is replaced by.
    bool asItIs = false;
    if (length == 0) {
      unsigned byte = static_cast<unsigned char>(line[at]);
      appendEscape(shown.text, byte == 0 ? "<U+%04X>" : "<%02X>", byte);
      length = 1;
    } else if (line[at] == '\t') {
      shown.text.append(kTabStop - width % kTabStop, ' ');
    } else if (char32_t point = codePointAt(line, at, length); isControl(point)) {
      appendEscape(shown.text, "<U+%04X>", static_cast<unsigned>(point));
    } else {
      shown.text.append(line.substr(at, length));
      asItIs = true;
    }
    shown.columns.insert(shown.columns.end(), length, width);
    width += asItIs ? 1 : shown.text.size() - before;
    at += length;
  }
  shown.columns.push_back(width);
  return shown;
}

// The text that shows `line`, from which `shown` was made.
std::string_view shownText(const ShownLine& shown, std::string_view line) {
  return shown.columns.empty() ? line : std::string_view(shown.text);
}

// The shown column of byte column `column` (from 1); past the line, one column per byte.
std::size_t shownColumn(const ShownLine& shown, int column) {
  auto at = static_cast<std::size_t>(std::max(column, 1) - 1);
  if (shown.columns.empty()) return at;
  std::size_t last = shown.columns.size() - 1;
  return at <= last ? shown.columns[at] : shown.columns[last] + (at - last);
}

void appendNumber(std::string& text, int number) {
  char digits[16];
  text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

// Appends the margin before a quoted line: its number, or blanks as wide, and a bar. Written in
// place, as all of a quote: a header can have thousands of warnings.
void appendMargin(std::string& text, int lineNumber, bool numbered) {
  std::size_t digits = std::to_string(lineNumber).size();
  text.append(std::max<std::size_t>(digits, 4) + 1 - digits, ' ');
  if (numbered) {
    appendNumber(text, lineNumber);
  } else {
    text.append(digits, ' ');
  }
  text += " | ";
}

// Quotes line `lineNumber` with a caret under [column, endColumn) and `replacement` under that.
void appendQuote(std::string& text, SourceLines& source, int lineNumber, int column, int endColumn,
                 std::string_view replacement, const Painter& painter) {
  std::string_view line = source.line(static_cast<std::size_t>(lineNumber));
  std::size_t placeEnd = static_cast<std::size_t>(std::max(endColumn, column));
  bool cut = line.size() > std::max(kShownBytes, placeEnd + kShownAfterPlace);
  if (cut) {
    std::size_t keep = std::max(kShownBytes, placeEnd + kShownAfterPlace);
    // Not inside a character.
    while (keep > 0 && (static_cast<unsigned char>(line[keep]) & 0xc0) == 0x80) --keep;
    line = line.substr(0, keep);
  }
  ShownLine shown = showLine(line);
  appendMargin(text, lineNumber, true);
  text += shownText(shown, line);
  text += cut ? " ...\n" : "\n";
  std::size_t start = shownColumn(shown, column);
  std::size_t end = endColumn > column ? shownColumn(shown, endColumn) : start + 1;
  appendMargin(text, lineNumber, false);
  text.append(start, ' ');
  painter.start(text, kCaretColour);
  text += '^';
  text.append(std::max(end, start + 1) - start - 1, '~');
  painter.end(text);
  text += '\n';
  if (replacement.empty()) return;
  appendMargin(text, lineNumber, false);
  text.append(start, ' ');
  painter.paint(text, kSuggestionColour, shownText(showLine(replacement), replacement));
  text += '\n';
}

// "FILE:LINE:COLUMN: ". A header can have thousands of warnings: written in place.
void appendPlace(std::string& text, const std::string& file, int line, int column,
                 const Painter& painter) {
  painter.start(text, kPlaceColour);
  text += file;
  text += ':';
  appendNumber(text, line);
  text += ':';
  appendNumber(text, column);
  text += ':';
  painter.end(text);
  text += ' ';
}

}  // namespace

void appendDiagnosticText(std::string& text, const NibwellDiagnostic& diagnostic,
                          SourceLines& source, bool colour) {
  Painter painter(colour);
  appendPlace(text, diagnostic.file, diagnostic.line, diagnostic.column, painter);
  painter.paint(text, kWarningColour, "warning: ");
  text += diagnostic.message;
  text += " [";
  painter.start(text, kWarningColour);
  text += "-W";
  text += diagnostic.name;
  painter.end(text);
  text += "]\n";
  appendQuote(text, source, diagnostic.line, diagnostic.column, diagnostic.endColumn, {}, painter);
  for (const NibwellDiagnosticNote& note : diagnostic.notes) {
    appendPlace(text, diagnostic.file, note.line, note.column, painter);
    painter.paint(text, kNoteColour, "note: ");
    text += note.message;
    text += '\n';
    appendQuote(text, source, note.line, note.column, note.endColumn, note.replacement, painter);
  }
}

int codePointColumn(std::string_view line, int column) {
  auto end = static_cast<std::size_t>(std::max(column, 1) - 1);
  int points = 1;
  for (std::size_t at = 0; at < end;) {
    at += at < line.size() ? std::max<std::size_t>(utf8SequenceLength(line, at), 1) : 1;
    ++points;
  }
  return points;
}

}  // namespace nibwell::detail
