// The warnings of a run as one document for programs: a JSON list, or a SARIF 2.1.0 log (what
// code-scanning services and editors read). Not installed.
#ifndef NIBWELL_DETAIL_COMMAND_DIAGNOSTIC_DOCUMENTS_H_
#define NIBWELL_DETAIL_COMMAND_DIAGNOSTIC_DOCUMENTS_H_

#include <string>

#include <nibwell/detail/command/source_lines.h>
#include <nibwell/nibwell_diagnostic.h>

namespace nibwell::detail {

// Gathers the warnings of a run, each written out as it comes, and the document around them.
class DiagnosticDocument {
 public:
  enum class Kind { kJson, kSarif };

  explicit DiagnosticDocument(Kind kind) : kind_(kind) {}

  // Adds a warning, which --werror or -Werror=NAME made an error when `isError` is set. The SARIF
  // log counts columns in code points, read from `source`.
  void add(const NibwellDiagnostic& diagnostic, bool isError, SourceLines& source);

  // The whole document, with a line end.
  std::string text() const;

 private:
  Kind kind_;
  // The entries, each written whole, with commas between.
  std::string entries_;
};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_COMMAND_DIAGNOSTIC_DOCUMENTS_H_
