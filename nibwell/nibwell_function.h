// The record of one documented function or method, and its docstring directive.
#ifndef NIBWELL_NIBWELL_FUNCTION_H_
#define NIBWELL_NIBWELL_FUNCTION_H_

#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nibwell/documentation.h>
#include <nibwell/nibwell_description.h>
#include <nibwell/nibwell_example.h>
#include <nibwell/nibwell_export.h>
#include <nibwell/nibwell_note.h>
#include <nibwell/nibwell_parameter.h>
#include <nibwell/nibwell_return.h>

class NIBWELL_EXPORT NibwellFunction {
 public:
  // An empty record.
  NibwellFunction() = default;

  // Reads one function comment. The stream stands just after its "/*!" line; the record reads
  // the declaration line, then every line through the one that closes the comment. Example
  // file names are resolved in `exampleDirectory`; the tables are copied.
  NibwellFunction(std::istream* stream, std::string className, const std::string& exampleDirectory,
                  const std::map<std::string, std::string>& functionTypes,
                  const std::map<std::string, std::string>& parameterTypes);

  // Holds the function `function`, as the readers take it out of a comment, with copies of the
  // tables it was read with.
  NibwellFunction(nibwell::FunctionDoc function, std::map<std::string, std::string> functionTypes,
                  std::map<std::string, std::string> parameterTypes);

  std::string name() const;
  NibwellDescription description() const;
  std::vector<NibwellParameter> parameters() const;
  std::string type() const;
  std::string pyType() const;
  std::string signature() const;
  NibwellReturn returnInfo() const;
  std::vector<NibwellExample> pythonExamples() const;
  std::vector<NibwellExample> cppExamples() const;
  std::vector<NibwellNote> notes() const;
  std::string className() const;
  // The named namespaces around the comment, joined by "::": they qualify the directive's target.
  std::string namespaceName() const;
  int isConst() const;
  std::string swigDocString() const;
  std::string overloadedSwigDocString() const;
  std::string pySignature() const;
  // The line that follows the comment, as read: usually the C++ declaration.
  std::string cppDeclaration() const;
  // The declaration read after the comment, over as many lines as it takes; none where none
  // could be read (a macro, no declaration at all).
  const std::optional<nibwell::Declaration>& declaration() const { return function_.declaration; }
  // The record's own tables (not copies).
  std::map<std::string, std::string>& functionCppPyTypes();
  std::map<std::string, std::string>& parameterCppPyTypes();
  // The plain data the record holds.
  const nibwell::FunctionDoc& doc() const { return function_; }

  // The directive line and the target name (`name` or `className::name`), no line feed after.
  std::string swigDocStringPrefix() const;

  // Replaces swigDocString() with the single form: a complete directive ending with ";".
  void generateSwigDocString();

  // Replaces overloadedSwigDocString() with part `version` of an overload directive: version 1
  // opens the directive, no version closes it.
  void generateOverloadedSwigDocString(int version);

  // Writes the directives of a list of records, which do not change, to `out`: a name that
  // occurs once in the single form; all records of a repeated name, in list order, as one
  // overload directive where the name's first record stands (SWIG keeps only the last directive
  // for a target). Records without a name are left out: SWIG would apply such a directive to
  // every declaration.
  static void writeSwigDocStrings(const std::vector<NibwellFunction>& records, std::ostream& out);

  // Renders the single form and writes it to `path` as writeTextToFile() does, appending when
  // mode is 0 and truncating otherwise: a failure leaves the file as it was. Returns true when
  // the whole text was written; false with errno telling why.
  bool writeSwigDocString(const std::string& path, int mode);

  bool operator==(const NibwellFunction& other) const;
  bool operator!=(const NibwellFunction& other) const { return !(*this == other); }

 private:
  nibwell::FunctionDoc function_;
  std::string swigDocString_;
  std::string overloadedSwigDocString_;
  std::map<std::string, std::string> functionCppPyTypes_;
  std::map<std::string, std::string> parameterCppPyTypes_;
};

#endif  // NIBWELL_NIBWELL_FUNCTION_H_
