// What every reader of one header is handed. Not installed.
#ifndef NIBWELL_DETAIL_READ_CONTEXT_H_
#define NIBWELL_DETAIL_READ_CONTEXT_H_

#include <map>
#include <memory>
#include <string>

#include <nibwell/comment_dialect.h>
#include <nibwell/detail/diagnose/reporter.h>
#include <nibwell/detail/read/class_types.h>
#include <nibwell/detail/read/conditional_branches.h>
#include <nibwell/detail/read/example_files.h>
#include <nibwell/detail/read/line_source.h>

namespace nibwell::detail {

class UndocumentedDeclarations;

using TypeTable = std::map<std::string, std::string>;

// The one set-up of a read: the tables, the example files, and a reporter that names the header
// `name` and hands each warning to `onDiagnostic` (off without one). Handed by reference, never
// const: through it the readers report, read example files and feed the trackers the header scan
// sets, all state that changes as they read.
struct ReadContext {
  ReadContext(const std::string& exampleDirectory, const TypeTable& functionTypes,
              const TypeTable& parameterTypes, ExampleFiles& examples, std::string name = {},
              NibwellDiagnosticHandler onDiagnostic = nullptr)
      : exampleDirectory(exampleDirectory),
        functionTypes(functionTypes),
        parameterTypes(parameterTypes),
        examples(examples),
        reporter(std::move(name), std::move(onDiagnostic)) {}

  const std::string& exampleDirectory;
  const TypeTable& functionTypes;
  const TypeTable& parameterTypes;
  ExampleFiles& examples;
  Reporter reporter;
  // The named namespaces around the comment being read, joined by "::".
  std::string_view namespaceName = {};
  // Follows the lines the readers do not take, for a sink that takes undocumented functions;
  // null for every other.
  UndocumentedDeclarations* undocumented = nullptr;
  // The macros defined so far in the run, by which the followers of the code decide conditionals.
  std::shared_ptr<MacroNames> macros = swigMacros();
  // Which comments are documentation.
  CommentDialect dialect = CommentDialect::kNibwell;
  // The classes that Doxygen comments document; null where none is known.
  const ClassNames* declaredClasses = nullptr;
};

// The table's entry for `type`; where it has none, the class of `classes` (when given) that the
// type takes; else the empty text. The classes are not entries of their own in every form, since
// a header can document thousands and every entry makes each look-up slower.
inline std::string lookUp(const TypeTable& table, const std::string& type,
                          const ClassNames* classes = nullptr) {
  auto entry = table.find(type);
  if (entry != table.end()) return entry->second;
  return classes ? std::string(classTaken(type, *classes)) : std::string();
}

// Runs `read(lines, context)` over the lines of a C++ stream, for the reading constructors that
// take one: they report nothing, and read each example file afresh.
template <typename Read>
auto readStream(std::istream* stream, const std::string& exampleDirectory,
                const TypeTable& functionTypes, const TypeTable& parameterTypes, Read read) {
  StreamLineSource lines(stream);
  ExampleFiles examples;
  ReadContext context(exampleDirectory, functionTypes, parameterTypes, examples);
  return read(lines, context);
}

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_READ_CONTEXT_H_
