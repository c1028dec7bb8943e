#include <nibwell/detail/read/header_reading.h>

#include <nibwell/detail/read/header_scan.h>

namespace nibwell::detail {

void HeaderReading::read(std::string_view text, HeaderFile* file, const std::string& name,
                         const std::string& exampleDirectory, RecordSink& records,
                         const NibwellDiagnosticHandler& onDiagnostic) {
  ReadContext context(exampleDirectory, functionTypes_, parameterTypes_, examples_, name,
                      onDiagnostic);
  // A macro one header defines decides the conditionals of the headers after it, as for SWIG.
  context.macros = macros_;
  context.dialect = dialect_;
  if (!declaredClasses_.empty()) context.declaredClasses = &declaredClasses_;
  BufferLineSource lines(text);
  scanHeader(lines, context, records, file);
}

}  // namespace nibwell::detail
