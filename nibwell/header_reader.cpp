/*
 * Implements the header reader by keeping one reading state behind a pointer, which each read call
 * reuses with its bytes, name and sink. That state keeps the tables for every header the reader
 * reads. The sink's optional hooks do nothing by default.
 */
#include <nibwell/header_reader.h>

#include <nibwell/detail/os/header_file.h>
#include <nibwell/detail/read/header_reading.h>

namespace nibwell {

RecordSink::~RecordSink() = default;

// Does nothing by default, so a sink that does not take undocumented functions need only override
// addFunction and addClass.
void RecordSink::addUndocumented(FunctionDoc) {}

void RecordSink::addClassCode(ClassCode) {}

void RecordSink::addModuleAttribute(ClassCode::Attribute) {}

struct HeaderReader::State {
  detail::HeaderReading reading;
};

HeaderReader::HeaderReader(TypeTable functionTypes, TypeTable parameterTypes,
                           std::uintmax_t exampleSizeLimit, CommentDialect dialect)
    : state_(new State{detail::HeaderReading(std::move(functionTypes), std::move(parameterTypes),
                                             exampleSizeLimit, dialect)}) {}

HeaderReader::~HeaderReader() = default;

void HeaderReader::readFile(const std::string& path, const std::string& exampleDirectory,
                            RecordSink& records, const NibwellDiagnosticHandler& onDiagnostic) {
  // The file object lives until the read below returns, so the bytes it hands out stay valid while
  // they are read.
  detail::HeaderFile file(path);
  state_->reading.read(file.bytes(), &file, path, exampleDirectory, records, onDiagnostic);
}

void HeaderReader::readText(std::string_view text, const std::string& name,
                            const std::string& exampleDirectory, RecordSink& records,
                            const NibwellDiagnosticHandler& onDiagnostic) {
  // No file object backs text held in memory, so null takes its place and `name` stands for the
  // path.
  state_->reading.read(text, nullptr, name, exampleDirectory, records, onDiagnostic);
}

}  // namespace nibwell
