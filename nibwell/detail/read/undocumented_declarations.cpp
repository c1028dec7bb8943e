#include <nibwell/detail/read/undocumented_declarations.h>

#include <array>

#include <nibwell/detail/read/comment_lines.h>
#include <nibwell/detail/read/declaration_reader.h>
#include <nibwell/detail/text/names.h>

namespace nibwell::detail {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// A statement longer than this is taken for something else, as after a comment.
constexpr int kMaxLines = 32;

// Whether the follower looks at the character: a comment, a literal, a bracket, or the end of a
// statement or an access label. Any other only goes into the statement's text.
bool isLookedAt(char c) {
  static constexpr auto kLookedAt = [] {
    std::array<bool, 256> table{};
    for (unsigned char c : std::string_view("/\"'()[];{}:")) table[c] = true;
    return table;
  }();
  return kLookedAt[static_cast<unsigned char>(c)];
}

// Whether the character at `at` follows a digit: a quote there separates digits ("1'000").
bool followsDigit(std::string_view line, std::size_t at) {
  return at > 0 && line[at - 1] >= '0' && line[at - 1] <= '9';
}

// The identifier that starts `text`, or the empty text.
std::string_view firstWord(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && isPythonIdentifierCharacter(text[end])) ++end;
  return text.substr(0, end);
}

// The identifier that ends `text`, or the empty text.
std::string_view lastWord(std::string_view text) {
  std::size_t start = text.size();
  while (start > 0 && isPythonIdentifierCharacter(text[start - 1])) --start;
  return text.substr(start);
}

std::string_view afterWord(std::string_view text, std::string_view word) {
  return trimmedLeft(text.substr(word.size()));
}

// "namespace a {", "inline namespace v1 {", extern "C" {": blocks whose declarations are free
// functions. SWIG leaves out what an anonymous namespace holds.
bool opensNamespace(std::string_view head) {
  std::string_view word = firstWord(head);
  if (word == "inline") {
    head = afterWord(head, word);
    word = firstWord(head);
  }
  if (word == "namespace") return !afterWord(head, word).empty();
  return word == "extern" && head.find('(') == npos;
}

// The name that a class head declares: "class EXPORT Widget final : public Base" names Widget.
std::string_view declaredClassName(std::string_view head) {
  for (std::size_t colon = head.find(':'); colon != npos; colon = head.find(':', colon + 2)) {
    if (head.substr(colon, 2) != "::") {
      head = head.substr(0, colon);
      break;
    }
  }
  head = trimmedRight(head);
  if (lastWord(head) == "final") head = trimmedRight(head.substr(0, head.size() - 5));
  return lastWord(head);
}

// Statements that declare no function of the module's own, whatever follows: templates, friends
// of a class, and the aliases of function types.
bool declaresNoFunction(std::string_view statement) {
  static constexpr std::string_view kWords[] = {"template", "friend", "using", "typedef"};
  std::string_view word = firstWord(statement);
  for (std::string_view excluded : kWords) {
    if (word == excluded) return true;
  }
  return false;
}

// Whether the declaration is a function the module has under its own name: a free function with
// a return type, or a method (of class `className`, when given) with one or a constructor.
// Macros, variables with constructor arguments and deleted functions are none.
bool isModuleFunction(const Declaration& declaration, const std::string* className) {
  if (!isPythonIdentifier(declaration.name) || declaration.isDeleted) return false;
  const std::string& returnType = declaration.returnType;
  if (returnType.empty() ? !className || declaration.name != *className
                         : returnType.find_first_of("=(\"'") != std::string::npos) {
    return false;
  }
  for (const DeclaredParameter& parameter : declaration.parameters) {
    char first = parameter.type.empty() ? '\0' : parameter.type[0];
    if (!isPythonIdentifierStart(first) && first != ':') return false;
  }
  return true;
}

}  // namespace

void UndocumentedDeclarations::see(std::string_view line) {
  // A preprocessor line, with the lines its backslashes continue it on, declares nothing.
  if (!inComment_ && (inDirective_ || trimmedLeft(line).substr(0, 1) == "#")) {
    inDirective_ = !line.empty() && trimmedRight(line).back() == '\\';
    return;
  }
  for (std::size_t at = 0; at < line.size();) {
    if (inComment_) {
      if (!leaveComment(line, at)) break;
      inComment_ = false;
      continue;
    }
    std::size_t runEnd = at;
    while (runEnd < line.size() && !isLookedAt(line[runEnd])) ++runEnd;
    if (runEnd > at) {
      if (skippedDepth_ == 0) statement_.append(line, at, runEnd - at);
      at = runEnd;
      continue;
    }
    char c = line[at];
    char next = at + 1 < line.size() ? line[at + 1] : '\0';
    if (c == '/' && next == '/') break;
    if (c == '/' && next == '*') {
      inComment_ = true;
      at += 2;
      if (skippedDepth_ == 0) statement_ += ' ';
    } else if (c == '"' || (c == '\'' && !followsDigit(line, at))) {
      std::size_t end = literalEnd(line, at);
      if (skippedDepth_ == 0) statement_.append(line, at, end - at);
      at = end;
    } else {
      character(c, next);
      ++at;
    }
  }
  if (skippedDepth_ > 0 || statement_.empty()) return;
  statement_ += ' ';
  // A statement that long is no declaration: it is no longer kept, only followed to its end.
  if (++statementLines_ > kMaxLines) statement_.assign(" ");
}

void UndocumentedDeclarations::character(char c, char next) {
  if (skippedDepth_ > 0) {
    if (c == '{') ++skippedDepth_;
    if (c == '}') --skippedDepth_;
    return;
  }
  if (c == '(' || c == '[') ++parentheses_;
  // A closing parenthesis may close one that the declaration's reader took.
  if ((c == ')' || c == ']') && parentheses_ > 0) --parentheses_;
  if (parentheses_ == 0) {
    if (c == ';') return endStatement();
    if (c == '{') return openBlock();
    if (c == '}') return closeBlock();
    if (c == ':' && next != ':' && takeAccess()) return;
  }
  statement_ += c;
}

void UndocumentedDeclarations::functionCommentTaken() {
  inComment_ = false;
  if (skippedDepth_ > 0) return;
  clearStatement();
  documented_ = true;
}

void UndocumentedDeclarations::endStatement() {
  if (!documented_) read(statement_);
  clearStatement();
}

void UndocumentedDeclarations::clearStatement() {
  statement_.clear();
  statementLines_ = 0;
  parentheses_ = 0;
  documented_ = false;
  classDocumented_ = false;
}

void UndocumentedDeclarations::openBlock() {
  std::string_view head = trimmed(statement_);
  std::string_view word = firstWord(head);
  if (!documented_ && opensNamespace(head)) {
    scopes_.push_back({});
  } else if (classDocumented_ && (word == "class" || word == "struct" || word == "union")) {
    scopes_.push_back({std::string(declaredClassName(head)), true, word != "class"});
  } else {
    // A function's body, or a block of no declarations of the module's own.
    if (!documented_) read(head);
    skippedDepth_ = 1;
  }
  clearStatement();
}

void UndocumentedDeclarations::closeBlock() {
  // A stray brace closes nothing.
  if (!scopes_.empty()) scopes_.pop_back();
  clearStatement();
}

bool UndocumentedDeclarations::takeAccess() {
  if (scopes_.empty() || !scopes_.back().isClass) return false;
  std::string_view word = trimmed(statement_);
  if (word != "public" && word != "protected" && word != "private") return false;
  scopes_.back().isPublic = word == "public";
  statement_.clear();
  statementLines_ = 0;
  return true;
}

void UndocumentedDeclarations::read(std::string_view statement) {
  const Scope* scope = scopes_.empty() ? nullptr : &scopes_.back();
  bool inClass = scope && scope->isClass;
  if (statementLines_ > kMaxLines || (inClass && !scope->isPublic)) return;
  statement = trimmed(statement);
  // extern "C" gives a declaration its linkage, nothing more.
  if (firstWord(statement) == "extern") {
    statement = afterWord(statement, "extern");
    if (statement.substr(0, 1) == "\"") statement.remove_prefix(literalEnd(statement, 0));
  }
  if (declaresNoFunction(statement)) return;
  std::optional<Declaration> declaration = parseDeclaration(statement);
  if (!declaration || !isModuleFunction(*declaration, inClass ? &scope->className : nullptr)) {
    return;
  }
  FunctionDoc function;
  function.name = declaration->name;
  function.type = declaration->returnType;
  function.pyType = lookUp(context_.functionTypes, function.type);
  if (inClass) function.className = scope->className;
  function.stage = FunctionDoc::Stage::kComplete;
  for (const DeclaredParameter& parameter : declaration->parameters) {
    function.parameters.push_back(
        {parameter.name, parameter.type, lookUp(context_.parameterTypes, parameter.type), {}});
  }
  function.declaration = std::move(declaration);
  records_.addUndocumented(std::move(function));
}

}  // namespace nibwell::detail
