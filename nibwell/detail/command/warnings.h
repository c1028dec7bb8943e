// Which warnings the command prints, and which of them fail it, set the way compilers set theirs:
// -Wno-NAME, -Wall, -Werror=NAME, -Wno-error=NAME, -w, --werror. Not installed.
#ifndef NIBWELL_DETAIL_WARNINGS_H_
#define NIBWELL_DETAIL_WARNINGS_H_

#include <ostream>
#include <set>
#include <string>
#include <vector>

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

// Prints the warnings that are on, as they come, as "FILE:LINE:COLUMN: warning: MESSAGE [-WNAME]".
// They are written in blocks: standard error is unbuffered, and a header can have thousands.
class WarningPrinter {
 public:
  WarningPrinter(const Warnings& warnings, std::ostream& err);

  void print(const NibwellDiagnostic& diagnostic);
  // Writes the lines still held; returns how many of the warnings printed so far are errors.
  int flush();

 private:
  const Warnings& warnings_;
  std::ostream& err_;
  std::string lines_;
  int errors_ = 0;
};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_WARNINGS_H_
