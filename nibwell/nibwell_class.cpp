/*
 * Implements the class record, which is either read from a stream with the class reader or wraps a
 * record the header reader produced. Either way it holds its own copies of the type tables. The
 * accessors build element and method objects from the plain record on every call. The rendering
 * methods write the class text into the stored docstring or straight into a stream.
 */
#include <nibwell/nibwell_class.h>

#include <nibwell/detail/read/class_reader.h>
#include <nibwell/detail/read/element_lists.h>
#include <nibwell/detail/render/swig_directives.h>
#include <nibwell/utils.h>

NibwellClass::NibwellClass(std::istream* stream, const std::string& exampleDirectory,
                           const std::map<std::string, std::string>& functionTypes,
                           const std::map<std::string, std::string>& parameterTypes)
    : functionCppPyTypes_(functionTypes), parameterCppPyTypes_(parameterTypes) {
  // Reads with this object's copies of the tables, which the initializer list has already set.
  record_ = nibwell::detail::readStream(
      stream, exampleDirectory, functionCppPyTypes_, parameterCppPyTypes_,
      [](nibwell::detail::LineSource& lines, nibwell::detail::ReadContext& context) {
        return nibwell::detail::readClass(lines, context, {});
      });
}

NibwellClass::NibwellClass(nibwell::ClassDoc record,
                           std::map<std::string, std::string> functionTypes,
                           std::map<std::string, std::string> parameterTypes)
    : record_(std::move(record)),
      functionCppPyTypes_(std::move(functionTypes)),
      parameterCppPyTypes_(std::move(parameterTypes)) {}

std::vector<NibwellFunction> NibwellClass::methods() const {
  // Each method view gets copies of this class's tables.
  return nibwell::detail::recordsOf<NibwellFunction>(record_.methods, functionCppPyTypes_,
                                                     parameterCppPyTypes_);
}

std::vector<NibwellFunction> NibwellClass::overloadedMethods() const {
  return nibwell::detail::recordsOf<NibwellFunction>(record_.overloadedMethods, functionCppPyTypes_,
                                                     parameterCppPyTypes_);
}

std::string NibwellClass::swigDocString() const { return swigDocString_; }

NibwellDescription NibwellClass::description() const {
  return NibwellDescription(record_.description);
}

std::string NibwellClass::name() const { return record_.name; }

std::string NibwellClass::namespaceName() const { return record_.namespaceName; }

std::vector<NibwellNote> NibwellClass::notes() const {
  return nibwell::detail::elementsOf<NibwellNote>(record_.notes);
}

std::vector<NibwellClass> NibwellClass::classes() const { return {}; }

std::vector<NibwellExample> NibwellClass::pythonExamples() const {
  return nibwell::detail::examplesOf(record_.pythonExamples, "python");
}

std::vector<NibwellExample> NibwellClass::cppExamples() const {
  return nibwell::detail::examplesOf(record_.cppExamples, "c++");
}

std::map<std::string, std::string>& NibwellClass::functionCppPyTypes() {
  return functionCppPyTypes_;
}

std::map<std::string, std::string>& NibwellClass::parameterCppPyTypes() {
  return parameterCppPyTypes_;
}

void NibwellClass::writeSwigDocString(std::ostream& out) const {
  // Renders into a local string, so neither the stored docstring nor the record changes.
  std::string text;
  nibwell::detail::appendClassText(text, record_);
  out << text;
}

void NibwellClass::generateSwigDocString() {
  // Appends without clearing, so a second call leaves the text in the stored docstring twice.
  nibwell::detail::appendClassText(swigDocString_, record_);
}

bool NibwellClass::writeSwigDocString(const std::string& path, int mode) {
  // Clearing first keeps the text of an earlier generateSwigDocString() call out of the file.
  swigDocString_.clear();
  generateSwigDocString();
  return writeTextToFile(path, swigDocString_, mode);
}

bool NibwellClass::operator==(const NibwellClass& other) const {
  // The stored docstring counts, so a record that has been rendered differs from an equal one that
  // has not.
  return record_ == other.record_ && swigDocString_ == other.swigDocString_ &&
         functionCppPyTypes_ == other.functionCppPyTypes_ &&
         parameterCppPyTypes_ == other.parameterCppPyTypes_;
}
