#include <nibwell/nibwell.h>

#include <nibwell/detail/diagnostic_sink.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The readers look one line ahead and seek back at almost every line; on a file stream each seek
// throws the read buffer away. The header is therefore read once into memory and the readers
// share a stream over that memory, where a seek only moves a pointer.
class MemoryStreamBuffer : public std::streambuf {
 public:
  explicit MemoryStreamBuffer(std::string& text) {
    char* begin = text.data();
    setg(begin, begin, begin + text.size());
  }

 protected:
  pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                   std::ios_base::openmode which) override {
    off_type base = direction == std::ios_base::beg   ? 0
                    : direction == std::ios_base::cur ? gptr() - eback()
                                                      : egptr() - eback();
    return seekpos(pos_type(base + offset), which);
  }

  pos_type seekpos(pos_type position, std::ios_base::openmode which) override {
    off_type offset = position;
    if (!(which & std::ios_base::in) || offset < 0 || offset > egptr() - eback()) {
      return pos_type(off_type(-1));
    }
    setg(eback(), eback() + offset, egptr());
    return position;
  }
};

// The bytes of the header, or the empty text when it is not a regular file that can be read.
std::string readHeader(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return "";
  std::uintmax_t size = std::filesystem::file_size(path, error);
  std::ifstream file(path, std::ios::binary);
  if (error || !file) return "";
  std::string text(size, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(file.gcount()));
  return text;
}

}  // namespace

Nibwell::Nibwell(const std::string& headerPath, const std::string& exampleDirectory,
                 const std::map<std::string, std::string>* functionTypes,
                 const std::map<std::string, std::string>* parameterTypes,
                 std::vector<NibwellDiagnostic>* diagnostics)
    : exampleDirectory_(exampleDirectory) {
  if (functionTypes) functionCppPyTypes_ = SharedTypeTable(*functionTypes);
  if (parameterTypes) parameterCppPyTypes_ = SharedTypeTable(*parameterTypes);
  std::string text = readHeader(headerPath);
  MemoryStreamBuffer buffer(text);
  std::istream header(&buffer);
  DiagnosticSink sink(headerPath, text, diagnostics);
  if (diagnostics) sink.attach(header);
  scanHeader(&header);
}

// Every "/*!" line outside a documented class opens a comment whose kind the next line decides;
// the readers consume what is theirs, and the scan goes on where they leave the stream.
void Nibwell::scanHeader(std::istream* stream) {
  std::string line;
  while (std::getline(*stream, line)) {
    if (!docStringStart(line)) continue;
    std::string kind = getDocStringType(stream, line);
    if (kind == "function") {
      functions_.emplace_back(stream, "", exampleDirectory_, functionCppPyTypes_,
                              parameterCppPyTypes_);
    } else if (kind == "class") {
      classes_.emplace_back(stream, exampleDirectory_, functionCppPyTypes_, parameterCppPyTypes_);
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
