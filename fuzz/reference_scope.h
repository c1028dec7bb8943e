// The namespaces around each line of a header, followed as the library documents it, for the
// header fuzzer's reference scan: a plain character walk, written apart from the library's.
#ifndef NIBWELL_FUZZ_REFERENCE_SCOPE_H_
#define NIBWELL_FUZZ_REFERENCE_SCOPE_H_

#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace fuzz {

class ReferenceScope {
 public:
  // Follows the code of one line, outside comments, literals and preprocessor lines, and the
  // first branch of each conditional whose condition holds.
  void see(const std::string& line) {
    std::size_t first = line.find_first_not_of(" \t\n\v\f\r");
    bool directive =
        !inComment_ && !inDirective_ && first != std::string::npos && line[first] == '#';
    if (directive) conditional(line.substr(first + 1));
    bool continued = inDirective_;
    // A backslash at its end continues a preprocessor line on the next.
    std::size_t last = line.find_last_not_of(" \t\r");
    inDirective_ = (directive || continued) && last != std::string::npos && line[last] == '\\';
    if (directive || continued) return;
    // A branch not read is no code, but its comments are followed.
    bool code = reading();
    for (std::size_t i = 0; i < line.size(); ++i) {
      char c = line[i];
      if (inComment_) {
        if (c == '*' && i + 1 < line.size() && line[i + 1] == '/') inComment_ = false, ++i;
      } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
        return;
      } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '*') {
        inComment_ = true, ++i;
      } else if (c == '"' || c == '\'') {
        if (code && state_ == kExtern) state_ = kExternBlock;
        for (++i; i < line.size() && line[i] != c; ++i) i += line[i] == '\\';
      } else if (!code) {
        continue;
      } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
        std::size_t start = i;
        while (i + 1 < line.size() &&
               (std::isalnum(static_cast<unsigned char>(line[i + 1])) || line[i + 1] == '_')) {
          ++i;
        }
        word(line.substr(start, i - start + 1));
      } else if (state_ == kNamespace && (c == '(' || c == '[')) {
        ++attributeDepth_;
      } else if (state_ == kNamespace && (c == ')' || c == ']')) {
        attributeDepth_ -= attributeDepth_ > 0;
      } else if (c == '{' || c == '}' || c == ';') {
        if (c == '{') stack_.push_back(state_ == kNamespace ? name_ : "");
        if (c == '}' && !stack_.empty()) stack_.pop_back();
        state_ = kNone;
        afterColons_ = false;
      } else if (!std::isspace(static_cast<unsigned char>(c))) {
        afterColons_ = c == ':';
      }
    }
  }
  void commentTaken() { inComment_ = false; }
  void openBlocks(int count) { stack_.insert(stack_.end(), count, ""); }
  std::string current() const {
    std::string joined;
    for (const std::string& name : stack_) {
      if (name.empty()) continue;
      if (!joined.empty()) joined += "::";
      joined += name;
    }
    return joined;
  }

 private:
  enum State { kNone, kNamespace, kExtern, kExternBlock };

  // Each "#if" pushes whether one of its branches was read; the lines between directives are
  // read when every conditional around them reads its current branch.
  void conditional(std::string directive) {
    std::size_t start = directive.find_first_not_of(" \t");
    if (start == std::string::npos) return;
    std::size_t end = start;
    while (end < directive.size() && (std::isalnum(static_cast<unsigned char>(directive[end])))) {
      ++end;
    }
    std::string word = directive.substr(start, end - start);
    std::string condition = directive.substr(end, directive.find('/', end) - end);
    condition.erase(0, condition.find_first_not_of(" \t\r"));
    condition.erase(condition.find_last_not_of(" \t\r") + 1);
    bool outer = reading();
    if (word == "if" || word == "ifdef" || word == "ifndef") {
      bool follow = holds(word, condition);
      branches_.push_back({!outer || follow, outer && follow});
    } else if ((word == "elif" || word == "elifdef" || word == "elifndef" || word == "else") &&
               !branches_.empty()) {
      Branch& branch = branches_.back();
      bool follow = word == "else" || holds(word, condition);
      branch.reading = !branch.taken && follow;
      branch.taken = branch.taken || branch.reading;
    } else if (word == "endif" && !branches_.empty()) {
      branches_.pop_back();
    } else if ((word == "define" || word == "undef") && outer) {
      std::string name = nameAt(condition, 0);
      if (word == "undef") defined_.erase(name);
      if (word == "define") defined_[name] = macroValue(condition, name);
    }
  }

  static bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

  // What a "#define" of `name` stands for: empty for a macro with parameters.
  static std::string macroValue(const std::string& condition, const std::string& name) {
    std::size_t after = condition.find(name) + name.size();
    if (after < condition.size() && condition[after] == '(') return "";
    std::size_t first = after;
    while (first < condition.size() && isBlank(condition[first])) ++first;
    std::size_t last = condition.size();
    while (last > first && isBlank(condition[last - 1])) --last;
    return condition.substr(first, last - first);
  }

  // The name at `at` of `text`, after blanks.
  static std::string nameAt(const std::string& text, std::size_t at) {
    while (at < text.size() && isBlank(text[at])) ++at;
    std::size_t end = at;
    while (end < text.size() &&
           (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) {
      ++end;
    }
    return text.substr(at, end - at);
  }

  static bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  }

  // A value that may not be told.
  struct Told {
    bool known;
    long long value;
  };

  // A number as the reference reads one: digits (at most 18), then only the letters u, U, l, L.
  static Told number(const std::string& text) {
    std::size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) {
      ++digits;
    }
    if (digits == 0 || digits > 18) return {false, 0};
    for (std::size_t i = digits; i < text.size(); ++i) {
      if (std::string("uUlL").find(text[i]) == std::string::npos) return {false, 0};
    }
    return {true, std::stoll(text.substr(0, digits))};
  }

  // The condition as tokens: runs of name characters, the two-character operators, and single
  // characters.
  static std::vector<std::string> tokens(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
      if (isBlank(text[i])) {
        ++i;
      } else if (isNameCharacter(text[i])) {
        std::size_t end = i;
        while (end < text.size() && isNameCharacter(text[end])) ++end;
        out.push_back(text.substr(i, end - i));
        i = end;
      } else {
        std::string two = text.substr(i, 2);
        bool pair =
            two == "==" || two == "!=" || two == "<=" || two == ">=" || two == "&&" || two == "||";
        out.push_back(pair ? two : text.substr(i, 1));
        i += pair ? 2 : 1;
      }
    }
    return out;
  }

  // Evaluates tokens from `at` by precedence: "||", then "&&", then the comparisons, then "!",
  // brackets and operands. `broken` is set by anything it cannot read.
  struct Evaluation {
    const std::vector<std::string>& tokens;
    const std::map<std::string, std::string>& macros;
    std::size_t at = 0;
    bool broken = false;

    bool next(const char* token) {
      if (at < tokens.size() && tokens[at] == token) return ++at, true;
      return false;
    }
    Told any() {
      Told left = all();
      while (next("||")) {
        Told right = all();
        if ((left.known && left.value) || (right.known && right.value)) {
          left = {true, 1};
        } else {
          left = {left.known && right.known, 0};
        }
      }
      return left;
    }
    Told all() {
      Told left = compared();
      while (next("&&")) {
        Told right = compared();
        if ((left.known && !left.value) || (right.known && !right.value)) {
          left = {true, 0};
        } else {
          left = {left.known && right.known, 1};
        }
      }
      return left;
    }
    Told compared() {
      Told left = operand();
      for (;;) {
        std::string op;
        for (const char* candidate : {"==", "!=", "<=", ">=", "<", ">"}) {
          if (next(candidate)) {
            op = candidate;
            break;
          }
        }
        if (op.empty()) return left;
        Told right = operand();
        long long a = left.value, b = right.value;
        bool result = op == "=="   ? a == b
                      : op == "!=" ? a != b
                      : op == "<=" ? a <= b
                      : op == ">=" ? a >= b
                      : op == "<"  ? a < b
                                   : a > b;
        left = {left.known && right.known, result};
      }
    }
    Told operand() {
      if (next("!")) {
        Told value = operand();
        return {value.known, !value.value};
      }
      if (next("(")) {
        Told value = any();
        if (!next(")")) broken = true;
        return value;
      }
      if (at >= tokens.size() || !isNameCharacter(tokens[at][0])) {
        broken = true;
        return {false, 0};
      }
      std::string token = tokens[at++];
      if (std::isdigit(static_cast<unsigned char>(token[0]))) return number(token);
      if (token == "defined") {
        bool bracket = next("(");
        if (at >= tokens.size() || !isNameCharacter(tokens[at][0]) ||
            std::isdigit(static_cast<unsigned char>(tokens[at][0]))) {
          broken = true;
          return {false, 0};
        }
        bool known = macros.count(tokens[at++]) > 0;
        if (bracket && !next(")")) broken = true;
        return {true, known};
      }
      auto macro = macros.find(token);
      return macro == macros.end() ? Told{false, 0} : number(macro->second);
    }
  };

  // Whether a condition holds as SWIG's preprocessor sees it: the macros it defines itself and
  // those defined before in branches read decide "#ifdef" and "#ifndef"; an "#if" is evaluated
  // where its value can be told, and holds where it cannot.
  bool holds(const std::string& word, const std::string& condition) const {
    if (word == "ifdef" || word == "elifdef") return defined_.count(nameAt(condition, 0)) > 0;
    if (word == "ifndef" || word == "elifndef") return defined_.count(nameAt(condition, 0)) == 0;
    std::vector<std::string> list = tokens(condition);
    Evaluation evaluation{list, defined_};
    Told value = evaluation.any();
    bool told = value.known && !evaluation.broken && evaluation.at == list.size();
    return !told || value.value != 0;
  }

  bool reading() const {
    for (const Branch& branch : branches_) {
      if (!branch.reading) return false;
    }
    return true;
  }

  void word(const std::string& word) {
    if (word == "namespace") {
      state_ = kNamespace, name_.clear(), afterColons_ = true, attributeDepth_ = 0;
    } else if (word == "extern") {
      state_ = kExtern;
    } else if (state_ == kNamespace && (attributeDepth_ > 0 || word == "inline" ||
                                        word == "__attribute__" || word == "__declspec")) {
      // "a::inline b" names a::b; an attribute is no part of the name.
    } else if (state_ == kNamespace && (afterColons_ || name_.empty())) {
      name_ += (name_.empty() ? "" : "::") + word;
      afterColons_ = false;
    }
  }

  // Whether a branch of the conditional was read (or none can be, inside a branch not read),
  // and whether its current branch is read.
  struct Branch {
    bool taken;
    bool reading;
  };

  bool inComment_ = false;
  bool inDirective_ = false;
  int attributeDepth_ = 0;
  std::vector<Branch> branches_;
  std::map<std::string, std::string> defined_{
      {"SWIG", "1"}, {"SWIGPYTHON", "1"}, {"__cplusplus", ""}};
  State state_ = kNone;
  bool afterColons_ = false;
  std::string name_;
  std::vector<std::string> stack_;
};

}  // namespace fuzz

#endif  // NIBWELL_FUZZ_REFERENCE_SCOPE_H_
