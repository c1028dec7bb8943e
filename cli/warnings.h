// Which warnings the command prints, set the way compilers set theirs: -Wno-NAME, -w, --werror.
#ifndef NIBWELL_CLI_WARNINGS_H_
#define NIBWELL_CLI_WARNINGS_H_

#include <nibwell/nibwell_diagnostic.h>
#include <ostream>
#include <set>
#include <string>
#include <vector>

class Warnings {
 public:
  // Applies -W values in order: "no-NAME" turns NAME off, "NAME" turns it on again, "error" is
  // --werror. Throws CommandError for a name nibwell does not know.
  void apply(const std::vector<std::string>& values);
  void disableAll() { all_ = false; }
  void makeErrors() { errors_ = true; }

  // Whether any warning is on, so that the readers need to report at all.
  bool anyEnabled() const;
  bool areErrors() const { return errors_; }

  bool isOn(const std::string& name) const { return all_ && !disabled_.count(name); }

 private:
  bool all_ = true;
  bool errors_ = false;
  std::set<std::string> disabled_;
};

// Prints the warnings that are on, as they come, as "FILE:LINE:COLUMN: warning: MESSAGE [-WNAME]".
// They are written in blocks: standard error is unbuffered, and a header can have thousands.
class WarningPrinter {
 public:
  WarningPrinter(const Warnings& warnings, std::ostream& err);

  void print(const NibwellDiagnostic& diagnostic);
  // Writes the lines still held; returns how many warnings were printed so far.
  int flush();

 private:
  const Warnings& warnings_;
  std::ostream& err_;
  std::string lines_;
  int printed_ = 0;
};

#endif  // NIBWELL_CLI_WARNINGS_H_
