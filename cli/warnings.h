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

  // Prints the diagnostics that are on as "FILE:LINE:COLUMN: warning: MESSAGE [-WNAME]";
  // returns how many it printed.
  int print(const std::vector<NibwellDiagnostic>& diagnostics, std::ostream& err) const;

 private:
  bool all_ = true;
  bool errors_ = false;
  std::set<std::string> disabled_;
};

#endif  // NIBWELL_CLI_WARNINGS_H_
