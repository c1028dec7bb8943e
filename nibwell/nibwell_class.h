// The record of one documented class with its methods, and its docstring directives.
#ifndef NIBWELL_NIBWELL_CLASS_H_
#define NIBWELL_NIBWELL_CLASS_H_

#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nibwell/nibwell_description.h>
#include <nibwell/nibwell_example.h>
#include <nibwell/nibwell_export.h>
#include <nibwell/nibwell_function.h>
#include <nibwell/shared_type_table.h>
#include <nibwell/sparse_text.h>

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

  // The same, with tables that the record shares with its reader until either changes them.
  NibwellClass(std::istream* stream, const std::string& exampleDirectory,
               const SharedTypeTable& functionTypes, const SharedTypeTable& parameterTypes);

  std::vector<NibwellFunction> methods() const;
  std::vector<NibwellFunction> overloadedMethods() const;
  std::string swigDocString() const;
  NibwellDescription description() const;
  std::string name() const;
  // Nested classes are not read as records: always empty.
  std::vector<NibwellClass> classes() const;
  std::vector<NibwellExample> pythonExamples() const;
  std::vector<NibwellExample> cppExamples() const;
  // The record's own tables (not copies).
  std::map<std::string, std::string>& functionCppPyTypes();
  std::map<std::string, std::string>& parameterCppPyTypes();

  // Appends the class text to swigDocString(): the class directive, one directive per
  // overloaded method name, then each other method's directive. The stored method records do
  // not change.
  void generateSwigDocString();

  // Writes the text that generateSwigDocString() appends to `out`; the record does not change.
  void writeSwigDocString(std::ostream& out) const;

  // Empties swigDocString(), renders once and writes the text to `path`, appending when mode is
  // 0 and truncating otherwise. Returns true when the file was opened and the whole text written.
  bool writeSwigDocString(const std::string& path, int mode);

  bool operator==(const NibwellClass& other) const;
  bool operator!=(const NibwellClass& other) const { return !(*this == other); }

 private:
  void readBody(std::istream* stream, const std::string& exampleDirectory);
  void separateOverloads(std::vector<NibwellFunction> methods);
  std::string classDirective() const;

  std::vector<NibwellFunction> methods_;
  std::vector<NibwellFunction> overloadedMethods_;
  SparseText swigDocString_;
  NibwellDescription description_;
  std::string name_;
  std::vector<NibwellClass> classes_;
  std::vector<NibwellExample> pythonExamples_;
  std::vector<NibwellExample> cppExamples_;
  SharedTypeTable functionCppPyTypes_;
  SharedTypeTable parameterCppPyTypes_;
};

#endif  // NIBWELL_NIBWELL_CLASS_H_
