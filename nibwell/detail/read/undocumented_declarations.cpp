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

}  // namespace

UndocumentedDeclarations::UndocumentedDeclarations(const ReadContext& context, RecordSink& records)
    : context_(context), records_(records), code_(kLookedAt) {}

void UndocumentedDeclarations::see(std::string_view line) {
  code_.startLine(line);
  // A preprocessor line, with the lines its backslashes continue it on, declares nothing.
  if (code_.inDirective()) return code_.skipLine();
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

void UndocumentedDeclarations::functionCommentTaken() {
  code_.commentTaken();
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
  if (statementLines_ > kMaxDeclarationLines || (inClass && !scope->isPublic)) return;
  statement = trimmed(statement);
  // extern "C" gives a declaration its linkage, nothing more.
  if (firstWord(statement) == "extern") {
    statement = afterLiteral(afterWord(statement, "extern"));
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
