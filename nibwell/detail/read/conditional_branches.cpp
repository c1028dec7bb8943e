#include <nibwell/detail/read/conditional_branches.h>

#include <nibwell/detail/text/names.h>
#include <nibwell/detail/text/trim.h>

namespace nibwell::detail {

namespace {

// The name that `text` starts with, after white space.
std::string_view leadingName(std::string_view text) { return firstWord(trimmedLeft(text)); }

}  // namespace

std::shared_ptr<MacroNames> swigMacros() {
  return std::make_shared<MacroNames>(MacroNames{"SWIG", "SWIGPYTHON", "__cplusplus"});
}

// Whether the condition of the directive `word` holds, as far as it can be told.
bool ConditionalBranches::holds(std::string_view word, std::string_view condition) const {
  condition = trimmed(condition.substr(0, condition.find('/')));
  if (word == "ifdef" || word == "elifdef") return isDefined(leadingName(condition));
  if (word == "ifndef" || word == "elifndef") return !isDefined(leadingName(condition));
  bool negated = !condition.empty() && condition[0] == '!';
  if (negated) condition = trimmedLeft(condition.substr(1));
  if (condition == "0" || condition == "1") return (condition == "1") != negated;
  if (condition.substr(0, 7) != "defined") return true;
  std::string_view rest = trimmedLeft(condition.substr(7));
  bool parenthesized = !rest.empty() && rest[0] == '(';
  std::string_view name = leadingName(rest.substr(parenthesized ? 1 : 0));
  std::string_view after = trimmed(rest.substr(rest.find(name) + name.size()));
  if (name.empty() || after != (parenthesized ? ")" : "")) return true;
  return isDefined(name) != negated;
}

void ConditionalBranches::see(std::string_view directive) {
  directive = trimmedLeft(directive);
  std::string_view word = leadingName(directive);
  std::string_view condition = directive.substr(word.size());
  if (word == "if" || word == "ifdef" || word == "ifndef") {
    return open(holds(word, condition));
  }
  if (word == "elif" || word == "elifdef" || word == "elifndef") {
    return next(holds(word, condition));
  }
  if (word == "else") return next(true);
  if (word == "define" && follows()) defined_->emplace(leadingName(condition));
  if (word == "undef" && follows()) defined_->erase(std::string(leadingName(condition)));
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
