#include <nibwell/header_reader.h>

#include <nibwell/detail/os/header_file.h>
#include <nibwell/detail/read/example_files.h>
#include <nibwell/detail/read/header_scan.h>

namespace nibwell {

namespace {

void read(std::string_view text, detail::HeaderFile* file, const std::string& name,
          const std::string& exampleDirectory, const TypeTable& functionTypes,
          const TypeTable& parameterTypes, detail::ExampleFiles& examples, RecordSink& records,
          const NibwellDiagnosticHandler& onDiagnostic) {
  detail::Reporter reporter(name, onDiagnostic);
  detail::ReadContext context{exampleDirectory, functionTypes, parameterTypes, examples, reporter};
  detail::BufferLineSource lines(text);
  detail::scanHeader(lines, context, records, file);
}

}  // namespace

RecordSink::~RecordSink() = default;

void RecordSink::addUndocumented(FunctionDoc) {}

void RecordSink::addClassCode(ClassCode) {}

struct HeaderReader::State {
  TypeTable functionTypes;
  TypeTable parameterTypes;
  detail::ExampleFiles examples;
};

HeaderReader::HeaderReader(TypeTable functionTypes, TypeTable parameterTypes,
                           std::uintmax_t exampleSizeLimit)
    : state_(new State{std::move(functionTypes), std::move(parameterTypes),
                       detail::ExampleFiles(exampleSizeLimit)}) {}

HeaderReader::~HeaderReader() = default;

void HeaderReader::readFile(const std::string& path, const std::string& exampleDirectory,
                            RecordSink& records, const NibwellDiagnosticHandler& onDiagnostic) {
  detail::HeaderFile file(path);
  read(file.bytes(), &file, path, exampleDirectory, state_->functionTypes, state_->parameterTypes,
       state_->examples, records, onDiagnostic);
}

void HeaderReader::readText(std::string_view text, const std::string& name,
                            const std::string& exampleDirectory, RecordSink& records,
                            const NibwellDiagnosticHandler& onDiagnostic) {
  read(text, nullptr, name, exampleDirectory, state_->functionTypes, state_->parameterTypes,
       state_->examples, records, onDiagnostic);
}

}  // namespace nibwell
