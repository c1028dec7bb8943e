// Diagnostics: what the readers noticed in a header that makes its docstrings worse than the
// author meant, reported by the reading code itself while it reads.
#ifndef NIBWELL_NIBWELL_DIAGNOSTIC_H_
#define NIBWELL_NIBWELL_DIAGNOSTIC_H_

#include <functional>
#include <istream>
#include <string>
#include <vector>

#include <nibwell/nibwell_export.h>

// A second place that matters to a warning (the declaration a comment disagrees with), or a
// suggestion for the text at a place: where (line and byte column, both from 1, and `endColumn`,
// the column after the text it covers, 0 without one), what it says, and, for a suggestion that
// is certain, the text that would replace the one it covers.
struct NIBWELL_EXPORT NibwellDiagnosticNote {
  int line = 0;
  int column = 0;
  int endColumn = 0;
  std::string message;
  std::string replacement;

  bool operator==(const NibwellDiagnosticNote& other) const;
  bool operator!=(const NibwellDiagnosticNote& other) const { return !(*this == other); }
};

// One warning about a header: where (line and byte column, both from 1), which kind (`name`,
// such as "missing-type"), and a message that says what the docstring will look like. Where the
// reader knows them, `endColumn` is the column after the text the warning is about (0 without
// one), and `notes` are the notes and suggestions that follow it, in the same file.
struct NIBWELL_EXPORT NibwellDiagnostic {
  std::string file;
  int line = 0;
  int column = 0;
  std::string name;
  std::string message;
  int endColumn = 0;
  std::vector<NibwellDiagnosticNote> notes = {};

  // Two diagnostics are the same warning when their file, line, column, name and message are:
  // the span and the notes only add detail, and a caller that compares with the first five keeps
  // working.
  bool operator==(const NibwellDiagnostic& other) const;
  bool operator!=(const NibwellDiagnostic& other) const { return !(*this == other); }
};

// Takes each warning of a header as soon as the reading code knows it whole, notes included, in
// the header's line order.
using NibwellDiagnosticHandler = std::function<void(NibwellDiagnostic)>;

// Every warning name, in the order of the documentation.
NIBWELL_EXPORT const std::vector<std::string>& nibwellDiagnosticNames();

#endif  // NIBWELL_NIBWELL_DIAGNOSTIC_H_
