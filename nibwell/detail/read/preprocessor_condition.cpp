/*
 * Evaluates a preprocessor condition over the known macro names to a number, or to no value when
 * it cannot be told. conditionValue() hands the text to a ConditionReader, which descends from
 * disjunction through conjunction, comparison and unary, moving one cursor over the text;
 * unreadable text, or text left over, makes the whole untold.
 */
#include <nibwell/detail/read/preprocessor_condition.h>

#include <nibwell/detail/text/names.h>
#include <nibwell/detail/text/trim.h>

namespace nibwell::detail {

namespace {

using Value = std::optional<long long>;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number of at most 18 digits, which a long long holds, with its suffixes
// ("201103L"), or none.
Value decimalNumber(std::string_view text) {
  std::size_t end = 0;
  long long value = 0;
  for (; end < text.size() && isDigit(text[end]); ++end) {
    // A 19th digit is refused, since 18 digits always stay below the largest long long.
    if (end == 18) return std::nullopt;
    value = value * 10 + (text[end] - '0');
  }
  if (end == 0) return std::nullopt;
  // Suffixes are only skipped, so "201103L" reads 201103, while "0x10" stops at the 'x' and has no
  // value.
  while (end < text.size() && std::string_view("uUlL").find(text[end]) != std::string_view::npos) {
    ++end;
  }
  return end == text.size() ? Value(value) : std::nullopt;
}

// Reads a condition by recursive descent. A part that cannot be told has no value, and decides
// nothing unless the other side of "&&" or "||" does; text it cannot read leaves the whole untold.
class ConditionReader {
 public:
  ConditionReader(std::string_view text, const MacroNames& macros) : text_(text), macros_(macros) {}

  Value read() {
    Value value = disjunction();
    // Text left after the expression, as in "A B", leaves the whole untold even when its start has
    // a value.
    return skipBlanks() == text_.size() && !failed_ ? value : std::nullopt;
  }

 private:
  std::size_t skipBlanks() {
    at_ = text_.size() - trimmedLeft(text_.substr(at_)).size();
    return at_;
  }
  bool take(std::string_view token) {
    if (text_.substr(skipBlanks(), token.size()) != token) return false;
    at_ += token.size();
    return true;
  }
  std::string_view name() {
    std::string_view word = firstWord(text_.substr(skipBlanks()));
    if (word.empty() || isDigit(word[0])) return {};
    at_ += word.size();
    return word;
  }

  Value disjunction() {
    Value left = conjunction();
    while (take("||")) {
      Value right = conjunction();
      bool holds = (left && *left) || (right && *right);
      // Either true side decides "||" even when the other is untold: with FOO unknown, "1 || FOO"
      // gives 1 while "0 || FOO" gives none.
      left = holds ? Value(1) : left && right ? Value(0) : std::nullopt;
    }
    return left;
  }
  Value conjunction() {
    Value left = comparison();
    while (take("&&")) {
      Value right = comparison();
      bool fails = (left && !*left) || (right && !*right);
      left = fails ? Value(0) : left && right ? Value(1) : std::nullopt;
    }
    return left;
  }
  Value comparison() {
    Value left = unary();
    for (;;) {
      std::string_view op;
      for (std::string_view candidate : {"==", "!=", "<=", ">=", "<", ">"}) {
        if (take(candidate)) {
          op = candidate;
          break;
        }
      }
      if (op.empty()) return left;
      Value right = unary();
      // An untold side makes the comparison untold, yet the loop goes on reading any further
      // operator.
      if (!left || !right) {
        left = std::nullopt;
        continue;
      }
      long long a = *left, b = *right;
      left = op == "=="   ? a == b
             : op == "!=" ? a != b
             : op == "<=" ? a <= b
             : op == ">=" ? a >= b
             : op == "<"  ? a < b
                          : a > b;
    }
  }
  Value unary() {
    if (take("!")) {
      Value value = unary();
      return value ? Value(!*value) : std::nullopt;
    }
    if (take("(")) {
      Value value = disjunction();
      failed_ = failed_ || !take(")");
      return value;
    }
    std::string_view word = name();
    if (word == "defined") return defined();
    if (!word.empty()) {
      auto macro = macros_.find(word);
      // A known macro counts only when its value is a plain decimal; one defined as a word or as
      // nothing has no value.
      return macro == macros_.end() ? std::nullopt : decimalNumber(trimmed(macro->second));
    }
    std::string_view rest = text_.substr(at_);
    std::size_t end = 0;
    while (end < rest.size() && isPythonIdentifierCharacter(rest[end])) ++end;
    at_ += end;
    failed_ = failed_ || end == 0;
    return decimalNumber(rest.substr(0, end));
  }
  Value defined() {
    bool bracketed = take("(");
    std::string_view word = name();
    failed_ = failed_ || word.empty() || (bracketed && !take(")"));
    // Always 1 or 0, even when the name or the closing bracket is missing; that failure shows only
    // in read().
    return macros_.count(word) > 0 ? 1 : 0;
  }

  std::string_view text_;
  const MacroNames& macros_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

}  // namespace

std::optional<long long> conditionValue(std::string_view condition, const MacroNames& macros) {
  return ConditionReader(condition, macros).read();
}

}  // namespace nibwell::detail
