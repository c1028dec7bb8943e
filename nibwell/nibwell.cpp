#include <nibwell/nibwell.h>

#include <nibwell/detail/diagnostic_sink.h>
#include <nibwell/detail/header_stream_buffer.h>

#include <sstream>

namespace {

NibwellDiagnosticHandler appendingTo(std::vector<NibwellDiagnostic>* diagnostics) {
  if (!diagnostics) return nullptr;
  return [diagnostics](NibwellDiagnostic diagnostic) {
    diagnostics->push_back(std::move(diagnostic));
  };
}

}  // namespace

Nibwell::Nibwell(const std::string& headerPath, const std::string& exampleDirectory,
                 const std::map<std::string, std::string>* functionTypes,
                 const std::map<std::string, std::string>* parameterTypes,
                 std::vector<NibwellDiagnostic>* diagnostics)
    : Nibwell(headerPath, exampleDirectory, functionTypes, parameterTypes,
              appendingTo(diagnostics)) {}

Nibwell::Nibwell(const std::string& headerPath, const std::string& exampleDirectory,
                 const std::map<std::string, std::string>* functionTypes,
                 const std::map<std::string, std::string>* parameterTypes,
                 const NibwellDiagnosticHandler& onDiagnostic)
    : exampleDirectory_(exampleDirectory) {
  if (functionTypes) functionCppPyTypes_ = SharedTypeTable(*functionTypes);
  if (parameterTypes) parameterCppPyTypes_ = SharedTypeTable(*parameterTypes);
  HeaderStreamBuffer buffer(headerPath);
  std::istream header(&buffer);
  DiagnosticSink sink(headerPath, onDiagnostic);
  if (onDiagnostic) sink.attach(header, buffer);
  scanHeader(&header);
  sink.finish();
}

// Every "/*!" line outside a documented class opens a comment whose kind the next line decides;
// the readers consume what is theirs, and the scan goes on where they leave the stream.
void Nibwell::scanHeader(std::istream* stream) {
  DiagnosticSink* sink = DiagnosticSink::of(stream);
  std::string line;
  while (std::getline(*stream, line)) {
    if (sink) sink->scanned(line);
    if (!docStringStart(line)) continue;
    std::string kind = getDocStringType(stream, line);
    if (kind == "function") {
      functions_.emplace_back(stream, "", exampleDirectory_, functionCppPyTypes_,
                              parameterCppPyTypes_);
      if (sink) sink->scannedFunction(functions_.back());
    } else if (kind == "class") {
      classes_.emplace_back(stream, exampleDirectory_, functionCppPyTypes_, parameterCppPyTypes_);
      if (sink) sink->scannedClass();
    }
  }
}

std::vector<NibwellFunction> Nibwell::functions() const { return functions_; }

std::vector<NibwellClass> Nibwell::classes() const { return classes_; }

std::map<std::string, std::string>& Nibwell::functionCppPyTypes() {
  return functionCppPyTypes_.own();
}

std::map<std::string, std::string>& Nibwell::parameterCppPyTypes() {
  return parameterCppPyTypes_.own();
}

std::string Nibwell::exampleDirectory() const { return exampleDirectory_; }

std::string Nibwell::swigDocString() const {
  std::ostringstream text;
  writeSwigDocString(text);
  return text.str();
}

bool Nibwell::writeSwigDocString(std::ostream& out) const {
  NibwellFunction::writeSwigDocStrings(functions_, out);
  for (const NibwellClass& record : classes_) record.writeSwigDocString(out);
  return static_cast<bool>(out);
}

bool Nibwell::writeSwigDocString(const std::string& path) const {
  std::string text = swigDocString();
  return text.empty() || writeTextToFile(path, text, 0);
}

bool Nibwell::operator==(const Nibwell& other) const {
  return functions_ == other.functions_ && classes_ == other.classes_ &&
         functionCppPyTypes_ == other.functionCppPyTypes_ &&
         parameterCppPyTypes_ == other.parameterCppPyTypes_ &&
         exampleDirectory_ == other.exampleDirectory_;
}
