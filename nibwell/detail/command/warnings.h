// Which warnings the command prints, and which of them fail it, set the way compilers set theirs:
// -Wno-NAME, -Wall, -Werror=NAME, -Wno-error=NAME, -w, --werror. Not installed.
#ifndef NIBWELL_DETAIL_WARNINGS_H_
#define NIBWELL_DETAIL_WARNINGS_H_

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nibwell/detail/command/diagnostic_documents.h>
#include <nibwell/detail/command/source_lines.h>
#include <nibwell/nibwell_diagnostic.h>

namespace nibwell::detail {

class Warnings {
 public:
  // Applies -W values in order: "no-NAME" turns NAME off, "NAME" turns it on again, "all" turns
  // every warning on, "error" is --werror and "no-error" undoes it, "error=NAME" turns NAME on as
  // an error, "no-error=NAME" keeps NAME from being one. Throws CommandError for a name nibwell
  // does not know.
  void apply(const std::vector<std::string>& values);
  void disableAll() { all_ = false; }
  void makeErrors() { errors_ = true; }

  // Whether any warning is on, so that the readers need to report at all.
  bool anyEnabled() const;
  // Whether any warning can be an error, so that nothing may be written before the end.
  bool anyErrors() const { return errors_ || !errorNames_.empty(); }
  // The switches that make warnings errors, for the message that fails the command.
  std::string errorSwitches() const;

  bool isOn(const std::string& name) const { return all_ && !disabled_.count(name); }
  bool isError(const std::string& name) const {
    return isOn(name) && !notErrorNames_.count(name) && (errors_ || errorNames_.count(name));
  }

 private:
  bool all_ = true;
  bool errors_ = false;
  std::set<std::string> disabled_;
  std::set<std::string> errorNames_;
  std::set<std::string> notErrorNames_;
};

// The lines of --help that list every warning, "-WNAME" and what it means, one line each.
std::string warningsHelp();

// What one warning means, for --help and the rules of a SARIF log.
std::string warningMeaning(const std::string& name);

// How the warnings are printed: as compilers print them, or as one JSON or SARIF document.
enum class DiagnosticsFormat { kText, kJson, kSarif };

// Prints the warnings that are on, as they come. In the text form each is
// "FILE:LINE:COLUMN: warning: MESSAGE [-WNAME]" and the lines that show it in the header
// (diagnostic_text.h), written in blocks: standard error is unbuffered, and a header can have
// thousands. A document is written whole at the end, so that it is never cut.
class WarningPrinter {
 public:
  WarningPrinter(const Warnings& warnings, std::ostream& err, DiagnosticsFormat format,
                 bool colour);

  // The warnings from now on are about the header `text`, whose lines they quote.
  void startHeader(std::string_view text) { source_ = SourceLines(text); }
  void print(const NibwellDiagnostic& diagnostic);
  // Writes the lines still held; returns how many of the warnings printed so far are errors.
  int flush();
  // Writes the lines still held, or the document; returns how many warnings are errors.
  int finish();

 private:
  const Warnings& warnings_;
  std::ostream& err_;
  bool colour_;
  std::optional<DiagnosticDocument> document_;
  SourceLines source_;
  std::string lines_;
  int errors_ = 0;
};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_WARNINGS_H_
