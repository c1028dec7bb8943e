#include <nibwell/detail/read/undocumented_declarations.h>

#include <nibwell/detail/read/declaration_reader.h>
#include <nibwell/detail/text/names.h>
#include <nibwell/detail/text/trim.h>

namespace nibwell::detail {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// The characters the follower looks at: a bracket, or the end of a statement or an access label.
// Any other code only goes into the statement's text.
constexpr CodeMarks kLookedAt("()[];{}:");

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

// Where the list of bases starts in a class head: at its first single colon; npos without one.
std::size_t baseListColon(std::string_view head) {
  std::size_t colon = head.find(':');
  while (colon != npos && head.substr(colon, 2) == "::") colon = head.find(':', colon + 2);
  return colon;
}

// The name that a class head declares: "class EXPORT Widget final : public Base" names Widget.
std::string_view declaredClassName(std::string_view head) {
  head = trimmedRight(head.substr(0, baseListColon(head)));
  if (lastWord(head) == "final") head = trimmedRight(head.substr(0, head.size() - 5));
  return lastWord(head);
}

// The bases of a class head that the module's class derives from: the public ones ("struct" bases
// are public unless the head says otherwise), by their unqualified names. Template bases, which
// the module cannot name, are left out.
std::vector<std::string> publicBases(std::string_view head, bool isStruct) {
  std::vector<std::string> bases;
  std::size_t colon = baseListColon(head);
  if (colon == npos) return bases;
  std::string_view list = head.substr(colon + 1);
  for (std::size_t start = 0, comma; start <= list.size(); start = comma + 1) {
    comma = std::min(list.find(',', start), list.size());
    std::string_view base = trimmed(list.substr(start, comma - start));
    bool isPublic = isStruct;
    for (std::string_view word = firstWord(base);
         word == "public" || word == "protected" || word == "private" || word == "virtual";
         word = firstWord(base)) {
      if (word != "virtual") isPublic = word == "public";
      base = afterWord(base, word);
    }
    std::string_view name = lastWord(base);
    if (isPublic && !name.empty() && base.find_first_of("<>") == npos) bases.emplace_back(name);
  }
  return bases;
}

// Appends the names of the enumerators in the text of an enum's body ("A, B = 2, C") to `code`.
void addEnumerators(std::string_view body, ClassCode& code) {
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= body.size(); ++at) {
    char c = at < body.size() ? body[at] : ',';
    if (c == '(' || c == '{') ++depth;
    if ((c == ')' || c == '}') && depth > 0) --depth;
    if (c != ',' || depth > 0) continue;
    std::string_view name = firstWord(trimmedLeft(body.substr(start, at - start)));
    if (!name.empty()) code.attributes.push_back({std::string(name), "int"});
    start = at + 1;
  }
}

// "enum class E {" and "enum struct E {".
bool declaresScopedEnum(std::string_view head) {
  std::string_view word = firstWord(afterWord(head, "enum"));
  return word == "class" || word == "struct";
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

// `text` without the literal it starts with ("C" after extern), if it does.
std::string_view afterLiteral(std::string_view text) {
  CodeLexer code(kLookedAt);
  code.startLine(text);
  CodeToken literal;
  if (code.next(literal) && literal.kind == CodeToken::Kind::kLiteral) {
    text.remove_prefix(literal.text.size());
  }
  return text;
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

// Whether the statement defines a member out of its class ("float b2Body::GetAngle() const"): the
// class declared it, and the module has it there, not as a function of its own.
bool definesMember(std::string_view statement, std::string_view name) {
  std::string_view head = trimmedRight(statement.substr(0, statement.find('(')));
  if (head.size() < name.size() || head.substr(head.size() - name.size()) != name) return false;
  head = trimmedRight(head.substr(0, head.size() - name.size()));
  return head.size() >= 2 && head.substr(head.size() - 2) == "::";
}

}  // namespace

UndocumentedDeclarations::UndocumentedDeclarations(const ReadContext& context, RecordSink& records)
    : context_(context), records_(records), code_(kLookedAt) {}

void UndocumentedDeclarations::see(std::string_view line) {
  code_.startLine(line);
  // A preprocessor line, with the lines its backslashes continue it on, declares nothing, nor
  // does a conditional branch not read.
  if (code_.skipsLine()) return code_.skipLine();
  CodeToken token;
  while (code_.next(token)) this->token(token);
  if (skippedDepth_ > 0 || statement_.empty()) return;
  statement_ += ' ';
  // A statement that long is no declaration: it is no longer kept, only followed to its end.
  if (++statementLines_ > kMaxDeclarationLines) statement_.assign(" ");
}

void UndocumentedDeclarations::token(const CodeToken& token) {
  using Kind = CodeToken::Kind;
  if (token.kind == Kind::kMark) return character(token.text[0], code_.peek());
  if (skippedDepth_ > 0) return;
  if (token.kind == Kind::kCode || token.kind == Kind::kLiteral) statement_ += token.text;
  // A comment inside the statement parts the words around it.
  if (token.kind == Kind::kBlockComment) statement_ += ' ';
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

bool UndocumentedDeclarations::functionCommentTaken() {
  code_.commentTaken();
  if (skippedDepth_ > 0) return true;
  clearStatement();
  documented_ = true;
  // Before any label, a comment may stand for a member the class declares elsewhere: kept.
  return scopes_.empty() || !scopes_.back().isClass || scopes_.back().isPublic ||
         !scopes_.back().isLabelled;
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
    std::string name(declaredClassName(head));
    scopes_.push_back({name,
                       true,
                       word != "class",
                       false,
                       false,
                       {name, publicBases(head, word != "class"), {}}});
  } else if (word == "enum" && !scopes_.empty() && scopes_.back().isClass &&
             scopes_.back().isPublic && !declaresScopedEnum(head)) {
    // A scoped enum's enumerators have names of their own in the module.
    scopes_.push_back({{}, false, true, false, true, {}});
  } else {
    // A function's body, or a block of no declarations of the module's own.
    if (!documented_) read(head);
    skippedDepth_ = 1;
  }
  clearStatement();
}

void UndocumentedDeclarations::closeBlock() {
  // A stray brace closes nothing.
  if (!scopes_.empty()) {
    Scope closed = std::move(scopes_.back());
    scopes_.pop_back();
    if (closed.isEnum) addEnumerators(statement_, scopes_.back().code);
    if (closed.isClass) records_.addClassCode(std::move(closed.code));
  }
  clearStatement();
}

bool UndocumentedDeclarations::takeAccess() {
  if (scopes_.empty() || !scopes_.back().isClass) return false;
  std::string_view word = trimmed(statement_);
  if (word != "public" && word != "protected" && word != "private") return false;
  scopes_.back().isPublic = word == "public";
  scopes_.back().isLabelled = true;
  statement_.clear();
  statementLines_ = 0;
  return true;
}

void UndocumentedDeclarations::read(std::string_view statement) {
  Scope* scope = scopes_.empty() ? nullptr : &scopes_.back();
  bool inClass = scope && scope->isClass;
  if (statementLines_ > kMaxDeclarationLines || (inClass && !scope->isPublic)) return;
  statement = trimmed(statement);
  if (inClass && readAttribute(statement, *scope)) return;
  // extern "C" gives a declaration its linkage, nothing more.
  if (firstWord(statement) == "extern") {
    statement = afterLiteral(afterWord(statement, "extern"));
  }
  if (declaresNoFunction(statement)) return;
  std::optional<Declaration> declaration = parseDeclaration(statement);
  if (!declaration || !isModuleFunction(*declaration, inClass ? &scope->className : nullptr) ||
      definesMember(statement, declaration->name)) {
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

// A static data member or constant: "static constexpr double kPi = 3.14", "static int count".
// Returns whether the statement is one; a data member of each object is none.
bool UndocumentedDeclarations::readAttribute(std::string_view statement, Scope& scope) {
  std::string_view word = firstWord(statement);
  if (word != "static" && word != "constexpr" && word != "inline") return false;
  std::string_view declarator = trimmedRight(statement.substr(0, statement.find_first_of("={")));
  if (declarator.find('(') != npos) return false;
  std::string_view name = lastWord(declarator);
  std::string_view type = trimmed(declarator.substr(0, declarator.size() - name.size()));
  for (word = firstWord(type); word == "static" || word == "constexpr" || word == "inline";
       word = firstWord(type)) {
    type = afterWord(type, word);
  }
  if (name.empty() || type.empty()) return true;
  std::string pyType = lookUp(context_.functionTypes, std::string(type));
  // A constant is read as its value: "const int" is an int.
  if (pyType.empty() && firstWord(type) == "const") {
    pyType = lookUp(context_.functionTypes, std::string(afterWord(type, "const")));
  }
  scope.code.attributes.push_back({std::string(name), std::move(pyType)});
  return true;
}

}  // namespace nibwell::detail
