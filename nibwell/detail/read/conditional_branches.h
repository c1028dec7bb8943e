// Which branch of each preprocessor conditional the followers of the code read. Not installed.
#ifndef NIBWELL_DETAIL_CONDITIONAL_BRANCHES_H_
#define NIBWELL_DETAIL_CONDITIONAL_BRANCHES_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nibwell/detail/read/preprocessor_condition.h>

namespace nibwell::detail {

// The macros SWIG's preprocessor defines itself for a C++ module, before any header.
std::shared_ptr<MacroNames> swigMacros();

// Follows the "#if", "#ifdef", "#ifndef", "#elif", "#else" and "#endif" lines of a header, so that
// the code of one branch of each conditional is read, never two: two branches that each open a
// brace would leave a brace open for good. The branch read is the one SWIG's preprocessor takes
// where that can be told: the macros SWIG defines itself and those defined before (in the header,
// or in the headers of the run before it, where the followers share their names) are known, so
// "#ifdef", "#ifndef" and the conditions that conditionValue() tells are decided; any other is
// taken to hold, as nothing can tell without the compiler's macros.
// The first branch whose condition holds is read.
class ConditionalBranches {
 public:
  // Follows the directive whose line, after its "#", is `directive`.
  void see(std::string_view directive);
  // Whether the lines up to the next directive belong to a branch that is read.
  bool follows() const { return !skipping_; }
  // Takes the names of `macros` as those defined so far, and adds to them from here on.
  void shareMacros(std::shared_ptr<MacroNames> macros) { defined_ = std::move(macros); }

 private:
  bool holds(std::string_view word, std::string_view condition);
  void define(std::string_view definition);
  bool isDefined(std::string_view name) { return macros().count(name) > 0; }
  MacroNames& macros();
  void open(bool follow);
  void next(bool follow);

  // The macros defined so far, in branches that are read.
  // Made at the first directive that needs them: most lexers, one for each declaration read,
  // never see a directive.
  std::shared_ptr<MacroNames> defined_;

  // For each conditional around the lines, from the outermost, whether one of its branches was
  // read; only conditionals inside branches that are read are counted here.
  std::vector<bool> branchTaken_;
  // The conditionals opened inside a branch that is not read, whatever their conditions.
  std::size_t skippedNesting_ = 0;
  bool skipping_ = false;
};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_CONDITIONAL_BRANCHES_H_
