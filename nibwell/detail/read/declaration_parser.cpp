// parseDeclaration: the parts of one C++ function declaration, from its text.
#include <algorithm>

#include <nibwell/detail/read/comment_lines.h>
#include <nibwell/detail/read/declaration_reader.h>
#include <nibwell/detail/text/names.h>

namespace nibwell::detail {

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isWordCharacter(char c) { return isPythonIdentifierCharacter(c); }

// The text with white space collapsed: one space between two words, none elsewhere.
std::string normalized(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool space = false;
  for (char c : text) {
    if (isWhiteSpace(c)) {
      space = true;
      continue;
    }
    if (space && !out.empty() && isWordCharacter(out.back()) && isWordCharacter(c)) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

// Where the string or character literal that opens at `at` ends: the position of its closing
// quote (the end of the text for one left open); `at` itself where no literal opens there. A quote
// after a digit or a letter separates digits ("1'000").
std::size_t literalEnd(std::string_view text, std::size_t at) {
  char quote = text[at];
  if (quote != '"' && (quote != '\'' || (at > 0 && isWordCharacter(text[at - 1])))) return at;
  for (++at; at < text.size() && text[at] != quote; ++at) {
    if (text[at] == '\\') ++at;
  }
  return std::min(at, text.size());
}

// The position of the bracket that closes the one at `open`, or npos. Brackets inside literals
// (a default value ")") count for nothing.
std::size_t closingBracket(std::string_view text, std::size_t open) {
  char opening = text[open];
  char closing = opening == '(' ? ')' : opening == '<' ? '>' : opening == '[' ? ']' : '}';
  int depth = 0;
  for (std::size_t at = open; at < text.size(); ++at) {
    at = literalEnd(text, at);
    if (at == text.size()) break;
    if (text[at] == opening) ++depth;
    if (text[at] == closing && --depth == 0) return at;
  }
  return npos;
}

// The position where the word `word` starts in `text`, or npos.
std::size_t findWord(std::string_view text, std::string_view word) {
  for (std::size_t at = text.find(word); at != npos; at = text.find(word, at + 1)) {
    bool startsWord = at == 0 || !isWordCharacter(text[at - 1]);
    std::size_t end = at + word.size();
    if (startsWord && (end == text.size() || !isWordCharacter(text[end]))) return at;
  }
  return npos;
}

// Removes a leading "template <...>" and attributes "[[...]]".
std::string_view withoutHead(std::string_view text) {
  for (;;) {
    text = trimmedLeft(text);
    std::size_t close = npos;
    if (text.substr(0, 2) == "[[") {
      close = text.find("]]");
      if (close != npos) ++close;
    } else if (findWord(text, "template") == 0) {
      std::size_t open = text.find('<');
      if (open != npos) close = closingBracket(text, open);
    }
    if (close == npos) return text;
    text.remove_prefix(close + 1);
  }
}

// Whether the text before a parameter list holds an "=" outside template brackets.
bool initialises(std::string_view head) {
  std::size_t sign = head.find('=');
  if (sign == npos) return false;
  int angles = 0;
  for (std::size_t at = 0; at < sign; ++at) {
    if (head[at] == '<') ++angles;
    if (head[at] == '>' && angles > 0) --angles;
  }
  return angles == 0 || initialises(head.substr(sign + 1));
}

// Where the name of the function starts, and its parameter list; false where there is none.
bool findName(std::string_view text, std::size_t& nameStart, std::size_t& open) {
  std::size_t operatorAt = findWord(text, "operator");
  if (operatorAt != npos) {
    std::size_t after = operatorAt + 8;
    while (after < text.size() && isWhiteSpace(text[after])) ++after;
    // The call operator's own parentheses are part of its name.
    if (text.substr(after, 1) == "(") {
      after = text.find(')', after);
      if (after == npos) return false;
      ++after;
    }
    open = text.find('(', after);
    nameStart = operatorAt;
  } else {
    int angles = 0;
    open = npos;
    for (std::size_t at = 0; at < text.size() && open == npos; ++at) {
      if (text[at] == '<') ++angles;
      if (text[at] == '>' && angles > 0) --angles;
      if (text[at] == '(' && angles == 0) open = at;
    }
    // A variable's initialiser ("Int minInt = Int(~0)") may call a function: no declaration of
    // one. An "=" in template arguments is none.
    if (open == npos || initialises(text.substr(0, open))) return false;
    nameStart = open;
    while (nameStart > 0 && isWhiteSpace(text[nameStart - 1])) --nameStart;
    while (nameStart > 0 && (isWordCharacter(text[nameStart - 1]) || text[nameStart - 1] == '~' ||
                             text[nameStart - 1] == ':')) {
      --nameStart;
    }
  }
  // A qualification ("Rectangle::", "Box :: ") goes with the name.
  for (;;) {
    std::size_t at = nameStart;
    while (at > 0 && isWhiteSpace(text[at - 1])) --at;
    if (at < 2 || text[at - 1] != ':' || text[at - 2] != ':') break;
    at -= 2;
    while (at > 0 && isWhiteSpace(text[at - 1])) --at;
    while (at > 0 && isWordCharacter(text[at - 1])) --at;
    nameStart = at;
  }
  return open != npos;
}

// Where the qualification of a name ("Rectangle::" of "Rectangle::area") ends; 0 without one.
std::size_t qualificationEnd(std::string_view name) {
  std::size_t operatorAt = findWord(name, "operator");
  std::size_t qualified = name.rfind("::", operatorAt == npos ? npos : operatorAt);
  return qualified == npos ? 0 : qualified + 2;
}

// Calls visit(word) for each word of the text between white space, in order.
template <typename Visit>
void forEachWord(std::string_view text, Visit visit) {
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = at;
    while (end < text.size() && !isWhiteSpace(text[end])) ++end;
    if (end > at) visit(text.substr(at, end - at));
    at = end + 1;
  }
}

// Whether the word, which stands `angles` template brackets deep (then counted past it), is named
// as a macro outside them.
bool isMacroWord(std::string_view word, int& angles) {
  bool macroLike = angles == 0 && isMacroName(word);
  for (char c : word) angles += c == '<' ? 1 : c == '>' && angles > 0 ? -1 : 0;
  return macroLike;
}

// Words before a function's name that say how it is declared, not what it returns.
bool isSpecifier(std::string_view word) {
  return word == "inline" || word == "explicit" || word == "constexpr" || word == "consteval" ||
         word == "friend" || word == "extern" || word == "static" || word == "virtual";
}

// The words of a return type but for its macros, where another of its words names the type.
std::string withoutMacros(std::string_view prefix) {
  bool namesType = false;
  int angles = 0;
  forEachWord(prefix, [&](std::string_view word) {
    bool macroLike = isMacroWord(word, angles);
    namesType =
        namesType || (!macroLike && !isSpecifier(word) && word != "const" && word != "volatile" &&
                      std::any_of(word.begin(), word.end(), isWordCharacter));
  });
  std::string returnType;
  angles = 0;
  forEachWord(prefix, [&](std::string_view word) {
    bool macroLike = isMacroWord(word, angles);
    if (!(macroLike && namesType) && !isSpecifier(word)) returnType.append(word).append(" ");
  });
  return returnType;
}

// Takes the specifiers out of the text before the name; the rest is the return type. An export or
// attribute macro there ("JSON_API IStream&", "bool B2_API") is no part of it, where another word
// names the type.
void readSpecifiers(std::string_view prefix, Declaration& declaration) {
  std::string returnType;
  bool hasMacro = false;
  forEachWord(prefix, [&](std::string_view word) {
    if (word == "static") {
      declaration.isStatic = true;
    } else if (word == "virtual") {
      declaration.isVirtual = true;
    } else if (!isSpecifier(word)) {
      returnType.append(word).append(" ");
      hasMacro = hasMacro || isMacroName(word);
    }
  });
  if (hasMacro) returnType = withoutMacros(prefix);
  declaration.returnType = normalized(returnType);
}

// Calls visit(part) for each part of `text` between the commas outside brackets, in order.
template <typename Visit>
void forEachPart(std::string_view text, Visit visit) {
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    at = literalEnd(text, at);
    if (at == text.size()) break;
    char c = text[at];
    if (c == '(' || c == '<' || c == '[' || c == '{') {
      ++depth;
    } else if ((c == ')' || c == '>' || c == ']' || c == '}') && depth > 0) {
      --depth;
    } else if (c == ',' && depth == 0) {
      visit(text.substr(start, at - start));
      start = at + 1;
    }
  }
  visit(text.substr(start));
}

// The "=" of a default value, or npos.
std::size_t defaultSign(std::string_view parameter) {
  int depth = 0;
  for (std::size_t at = 0; at < parameter.size(); ++at) {
    char c = parameter[at];
    if (c == '(' || c == '<' || c == '[' || c == '{') ++depth;
    if ((c == ')' || c == '>' || c == ']' || c == '}') && depth > 0) --depth;
    if (c == '=' && depth == 0) return at;
  }
  return npos;
}

// Words that end a type, never a parameter's name.
bool isTypeWord(std::string_view word) {
  static constexpr std::string_view kWords[] = {
      "int",  "char", "short", "long",     "unsigned", "signed",  "double",   "float",   "bool",
      "void", "auto", "const", "volatile", "wchar_t",  "char8_t", "char16_t", "char32_t"};
  for (std::string_view typeWord : kWords) {
    if (word == typeWord) return true;
  }
  return false;
}

// Reads a declarator in parentheses, of a pointer or a reference to a function or an array
// ("int (*cb)(int, int)", "int (&b)[3]"): the name is the word inside, the type the rest. False
// where the declarator has none.
bool readNestedDeclarator(std::string_view declarator, DeclaredParameter& parameter) {
  for (std::size_t open = declarator.find('('); open != npos;
       open = declarator.find('(', open + 1)) {
    std::string_view inside = trimmedLeft(declarator.substr(open + 1));
    if (inside.empty() || (inside[0] != '*' && inside[0] != '&')) continue;
    std::size_t close = closingBracket(declarator, open);
    if (close == npos) return false;
    std::size_t nameEnd = close;
    while (nameEnd > open && isWhiteSpace(declarator[nameEnd - 1])) --nameEnd;
    std::size_t nameStart = nameEnd;
    while (nameStart > open && isWordCharacter(declarator[nameStart - 1])) --nameStart;
    // "(*const)" names nothing.
    if (isTypeWord(declarator.substr(nameStart, nameEnd - nameStart))) nameStart = nameEnd;
    parameter.name = declarator.substr(nameStart, nameEnd - nameStart);
    parameter.type =
        normalized(std::string(declarator.substr(0, nameStart)).append(declarator.substr(nameEnd)));
    return true;
  }
  return false;
}

DeclaredParameter readParameter(std::string_view text) {
  DeclaredParameter parameter;
  std::size_t sign = defaultSign(text);
  if (sign != npos) parameter.defaultValue = trimmed(text.substr(sign + 1));
  std::string_view declarator = trimmed(text.substr(0, std::min(sign, text.size())));
  if (readNestedDeclarator(declarator, parameter)) return parameter;
  std::string_view extent;
  std::size_t bracket = declarator.find('[');
  if (bracket != npos) {
    extent = declarator.substr(bracket);
    declarator = trimmedRight(declarator.substr(0, bracket));
  }
  std::size_t nameStart = declarator.size();
  while (nameStart > 0 && isWordCharacter(declarator[nameStart - 1])) --nameStart;
  std::string_view name = declarator.substr(nameStart);
  std::string_view type = trimmedRight(declarator.substr(0, nameStart));
  bool named = !type.empty() && type.back() != ':' && !name.empty() && !isTypeWord(name) &&
               type != "const" && type != "volatile";
  if (!named) type = declarator;
  if (named) parameter.name = name;
  parameter.type = normalized(std::string(type).append(extent));
  return parameter;
}

void readParameters(std::string_view text, std::vector<DeclaredParameter>& parameters) {
  std::string_view inner = trimmed(text);
  if (inner.empty() || inner == "void") return;
  // Counted first, so that the list holds exactly as many as there are: one that grows by
  // doubling holds half as much again, and a declaration may have a million.
  std::size_t count = 0;
  forEachPart(inner, [&count](std::string_view) { ++count; });
  parameters.reserve(count);
  forEachPart(inner,
              [&parameters](std::string_view part) { parameters.push_back(readParameter(part)); });
}

// Reads what follows the parameter list: qualifiers, a trailing return type, "= delete".
void readQualifiers(std::string_view suffix, Declaration& declaration) {
  std::size_t arrow = suffix.find("->");
  std::string_view qualifiers = suffix.substr(0, arrow);
  // A constructor's member initializers follow its only ":".
  for (std::size_t colon = qualifiers.find(':'); colon != npos;
       colon = qualifiers.find(':', colon + 2)) {
    if (qualifiers.substr(colon, 2) != "::") {
      qualifiers = qualifiers.substr(0, colon);
      break;
    }
  }
  declaration.isConst = findWord(qualifiers, "const") != npos;
  std::string flat = normalized(suffix);
  declaration.isDeleted = flat.size() >= 7 && flat.compare(flat.size() - 7, 7, "=delete") == 0;
  if (arrow != npos && declaration.returnType == "auto") {
    std::string_view trailing = suffix.substr(arrow + 2);
    std::size_t end = std::min({trailing.find('='), findWord(trailing, "override"),
                                findWord(trailing, "final"), trailing.size()});
    declaration.returnType = normalized(trailing.substr(0, end));
  }
}

}  // namespace

std::optional<Declaration> parseDeclaration(std::string_view text) {
  text = withoutHead(text);
  std::size_t nameStart = 0;
  std::size_t open = 0;
  if (!findName(text, nameStart, open)) return std::nullopt;
  std::size_t close = closingBracket(text, open);
  if (close == npos) return std::nullopt;
  Declaration declaration;
  std::string_view name = text.substr(nameStart, open - nameStart);
  std::size_t qualification = qualificationEnd(name);
  declaration.name = normalized(name.substr(qualification));
  declaration.isQualified = qualification > 0;
  bool isOperator = declaration.name.rfind("operator", 0) == 0;
  if (declaration.name.empty() || (!isWordCharacter(declaration.name.back()) && !isOperator)) {
    return std::nullopt;
  }
  readSpecifiers(text.substr(0, nameStart), declaration);
  readParameters(text.substr(open + 1, close - open - 1), declaration.parameters);
  readQualifiers(text.substr(close + 1), declaration);
  return declaration;
}

}  // namespace nibwell::detail
