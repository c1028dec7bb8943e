#include <nibwell/detail/read/conditional_branches.h>

#include <nibwell/detail/text/names.h>
#include <nibwell/detail/text/trim.h>

namespace nibwell::detail {

namespace {

// Whether the condition, a comment after it left out, is a plain "0".
bool isZero(std::string_view condition) {
  return trimmed(condition.substr(0, condition.find('/'))) == "0";
}

}  // namespace

void ConditionalBranches::see(std::string_view directive) {
  directive = trimmedLeft(directive);
  std::size_t end = 0;
  while (end < directive.size() && isPythonIdentifierCharacter(directive[end])) ++end;
  std::string_view word = directive.substr(0, end);
  // The name after "#ifdef" or "#ifndef" is never "0".
  bool follow = !isZero(directive.substr(end));
  if (word == "if" || word == "ifdef" || word == "ifndef") return open(follow);
  if (word == "elif" || word == "elifdef" || word == "elifndef") return next(follow);
  if (word == "else") return next(true);
  if (word != "endif") return;
  if (skippedNesting_ > 0) {
    --skippedNesting_;
  } else if (!branchTaken_.empty()) {
    branchTaken_.pop_back();
    skipping_ = false;
  }
}

void ConditionalBranches::open(bool follow) {
  if (skipping_) {
    ++skippedNesting_;
    return;
  }
  branchTaken_.push_back(follow);
  skipping_ = !follow;
}

// The next branch of the innermost conditional is read when none before it was.
void ConditionalBranches::next(bool follow) {
  // A branch inside one that is not read is not read either; a stray one changes nothing.
  if (skippedNesting_ > 0 || branchTaken_.empty()) return;
  skipping_ = branchTaken_.back() || !follow;
  if (!skipping_) branchTaken_.back() = true;
}

}  // namespace nibwell::detail
