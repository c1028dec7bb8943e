// The record of one documented class with its methods, and its docstring directives.
#ifndef NIBWELL_NIBWELL_CLASS_H_
#define NIBWELL_NIBWELL_CLASS_H_

#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nibwell/documentation.h>
#include <nibwell/nibwell_description.h>
#include <nibwell/nibwell_example.h>
#include <nibwell/nibwell_export.h>
#include <nibwell/nibwell_function.h>

class NIBWELL_EXPORT NibwellClass {
 public:
  // An empty record.
  NibwellClass() = default;

  // Reads a class from the line after its comment's "/*!" line through the first line that
  // contains "};", collecting a method record for every method comment on the way. Methods
  // whose name occurs more than once go to overloadedMethods(). The tables are copied.
  NibwellClass(std::istream* stream, const std::string& exampleDirectory,
               const std::map<std::string, std::string>& functionTypes,
               const std::map<std::string, std::string>& parameterTypes);

  // Holds the class `record`, as the readers take it out of a header, with copies of the tables
  // it was read with.
  NibwellClass(nibwell::ClassDoc record, std::map<std::string, std::string> functionTypes,
               std::map<std::string, std::string> parameterTypes);

  std::vector<NibwellFunction> methods() const;
  std::vector<NibwellFunction> overloadedMethods() const;
  std::string swigDocString() const;
  NibwellDescription description() const;
  std::string name() const;
  // The named namespaces around the comment, joined by "::": they qualify the directive's target.
  std::string namespaceName() const;
  std::vector<NibwellNote> notes() const;
  // Nested classes are not read as records: always empty.
  std::vector<NibwellClass> classes() const;
  std::vector<NibwellExample> pythonExamples() const;
  std::vector<NibwellExample> cppExamples() const;
  // The record's own tables (not copies).
  std::map<std::string, std::string>& functionCppPyTypes();
  std::map<std::string, std::string>& parameterCppPyTypes();
  // The plain data the record holds.
  const nibwell::ClassDoc& doc() const { return record_; }

  // Appends the class text to swigDocString(): the class directive, one directive per
  // overloaded method name, then each other method's directive. The stored method records do
  // not change.
  void generateSwigDocString();

  // Writes the text that generateSwigDocString() appends to `out`; the record does not change.
  void writeSwigDocString(std::ostream& out) const;

  // Empties swigDocString(), renders once and writes the text to `path` as writeTextToFile()
  // does, appending when mode is 0 and truncating otherwise: a failure leaves the file as it was.
  // Returns true when the whole text was written; false with errno telling why.
  bool writeSwigDocString(const std::string& path, int mode);

  bool operator==(const NibwellClass& other) const;
  bool operator!=(const NibwellClass& other) const { return !(*this == other); }

 private:
  nibwell::ClassDoc record_;
  std::string swigDocString_;
  std::map<std::string, std::string> functionCppPyTypes_;
  std::map<std::string, std::string> parameterCppPyTypes_;
};

#endif  // NIBWELL_NIBWELL_CLASS_H_
