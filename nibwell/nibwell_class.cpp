#include <nibwell/nibwell_class.h>

#include <sstream>

#include <nibwell/detail/brace_depth.h>
#include <nibwell/detail/diagnostic_sink.h>
#include <nibwell/detail/example_tags.h>
#include <nibwell/detail/line_tags.h>
#include <nibwell/utils.h>

namespace {

// What the warnings of one class need to know from its earlier lines.
struct BodyChecks {
  explicit BodyChecks(DiagnosticSink* sink) : sink(sink) {}

  DiagnosticSink* sink;
  std::streamoff start = -1;
  bool seenBrief = false;
  bool classCommentEnded = false;
  BraceDepth braces;
};

void checkBrief(BodyChecks& checks, std::streamoff at, const std::string& name) {
  if (checks.classCommentEnded) {
    checks.sink->reportAtTag(
        at, "@brief", "class-description-replaced",
        "@brief outside a method comment replaces the description of class '" + name + "'");
  } else if (checks.seenBrief) {
    checks.sink->reportAtTag(at, "@brief", "duplicate-tag",
                             "a second @brief in this comment replaces the description");
  }
  checks.seenBrief = true;
}

// Follows the code and the comments of the body; warns when a "};" ends it that does not close
// the class's own brace. Which method comments become free functions because of it, the header
// scan tells the sink as it reads on.
void checkCode(BodyChecks& checks, std::streamoff at, const std::string& line, bool closesBody,
               const std::string& name) {
  checks.braces.see(line);
  if (!closesBody || checks.braces.depth() <= 0) return;
  checks.sink->reportEarlyClassEnd(at, name, checks.braces);
}

}  // namespace

NibwellClass::NibwellClass(std::istream* stream, const std::string& exampleDirectory,
                           const std::map<std::string, std::string>& functionTypes,
                           const std::map<std::string, std::string>& parameterTypes)
    : NibwellClass(stream, exampleDirectory, SharedTypeTable(functionTypes),
                   SharedTypeTable(parameterTypes)) {}

NibwellClass::NibwellClass(std::istream* stream, const std::string& exampleDirectory,
                           const SharedTypeTable& functionTypes,
                           const SharedTypeTable& parameterTypes)
    : functionCppPyTypes_(functionTypes), parameterCppPyTypes_(parameterTypes) {
  readBody(stream, exampleDirectory);
}

// Reads from the "@class" line through the first line that contains "};". Every line is tested
// for every tag, the closing line included.
void NibwellClass::readBody(std::istream* stream, const std::string& exampleDirectory) {
  std::vector<NibwellFunction> readMethods;
  BodyChecks checks(DiagnosticSink::of(stream));
  bool closed = false;
  std::string line;
  while (!closed && std::getline(*stream, line)) {
    std::streamoff at = checks.sink ? checks.sink->startOfLineJustRead(stream, line) : 0;
    if (checks.start < 0) checks.start = at;
    unsigned tags = tagsOf(line);
    if (tags & kClassTag) {
      name_ = line.substr(line.find("@class") + 6);
      removeLeadingWhiteSpace(name_);
      removeTrailingWhiteSpace(name_);
      if (checks.sink) checkTargetName(checks.sink, at, "@class", name_, "class");
    }
    closed = substringInString(line, "};");
    if (checks.sink) checkCode(checks, at, line, closed, name_);
    if ((tags & kBriefTag) && !substringInString(line, "//!<")) {
      if (checks.sink) checkBrief(checks, at, name_);
      description_ = NibwellDescription(stream, line);
    }
    if (checks.sink && !checks.classCommentEnded) checks.classCommentEnded = docStringEnd(line);
    if (tags & (kPythonExampleTag | kCppExampleTag)) {
      readExampleTags(line, exampleDirectory, pythonExamples_, cppExamples_, checks.sink, at);
      // The tests below see the line without the brace arguments the examples took.
      tags = tagsOf(line);
    }
    if (tags & kIgnoreTag) {
      processNibwellIgnore(stream, line, "function");
      checks.braces.commentTaken();
    }
    if (docStringStart(line) && getDocStringType(stream, line) == "function") {
      readMethods.emplace_back(stream, name_, exampleDirectory, functionCppPyTypes_,
                               parameterCppPyTypes_);
      checks.braces.commentTaken();
    }
  }
  if (!closed && checks.sink) {
    checks.sink->reportAtCommentStart(
        checks.start, "unterminated-comment",
        "the header ends inside class '" + name_ + "': no \"};\" line closes its body");
  }
  separateOverloads(std::move(readMethods));
}

// Methods whose name occurs more than once are overloads; both lists keep reading order.
void NibwellClass::separateOverloads(std::vector<NibwellFunction> readMethods) {
  std::map<std::string, int> counts;
  for (const NibwellFunction& method : readMethods) ++counts[method.name()];
  // Records are large and a class keeps its lists for the set's life: no growth slack.
  std::size_t overloaded = 0;
  for (const NibwellFunction& method : readMethods) overloaded += counts[method.name()] > 1;
  overloadedMethods_.reserve(overloaded);
  methods_.reserve(readMethods.size() - overloaded);
  for (NibwellFunction& method : readMethods) {
    (counts[method.name()] > 1 ? overloadedMethods_ : methods_).push_back(std::move(method));
  }
}

std::vector<NibwellFunction> NibwellClass::methods() const { return methods_; }

std::vector<NibwellFunction> NibwellClass::overloadedMethods() const { return overloadedMethods_; }

std::string NibwellClass::swigDocString() const { return swigDocString_.get(); }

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
  std::string directive = "%feature(\"docstring\")\n" + name_ + "\n";
  std::size_t sectionsStart = directive.size();
  if (description_ != NibwellDescription()) {
    directive += "\"\\nDescription\\n\"\n\"--------------------\\n\"\n";
    description_.appendSwigDocString(directive);
    directive += "\"\\n\"\n";
  }
  for (const NibwellExample& example : pythonExamples_) {
    directive += "\"\\nExample\\n\"\n\"--------------------\\n\"\n";
    example.appendSwigDocString(directive);
  }
  if (directive.size() == sectionsStart) directive += "\"\"\n";
  return directive + ";";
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
  swigDocString_.own() += text.str();
}

bool NibwellClass::writeSwigDocString(const std::string& path, int mode) {
  swigDocString_.own().clear();
  generateSwigDocString();
  return writeTextToFile(path, swigDocString_.get(), mode);
}

bool NibwellClass::operator==(const NibwellClass& other) const {
  return methods_ == other.methods_ && overloadedMethods_ == other.overloadedMethods_ &&
         swigDocString_ == other.swigDocString_ && description_ == other.description_ &&
         name_ == other.name_ && classes_ == other.classes_ &&
         pythonExamples_ == other.pythonExamples_ && cppExamples_ == other.cppExamples_ &&
         functionCppPyTypes_ == other.functionCppPyTypes_ &&
         parameterCppPyTypes_ == other.parameterCppPyTypes_;
}
