// What a header documents, as plain data: the raw text of its comments, cleaned of decoration and
// tags but not escaped for any output. The readers build it; each writer renders it its own way.
#ifndef NIBWELL_DOCUMENTATION_H_
#define NIBWELL_DOCUMENTATION_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nibwell/nibwell_export.h>

namespace nibwell {

// The text of an example file: every line followed by a line feed. Shared, since a file that many
// tags name is read once.
using ExampleText = std::shared_ptr<const std::string>;

struct ParameterDoc {
  std::string name;
  std::string type;    // the C++ type of its "@type" line; empty without one
  std::string pyType;  // the parameter type table's entry for `type`; empty without one
  std::string description;
  // Written with "@param[out]": the comment says the function only writes it.
  bool isOut = false;
  // Handed back in the Python result rather than passed (a SWIG OUTPUT typemap applies to it):
  // the writers leave it out of the call and add it to the result.
  bool isResult = false;
};

// A parameter of a C++ declaration, its text with white space collapsed.
struct DeclaredParameter {
  std::string type;          // "const std::string&"
  std::string name;          // empty where the declaration names none
  std::string defaultValue;  // the text after "=", empty without one
};

// The C++ declaration that follows a function comment, as far as it could be read.
struct Declaration {
  std::string name;        // unqualified: "area", "Rectangle", "~Rectangle", "operator+"
  std::string returnType;  // empty for constructors, destructors and conversions
  std::vector<DeclaredParameter> parameters;
  bool isStatic = false;
  bool isConst = false;
  bool isVirtual = false;
  bool isDeleted = false;
  // Named with its class or namespace ("float b2Body::GetAngle() const"): the definition of a
  // member declared elsewhere.
  bool isQualified = false;
};

// An exception a function throws: its C++ type, then what the comment says of it.
struct RaisedDoc {
  std::string type;
  std::string description;
};

// What a Doxygen comment says beyond the sections of nibwell's tags; each is a section of its
// own.
struct ExtraSections {
  std::vector<RaisedDoc> raises;      // "@throws"
  std::vector<std::string> warnings;  // "@warning"
  std::vector<std::string> seeAlso;   // "@see", "@sa"
};

// The sections of a record read from a Doxygen comment, whose text is then reStructuredText (the
// Sphinx style shows it as it is, the default style as plain text); null for a nibwell comment.
// Shared, since records are copied and these never change once read.
using DoxygenSections = std::shared_ptr<const ExtraSections>;

struct FunctionDoc {
  // How far the comment was read: the signatures are complete only once its end was.
  enum class Stage : unsigned char { kNone, kDeclared, kComplete };

  std::string name;
  std::string type;
  std::string pyType;
  std::string className;
  // The named namespaces around the function's comment, joined by "::"; empty outside all.
  std::string namespaceName;
  bool isConst = false;
  Stage stage = Stage::kNone;
  std::string description;
  std::vector<ParameterDoc> parameters;
  std::string returnDescription;
  std::vector<std::string> notes;
  std::vector<ExampleText> pythonExamples;
  std::vector<ExampleText> cppExamples;
  DoxygenSections extra;
  // The line after the comment, as read: usually the C++ declaration.
  std::string cppDeclaration;
  // The declaration read from there on; none where there is none (a macro, another comment).
  std::optional<Declaration> declaration;
  // False for a method that the code declares protected or private, which SWIG does not wrap.
  // Only a reader that follows the code (for a stub) sees that; every other leaves it true.
  bool isPublic = true;
};

struct ClassDoc {
  std::string name;
  // The named namespaces around the class's comment, joined by "::"; empty outside all.
  std::string namespaceName;
  std::string description;
  std::vector<std::string> notes;
  std::vector<ExampleText> pythonExamples;
  std::vector<ExampleText> cppExamples;
  DoxygenSections extra;
  // Methods whose name occurs once, and those whose name occurs more than once, in header order.
  std::vector<FunctionDoc> methods;
  std::vector<FunctionDoc> overloadedMethods;
};

// What the code of a documented class declares beyond its comments, read only for a sink that
// takes undocumented functions.
struct ClassCode {
  struct Attribute {
    std::string name;
    std::string pyType;  // the function table's entry for its type, "int" for an enumerator
    // A variable, not a constant: SWIG reaches it through the module's "cvar" object.
    bool isVariable = false;
    // Declared const: SWIG gives its property no setter.
    bool isReadOnly = false;
  };
  std::string name;                // as the code names the class
  std::vector<std::string> bases;  // the public bases, unqualified, in the order of the head
  // Public constants, data members and enumerators of nested enums, in code order.
  std::vector<Attribute> attributes;
  // A pure virtual method, or constructors that are all protected or private: SWIG builds no
  // constructor for the class.
  bool isAbstract = false;
  bool hasHiddenConstructor = false;
  // What the class's operator-> points to, unqualified: SWIG gives the class that class's members.
  // Through a pointer to const, only the const ones.
  std::string pointee;
  bool pointsToConst = false;
};

// Field by field; example texts by their content.
NIBWELL_EXPORT bool operator==(const ParameterDoc& a, const ParameterDoc& b);
NIBWELL_EXPORT bool operator==(const RaisedDoc& a, const RaisedDoc& b);
NIBWELL_EXPORT bool operator==(const ExtraSections& a, const ExtraSections& b);
NIBWELL_EXPORT bool operator==(const DeclaredParameter& a, const DeclaredParameter& b);
NIBWELL_EXPORT bool operator==(const Declaration& a, const Declaration& b);
NIBWELL_EXPORT bool operator==(const FunctionDoc& a, const FunctionDoc& b);
NIBWELL_EXPORT bool operator==(const ClassDoc& a, const ClassDoc& b);

}  // namespace nibwell

#endif  // NIBWELL_DOCUMENTATION_H_
