#include <nibwell/nibwell.h>

#include <fstream>

Nibwell::Nibwell(const std::string& headerPath, const std::string& exampleDirectory,
                 const std::map<std::string, std::string>* functionTypes,
                 const std::map<std::string, std::string>* parameterTypes)
    : exampleDirectory_(exampleDirectory) {
  if (functionTypes) functionCppPyTypes_ = *functionTypes;
  if (parameterTypes) parameterCppPyTypes_ = *parameterTypes;
  std::ifstream header(headerPath, std::ios::binary);
  readHeader(&header);
}

// Every "/*!" line outside a documented class opens a comment whose kind the next line decides;
// the readers consume what is theirs, and the scan goes on where they leave the stream.
void Nibwell::readHeader(std::istream* stream) {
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

std::map<std::string, std::string>& Nibwell::functionCppPyTypes() { return functionCppPyTypes_; }

std::map<std::string, std::string>& Nibwell::parameterCppPyTypes() {
  return parameterCppPyTypes_;
}

std::string Nibwell::exampleDirectory() const { return exampleDirectory_; }

std::string Nibwell::swigDocString() const {
  std::string text = NibwellFunction::generateSwigDocStrings(functions_);
  for (NibwellClass record : classes_) {
    record.generateSwigDocString();
    text += record.swigDocString();
  }
  return text;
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
