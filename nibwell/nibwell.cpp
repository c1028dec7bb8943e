/*
 * Builds a documentation set by running a header reader once over a header and keeping every
 * record it hands over. The records are then turned into public objects, or rendered as SWIG
 * directives, on each request. The tables are held twice: the read copies feed every record view,
 * and the set's own copies can be changed by callers without touching those views. Warnings go
 * either to the caller's handler or, through a small adapter, into a caller's vector.
 */
#include <nibwell/nibwell.h>

#include <sstream>

#include <nibwell/detail/read/element_lists.h>

namespace {

// Turns an optional vector into a handler. A null vector gives an empty handler, which the reader
// takes as unset.
NibwellDiagnosticHandler appendingTo(std::vector<NibwellDiagnostic>* diagnostics) {
  if (!diagnostics) return nullptr;
  // The lambda keeps the raw pointer, so the vector must outlive every read that uses this
  // handler.
  return [diagnostics](NibwellDiagnostic diagnostic) {
    diagnostics->push_back(std::move(diagnostic));
  };
}

// Keeps every record of the header, in header order.
class RecordLists : public nibwell::RecordSink {
 public:
  // Holds references to the set's own vectors, so it must not outlive them; it lives for one
  // constructor call. It keeps the default takesUndocumented(), so the reader does not follow the
  // code around the comments.
  RecordLists(std::vector<nibwell::FunctionDoc>& functions, std::vector<nibwell::ClassDoc>& classes)
      : functions_(functions), classes_(classes) {}

  void addFunction(nibwell::FunctionDoc function) override {
    functions_.push_back(std::move(function));
  }
  void addClass(nibwell::ClassDoc record) override { classes_.push_back(std::move(record)); }

 private:
  std::vector<nibwell::FunctionDoc>& functions_;
  std::vector<nibwell::ClassDoc>& classes_;
};

}  // namespace

// Delegates, so both constructors share one read path; the vector is first turned into a handler.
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
  // A null table leaves the read copy empty.
  if (functionTypes) readFunctionTypes_ = *functionTypes;
  if (parameterTypes) readParameterTypes_ = *parameterTypes;
  // The tables callers can change start as copies of the read tables and may differ from them
  // later.
  functionCppPyTypes_ = readFunctionTypes_;
  parameterCppPyTypes_ = readParameterTypes_;
  RecordLists records(functions_, classes_);
  // A temporary reader with the default example size limit and dialect. The sink pushes each
  // record into functions_ and classes_ as soon as it is read.
  nibwell::HeaderReader(readFunctionTypes_, readParameterTypes_)
      .readFile(headerPath, exampleDirectory_, records, onDiagnostic);
}

std::vector<NibwellFunction> Nibwell::functions() const {
  // Builds new views on each call, each holding copies of the tables as they were when the header
  // was read.
  return nibwell::detail::recordsOf<NibwellFunction>(functions_, readFunctionTypes_,
                                                     readParameterTypes_);
}

std::vector<NibwellClass> Nibwell::classes() const {
  return nibwell::detail::recordsOf<NibwellClass>(classes_, readFunctionTypes_,
                                                  readParameterTypes_);
}

std::map<std::string, std::string>& Nibwell::functionCppPyTypes() { return functionCppPyTypes_; }

std::map<std::string, std::string>& Nibwell::parameterCppPyTypes() { return parameterCppPyTypes_; }

std::string Nibwell::exampleDirectory() const { return exampleDirectory_; }

std::string Nibwell::swigDocString(nibwell::DocStringStyle style) const {
  std::ostringstream text;
  writeSwigDocString(text, style);
  return text.str();
}

// The records go through the command's interface writer, so that both write the same text. The
// classes are written one by one, as they are rendered.
bool Nibwell::writeSwigDocString(std::ostream& out, nibwell::DocStringStyle style) const {
  // Every function record reaches the writer before its first write. Each class is then added and
  // written on its own, so only one class's text waits at a time.
  nibwell::SwigInterfaceWriter writer(style);
  for (const nibwell::FunctionDoc& function : functions_) writer.addFunction(function);
  writer.writeTo(out);
  for (const nibwell::ClassDoc& record : classes_) {
    writer.addClass(record);
    writer.writeTo(out);
  }
  // A stream keeps a failure flag once it is set, so a failure in any earlier write shows here.
  return static_cast<bool>(out);
}

bool Nibwell::writeSwigDocString(const std::string& path, nibwell::DocStringStyle style) const {
  // Renders the whole text in memory first. Empty text returns true without touching the path, and
  // mode 0 appends.
  std::string text = swigDocString(style);
  return text.empty() || writeTextToFile(path, text, 0);
}

bool Nibwell::operator==(const Nibwell& other) const {
  // Both copies of each table count, so two sets read alike differ once a caller edits one set's
  // own tables.
  return functions_ == other.functions_ && classes_ == other.classes_ &&
         readFunctionTypes_ == other.readFunctionTypes_ &&
         readParameterTypes_ == other.readParameterTypes_ &&
         functionCppPyTypes_ == other.functionCppPyTypes_ &&
         parameterCppPyTypes_ == other.parameterCppPyTypes_ &&
         exampleDirectory_ == other.exampleDirectory_;
}
