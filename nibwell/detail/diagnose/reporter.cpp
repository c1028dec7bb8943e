/*
 * Converts SourceSpans into diagnostics and notes with columns counted from 1. The Reporter either
 * hands each diagnostic to the handler at once or, between hold() and release(), keeps it. On
 * release the kept diagnostics are handed on sorted by line and then column.
 */
#include <nibwell/detail/diagnose/reporter.h>

#include <algorithm>

namespace nibwell::detail {

namespace {

// Column 0 becomes 1.
int columnFrom1(std::size_t column) { return static_cast<int>(column) + 1; }

// The column after the span, from 1; 0 for a point.
int endColumnOf(const SourceSpan& at) {
  // One past the span's last byte, counted from 1: a span at column 4 with length 5 gives 10.
  return at.length == 0 ? 0 : columnFrom1(at.column + at.length);
}

}  // namespace

SourceSpan spanOf(std::size_t lineNumber, std::string_view line, std::string_view text) {
  std::size_t column = line.find(text);
  // When the text is not on the line, the result is a point at the line's start, the same place
  // report() uses for a column of 0.
  if (column == std::string_view::npos) return {lineNumber, 0, 0};
  return {lineNumber, column, text.size()};
}

NibwellDiagnosticNote noteAt(const SourceSpan& at, std::string message, std::string replacement) {
  return {static_cast<int>(at.line), columnFrom1(at.column), endColumnOf(at), std::move(message),
          std::move(replacement)};
}

void Reporter::report(const SourceSpan& at, const char* name, std::string message,
                      std::vector<NibwellDiagnosticNote> notes) {
  NibwellDiagnostic diagnostic;
  diagnostic.file = file_;
  diagnostic.line = static_cast<int>(at.line);
  diagnostic.column = columnFrom1(at.column);
  diagnostic.name = name;
  diagnostic.message = std::move(message);
  diagnostic.endColumn = endColumnOf(at);
  diagnostic.notes = std::move(notes);
  // holding_ is only true when hold() ran with a handler set, so a disabled reporter never stores
  // anything.
  if (holding_) {
    held_.push_back(std::move(diagnostic));
  } else {
    handler_(std::move(diagnostic));
  }
}

void Reporter::release() {
  holding_ = false;
  // Warnings at one place keep the order they were found in.
  std::stable_sort(held_.begin(), held_.end(),
                   [](const NibwellDiagnostic& a, const NibwellDiagnostic& b) {
                     // Only line and column are compared; stable_sort keeps warnings at the same
                     // place in the order they were found.
                     return a.line != b.line ? a.line < b.line : a.column < b.column;
                   });
  for (NibwellDiagnostic& diagnostic : held_) handler_(std::move(diagnostic));
  // Clearing the moved-from diagnostics leaves the store empty for the next hold().
  held_.clear();
}

std::string messageOf(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  std::string message;
  message.reserve(size);
  for (std::string_view part : parts) message += part;
  return message;
}

}  // namespace nibwell::detail
