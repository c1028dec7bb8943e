// The one set-up of the reads of whole headers, which the header reader, the documentation set
// and the command share. Not installed.
#ifndef NIBWELL_DETAIL_READ_HEADER_READING_H_
#define NIBWELL_DETAIL_READ_HEADER_READING_H_

#include <cstdint>
#include <string>
#include <string_view>

#include <nibwell/detail/os/header_file.h>
#include <nibwell/detail/read/example_files.h>
#include <nibwell/detail/read/read_context.h>
#include <nibwell/header_reader.h>

namespace nibwell::detail {

// What the reads of many headers share: the type tables, and the example files read so far, each
// read once.
class HeaderReading {
 public:
  HeaderReading(TypeTable functionTypes, TypeTable parameterTypes,
                std::uintmax_t exampleSizeLimit = kDefaultExampleSizeLimit,
                CommentDialect dialect = CommentDialect::kNibwell, ClassNames declaredClasses = {})
      : functionTypes_(std::move(functionTypes)),
        parameterTypes_(std::move(parameterTypes)),
        examples_(exampleSizeLimit),
        dialect_(dialect),
        declaredClasses_(std::move(declaredClasses)) {}

  // Reads the header `text`, resolving example file names in `exampleDirectory`, hands every
  // record to `records` and every warning, naming the header `name`, to `onDiagnostic` (when
  // set). `file`, when given, holds the text and lets go of what was read.
  void read(std::string_view text, HeaderFile* file, const std::string& name,
            const std::string& exampleDirectory, RecordSink& records,
            const NibwellDiagnosticHandler& onDiagnostic);

 private:
  TypeTable functionTypes_;
  TypeTable parameterTypes_;
  ExampleFiles examples_;
  std::shared_ptr<MacroNames> macros_ = swigMacros();
  CommentDialect dialect_;
  // The classes that the run's Doxygen comments document, Python types in every form.
  ClassNames declaredClasses_;
};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_READ_HEADER_READING_H_
