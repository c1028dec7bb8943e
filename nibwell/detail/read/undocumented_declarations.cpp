#include <nibwell/detail/read/undocumented_declarations.h>

#include <nibwell/detail/read/declaration_reader.h>
#include <nibwell/detail/read/declared_data.h>
#include <nibwell/detail/text/names.h>
#include <nibwell/detail/text/trim.h>

namespace nibwell::detail {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// The characters the follower looks at: a bracket, or the end of a statement or an access label.
// Any other code only goes into the statement's text.
constexpr CodeMarks kLookedAt("()[];{}:");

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

// The name a namespace's head gives it ("a::b" of "namespace a::b"); empty for extern "C".
std::string_view declaredNamespaceName(std::string_view head) {
  std::size_t at = head.find("namespace");
  return at == npos ? std::string_view() : trimmed(head.substr(at + 9));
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

// "operator+=", "operator bool": the writer names what SWIG makes of each.
bool isOperatorName(std::string_view name) {
  constexpr std::string_view kOperator = "operator";
  return name.substr(0, kOperator.size()) == kOperator && name.size() > kOperator.size() &&
         !isPythonIdentifierCharacter(name[kOperator.size()]);
}

// Whether the declaration is a function the module has under its own name: a free function with
// a return type, or a method (of class `className`, when given) with one or a constructor; or an
// operator. Macros, variables with constructor arguments and deleted functions are none.
bool isModuleFunction(const Declaration& declaration, const std::string* className) {
  bool isOperator = isOperatorName(declaration.name);
  if ((!isOperator && !isPythonIdentifier(declaration.name)) || declaration.isDeleted) {
    return false;
  }
  const std::string& returnType = declaration.returnType;
  if (returnType.empty() ? !isOperator && (!className || declaration.name != *className)
                         : returnType.find_first_of("=(\"'") != std::string::npos) {
    return false;
  }
  for (const DeclaredParameter& parameter : declaration.parameters) {
    char first = parameter.type.empty() ? '\0' : parameter.type[0];
    if (!isPythonIdentifierStart(first) && first != ':') return false;
  }
  return true;
}

// Whether a statement of a class body declares a pure virtual method ("virtual void f() = 0"),
// which makes the class abstract.
bool declaresPureVirtual(std::string_view statement) {
  statement = trimmedRight(statement);
  if (statement.empty() || statement.back() != '0') return false;
  statement = trimmedRight(statement.substr(0, statement.size() - 1));
  return !statement.empty() && statement.back() == '=' && statement.find(')') != npos;
}

// The definition after "#define" when the directive is one: "N 3" of "#  define N 3".
std::string_view macroDefinition(std::string_view directive) {
  directive = trimmedLeft(directive);
  if (directive.empty() || directive[0] != '#') return {};
  directive = trimmedLeft(directive.substr(1));
  return firstWord(directive) == "define" ? afterWord(directive, "define") : std::string_view();
}

}  // namespace

UndocumentedDeclarations::UndocumentedDeclarations(const ReadContext& context, RecordSink& records)
    : context_(context), records_(records), code_(kLookedAt) {
  code_.shareMacros(context.macros);
}

void UndocumentedDeclarations::see(std::string_view line) {
  code_.startLine(line);
  // A preprocessor line, with the lines its backslashes continue it on, declares no code, nor does
  // a conditional branch not read; a macro with a constant value is a constant of the module.
  if (code_.skipsLine()) {
    if (code_.inDirective() && code_.readsBranch()) takeDirectiveLine(line);
    return code_.skipLine();
  }
  CodeToken token;
  while (code_.next(token)) this->token(token);
  if (skippedDepth_ > 0) return;
  // Lines of indentation and comments before a statement, however many, are no part of it.
  if (trimmedLeft(statement_).empty()) return statement_.clear();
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
  // The module has a method of a nested class that no comment documents as the nested class's,
  // where it has it at all: not as one of the documented class around it.
  if (skippedDepth_ > 0) return !skipsNestedClass_;
  clearStatement();
  documented_ = true;
  // Before any label, a comment may stand for a member the class declares elsewhere: kept.
  return scopes_.empty() || !scopes_.back().isClass || scopes_.back().isPublic ||
         !scopes_.back().isLabelled;
}

void UndocumentedDeclarations::endStatement() {
  // Declared under any access, documented or not, a pure virtual method leaves SWIG no constructor.
  if (!scopes_.empty() && scopes_.back().isClass && declaresPureVirtual(statement_)) {
    scopes_.back().code.isAbstract = true;
  }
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
  Scope scope;
  if (!documented_ && opensNamespace(head)) {
    scope.name = declaredNamespaceName(head);
  } else if (classDocumented_ && (word == "class" || word == "struct" || word == "union")) {
    scope.name = declaredClassName(head);
    scope.isClass = true;
    scope.isPublic = word != "class";
    scope.code.name = scope.name;
    scope.code.bases = publicBases(head, word != "class");
  } else if (word == "enum" &&
             (scopes_.empty() || !scopes_.back().isClass || scopes_.back().isPublic)) {
    // A scoped enum's enumerators are named after it in the module: "Mode_On".
    std::string_view scopedName = scopedEnumName(head);
    if (!scopedName.empty()) scope.name = std::string(scopedName) + "_";
    scope.isEnum = true;
  } else {
    // A function's body, or a block of no declarations of the module's own.
    if (!documented_) read(head);
    skippedDepth_ = 1;
    skipsNestedClass_ = !scopes_.empty() && scopes_.back().isClass &&
                        (word == "class" || word == "struct" || word == "union");
    return clearStatement();
  }
  scopes_.push_back(std::move(scope));
  clearStatement();
}

void UndocumentedDeclarations::closeBlock() {
  // A stray brace closes nothing.
  if (!scopes_.empty()) {
    Scope closed = std::move(scopes_.back());
    scopes_.pop_back();
    if (closed.isEnum) takeEnumerators(closed.name);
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
  if (statementLines_ > kMaxDeclarationLines) return;
  statement = trimmed(statement);
  if (inClass && !scope->isPublic) {
    // A constructor declared there is one that SWIG cannot call.
    std::optional<Declaration> declaration = parseDeclaration(statement);
    if (declaration && declaration->returnType.empty() && declaration->name == scope->name) {
      scope->code.hasHiddenConstructor = true;
    }
    return;
  }
  // extern "C" gives a declaration its linkage, nothing more.
  if (firstWord(statement) == "extern") {
    statement = afterLiteral(afterWord(statement, "extern"));
  }
  if ((inClass && readAlias(statement, *scope)) || readData(statement, inClass ? scope : nullptr) ||
      declaresNoFunction(statement)) {
    return;
  }
  std::optional<Declaration> declaration = parseDeclaration(statement);
  if (declaration && inClass) readPointee(*declaration, *scope);
  // A member defined out of its class ("float b2Body::GetAngle() const") is the class's.
  if (!declaration || !isModuleFunction(*declaration, inClass ? &scope->name : nullptr) ||
      declaration->isQualified) {
    return;
  }
  FunctionDoc function;
  function.name = declaration->name;
  function.type = declaration->returnType;
  function.pyType = lookUp(context_.functionTypes, function.type, context_.declaredClasses);
  if (inClass) function.className = scope->name;
  function.namespaceName = namespaceName();
  function.stage = FunctionDoc::Stage::kComplete;
  for (const DeclaredParameter& parameter : declaration->parameters) {
    function.parameters.push_back(
        {parameter.name,
         parameter.type,
         lookUp(context_.parameterTypes, parameter.type, context_.declaredClasses),
         {}});
  }
  function.declaration = std::move(declaration);
  records_.addUndocumented(std::move(function));
}

// The data a statement declares: members of the class `scope` (static data is the class's,
// a constant among it when initialised const), or the module's variables, outside classes.
// Returns whether the statement declares data.
bool UndocumentedDeclarations::readData(std::string_view statement, Scope* scope) {
  return readDeclaredData(statement, [&](const DeclaredDatum& datum) {
    std::string pyType = lookUp(context_.functionTypes, datum.type, context_.declaredClasses);
    // A constant is read as its value: "const int" is an int.
    if (pyType.empty() && firstWord(datum.type) == "const") {
      pyType = lookUp(context_.functionTypes, std::string(afterWord(datum.type, "const")),
                      context_.declaredClasses);
    }
    ClassCode::Attribute attribute{std::string(datum.name), std::move(pyType)};
    if (!scope) {
      attribute.isVariable = true;
      attribute.isReadOnly = datum.isReadOnly;
      return records_.addModuleAttribute(std::move(attribute));
    }
    bool isConstant = datum.isStatic && datum.isReadOnly && datum.hasInitializer;
    attribute.isVariable = datum.isStatic && !isConstant;
    attribute.isReadOnly = datum.isReadOnly && !isConstant;
    scope->code.attributes.push_back(std::move(attribute));
  });
}

// Keeps the lines of a directive that backslashes continue; at its last, reads the whole.
void UndocumentedDeclarations::takeDirectiveLine(std::string_view line) {
  // No constant needs a directive that long: it is only followed to its end.
  constexpr std::size_t kMaxDirective = 4096;
  std::string_view text = trimmedRight(line);
  bool continues = !text.empty() && text.back() == '\\';
  if (continues) text.remove_suffix(1);
  if (directive_.size() + text.size() < kMaxDirective) {
    directive_.append(text).append(" ");
  } else {
    directive_.assign(kMaxDirective, ' ');
  }
  if (continues) return;
  if (directive_.size() < kMaxDirective) readMacro(macroDefinition(directive_));
  directive_.clear();
}

// A type alias of a class: "typedef const Value* pointer", "using pointer = const Value*".
bool UndocumentedDeclarations::readAlias(std::string_view statement, Scope& scope) {
  std::string_view word = firstWord(statement);
  if (word == "typedef") {
    statement = afterWord(statement, word);
    std::string_view name = lastWord(statement);
    if (name.empty() || statement.find('(') != npos) return true;
    scope.aliases[std::string(name)] = trimmed(statement.substr(0, statement.size() - name.size()));
    return true;
  }
  std::size_t equals = statement.find('=');
  if (word != "using" || equals == npos) return false;
  std::string_view name = trimmed(afterWord(statement.substr(0, equals), word));
  scope.aliases[std::string(name)] = trimmed(statement.substr(equals + 1));
  return true;
}

// Where the class's operator-> points, through its aliases: "const Value*" is a Value, const.
void UndocumentedDeclarations::readPointee(const Declaration& declaration, Scope& scope) {
  if (declaration.name != "operator->" || !declaration.parameters.empty()) return;
  auto alias = scope.aliases.find(declaration.returnType);
  std::string_view type = alias == scope.aliases.end() ? declaration.returnType : alias->second;
  type = trimmedRight(type);
  if (type.empty() || type.back() != '*') return;
  type = trimmedRight(type.substr(0, type.size() - 1));
  scope.code.pointsToConst = firstWord(type) == "const" || lastWord(type) == "const";
  if (firstWord(type) == "const") type = afterWord(type, "const");
  if (lastWord(type) == "const") type = trimmedRight(type.substr(0, type.size() - 5));
  scope.code.pointee = innermostName(type);
}

void UndocumentedDeclarations::readMacro(std::string_view definition) {
  std::string_view name;
  std::string pyType = macroConstantType(definition, macroTypes_, name);
  if (pyType.empty()) return;
  macroTypes_[std::string(name)] = pyType;
  records_.addModuleAttribute({std::string(name), std::move(pyType)});
}

// The enumerators of the enum closed last, named after `prefix`: its class's, or the module's.
void UndocumentedDeclarations::takeEnumerators(const std::string& prefix) {
  if (!scopes_.empty() && scopes_.back().isClass) {
    return addEnumerators(statement_, prefix, scopes_.back().code.attributes);
  }
  std::vector<ClassCode::Attribute> enumerators;
  addEnumerators(statement_, prefix, enumerators);
  for (ClassCode::Attribute& enumerator : enumerators) {
    records_.addModuleAttribute(std::move(enumerator));
  }
}

// The named namespaces open here, joined by "::".
std::string UndocumentedDeclarations::namespaceName() const {
  std::string joined;
  for (const Scope& scope : scopes_) {
    if (scope.isClass || scope.isEnum || scope.name.empty()) continue;
    if (!joined.empty()) joined += "::";
    joined += scope.name;
  }
  return joined;
}

}  // namespace nibwell::detail
