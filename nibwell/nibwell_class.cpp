#include <nibwell/nibwell_class.h>

#include <sstream>

#include <nibwell/utils.h>

NibwellClass::NibwellClass(std::istream* stream, const std::string& exampleDirectory,
                           const std::map<std::string, std::string>& functionTypes,
                           const std::map<std::string, std::string>& parameterTypes)
    : NibwellClass(stream, exampleDirectory, SharedTypeTable(functionTypes),
                   SharedTypeTable(parameterTypes)) {}

NibwellClass::NibwellClass(std::istream* stream, const std::string& exampleDirectory,
                           const SharedTypeTable& functionTypes,
                           const SharedTypeTable& parameterTypes)
    : functionCppPyTypes_(SharedTypeTable::sharing(functionTypes)),
      parameterCppPyTypes_(SharedTypeTable::sharing(parameterTypes)) {
  readBody(stream, exampleDirectory);
}

// Reads from the "@class" line through the first line that contains "};". Every line is tested
// for every tag, the closing line included.
void NibwellClass::readBody(std::istream* stream, const std::string& exampleDirectory) {
  std::vector<NibwellFunction> readMethods;
  bool closed = false;
  std::string line;
  while (!closed && std::getline(*stream, line)) {
    std::string::size_type classTag = line.find("@class");
    if (classTag != std::string::npos) {
      name_ = line.substr(classTag + 6);
      removeLeadingWhiteSpace(name_);
      removeTrailingWhiteSpace(name_);
    }
    closed = substringInString(line, "};");
    if (substringInString(line, "@brief") && !substringInString(line, "//!<")) {
      description_ = NibwellDescription(stream, line);
    }
    if (substringInString(line, "@PythonExample")) {
      pythonExamples_.emplace_back(parseExampleFileName(line, exampleDirectory), "python");
    }
    if (substringInString(line, "@CppExample")) {
      cppExamples_.emplace_back(parseExampleFileName(line, exampleDirectory), "c++");
    }
    if (substringInString(line, "@NibwellIgnore")) processNibwellIgnore(stream, line, "function");
    if (docStringStart(line) && getDocStringType(stream, line) == "function") {
      readMethods.emplace_back(stream, name_, exampleDirectory, functionCppPyTypes_,
                               parameterCppPyTypes_);
    }
  }
  separateOverloads(std::move(readMethods));
}

// Methods whose name occurs more than once are overloads; both lists keep reading order.
void NibwellClass::separateOverloads(std::vector<NibwellFunction> readMethods) {
  std::map<std::string, int> counts;
  for (const NibwellFunction& method : readMethods) ++counts[method.name()];
  for (NibwellFunction& method : readMethods) {
    (counts[method.name()] > 1 ? overloadedMethods_ : methods_).push_back(std::move(method));
  }
}

std::vector<NibwellFunction> NibwellClass::methods() const { return methods_; }

std::vector<NibwellFunction> NibwellClass::overloadedMethods() const { return overloadedMethods_; }

std::string NibwellClass::swigDocString() const { return swigDocString_; }

NibwellDescription NibwellClass::description() const { return description_; }

std::string NibwellClass::name() const { return name_; }

std::vector<NibwellClass> NibwellClass::classes() const { return classes_; }

std::vector<NibwellExample> NibwellClass::pythonExamples() const { return pythonExamples_; }

std::vector<NibwellExample> NibwellClass::cppExamples() const { return cppExamples_; }

std::map<std::string, std::string>& NibwellClass::functionCppPyTypes() {
  return functionCppPyTypes_.own();
}

std::map<std::string, std::string>& NibwellClass::parameterCppPyTypes() {
  return parameterCppPyTypes_.own();
}

// The directive of the class itself. One without any section still gets an empty literal: a
// directive without a value would give the class the docstring "1".
std::string NibwellClass::classDirective() const {
  std::string sections;
  if (!description_.str().empty()) {
    sections += "\"\\nDescription\\n\"\n\"--------------------\\n\"\n" +
                description_.swigDocString() + "\"\\n\"\n";
  }
  for (const NibwellExample& example : pythonExamples_) {
    sections += "\"\\nExample\\n\"\n\"--------------------\\n\"\n" + example.swigDocString();
  }
  if (sections.empty()) sections = "\"\"\n";
  return "%feature(\"docstring\")\n" + name_ + "\n" + sections + ";";
}

void NibwellClass::writeSwigDocString(std::ostream& out) const {
  // A directive without a target would document every declaration that has no docstring.
  if (!name_.empty()) out << classDirective();
  NibwellFunction::writeSwigDocStrings(overloadedMethods_, out);
  NibwellFunction::writeSwigDocStrings(methods_, out);
}

void NibwellClass::generateSwigDocString() {
  std::ostringstream text;
  writeSwigDocString(text);
  swigDocString_ += text.str();
}

bool NibwellClass::writeSwigDocString(const std::string& path, int mode) {
  swigDocString_.clear();
  generateSwigDocString();
  return writeTextToFile(path, swigDocString_, mode);
}

bool NibwellClass::operator==(const NibwellClass& other) const {
  return methods_ == other.methods_ && overloadedMethods_ == other.overloadedMethods_ &&
         swigDocString_ == other.swigDocString_ && description_ == other.description_ &&
         name_ == other.name_ && classes_ == other.classes_ &&
         pythonExamples_ == other.pythonExamples_ && cppExamples_ == other.cppExamples_ &&
         functionCppPyTypes_ == other.functionCppPyTypes_ &&
         parameterCppPyTypes_ == other.parameterCppPyTypes_;
}
