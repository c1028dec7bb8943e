/*
 * Implements the function record, which is either read from a stream with the function reader or
 * wraps a record the header reader produced. Either way it holds its own copies of the type
 * tables. The accessors build element objects and rendered signatures from the plain record on
 * every call. The two generate methods cache the single form and the overload form in members,
 * which swigDocString() and overloadedSwigDocString() return. A static helper renders a whole list
 * of records in one call.
 */
#include <nibwell/nibwell_function.h>

#include <nibwell/detail/read/element_lists.h>
#include <nibwell/detail/read/function_reader.h>
#include <nibwell/detail/render/signatures.h>
#include <nibwell/detail/render/swig_directives.h>
#include <nibwell/utils.h>

NibwellFunction::NibwellFunction(std::istream* stream, std::string className,
                                 const std::string& exampleDirectory,
                                 const std::map<std::string, std::string>& functionTypes,
                                 const std::map<std::string, std::string>& parameterTypes)
    : functionCppPyTypes_(functionTypes), parameterCppPyTypes_(parameterTypes) {
  // Reads with this object's copies of the tables, which the initializer list has already set.
  function_ = nibwell::detail::readStream(
      stream, exampleDirectory, functionCppPyTypes_, parameterCppPyTypes_,
      [&](nibwell::detail::LineSource& lines, nibwell::detail::ReadContext& context) {
        return nibwell::detail::readFunction(lines, std::move(className), context, {});
      });
}

NibwellFunction::NibwellFunction(nibwell::FunctionDoc function,
                                 std::map<std::string, std::string> functionTypes,
                                 std::map<std::string, std::string> parameterTypes)
    : function_(std::move(function)),
      functionCppPyTypes_(std::move(functionTypes)),
      parameterCppPyTypes_(std::move(parameterTypes)) {}

std::string NibwellFunction::name() const { return function_.name; }

NibwellDescription NibwellFunction::description() const {
  return NibwellDescription(function_.description);
}

std::vector<NibwellParameter> NibwellFunction::parameters() const {
  return nibwell::detail::elementsOf<NibwellParameter>(function_.parameters);
}

std::string NibwellFunction::type() const { return function_.type; }

std::string NibwellFunction::pyType() const { return function_.pyType; }

std::string NibwellFunction::signature() const {
  std::string signature;
  nibwell::detail::appendSignature(signature, function_);
  return signature;
}

NibwellReturn NibwellFunction::returnInfo() const {
  return NibwellReturn(function_.returnDescription);
}

std::vector<NibwellExample> NibwellFunction::pythonExamples() const {
  return nibwell::detail::examplesOf(function_.pythonExamples, "python");
}

std::vector<NibwellExample> NibwellFunction::cppExamples() const {
  return nibwell::detail::examplesOf(function_.cppExamples, "c++");
}

std::vector<NibwellNote> NibwellFunction::notes() const {
  return nibwell::detail::elementsOf<NibwellNote>(function_.notes);
}

std::string NibwellFunction::className() const { return function_.className; }

std::string NibwellFunction::namespaceName() const { return function_.namespaceName; }

// Reported as 1 or 0, not as a bool.
int NibwellFunction::isConst() const { return function_.isConst ? 1 : 0; }

std::string NibwellFunction::swigDocString() const { return swigDocString_; }

std::string NibwellFunction::overloadedSwigDocString() const { return overloadedSwigDocString_; }

std::string NibwellFunction::pySignature() const {
  std::string pySignature;
  nibwell::detail::appendPySignature(pySignature, function_);
  return pySignature;
}

std::string NibwellFunction::cppDeclaration() const { return function_.cppDeclaration; }

std::map<std::string, std::string>& NibwellFunction::functionCppPyTypes() {
  return functionCppPyTypes_;
}

std::map<std::string, std::string>& NibwellFunction::parameterCppPyTypes() {
  return parameterCppPyTypes_;
}

std::string NibwellFunction::swigDocStringPrefix() const {
  std::string prefix;
  nibwell::detail::appendPrefix(prefix, nibwell::detail::targetOf(function_));
  return prefix;
}

void NibwellFunction::generateSwigDocString() {
  // Clears first, unlike the class record's generate, so repeated calls leave a single copy of the
  // text.
  swigDocString_.clear();
  nibwell::detail::appendSingleForm(swigDocString_, function_);
}

void NibwellFunction::generateOverloadedSwigDocString(int version) {
  // Drops the previous overload text; `version` goes to the overload renderer unchanged.
  overloadedSwigDocString_.clear();
  nibwell::detail::appendOverloadForm(overloadedSwigDocString_, function_, version);
}

void NibwellFunction::writeSwigDocStrings(const std::vector<NibwellFunction>& records,
                                          std::ostream& out) {
  // The renderer takes plain records, so each one is copied out. Reserving first avoids regrowth
  // for a long list.
  std::vector<nibwell::FunctionDoc> functions;
  functions.reserve(records.size());
  for (const NibwellFunction& record : records) functions.push_back(record.function_);
  // The whole text is built in memory before any of it reaches `out`.
  std::string text;
  nibwell::detail::appendFunctionDirectives(text, functions);
  out << text;
}

bool NibwellFunction::writeSwigDocString(const std::string& path, int mode) {
  // Regenerates on every call, so the file gets the current record's text and the stored docstring
  // is refreshed as well.
  generateSwigDocString();
  return writeTextToFile(path, swigDocString_, mode);
}

bool NibwellFunction::operator==(const NibwellFunction& other) const {
  // Both cached forms count, so two equal records differ when only one of them has been rendered.
  return function_ == other.function_ && swigDocString_ == other.swigDocString_ &&
         overloadedSwigDocString_ == other.overloadedSwigDocString_ &&
         functionCppPyTypes_ == other.functionCppPyTypes_ &&
         parameterCppPyTypes_ == other.parameterCppPyTypes_;
}
