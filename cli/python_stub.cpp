/*
 * Builds the text of a typed Python stub from nibwell's records. add() turns each header's
 * functions and classes into plain Function and Class values, leaving out names that are no Python
 * identifier, and text() writes them out: module functions first, then each class with its
 * methods. Docstrings are parsed back out of the SWIG docstring directives that the records
 * generate. Types become annotations only when text() runs, so a class added from any header,
 * earlier or later, counts as a known name.
 */
#include "python_stub.h"

#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

const std::set<std::string> kPythonKeywords = {
    "False", "None",     "True",  "and",    "as",   "assert", "async",  "await",    "break",
    "class", "continue", "def",   "del",    "elif", "else",   "except", "finally",  "for",
    "from",  "global",   "if",    "import", "in",   "is",     "lambda", "nonlocal", "not",
    "or",    "pass",     "raise", "return", "try",  "while",  "with",   "yield"};

const std::set<std::string> kBuiltinTypes = {
    "None",   "bool", "int",  "float", "complex",   "str",   "bytes", "bytearray",
    "object", "list", "dict", "set",   "frozenset", "tuple", "type",  "Any"};

bool isIdentifier(const std::string& name) {
  static const std::regex identifier(R"([A-Za-z_]\w*)");
  // Keywords such as "class" or "None" match the pattern but cannot name a def, so they are
  // refused.
  return std::regex_match(name, identifier) && !kPythonKeywords.count(name);
}

// Parameter names that are Python keywords get a trailing "_", as PEP 8 suggests.
std::string parameterName(const std::string& name) {
  // Example: a parameter named "lambda" becomes "lambda_"; every other name passes unchanged.
  return kPythonKeywords.count(name) ? name + "_" : name;
}

// The text of a directive's docstring as Python shows it: the contents of its literal lines,
// joined, with the escapes of the literals resolved.
std::string docStringOf(const std::string& directive) {
  std::istringstream lines(directive);
  std::string line;
  std::string literal;
  std::getline(lines, line);  // %feature("docstring")
  std::getline(lines, line);  // the target
  // The literal lines run up to the line that starts with ";". Empty lines are passed over, and a
  // line not wrapped in double quotes is dropped.
  while (std::getline(lines, line) && (line.empty() || line[0] != ';')) {
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') {
      literal += line.substr(1, line.size() - 2);
    }
  }
  std::string text;
  for (std::size_t i = 0; i < literal.size(); ++i) {
    char c = literal[i];
    if (c == '\\' && i + 1 < literal.size()) {
      char next = literal[++i];
      if (next == 'n') {
        text += '\n';
      } else if (next == '"' || next == '\\') {
        text += next;
      } else {
        text += c;
        text += next;
      }
    } else {
      text += c;
    }
  }
  return text;
}

// A Python string literal of the text, as a docstring.
std::string docStringLiteral(const std::string& text, const std::string& indent) {
  std::string body;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A quote needs a backslash only where it could end the literal.
    bool endsLiteral = text[i] == '"' && (i + 1 == text.size() || text[i + 1] == '"');
    // Every backslash is doubled so that Python reads one back. Example: the text a""b gives the
    // body a\""b, where only the first quote is escaped because another quote follows it.
    if (text[i] == '\\' || endsLiteral) body += '\\';
    body += text[i];
  }
  return indent + "\"\"\"" + body + "\"\"\"\n";
}

// Works on its own copy, which is handed to removeLeadingWhiteSpace before the test. Only "static"
// followed by white space counts, so "static_cast" does not, and a bare "static" fails the size
// test.
bool isStaticDeclaration(std::string declaration) {
  removeLeadingWhiteSpace(declaration);
  return declaration.rfind("static", 0) == 0 && declaration.size() > 6 &&
         std::isspace(static_cast<unsigned char>(declaration[6]));
}

}  // namespace

PythonStub::Function PythonStub::function(const NibwellFunction& record) {
  Function function;
  function.name = record.name();
  for (const NibwellParameter& parameter : record.parameters()) {
    function.parameters.push_back({parameterName(parameter.name()), parameter.pyType()});
  }
  // An empty C++ type gives "None" as the return annotation.
  function.returnType = record.type().empty() ? "None" : record.pyType();
  // The copy lets generateSwigDocString run without touching the caller's const record.
  // docStringOf then reads the text back out of the directive it built.
  NibwellFunction copy = record;
  copy.generateSwigDocString();
  function.docString = docStringOf(copy.swigDocString());
  function.isStatic = isStaticDeclaration(record.cppDeclaration());
  return function;
}

void PythonStub::add(const Nibwell& set) {
  for (const NibwellFunction& record : set.functions()) {
    if (isIdentifier(record.name())) functions_.push_back(function(record));
  }
  for (const NibwellClass& record : set.classes()) {
    if (!isIdentifier(record.name())) continue;
    std::ostringstream text;
    record.writeSwigDocString(text);
    Class stubClass{record.name(), docStringOf(text.str()), {}};
    // Walks copies of both lists, overloaded methods first, which sets their order in the stub.
    for (const auto& list : {record.overloadedMethods(), record.methods()}) {
      for (const NibwellFunction& method : list) {
        // A constructor is named like its class, which passed isIdentifier just above. It is kept
        // and renamed, while any other method whose name is not an identifier is left out.
        bool isConstructor = method.name() == record.name();
        if (!isConstructor && !isIdentifier(method.name())) continue;
        Function stubMethod = function(method);
        if (isConstructor) {
          stubMethod.name = "__init__";
          stubMethod.returnType = "None";
        }
        stubClass.methods.push_back(stubMethod);
      }
    }
    classes_.push_back(stubClass);
  }
}

// A type is written as given only when it is a valid annotation in the stub: built-in names and
// the stub's own classes, with subscripts and unions.
std::string PythonStub::annotation(const std::string& pyType) const {
  static const std::regex shape(R"([\w\[\], |.]+)");
  static const std::regex name(R"([A-Za-z_]\w*)");
  if (pyType.empty() || !std::regex_match(pyType, shape)) return "Any";
  // Each word that starts with a letter or "_" must be a built-in or a stub class. Example:
  // "list[Rectangle]" stays once Rectangle was added, "Optional[int]" becomes Any, and a type with
  // "*" or "<" already failed the shape test.
  for (std::sregex_iterator it(pyType.begin(), pyType.end(), name), end; it != end; ++it) {
    std::string word = it->str();
    bool known = kBuiltinTypes.count(word) > 0;
    for (const Class& stubClass : classes_) known = known || stubClass.name == word;
    if (!known) return "Any";
  }
  return pyType;
}

std::string PythonStub::definition(const Function& function, const std::string& indent,
                                   const std::string& className, bool overloaded) const {
  std::string text;
  if (overloaded) text += indent + "@overload\n";
  if (function.isStatic) text += indent + "@staticmethod\n";
  // Methods of a class take "self" first unless they are static. Module functions, which have an
  // empty className, take none.
  std::string parameters = !className.empty() && !function.isStatic ? "self" : "";
  for (const Parameter& parameter : function.parameters) {
    parameters +=
        (parameters.empty() ? "" : ", ") + parameter.name + ": " + annotation(parameter.type);
  }
  text += indent + "def " + function.name + "(" + parameters + ") -> " +
          annotation(function.returnType) + ":\n";
  return text + docStringLiteral(function.docString, indent + "    ") + indent + "    ...\n";
}

// Every function at the place of the first of its name; a name given more than once is a set
// of overloads, in header order.
std::string PythonStub::definitions(const std::vector<Function>& functions,
                                    const std::string& indent, const std::string& className) const {
  // Counts cover the whole list first, so the first of several same-named functions already gets
  // @overload. Example: scale(factor), area, scale(x, y) come out as both scales marked @overload,
  // then area.
  std::map<std::string, int> counts;
  for (const Function& function : functions) ++counts[function.name];
  std::string text;
  std::set<std::string> written;
  for (const Function& function : functions) {
    // The insert fails for a name already written, so its group is written only once.
    if (!written.insert(function.name).second) continue;
    for (const Function& sameName : functions) {
      if (sameName.name != function.name) continue;
      text += "\n" + definition(sameName, indent, className, counts[function.name] > 1);
    }
  }
  return text;
}

std::string PythonStub::text() const {
  std::string text =
      "# Typed stub written by nibwell from the documentation comments of the headers.\n"
      "from typing import Any, overload\n";
  text += definitions(functions_, "", "");
  // Each class follows two blank lines, with its docstring and methods indented four spaces. Every
  // definition is preceded by one empty line.
  for (const Class& stubClass : classes_) {
    text += "\n\nclass " + stubClass.name + ":\n" + docStringLiteral(stubClass.docString, "    ");
    text += definitions(stubClass.methods, "    ", stubClass.name);
  }
  return text;
}
