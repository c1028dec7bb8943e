// Diagnostics: what the readers noticed in a header that makes its docstrings worse than the
// author meant, reported by the reading code itself while it reads.
#ifndef NIBWELL_NIBWELL_DIAGNOSTIC_H_
#define NIBWELL_NIBWELL_DIAGNOSTIC_H_

#include <functional>
#include <istream>
#include <string>
#include <vector>

#include <nibwell/nibwell_export.h>

// One warning about a header: where (line and byte column, both from 1), which kind (`name`,
// such as "missing-type"), and a message that says what the docstring will look like.
struct NIBWELL_EXPORT NibwellDiagnostic {
  std::string file;
  int line = 0;
  int column = 0;
  std::string name;
  std::string message;

  bool operator==(const NibwellDiagnostic& other) const;
  bool operator!=(const NibwellDiagnostic& other) const { return !(*this == other); }
};

// Takes each warning of a header as soon as the reading code knows it whole.
using NibwellDiagnosticHandler = std::function<void(NibwellDiagnostic)>;

// Every warning name, in the order of the documentation.
NIBWELL_EXPORT const std::vector<std::string>& nibwellDiagnosticNames();

#endif  // NIBWELL_NIBWELL_DIAGNOSTIC_H_
