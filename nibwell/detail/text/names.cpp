#include <nibwell/detail/text/names.h>

#include <algorithm>
#include <array>
#include <unordered_set>

#include <nibwell/detail/text/trim.h>

namespace nibwell::detail {

namespace {

constexpr auto kWordCharacters = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c) {
    table[c] =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  }
  return table;
}();

bool isWordCharacter(char c) { return kWordCharacters[static_cast<unsigned char>(c)]; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The white space of "\s": blank, tab, line feed, vertical tab, form feed, carriage return.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Moves `at` past an identifier; false when none starts there.
bool skipIdentifier(std::string_view name, std::size_t& at) {
  if (at >= name.size() || !isWordCharacter(name[at]) || isDigit(name[at])) return false;
  while (at < name.size() && isWordCharacter(name[at])) ++at;
  return true;
}

// Moves `at` past template arguments "<...>", which may hold one level of "<...>" themselves.
bool skipTemplateArguments(std::string_view name, std::size_t& at) {
  int depth = 0;
  for (; at < name.size(); ++at) {
    char c = name[at];
    if (c == '<') {
      if (++depth > 2) return false;
    } else if (c == '>') {
      if (--depth == 0) {
        ++at;
        return true;
      }
    }
  }
  return false;
}

// The words SWIG's parser takes as keywords, never as a name.
bool isSwigKeyword(std::string_view word) {
  // Looked up by hash: every name part of every comment is tested against them.
  static const std::unordered_set<std::string_view> kKeywords = {
      "and",       "auto",     "bool",     "catch",        "char",     "class",         "const",
      "constexpr", "decltype", "default",  "delete",       "double",   "enum",          "explicit",
      "extern",    "false",    "float",    "friend",       "int",      "long",          "namespace",
      "noexcept",  "not",      "operator", "or",           "private",  "protected",     "public",
      "register",  "short",    "signed",   "sizeof",       "static",   "static_assert", "struct",
      "template",  "throw",    "true",     "thread_local", "typedef",  "typename",      "union",
      "unsigned",  "using",    "virtual",  "void",         "volatile", "wchar_t"};
  return kKeywords.count(word) != 0;
}

// Moves `at` past one part of a qualified name: "~", an identifier, template arguments.
bool skipNamePart(std::string_view name, std::size_t& at) {
  if (at < name.size() && name[at] == '~') ++at;
  std::size_t start = at;
  if (!skipIdentifier(name, at) || isSwigKeyword(name.substr(start, at - start))) return false;
  return at == name.size() || name[at] != '<' || skipTemplateArguments(name, at);
}

// Whether `symbol` is the symbol of an operator C++ lets a class declare.
bool isOperatorSymbol(std::string_view symbol) {
  static constexpr std::string_view kSymbols[] = {
      "+",  "-",  "*",  "/",  "%",  "^",  "&",  "|",  "~",  "!",   "=",   "<",   ">",
      "+=", "-=", "*=", "/=", "%=", "^=", "&=", "|=", "<<", ">>",  "<<=", ">>=", "==",
      "!=", "<=", ">=", "&&", "||", "++", "--", ",",  "->", "->*", "()",  "[]"};
  return std::find(std::begin(kSymbols), std::end(kSymbols), symbol) != std::end(kSymbols);
}

// The type of a conversion operator, or "new" and "delete": words, qualifiers, pointers,
// references, template arguments and brackets.
bool isOperatorType(std::string_view type) {
  if (!isWordCharacter(type[0]) || isDigit(type[0])) return false;
  return std::all_of(type.begin(), type.end(), [](char c) {
    return isWordCharacter(c) || c == ' ' || c == '\t' ||
           std::string_view(":*&<>,[]").find(c) != std::string_view::npos;
  });
}

// Whether `rest` is "operator", optional white space, then an operator symbol or type.
bool isOperator(std::string_view rest) {
  constexpr std::string_view kOperator = "operator";
  if (rest.substr(0, kOperator.size()) != kOperator) return false;
  std::size_t at = kOperator.size();
  while (at < rest.size() && isSpace(rest[at])) ++at;
  if (at == rest.size()) return false;
  std::string_view what = rest.substr(at);
  return isOperatorSymbol(what) || (at > kOperator.size() && isOperatorType(what));
}

}  // namespace

bool isDocumentableName(std::string_view name) {
  for (std::size_t at = 0;;) {
    // An operator takes the rest of the name, wherever its part starts.
    if (isOperator(name.substr(at))) return true;
    if (!skipNamePart(name, at)) return false;
    if (at == name.size()) return true;
    if (name.substr(at, 2) != "::") return false;
    at += 2;
  }
}

bool isPythonKeyword(std::string_view name) {
  static constexpr std::string_view kKeywords[] = {
      "False", "None",     "True",  "and",    "as",   "assert", "async",  "await",    "break",
      "class", "continue", "def",   "del",    "elif", "else",   "except", "finally",  "for",
      "from",  "global",   "if",    "import", "in",   "is",     "lambda", "nonlocal", "not",
      "or",    "pass",     "raise", "return", "try",  "while",  "with",   "yield"};
  return std::find(std::begin(kKeywords), std::end(kKeywords), name) != std::end(kKeywords);
}

bool isPythonIdentifierStart(char c) { return isWordCharacter(c) && !isDigit(c); }

bool isPythonIdentifierCharacter(char c) { return isWordCharacter(c); }

bool isPythonIdentifier(std::string_view name) {
  std::size_t at = 0;
  return skipIdentifier(name, at) && at == name.size() && !isPythonKeyword(name);
}

std::string_view firstWord(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && isPythonIdentifierCharacter(text[end])) ++end;
  return text.substr(0, end);
}

std::string_view lastWord(std::string_view text) {
  std::size_t start = text.size();
  while (start > 0 && isPythonIdentifierCharacter(text[start - 1])) --start;
  return text.substr(start);
}

std::string_view afterWord(std::string_view text, std::string_view word) {
  return trimmedLeft(text.substr(word.size()));
}

bool isMacroName(std::string_view name) {
  bool hasCapital = false;
  for (char c : name) {
    if (!(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9') && c != '_') return false;
    hasCapital = hasCapital || (c >= 'A' && c <= 'Z');
  }
  return hasCapital;
}

}  // namespace nibwell::detail
