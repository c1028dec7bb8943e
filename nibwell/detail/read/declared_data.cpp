#include <nibwell/detail/read/declared_data.h>

#include <nibwell/detail/text/names.h>
#include <nibwell/detail/text/trim.h>

namespace nibwell::detail {

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Splits `text` at the commas outside brackets and calls `onPart` with each part. Angle brackets
// count where `text` holds types (template arguments), not where it holds values ("1 << 2").
template <typename OnPart>
void forEachTopLevelPart(std::string_view text, bool holdsTypes, OnPart onPart) {
  std::string_view opening = holdsTypes ? "({[<" : "({[";
  std::string_view closing = holdsTypes ? ")}]>" : ")}]";
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    char c = at < text.size() ? text[at] : ',';
    if (opening.find(c) != npos) ++depth;
    if (closing.find(c) != npos && depth > 0) --depth;
    if (c != ',' || depth > 0) continue;
    onPart(trimmed(text.substr(start, at - start)));
    start = at + 1;
  }
}

// Whether the word `word` stands on its own in `text`.
bool hasWord(std::string_view text, std::string_view word) {
  for (std::size_t at = text.find(word); at != npos; at = text.find(word, at + 1)) {
    bool startsWord = at == 0 || !isPythonIdentifierCharacter(text[at - 1]);
    std::size_t end = at + word.size();
    if (startsWord && (end == text.size() || !isPythonIdentifierCharacter(text[end]))) return true;
  }
  return false;
}

// A declarator's text without its initializer and bit width: "x" of "x = 3", "n" of "n : 4".
std::string_view withoutInitializer(std::string_view declarator, bool& hasInitializer) {
  std::size_t end = declarator.find_first_of("={");
  hasInitializer = end != npos;
  declarator = declarator.substr(0, end);
  for (std::size_t colon = declarator.find(':'); colon != npos;
       colon = declarator.find(':', colon + 2)) {
    if (declarator.substr(colon, 2) != "::") return trimmedRight(declarator.substr(0, colon));
  }
  return trimmedRight(declarator);
}

// The statements whose first word makes them no data: aliases, friends, forward declarations.
bool declaresNoData(std::string_view word) {
  static constexpr std::string_view kWords[] = {"using",     "typedef",  "friend", "class",
                                                "struct",    "union",    "enum",   "template",
                                                "namespace", "operator", "return", "static_assert"};
  for (std::string_view excluded : kWords) {
    if (word == excluded) return true;
  }
  return false;
}

// Moves `at` past the number that starts there; whether it is a floating-point number.
bool skipNumber(std::string_view text, std::size_t& at) {
  std::size_t start = at;
  while (at < text.size() && (isPythonIdentifierCharacter(text[at]) || text[at] == '.')) ++at;
  std::string_view number = text.substr(start, at - start);
  bool hex = number.size() > 1 && number[0] == '0' && (number[1] == 'x' || number[1] == 'X');
  return !hex && number.find_first_of(".eE") != npos;
}

// Whether the literal quoted by `quote` fills `text` (but for a comment after it).
bool isWholeLiteral(std::string_view text, char quote) {
  std::size_t at = 1;
  while (at < text.size() && text[at] != quote) at += text[at] == '\\' ? 2 : 1;
  if (at >= text.size()) return false;
  std::string_view rest = trimmedLeft(text.substr(at + 1));
  return rest.empty() || rest.substr(0, 2) == "//" || rest.substr(0, 2) == "/*";
}

// Whether `type` is made of what a C++ type is spelled with: names, scopes, template arguments,
// pointers and references. Text that only looks like a statement (prose, a comment that lost its
// opening) is not.
bool isTypeText(std::string_view type) {
  for (char c : type) {
    if (!isPythonIdentifierCharacter(c) && !isWhiteSpace(c) &&
        std::string_view(":<>*&,").find(c) == npos) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool readDeclaredData(std::string_view statement,
                      const std::function<void(const DeclaredDatum&)>& onDatum) {
  statement = trimmed(statement);
  if (declaresNoData(firstWord(statement))) return false;
  bool unused = false;
  std::string_view head = withoutInitializer(statement, unused);
  if (head.find_first_of("()") != npos || hasWord(statement, "operator")) return false;
  bool isStatic = false;
  bool isConstant = false;
  // The specifiers before the type say how the data lives, not what it holds.
  for (std::string_view word = firstWord(statement);; word = firstWord(statement)) {
    if (word != "static" && word != "constexpr" && word != "inline" && word != "extern" &&
        word != "mutable" && word != "thread_local") {
      break;
    }
    isStatic = isStatic || word == "static" || word == "extern";
    isConstant = isConstant || word == "constexpr";
    statement = afterWord(statement, word);
  }
  std::string_view type;
  bool first = true;
  bool declares = false;
  forEachTopLevelPart(statement, true, [&](std::string_view part) {
    DeclaredDatum datum{{}, {}, isStatic, isConstant, false};
    std::string_view declarator = withoutInitializer(part, datum.hasInitializer);
    bool isArray = !declarator.empty() && declarator.back() == ']';
    declarator = trimmedRight(declarator.substr(0, declarator.find('[')));
    datum.name = lastWord(declarator);
    std::string_view before = trimmed(declarator.substr(0, declarator.size() - datum.name.size()));
    if (first) type = before;
    std::string fullType = first ? std::string(type) : std::string(type) + std::string(before);
    first = false;
    if (datum.name.empty() || fullType.empty() || !isPythonIdentifierStart(datum.name[0]) ||
        !isTypeText(fullType)) {
      return;
    }
    // "const T" and "T* const" cannot be set; "const T*" points to what cannot.
    bool isPointer = fullType.find('*') != std::string::npos;
    datum.isReadOnly = datum.isReadOnly || (!isPointer && hasWord(fullType, "const")) ||
                       lastWord(fullType) == "const";
    if (!isArray) datum.type = std::move(fullType);
    declares = true;
    onDatum(datum);
  });
  return declares;
}

void addEnumerators(std::string_view body, std::string_view prefix,
                    std::vector<ClassCode::Attribute>& attributes) {
  forEachTopLevelPart(body, false, [&](std::string_view part) {
    std::string_view name = firstWord(part);
    if (!name.empty()) {
      attributes.push_back({std::string(prefix) + std::string(name), "int"});
    }
  });
}

std::string_view scopedEnumName(std::string_view head) {
  std::string_view rest = afterWord(head, "enum");
  std::string_view word = firstWord(rest);
  if (word != "class" && word != "struct") return {};
  rest = afterWord(rest, word);
  return firstWord(rest);
}

std::string macroConstantType(std::string_view definition,
                              const std::map<std::string, std::string, std::less<>>& known,
                              std::string_view& name) {
  name = firstWord(definition);
  std::string_view value = definition.substr(name.size());
  // "#define F(x) ..." takes arguments: no constant.
  if (name.empty() || isDigit(name[0]) || value.empty() || value[0] == '(') return {};
  value = trimmed(value);
  if (!value.empty() && (value[0] == '"' || value[0] == '\'')) {
    return isWholeLiteral(value, value[0]) ? "str" : "";
  }
  bool isFloat = false;
  bool hasOperand = false;
  for (std::size_t at = 0; at < value.size();) {
    char c = value[at];
    if (value.substr(at, 2) == "//" || value.substr(at, 2) == "/*") break;
    if (isWhiteSpace(c) || std::string_view("+-*/%<>|&^~!()").find(c) != npos) {
      ++at;
    } else if (isDigit(c) || (c == '.' && at + 1 < value.size() && isDigit(value[at + 1]))) {
      isFloat = skipNumber(value, at) || isFloat;
      hasOperand = true;
    } else if (isPythonIdentifierStart(c)) {
      // A name is a constant only when an earlier macro made it one.
      std::string_view word = firstWord(value.substr(at));
      auto entry = known.find(word);
      if (entry == known.end() || (entry->second != "int" && entry->second != "float")) return {};
      isFloat = isFloat || entry->second == "float";
      hasOperand = true;
      at += word.size();
    } else {
      return {};
    }
  }
  if (!hasOperand) return {};
  return isFloat ? "float" : "int";
}

}  // namespace nibwell::detail
