#include <nibwell/detail/read/conditional_branches.h>

#include <nibwell/detail/text/names.h>
#include <nibwell/detail/text/trim.h>

namespace nibwell::detail {

namespace {

// The name that `text` starts with, after white space.
std::string_view leadingName(std::string_view text) { return firstWord(trimmedLeft(text)); }

}  // namespace

std::shared_ptr<MacroNames> swigMacros() {
  // "__cplusplus" has a value that depends on SWIG's version: none is assumed.
  return std::make_shared<MacroNames>(
      MacroNames{{"SWIG", "1"}, {"SWIGPYTHON", "1"}, {"__cplusplus", ""}});
}

MacroNames& ConditionalBranches::macros() {
  if (!defined_) defined_ = swigMacros();
  return *defined_;
}

// Whether the condition of the directive `word` holds, as far as it can be told.
bool ConditionalBranches::holds(std::string_view word, std::string_view condition) {
  condition = condition.substr(0, condition.find('/'));
  if (word == "ifdef" || word == "elifdef") return isDefined(leadingName(condition));
  if (word == "ifndef" || word == "elifndef") return !isDefined(leadingName(condition));
  std::optional<long long> value = conditionValue(condition, macros());
  return !value || *value != 0;
}

// Records the macro that the rest of a "#define" line defines, with its replacement.
void ConditionalBranches::define(std::string_view definition) {
  definition = trimmedLeft(definition);
  std::string_view name = firstWord(definition);
  std::string_view rest = definition.substr(name.size());
  bool functionLike = !rest.empty() && rest[0] == '(';
  macros()[std::string(name)] =
      functionLike ? std::string() : std::string(trimmed(rest.substr(0, rest.find('/'))));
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
  if (word == "define" && follows()) define(condition);
  if (word == "undef" && follows()) macros().erase(std::string(leadingName(condition)));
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
