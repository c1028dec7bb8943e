/*
 * Defines equality for diagnostics and their notes, and holds the fixed list of warning names.
 */
#include <nibwell/nibwell_diagnostic.h>

bool NibwellDiagnosticNote::operator==(const NibwellDiagnosticNote& other) const {
  // Every field counts here, unlike a diagnostic, whose span and notes are left out.
  return line == other.line && column == other.column && endColumn == other.endColumn &&
         message == other.message && replacement == other.replacement;
}

bool NibwellDiagnostic::operator==(const NibwellDiagnostic& other) const {
  return file == other.file && line == other.line && column == other.column && name == other.name &&
         message == other.message;
}

const std::vector<std::string>& nibwellDiagnosticNames() {
  // A function-local static is built once, on the first call, and that initialization is
  // thread-safe. The returned reference stays valid for the rest of the program.
  static const std::vector<std::string> names = {
      "missing-example",     "missing-type",         "unmapped-type",  "early-class-end",
      "text-dropped",        "missing-name",         "invalid-target", "class-description-replaced",
      "duplicate-tag",       "unterminated-comment", "unread-comment", "carriage-return-lines",
      "name-mismatch",       "param-mismatch",       "const-mismatch", "duplicate-param",
      "missing-declaration", "escaped-bytes",        "unknown-command"};
  return names;
}
