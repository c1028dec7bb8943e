#include <nibwell/stub_writer.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nibwell/detail/render/docstring_layout.h>
#include <nibwell/detail/render/signatures.h>
#include <nibwell/detail/render/text_chunks.h>
#include <nibwell/detail/text/byte_escapes.h>
#include <nibwell/detail/text/names.h>
#include <nibwell/detail/text/trim.h>

namespace nibwell {

namespace {

// Appends text with the escapes of a SWIG literal resolved, as Python will show it: \n is a line
// break, \" and \\ the character they escape; any other backslash stays. For reStructuredText,
// each backslash that SWIG keeps gets one more before it, as the interface file has it.
void appendResolved(std::string& out, std::string_view text, bool forReStructuredText = false) {
  // Runs without a backslash are copied whole: a stub holds every docstring of the headers.
  for (std::size_t at = text.find('\\'); at != std::string_view::npos; at = text.find('\\')) {
    if (at + 1 == text.size()) break;
    out.append(text.substr(0, at));
    char next = text[at + 1];
    if (forReStructuredText && detail::swigKeepsBackslash(next)) out += '\\';
    if (next == 'n') {
      out += '\n';
    } else if (next == '"' || next == '\\') {
      out += next;
    } else {
      out.append(text.substr(at, 2));
    }
    text.remove_prefix(at + 2);
  }
  out.append(text);
  if (forReStructuredText && !text.empty() && text.back() == '\\') out += '\\';
}

// Writes each piece of a docstring as the text SWIG's module will show.
struct ShownText {
  std::string& out;

  void fixed(const detail::FixedLine& line) { out += line.shown; }
  // Names and types, in which a backslash stands for itself.
  void line(std::string_view text) {
    out += text;
    out += '\n';
  }
  void text(std::string_view text, detail::Escaping escaping, std::string_view indent) {
    std::size_t start = 0;
    for (std::size_t feed;; start = feed + 1) {
      feed = text.find('\n', start);
      out += indent;
      std::string_view line = text.substr(start, feed - start);
      // Comment text keeps the escapes its author wrote; example code is shown as it is.
      if (escaping == detail::Escaping::kVerbatim) {
        out += line;
      } else {
        appendResolved(out, line, escaping == detail::Escaping::kReStructuredText);
      }
      if (feed == std::string_view::npos) return;
      out += '\n';
    }
  }
};

const std::set<std::string, std::less<>> kBuiltinTypes = {
    "None",   "bool", "int",  "float", "complex",   "str",   "bytes", "bytearray",
    "object", "list", "dict", "set",   "frozenset", "tuple", "type",  "Any"};

// The parameter names of one definition, as the module's: a keyword or "self" gets a leading
// "_", as SWIG renames them; a name given before gets a trailing "_". A character no identifier
// holds becomes "_", and a name that would start with a digit or be empty gets a leading "_".
//
// A name given many times would cost a search of every name per "_" added: each name is
// instead filed by its stem (the name without its trailing "_"), with the counts of "_" already
// taken after that stem, so that a name costs time linear in its length.
class ParameterNames {
 public:
  std::string take(const std::string& name) {
    std::string identifier;
    for (char c : name) identifier += detail::isPythonIdentifierCharacter(c) ? c : '_';
    if (identifier.empty() || !detail::isPythonIdentifierStart(identifier[0])) {
      identifier.insert(0, "_");
    }
    if (detail::isPythonKeyword(identifier) || identifier == "self") identifier.insert(0, "_");
    std::size_t stemEnd = identifier.find_last_not_of('_') + 1;
    std::size_t underscores = identifier.size() - stemEnd;
    identifier.erase(stemEnd);
    NextFree& next = taken_[identifier];
    underscores = freeCount(next, underscores);
    next[underscores] = underscores + 1;
    return identifier.append(underscores, '_');
  }

 private:
  // For a stem, each count of "_" taken leads to a higher count that may be free: a forest whose
  // roots are the free counts, its paths shortened as they are walked.
  using NextFree = std::unordered_map<std::size_t, std::size_t>;

  static std::size_t freeCount(NextFree& next, std::size_t count) {
    std::size_t free = count;
    for (auto link = next.find(free); link != next.end(); link = next.find(free)) {
      free = link->second;
    }
    while (count != free) count = std::exchange(next[count], free);
    return free;
  }

  std::unordered_map<std::string, NextFree> taken_;
};

// The default value the declaration gives the parameter named `name`, or the one it names none
// at `position`; the empty text without one.
std::string_view declaredDefault(const std::optional<Declaration>& declaration,
                                 const std::string& name, std::size_t position) {
  if (!declaration) return {};
  for (const DeclaredParameter& parameter : declaration->parameters) {
    if (parameter.name == name) return parameter.defaultValue;
  }
  bool unnamed =
      position < declaration->parameters.size() && declaration->parameters[position].name.empty();
  return unnamed ? std::string_view(declaration->parameters[position].defaultValue)
                 : std::string_view();
}

bool isNullPointer(std::string_view value) { return value == "nullptr" || value == "NULL"; }

// Appends the text as a docstring literal, on a line of its own after `indent`.
// A NUL or a byte outside UTF-8 could not stand in the source: the docstring shows it as "\xHH",
// as the module SWIG builds does.
void appendDocStringLiteral(std::string& out, std::string_view shown, std::string_view indent) {
  out.append(indent).append("\"\"\"");
  for (std::size_t at = 0; at < shown.size();) {
    std::size_t plainEnd = detail::plainRunEnd(shown, at);
    out.append(shown, at, plainEnd - at);
    if ((at = plainEnd) == shown.size()) break;
    char c = shown[at];
    std::size_t length = c == '"' || c == '\\' ? 1 : detail::utf8SequenceLength(shown, at);
    // A quote needs a backslash only where it could end the literal.
    bool endsLiteral = c == '"' && (at + 1 == shown.size() || shown[at + 1] == '"');
    if (length == 0) {
      detail::appendShownByte(out, c, "\\\\");
      length = 1;
    } else {
      if (c == '\\' || endsLiteral) out += '\\';
      out.append(shown, at, length);
    }
    at += length;
  }
  out.append("\"\"\"\n");
}

bool isStaticDeclaration(const FunctionDoc& record) {
  if (record.declaration) return record.declaration->isStatic;
  std::string_view declaration = detail::trimmedLeft(record.cppDeclaration);
  return declaration.substr(0, 6) == "static" && declaration.size() > 6 &&
         detail::isWhiteSpace(declaration[6]);
}

// Moves `at` past the name or number that starts there; false when there is none, or a number
// runs into letters or follows a dot (neither is Python).
bool skipOperand(std::string_view type, std::size_t& at, bool afterDot) {
  std::size_t start = at;
  bool digits = true;
  for (; at < type.size() && detail::isPythonIdentifierCharacter(type[at]); ++at) {
    digits = digits && type[at] >= '0' && type[at] <= '9';
  }
  if (at == start) return false;
  return detail::isPythonIdentifierStart(type[start]) || (digits && !afterDot);
}

// Whether Python can parse the type as an annotation: dotted names, unions with "|", subscripts
// and lists (as in Callable[[int], str]) of comma-separated items, nested at most 100 deep
// (Python's parser stops at 200).
bool hasAnnotationShape(std::string_view type) {
  constexpr std::size_t kMaxDepth = 100;
  std::string open;  // per level: 's' for a subscript, 'l' for a list, which may be empty
  char last = ',';   // the last symbol, or 'a' after an operand
  for (std::size_t at = 0; at < type.size();) {
    char c = type[at];
    bool expectsOperand = last != 'a' && last != ']';
    if (c == ' ') {
      ++at;
      continue;
    }
    if (detail::isPythonIdentifierCharacter(c)) {
      if (!expectsOperand || !skipOperand(type, at, last == '.')) return false;
      last = 'a';
      continue;
    }
    ++at;
    if (c == '[') {
      open += expectsOperand ? 'l' : 's';
      if (open.size() > kMaxDepth) return false;
    } else if (c == ']') {
      bool emptyList = last == '[' && !open.empty() && open.back() == 'l';
      if (open.empty() || (expectsOperand && !emptyList)) return false;
      open.pop_back();
    } else if (expectsOperand || (c == ',' && open.empty()) ||
               std::string_view(",|.").find(c) == std::string_view::npos) {
      return false;
    }
    last = c;
  }
  return open.empty() && (last == 'a' || last == ']');
}

// The Python name SWIG gives a member operator of `arity` parameters, or the empty text for one
// it leaves out (subscript, assignment, increment, logical and/or/not) or that is none. The
// arrow and the dereference of a smart pointer keep names of SWIG's own.
std::string_view operatorMethodName(std::string_view name, std::size_t arity) {
  constexpr std::string_view kOperator = "operator";
  if (name.substr(0, kOperator.size()) != kOperator) return {};
  std::string symbol;
  for (char c : name.substr(kOperator.size())) {
    if (!detail::isWhiteSpace(c)) symbol += c;
  }
  if (symbol == "()") return "__call__";
  if (symbol == "->") return arity == 0 ? "__deref__" : "";
  if (symbol == "bool") return arity == 0 ? "__bool__" : "";
  static const std::map<std::string_view, std::string_view> kUnary = {
      {"-", "__neg__"}, {"+", "__pos__"}, {"~", "__invert__"}, {"*", "__ref__"}};
  static const std::map<std::string_view, std::string_view> kBinary = {
      {"+", "__add__"},   {"-", "__sub__"},       {"*", "__mul__"},       {"/", "__truediv__"},
      {"%", "__mod__"},   {"<<", "__lshift__"},   {">>", "__rshift__"},   {"&", "__and__"},
      {"|", "__or__"},    {"^", "__xor__"},       {"<", "__lt__"},        {"<=", "__le__"},
      {">", "__gt__"},    {">=", "__ge__"},       {"==", "__eq__"},       {"!=", "__ne__"},
      {"+=", "__iadd__"}, {"-=", "__isub__"},     {"*=", "__imul__"},     {"/=", "__itruediv__"},
      {"%=", "__imod__"}, {"<<=", "__ilshift__"}, {">>=", "__irshift__"}, {"&=", "__iand__"},
      {"|=", "__ior__"},  {"^=", "__ixor__"}};
  const auto& table = arity == 0 ? kUnary : kBinary;
  auto entry = arity > 1 ? table.end() : table.find(symbol);
  return entry == table.end() ? std::string_view() : entry->second;
}

// The same for a documented method, whose declaration, where read, tells unary from binary.
std::string_view operatorMethodName(const FunctionDoc& record) {
  return operatorMethodName(record.name, record.declaration ? record.declaration->parameters.size()
                                                            : record.parameters.size());
}

// The Python name of a function outside classes: its own, or for an operator in a namespace the
// binary operator's (SWIG renames "*::operator-" to __sub__ whatever it takes); the empty text
// for one the module lacks, as an operator outside all namespaces.
std::string_view freeFunctionName(const FunctionDoc& record) {
  if (detail::isPythonIdentifier(record.name)) return record.name;
  return record.namespaceName.empty() ? std::string_view() : operatorMethodName(record.name, 1);
}

// The indents of a definition, and of the body of a function there.
std::string_view indentOf(bool isMethod) { return isMethod ? "    " : ""; }
std::string_view bodyIndentOf(bool isMethod) { return isMethod ? "        " : "    "; }

}  // namespace

// Everything the writer keeps of the records added, and how it writes them.
struct StubWriter::State {
  struct Parameter {
    std::string name;
    std::string type;
    bool hasDefault = false;
    // A null pointer by default: SWIG passes None for it.
    bool mayBeNone = false;
    bool operator==(const Parameter& other) const {
      return name == other.name && type == other.type && hasDefault == other.hasDefault &&
             mayBeNone == other.mayBeNone;
    }
  };
  // A docstring literal, indented and escaped as the stub writes it, in docStrings_.
  struct DocString {
    std::size_t chunk = 0;
    std::size_t start = 0;
    std::size_t size = 0;
  };
  struct Function {
    std::string name;
    std::vector<Parameter> parameters;
    std::string returnType;
    // A pointer result, which SWIG returns as None when null.
    bool returnsNone = false;
    DocString docString;
    bool isStatic = false;
    bool isConst = false;
    bool isDocumented = true;
  };
  struct Class {
    std::string name;
    DocString docString;
    std::vector<Function> methods;
    // A documented constructor under protected or private access.
    bool hasHiddenConstructor = false;
    // Whether the class's own comment says anything, beyond the comments of its members.
    bool saysAnything = false;
  };
  // Where the text goes: all of it into `text`, or, with `out`, a chunk at a time into `out`.
  struct Output {
    std::string text;
    std::ostream* out = nullptr;
    void flushSome();
  };

  explicit State(DocStringStyle style) : style_(style) {}

  void add(const FunctionDoc& record);
  void add(const ClassDoc& record);
  void addUndocumented(FunctionDoc record);
  void addFreeFunction(const FunctionDoc& record, bool isDocumented);
  Function function(const FunctionDoc& record, bool isMethod, bool isDocumented);
  Function method(const FunctionDoc& record, const std::string& className, bool isDocumented);
  DocString keepDocString(std::string_view indent);
  void appendDocString(std::string& text, const DocString& docString) const;
  static std::size_t sizeOf(const Function& function);
  std::string_view annotation(const std::string& pyType) const;
  void appendAnnotation(std::string& text, const std::string& pyType, bool mayBeNone) const;
  bool coversCalls(const Function& broad, const Function& narrow) const;
  static bool declaresAlike(const Function& a, const Function& b);
  std::vector<const Function*> reachable(const std::vector<const Function*>& overloads) const;
  void write(Output& output) const;
  void appendBases(std::string& text, const ClassCode* code) const;
  void appendModuleAttributes(std::string& text) const;
  void appendAttributes(std::string& text, const ClassCode& code) const;
  static bool isConstructible(const Class& stubClass, const ClassCode* code,
                              const std::vector<Function>& undocumentedMethods);
  const std::vector<Function>& undocumentedMethodsOf(std::string_view className) const;
  std::set<std::string_view> namesOfClassAndBases(std::string_view className) const;
  std::vector<Function> forwarded(const ClassCode& code, ClassCode& attributes) const;
  static void appendConstructorless(std::string& text);
  void appendDefinitions(Output& output, std::initializer_list<const std::vector<Function>*> lists,
                         bool isMethod, bool withoutConstructors = false) const;
  void appendDefinition(std::string& text, const Function& function, bool isMethod, bool overloaded,
                        bool dispatched) const;

  DocStringStyle style_;
  // Every docstring literal, one after another, in chunks that never move.
  std::vector<std::string> docStrings_;
  // The docstring being rendered, and the layout's scratch space: kept to be reused.
  std::string shown_;
  std::string scratch_;
  std::vector<Function> functions_;
  std::vector<Class> classes_;
  // What the code of each class shows beyond its comments, by the name of the class.
  std::map<std::string, ClassCode, std::less<>> classCode_;
  // The undocumented methods, by the name of their class.
  std::map<std::string, std::vector<Function>, std::less<>> undocumentedMethods_;
  // The module's own enumerators, constants, variables and macros, in header order.
  std::vector<ClassCode::Attribute> moduleAttributes_;
  std::set<std::string, std::less<>> classNames_;
  std::size_t textSize_ = 0;
  // Whether a type may be Optional: only then does the stub import it.
  bool usesOptional_ = false;
};

StubWriter::State::Function StubWriter::State::function(const FunctionDoc& record, bool isMethod,
                                                        bool isDocumented) {
  Function function;
  function.name = record.name;
  function.isStatic = isStaticDeclaration(record);
  function.isConst = record.declaration ? record.declaration->isConst : record.isConst;
  function.isDocumented = isDocumented;
  ParameterNames names;
  function.parameters.reserve(record.parameters.size());
  bool takesSelf = isMethod && !function.isStatic;
  for (std::size_t i = 0; i < record.parameters.size(); ++i) {
    const ParameterDoc& parameter = record.parameters[i];
    if (parameter.isResult) continue;
    // SWIG names an unnamed parameter after its place in the wrapper's arguments, self first.
    std::string name = names.take(
        parameter.name.empty() ? "arg" + std::to_string(i + (takesSelf ? 2 : 1)) : parameter.name);
    // An undocumented record has the parameters of its declaration, in order, named or not.
    std::string_view value = isDocumented ? declaredDefault(record.declaration, parameter.name, i)
                                          : record.declaration->parameters[i].defaultValue;
    bool mayBeNone = isNullPointer(value);
    usesOptional_ = usesOptional_ || mayBeNone;
    function.parameters.push_back({std::move(name), parameter.pyType, !value.empty(), mayBeNone});
  }
  // Python takes no parameter without a default after one with a default.
  bool defaultsAfter = true;
  for (auto parameter = function.parameters.rbegin(); parameter != function.parameters.rend();
       ++parameter) {
    parameter->hasDefault = parameter->hasDefault && defaultsAfter;
    defaultsAfter = parameter->hasDefault;
  }
  function.returnType = record.type.empty() ? "None" : record.pyType;
  if (detail::hasResultParameters(record)) {
    function.returnType =
        detail::resultType(record, [](const std::string& pyType, const std::string&) {
          return pyType.empty() ? std::string("Any") : pyType;
        });
  } else {
    function.returnsNone = !record.type.empty() && record.type.back() == '*';
    usesOptional_ = usesOptional_ || function.returnsNone;
  }
  if (!isDocumented) return function;
  shown_.clear();
  ShownText shown{shown_};
  detail::writeFunctionDocString(shown, record, style_, scratch_);
  function.docString = keepDocString(bodyIndentOf(isMethod));
  return function;
}

StubWriter::State::DocString StubWriter::State::keepDocString(std::string_view indent) {
  detail::TextPlace place;
  std::string& chunk = detail::nextChunk(docStrings_, &place);
  appendDocStringLiteral(chunk, shown_, indent);
  return {place.chunk, place.offset, chunk.size() - place.offset};
}

StubWriter::State::Function StubWriter::State::method(const FunctionDoc& record,
                                                      const std::string& className,
                                                      bool isDocumented) {
  Function stubMethod = function(record, true, isDocumented);
  if (record.name == className) {
    stubMethod.name = "__init__";
    stubMethod.returnType = "None";
  }
  std::string_view dunder = operatorMethodName(record);
  if (dunder.empty()) return stubMethod;
  stubMethod.name = dunder;
  // Python compares with any object: a narrower parameter would not override object's.
  if ((dunder == "__eq__" || dunder == "__ne__") && !stubMethod.parameters.empty()) {
    stubMethod.parameters[0].type = "object";
  }
  if (dunder == "__bool__") stubMethod.returnType = "bool";
  return stubMethod;
}

void StubWriter::State::add(const FunctionDoc& record) { addFreeFunction(record, true); }

void StubWriter::State::addFreeFunction(const FunctionDoc& record, bool isDocumented) {
  std::string_view name = freeFunctionName(record);
  if (name.empty()) return;
  functions_.push_back(function(record, false, isDocumented));
  functions_.back().name = name;
  textSize_ += sizeOf(functions_.back());
}

void StubWriter::State::addUndocumented(FunctionDoc record) {
  static const std::set<std::string_view> kStubNames = {"Any", "overload", "__getattr__"};
  if (kStubNames.count(record.name)) return;
  if (record.className.empty()) return addFreeFunction(record, false);
  if (!detail::isPythonIdentifier(record.name) && operatorMethodName(record).empty()) return;
  std::vector<Function>& methods = undocumentedMethods_[record.className];
  methods.push_back(method(record, record.className, false));
  textSize_ += sizeOf(methods.back());
}

// About the size of the definition in the stub, so that the stub's text grows only once.
std::size_t StubWriter::State::sizeOf(const Function& function) {
  return function.docString.size + function.name.size() + 96 + 48 * function.parameters.size();
}

void StubWriter::State::add(const ClassDoc& record) {
  // A nested class ("Outer::Inner") is a class of the module under its own name, as SWIG
  // flattens it.
  std::string_view name = detail::innermostName(record.name);
  if (!detail::isPythonIdentifier(name)) return;
  Class stubClass{std::string(name), {}, {}, false, false};
  shown_.clear();
  ShownText shown{shown_};
  detail::writeClassDocString(shown, record, style_);
  stubClass.saysAnything = !shown_.empty();
  stubClass.docString = keepDocString("    ");
  stubClass.methods.reserve(record.overloadedMethods.size() + record.methods.size());
  for (const auto* list : {&record.overloadedMethods, &record.methods}) {
    for (const FunctionDoc& method : *list) {
      bool isConstructor = method.name == stubClass.name;
      if (!method.isPublic) {
        stubClass.hasHiddenConstructor = stubClass.hasHiddenConstructor || isConstructor;
        continue;
      }
      if (!isConstructor && !detail::isPythonIdentifier(method.name) &&
          operatorMethodName(method).empty()) {
        continue;
      }
      Function stubMethod = this->method(method, stubClass.name, true);
      textSize_ += sizeOf(stubMethod);
      stubClass.methods.push_back(std::move(stubMethod));
    }
  }
  textSize_ += stubClass.docString.size + 2 * stubClass.name.size() + 128;
  if (classNames_.insert(stubClass.name).second) return classes_.push_back(std::move(stubClass));
  // Nested classes of one name ("CharReader::Factory", "StreamWriter::Factory") are one class of
  // the module, which can hold only one of them: the one whose own comment documents it, else the
  // first, as SWIG keeps it.
  auto first = std::find_if(classes_.begin(), classes_.end(),
                            [&](const Class& other) { return other.name == stubClass.name; });
  if (!first->saysAnything && stubClass.saysAnything) *first = std::move(stubClass);
}

void StubWriter::State::appendDocString(std::string& text, const DocString& docString) const {
  text.append(detail::textAt(docStrings_, {docString.chunk, docString.start}, docString.size));
}

std::string_view StubWriter::State::annotation(const std::string& pyType) const {
  if (!hasAnnotationShape(pyType)) return "Any";
  for (std::size_t at = 0; at < pyType.size();) {
    std::size_t start = at;
    if (!detail::isPythonIdentifierStart(pyType[at])) {
      ++at;
      continue;
    }
    while (at < pyType.size() && detail::isPythonIdentifierCharacter(pyType[at])) ++at;
    std::string_view word = std::string_view(pyType).substr(start, at - start);
    if (!kBuiltinTypes.count(word) && !classNames_.count(word)) return "Any";
  }
  return pyType;
}

// Any takes None already.
void StubWriter::State::appendAnnotation(std::string& text, const std::string& pyType,
                                         bool mayBeNone) const {
  std::string_view type = annotation(pyType);
  if (!mayBeNone || type == "Any" || type == "None") {
    text.append(type);
    return;
  }
  text.append("Optional[").append(type).append("]");
}

// `dispatched`: SWIG wraps more than one C++ function of the name, which the module takes as
// *args, even where one Python signature stands for all of them.
void StubWriter::State::appendDefinition(std::string& text, const Function& function, bool isMethod,
                                         bool overloaded, bool dispatched) const {
  std::string_view indent = indentOf(isMethod);
  if (overloaded) text.append(indent).append("@overload\n");
  if (function.isStatic) text.append(indent).append("@staticmethod\n");
  text.append(indent).append("def ").append(function.name).append("(");
  bool first = true;
  if (isMethod && !function.isStatic) {
    text.append("self");
    first = false;
  }
  for (const Parameter& parameter : function.parameters) {
    if (!first) text.append(", ");
    first = false;
    text.append(parameter.name).append(": ");
    appendAnnotation(text, parameter.type, parameter.mayBeNone);
    if (parameter.hasDefault) text.append(" = ...");
  }
  // A signature without parameters would tell the checker that the module takes none.
  if (dispatched && !overloaded && function.parameters.empty()) {
    text.append(first ? "*args: Any" : ", *args: Any");
  }
  text.append(") -> ");
  appendAnnotation(text, function.returnType, function.returnsNone);
  text.append(":");
  if (!function.isDocumented) {
    text.append(" ...\n");
    return;
  }
  text.append("\n");
  appendDocString(text, function.docString);
  text.append(bodyIndentOf(isMethod)).append("...\n");
}

namespace {

// Whether every value of annotation `narrow` is one of `broad`, as the type checker sees them:
// bool is an int, and int and float are accepted for float and complex.
bool takesAll(std::string_view broad, std::string_view narrow) {
  static constexpr std::string_view kNumbers[] = {"bool", "int", "float", "complex"};
  if (broad == narrow || broad == "Any" || broad == "object") return true;
  auto rank = [](std::string_view type) {
    return static_cast<std::size_t>(std::find(std::begin(kNumbers), std::end(kNumbers), type) -
                                    std::begin(kNumbers));
  };
  std::size_t broadRank = rank(broad);
  return broadRank < std::size(kNumbers) && rank(narrow) < broadRank;
}

}  // namespace

// Whether `broad` takes every positional call that `narrow` takes: the type checker would never
// reach `narrow` after it.
bool StubWriter::State::coversCalls(const Function& broad, const Function& narrow) const {
  if (broad.isStatic != narrow.isStatic || broad.parameters.size() < narrow.parameters.size()) {
    return false;
  }
  std::string broadType;
  std::string narrowType;
  for (std::size_t i = 0; i < broad.parameters.size(); ++i) {
    const Parameter& parameter = broad.parameters[i];
    if (i >= narrow.parameters.size()) {
      if (!parameter.hasDefault) return false;
      continue;
    }
    broadType.clear();
    narrowType.clear();
    appendAnnotation(broadType, parameter.type, parameter.mayBeNone);
    appendAnnotation(narrowType, narrow.parameters[i].type, narrow.parameters[i].mayBeNone);
    if ((narrow.parameters[i].hasDefault && !parameter.hasDefault) ||
        !takesAll(broadType, narrowType)) {
      return false;
    }
  }
  return true;
}

// The overloads of one name that the type checker can each reach: one that takes exactly the
// calls of an earlier one (int and unsigned are both int) is merged into it, and one that takes
// fewer calls than an earlier one goes before it (bool before int).
std::vector<const StubWriter::State::Function*> StubWriter::State::reachable(
    const std::vector<const Function*>& overloads) const {
  std::vector<const Function*> ordered;
  for (const Function* overload : overloads) {
    auto broader = std::find_if(ordered.begin(), ordered.end(), [&](const Function* earlier) {
      return coversCalls(*earlier, *overload);
    });
    if (broader == ordered.end()) {
      ordered.push_back(overload);
    } else if (!coversCalls(*overload, **broader)) {
      ordered.insert(broader, overload);
    }
  }
  return ordered;
}

// Whether two functions of a name declare the same: a class cannot declare a method twice.
bool StubWriter::State::declaresAlike(const Function& a, const Function& b) {
  return a.parameters == b.parameters && a.returnType == b.returnType && a.isStatic == b.isStatic &&
         a.isConst == b.isConst;
}

// Every function of the lists at the place of the first of its name; a name given more than once
// is a set of overloads, in list order as far as each stays reachable. An undocumented function
// named like a class is left out: the stub cannot define both. So are constructors where the
// class has none in the module.
void StubWriter::State::appendDefinitions(Output& output,
                                          std::initializer_list<const std::vector<Function>*> lists,
                                          bool isMethod, bool withoutConstructors) const {
  std::unordered_map<std::string_view, std::vector<const Function*>> byName;
  std::vector<std::string_view> order;
  for (const std::vector<Function>* functions : lists) {
    for (const Function& function : *functions) {
      if (!function.isDocumented && classNames_.count(function.name)) continue;
      if (withoutConstructors && function.name == "__init__") continue;
      auto& sameName = byName[function.name];
      // A declaration that a comment after it documents ("int size() const; ///< The size.") was
      // read as undocumented first: it is the documented one, in the place of the first.
      auto alike = std::find_if(sameName.begin(), sameName.end(), [&](const Function* other) {
        return other->isDocumented != function.isDocumented && declaresAlike(*other, function);
      });
      if (alike != sameName.end()) {
        if (function.isDocumented) *alike = &function;
        continue;
      }
      if (sameName.empty()) order.push_back(function.name);
      sameName.push_back(&function);
    }
  }
  for (std::string_view name : order) {
    std::vector<const Function*>& sameName = byName[name];
    bool dispatched = sameName.size() > 1;
    if (dispatched) sameName = reachable(sameName);
    for (const Function* function : sameName) {
      output.text += "\n";
      appendDefinition(output.text, *function, isMethod, sameName.size() > 1, dispatched);
      output.flushSome();
    }
  }
}

// The bases the stub defines, which are the module's, in parentheses; nothing without one.
void StubWriter::State::appendBases(std::string& text, const ClassCode* code) const {
  if (!code) return;
  bool first = true;
  for (const std::string& base : code->bases) {
    if (!classNames_.count(base) || base == code->name) continue;
    text.append(first ? "(" : ", ").append(base);
    first = false;
  }
  if (!first) text += ')';
}

namespace {

bool isAttributeName(std::string_view name) {
  return detail::isPythonIdentifier(name) && !detail::isPythonKeyword(name);
}

}  // namespace

// The module's own names: its enumerators, constants, macros and the variables SWIG copies out of
// "cvar" (the const ones), each once and unless a function or class has the name; and "cvar"
// itself where the headers declare a variable.
void StubWriter::State::appendModuleAttributes(std::string& text) const {
  std::size_t start = text.size();
  std::set<std::string_view> written(classNames_.begin(), classNames_.end());
  for (const Function& function : functions_) written.insert(function.name);
  bool hasVariables = false;
  for (const ClassCode::Attribute& attribute : moduleAttributes_) {
    hasVariables = hasVariables || attribute.isVariable;
    if ((attribute.isVariable && !attribute.isReadOnly) || !isAttributeName(attribute.name) ||
        !written.insert(attribute.name).second) {
      continue;
    }
    text.append(attribute.name).append(": ");
    appendAnnotation(text, attribute.pyType, false);
    text += '\n';
  }
  for (const auto& [name, code] : classCode_) {
    for (const ClassCode::Attribute& attribute : code.attributes) {
      hasVariables = hasVariables || attribute.isVariable;
    }
  }
  if (hasVariables && !written.count("cvar")) text.append("cvar: Any\n");
  if (text.size() > start) text.insert(start, "\n");
}

// The class attributes: SWIG makes the class's constants, data and enumerators its attributes;
// one it cannot set is a property without a setter.
void StubWriter::State::appendAttributes(std::string& text, const ClassCode& code) const {
  for (const ClassCode::Attribute& attribute : code.attributes) {
    if (!isAttributeName(attribute.name)) continue;
    if (attribute.isReadOnly) {
      text.append("    @property\n    def ").append(attribute.name).append("(self) -> ");
      appendAnnotation(text, attribute.pyType, false);
      text.append(": ...\n");
      continue;
    }
    text.append("    ").append(attribute.name).append(": ");
    appendAnnotation(text, attribute.pyType, false);
    text += '\n';
  }
}

const std::vector<StubWriter::State::Function>& StubWriter::State::undocumentedMethodsOf(
    std::string_view className) const {
  static const std::vector<Function> kNone;
  auto undocumented = undocumentedMethods_.find(className);
  return undocumented == undocumentedMethods_.end() ? kNone : undocumented->second;
}

// The names of the methods and attributes that a class and the bases the stub defines have.
std::set<std::string_view> StubWriter::State::namesOfClassAndBases(
    std::string_view className) const {
  std::set<std::string_view> names;
  std::set<std::string_view> seen;
  std::vector<std::string_view> pending = {className};
  while (!pending.empty()) {
    std::string_view name = pending.back();
    pending.pop_back();
    if (!seen.insert(name).second) continue;
    auto stubClass = std::find_if(classes_.begin(), classes_.end(),
                                  [&](const Class& candidate) { return candidate.name == name; });
    if (stubClass != classes_.end()) {
      for (const Function& method : stubClass->methods) names.insert(method.name);
    }
    for (const Function& method : undocumentedMethodsOf(name)) names.insert(method.name);
    auto code = classCode_.find(name);
    if (code == classCode_.end()) continue;
    for (const ClassCode::Attribute& attribute : code->second.attributes) {
      names.insert(attribute.name);
    }
    for (const std::string& base : code->second.bases) pending.push_back(base);
  }
  return names;
}

// What SWIG copies onto a class whose operator-> points to a class of the stub: the pointee's
// methods (a static one becomes a method of the object) and, into `attributes`, its attributes
// (each a property without a setter),
// where the class and its bases have no member of the name. Through a pointer to const, only the
// names whose every overload is const and not static.
std::vector<StubWriter::State::Function> StubWriter::State::forwarded(const ClassCode& code,
                                                                      ClassCode& attributes) const {
  std::vector<Function> methods;
  if (code.pointee.empty() || !classNames_.count(code.pointee)) return methods;
  std::set<std::string_view> own = namesOfClassAndBases(code.name);
  auto pointee = std::find_if(classes_.begin(), classes_.end(), [&](const Class& candidate) {
    return candidate.name == code.pointee;
  });
  std::vector<const Function*> candidates;
  for (const Function& method : pointee->methods) candidates.push_back(&method);
  for (const Function& method : undocumentedMethodsOf(code.pointee)) candidates.push_back(&method);
  std::set<std::string_view> mutating;
  for (const Function* method : candidates) {
    if (!method->isConst || method->isStatic) mutating.insert(method->name);
  }
  for (const Function* method : candidates) {
    if (method->name == "__init__" || own.count(method->name) ||
        (code.pointsToConst && mutating.count(method->name))) {
      continue;
    }
    methods.push_back(*method);
    methods.back().isStatic = false;
  }
  auto pointeeCode = classCode_.find(code.pointee);
  if (pointeeCode == classCode_.end()) return methods;
  for (const ClassCode::Attribute& attribute : pointeeCode->second.attributes) {
    if (own.count(attribute.name)) continue;
    attributes.attributes.push_back(attribute);
    // A constant of the pointee is read through the pointer: a property without a setter.
    attributes.attributes.back().isReadOnly = true;
  }
  return methods;
}

// Whether SWIG builds a constructor for the class: not for an abstract one, nor where the class
// declares constructors and none of them is public.
bool StubWriter::State::isConstructible(const Class& stubClass, const ClassCode* code,
                                        const std::vector<Function>& undocumentedMethods) {
  if (code && code->isAbstract) return false;
  if (!stubClass.hasHiddenConstructor && !(code && code->hasHiddenConstructor)) return true;
  auto isConstructor = [](const Function& method) { return method.name == "__init__"; };
  return std::any_of(stubClass.methods.begin(), stubClass.methods.end(), isConstructor) ||
         std::any_of(undocumentedMethods.begin(), undocumentedMethods.end(), isConstructor);
}

// The constructor of a class that SWIG builds none for: it takes anything and raises.
void StubWriter::State::appendConstructorless(std::string& text) {
  text.append("\n    def __init__(self, *args: Any, **kwargs: Any) -> None: ...\n");
}

void StubWriter::State::Output::flushSome() {
  // A chunk this large costs one write, and the whole text is never held.
  constexpr std::size_t kChunk = std::size_t(1) << 20;
  if (!out || text.size() < kChunk) return;
  out->write(text.data(), static_cast<std::streamsize>(text.size()));
  text.clear();
}

void StubWriter::State::write(Output& output) const {
  output.text.append(
      "# Typed stub written by nibwell from the documentation comments of the headers.\n"
      "from typing import Any, ");
  output.text.append(usesOptional_ ? "Optional, overload\n" : "overload\n");
  output.text.append(
      "\n"
      "# The module and its classes have more names than the headers document: those are Any.\n"
      "def __getattr__(name: str) -> Any: ...\n");
  appendModuleAttributes(output.text);
  appendDefinitions(output, {&functions_}, false);
  for (const Class& stubClass : classes_) {
    std::string& text = output.text;
    text.append("\n\nclass ").append(stubClass.name);
    auto code = classCode_.find(stubClass.name);
    appendBases(text, code == classCode_.end() ? nullptr : &code->second);
    text.append(":\n");
    appendDocString(text, stubClass.docString);
    text += "\n    def __getattr__(self, name: str) -> Any: ...\n";
    const ClassCode* classCode = code == classCode_.end() ? nullptr : &code->second;
    ClassCode forwardedAttributes;
    std::vector<Function> forwardedMethods;
    if (classCode) {
      appendAttributes(text, *classCode);
      forwardedMethods = forwarded(*classCode, forwardedAttributes);
      appendAttributes(text, forwardedAttributes);
    }
    const std::vector<Function>& undocumentedMethods = undocumentedMethodsOf(stubClass.name);
    bool constructible = isConstructible(stubClass, classCode, undocumentedMethods);
    if (!constructible) appendConstructorless(text);
    appendDefinitions(output, {&stubClass.methods, &undocumentedMethods, &forwardedMethods}, true,
                      !constructible);
  }
  if (output.out)
    output.out->write(output.text.data(), static_cast<std::streamsize>(output.text.size()));
}

StubWriter::StubWriter(DocStringStyle style) : state_(std::make_unique<State>(style)) {}

StubWriter::~StubWriter() = default;

StubWriter::StubWriter(const StubWriter& other) : state_(std::make_unique<State>(*other.state_)) {}

StubWriter& StubWriter::operator=(const StubWriter& other) {
  state_ = std::make_unique<State>(*other.state_);
  return *this;
}

StubWriter::StubWriter(StubWriter&&) noexcept = default;
StubWriter& StubWriter::operator=(StubWriter&&) noexcept = default;

void StubWriter::add(const FunctionDoc& function) { state_->add(function); }

void StubWriter::add(const ClassDoc& record) { state_->add(record); }

void StubWriter::addUndocumented(FunctionDoc function) {
  state_->addUndocumented(std::move(function));
}

void StubWriter::addModuleAttribute(ClassCode::Attribute attribute) {
  state_->moduleAttributes_.push_back(std::move(attribute));
}

void StubWriter::addClassCode(ClassCode code) {
  std::string name = code.name;
  state_->classCode_[name] = std::move(code);
}

std::string StubWriter::text() const {
  State::Output output;
  output.text.reserve(256 + state_->textSize_);
  state_->write(output);
  return std::move(output.text);
}

void StubWriter::writeTo(std::ostream& out) const {
  State::Output output{{}, &out};
  state_->write(output);
}

}  // namespace nibwell
