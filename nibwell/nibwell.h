// nibwell turns the documentation comments of a C++ header into SWIG docstring directives.
// `Nibwell` is the documentation set of one header; including this header brings in every
// record, element and toolkit function of the library.
#ifndef NIBWELL_NIBWELL_H_
#define NIBWELL_NIBWELL_H_

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nibwell/docstring_style.h>
#include <nibwell/documentation.h>
#include <nibwell/header_reader.h>
#include <nibwell/nibwell_class.h>
#include <nibwell/nibwell_description.h>
#include <nibwell/nibwell_diagnostic.h>
#include <nibwell/nibwell_example.h>
#include <nibwell/nibwell_export.h>
#include <nibwell/nibwell_function.h>
#include <nibwell/nibwell_note.h>
#include <nibwell/nibwell_parameter.h>
#include <nibwell/nibwell_return.h>
#include <nibwell/stub_writer.h>
#include <nibwell/swig_writer.h>
#include <nibwell/utils.h>

class NIBWELL_EXPORT Nibwell {
 public:
  // An empty set.
  Nibwell() = default;

  // Reads the header at `headerPath` and keeps a record for every function comment outside a
  // documented class and for every class comment, in header order. The tables are copied; a
  // null table is taken as empty. A header that cannot be opened gives an empty set. When
  // `diagnostics` is given, a warning is appended to it for everything in the header that makes
  // a docstring differ from what its author likely meant; the set is the same either way.
  Nibwell(const std::string& headerPath, const std::string& exampleDirectory,
          const std::map<std::string, std::string>* functionTypes,
          const std::map<std::string, std::string>* parameterTypes,
          std::vector<NibwellDiagnostic>* diagnostics = nullptr);

  // The same, handing every warning to `onDiagnostic` as soon as it is known (those of a comment
  // once the declaration after it is read), in the order the vector above would hold them, the
  // header's line order: a caller that prints them need not keep them all.
  Nibwell(const std::string& headerPath, const std::string& exampleDirectory,
          const std::map<std::string, std::string>* functionTypes,
          const std::map<std::string, std::string>* parameterTypes,
          const NibwellDiagnosticHandler& onDiagnostic);

  std::vector<NibwellFunction> functions() const;
  std::vector<NibwellClass> classes() const;
  // The set's own tables (not copies); records hold copies of their own.
  std::map<std::string, std::string>& functionCppPyTypes();
  std::map<std::string, std::string>& parameterCppPyTypes();
  std::string exampleDirectory() const;

  // The text writeSwigDocString() appends: the directives of every function record, then of
  // every class record. Free functions that share a name form one overload directive, and a
  // record without a name is left out, since SWIG would apply it to every declaration. The
  // docstrings are laid out in `style`.
  std::string swigDocString(
      nibwell::DocStringStyle style = nibwell::DocStringStyle::kDefault) const;

  // Writes swigDocString(style) to `out`: the directives of the functions, then the text of each
  // class as soon as it is rendered, so the whole text is never held in memory. Returns false
  // when the stream failed.
  bool writeSwigDocString(std::ostream& out,
                          nibwell::DocStringStyle style = nibwell::DocStringStyle::kDefault) const;

  // Appends swigDocString(style) to `path` as writeTextToFile() appends: the file then holds its
  // old content and the whole text, or, after any failure, its old content alone. The set does
  // not change, and a set with nothing to write leaves the path untouched. Returns true when
  // every write succeeded; false with errno telling why.
  bool writeSwigDocString(const std::string& path,
                          nibwell::DocStringStyle style = nibwell::DocStringStyle::kDefault) const;

  bool operator==(const Nibwell& other) const;
  bool operator!=(const Nibwell& other) const { return !(*this == other); }

 private:
  std::vector<nibwell::FunctionDoc> functions_;
  std::vector<nibwell::ClassDoc> classes_;
  // The tables as they were when the header was read: every record holds copies of these,
  // whatever is done to the set's own tables afterwards.
  std::map<std::string, std::string> readFunctionTypes_;
  std::map<std::string, std::string> readParameterTypes_;
  std::map<std::string, std::string> functionCppPyTypes_;
  std::map<std::string, std::string> parameterCppPyTypes_;
  std::string exampleDirectory_;
};

#endif  // NIBWELL_NIBWELL_H_
