/*
 * Equality for the documentation records, compared field by field. Example texts are shared
 * pointers, so they are compared by the text they point to, and a null pointer counts as an empty
 * text. Doxygen sections are compared by pointer first, then by content. FunctionDoc and ClassDoc
 * equality build on the parameter, declaration and section operators through the vectors and
 * optionals that hold those records.
 */
#include <nibwell/documentation.h>

#include <algorithm>
#include <string_view>

namespace nibwell {

namespace {

// A null example reads as the empty text, so a null pointer and a pointer to an empty string
// compare equal.
std::string_view textOf(const ExampleText& text) {
  return text ? std::string_view(*text) : std::string_view();
}

// Both ranges are given in full, so vectors of different lengths compare unequal rather than
// reading past the shorter one.
bool sameExamples(const std::vector<ExampleText>& a, const std::vector<ExampleText>& b) {
  return std::equal(
      a.begin(), a.end(), b.begin(), b.end(),
      [](const ExampleText& x, const ExampleText& y) { return textOf(x) == textOf(y); });
}

// Equal when both pointers are the same, both null included; otherwise both must be non-null with
// equal contents, so null never equals an empty section set.
bool sameSections(const DoxygenSections& a, const DoxygenSections& b) {
  return a == b || (a && b && *a == *b);
}

}  // namespace

bool operator==(const ParameterDoc& a, const ParameterDoc& b) {
  return a.name == b.name && a.type == b.type && a.pyType == b.pyType &&
         a.description == b.description && a.isOut == b.isOut && a.isResult == b.isResult;
}

bool operator==(const RaisedDoc& a, const RaisedDoc& b) {
  return a.type == b.type && a.description == b.description;
}

bool operator==(const ExtraSections& a, const ExtraSections& b) {
  return a.raises == b.raises && a.warnings == b.warnings && a.seeAlso == b.seeAlso;
}

bool operator==(const DeclaredParameter& a, const DeclaredParameter& b) {
  return a.type == b.type && a.name == b.name && a.defaultValue == b.defaultValue;
}

bool operator==(const Declaration& a, const Declaration& b) {
  return a.name == b.name && a.returnType == b.returnType && a.parameters == b.parameters &&
         a.isStatic == b.isStatic && a.isConst == b.isConst && a.isVirtual == b.isVirtual &&
         a.isDeleted == b.isDeleted && a.isQualified == b.isQualified;
}

bool operator==(const FunctionDoc& a, const FunctionDoc& b) {
  return a.name == b.name && a.type == b.type && a.pyType == b.pyType &&
         a.className == b.className && a.namespaceName == b.namespaceName &&
         a.isConst == b.isConst && a.stage == b.stage && a.description == b.description &&
         a.parameters == b.parameters && a.returnDescription == b.returnDescription &&
         a.notes == b.notes && sameExamples(a.pythonExamples, b.pythonExamples) &&
         sameExamples(a.cppExamples, b.cppExamples) && sameSections(a.extra, b.extra) &&
         a.cppDeclaration == b.cppDeclaration && a.declaration == b.declaration &&
         a.isPublic == b.isPublic;
}

bool operator==(const ClassDoc& a, const ClassDoc& b) {
  return a.name == b.name && a.namespaceName == b.namespaceName && a.description == b.description &&
         a.notes == b.notes && sameExamples(a.pythonExamples, b.pythonExamples) &&
         sameExamples(a.cppExamples, b.cppExamples) && sameSections(a.extra, b.extra) &&
         a.methods == b.methods && a.overloadedMethods == b.overloadedMethods;
}

}  // namespace nibwell
