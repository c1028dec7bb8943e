// Which branch of each preprocessor conditional the followers of the code read. Not installed.
#ifndef NIBWELL_DETAIL_CONDITIONAL_BRANCHES_H_
#define NIBWELL_DETAIL_CONDITIONAL_BRANCHES_H_

#include <string_view>
#include <vector>

namespace nibwell::detail {

// Follows the "#if", "#ifdef", "#ifndef", "#elif", "#else" and "#endif" lines of a header, so that
// the code of one branch of each conditional is read, never two: two branches that each open a
// brace would leave a brace open for good. Without the macros nothing can tell which branch the
// compiler takes, so the first is read, unless its condition is a plain "0" ("#if 0" holds what is
// meant to be left out); then the first branch after it whose condition is not.
class ConditionalBranches {
 public:
  // Follows the directive whose line, after its "#", is `directive`.
  void see(std::string_view directive);
  // Whether the lines up to the next directive belong to a branch that is read.
  bool follows() const { return !skipping_; }

 private:
  void open(bool follow);
  void next(bool follow);

  // For each conditional around the lines, from the outermost, whether one of its branches was
  // read; only conditionals inside branches that are read are counted here.
  std::vector<bool> branchTaken_;
  // The conditionals opened inside a branch that is not read, whatever their conditions.
  std::size_t skippedNesting_ = 0;
  bool skipping_ = false;
};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_CONDITIONAL_BRANCHES_H_
