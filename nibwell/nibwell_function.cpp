#include <nibwell/nibwell_function.h>

#include <nibwell/detail/diagnostic_sink.h>
#include <nibwell/detail/example_tags.h>
#include <nibwell/detail/line_tags.h>
#include <nibwell/detail/thread_buffers.h>
#include <nibwell/utils.h>

#include <algorithm>

namespace {

const char kDirectiveLine[] = "%feature(\"docstring\")\n";
const char kUnderline[] = "\"--------------------\\n\"\n";
const char kSeparator[] = "\"\\n\"\n";
const char kBanner[] = "\"********************\\n\"\n";

// The heading and underline lines of a section; its fragment follows.
void appendSectionHeading(std::string& text, const char* heading) {
  text += "\"\\n";
  text += heading;
  text += "\\n\"\n";
  text += kUnderline;
}

// "*    Version 12    *": the number padded so that the line is as wide as the banner.
std::string versionLine(int version) {
  std::string line = "\"*    Version " + std::to_string(version);
  if (line.size() < 20) line.append(20 - line.size(), ' ');
  return line + "*\\n\"\n";
}

std::string lookUp(const std::map<std::string, std::string>& table, const std::string& key) {
  auto entry = table.find(key);
  return entry == table.end() ? std::string() : entry->second;
}

// The use site of the string that declarations are read into.
struct DeclarationSite {};

// What the warnings of one comment need to know from its earlier lines.
struct CommentChecks {
  DiagnosticSink* sink;
  std::streamoff declarationStart;
  bool seenBrief = false;
  bool seenReturn = false;
  bool previousHadParam = false;
};

void checkRepeatedTag(CommentChecks& checks, std::streamoff at, const char* tag, bool& seen,
                      const char* replaced) {
  if (seen) {
    checks.sink->reportAtTag(
        at, tag, "duplicate-tag",
        std::string("a second ") + tag + " in this comment replaces " + replaced);
  }
  seen = true;
}

// The column of the first character before the line's "*/" that is neither white space nor a
// comment star (which are decoration, not text), or npos.
std::size_t firstTextColumn(const std::string& line) {
  for (std::size_t at = 0; at < line.size(); ++at) {
    char c = line[at];
    if (c == '*' && at + 1 < line.size() && line[at + 1] == '/') break;
    if (c != '*' && c != ' ' && (c < '\t' || c > '\r')) return at;
  }
  return std::string::npos;
}

// Which readers took a comment line.
enum TakenBy { kParameter = 1, kDescription = 2, kReturn = 4, kOtherReader = 8 };

// Warns about what the readers of the line left out or replaced, from what they took.
void checkCommentLine(CommentChecks& checks, std::streamoff at, const std::string& line,
                      unsigned tags, int takenBy) {
  if (takenBy & kDescription) {
    checkRepeatedTag(checks, at, "@brief", checks.seenBrief, "the description");
  }
  if (takenBy & kReturn) {
    checkRepeatedTag(checks, at, "@return", checks.seenReturn, "the Returns section");
  }
  // The "@type" line after a parameter was taken by the parameter's reader.
  bool taken = takenBy != 0 || (checks.previousHadParam && (tags & kTypeTag));
  checks.previousHadParam = takenBy & kParameter;
  if (taken) return;
  std::size_t column = firstTextColumn(line);
  if (column == std::string::npos) return;
  std::string text = textBeforeCommentEnd(line).substr(column);
  removeTrailingWhiteSpace(text);
  checks.sink->report(
      at, column, "text-dropped",
      "'" + text + "' belongs to no section: the line is left out of the docstring");
}

// Trims the white space at both ends of what was appended to `text` from `start` on, which holds
// more than white space.
void trimAppended(std::string& text, std::size_t start) {
  removeTrailingWhiteSpace(text);
  text.erase(start, text.find_first_not_of(" \t\n\r\f\v", start) - start);
}

}  // namespace

NibwellFunction::NibwellFunction(std::istream* stream, std::string className,
                                 const std::string& exampleDirectory,
                                 const std::map<std::string, std::string>& functionTypes,
                                 const std::map<std::string, std::string>& parameterTypes)
    : NibwellFunction(stream, std::move(className), exampleDirectory,
                      SharedTypeTable(functionTypes), SharedTypeTable(parameterTypes)) {}

NibwellFunction::NibwellFunction(std::istream* stream, std::string className,
                                 const std::string& exampleDirectory,
                                 const SharedTypeTable& functionTypes,
                                 const SharedTypeTable& parameterTypes)
    : className_(std::move(className)),
      functionCppPyTypes_(functionTypes),
      parameterCppPyTypes_(parameterTypes) {
  std::string declaration;
  if (!std::getline(*stream, declaration)) return;
  parseFunctionTypeAndName(declaration, type_, name_);
  pyType_ = lookUp(functionCppPyTypes_.get(), type_);
  isConst_ = substringInString(declaration, "@const");
  signatureStage_ = SignatureStage::kDeclared;
  DiagnosticSink* sink = DiagnosticSink::of(stream);
  std::streamoff declarationStart = 0;
  if (sink) {
    declarationStart = sink->startOfLineJustRead(stream, declaration);
    checkDeclaration(sink, declarationStart);
  }
  // A declaration line that closes the comment is the whole comment: reading on would take the
  // next comment's tags as this function's own.
  if (docStringEnd(declaration)) {
    completeSignatures();
    lookAtCppDeclaration(stream);
    return;
  }
  readComment(stream, exampleDirectory, sink, declarationStart);
}

void NibwellFunction::checkDeclaration(DiagnosticSink* sink, std::streamoff at) const {
  checkTargetName(sink, at, "@function", name_, "function");
  if (!type_.empty() && pyType_.empty()) {
    sink->reportAtTag(at, "@type", "unmapped-type",
                      messageOf({"return type '", type_,
                                 "' is not in the function type table: the signature shows the "
                                 "C++ type"}));
  }
}

void NibwellFunction::readComment(std::istream* stream, const std::string& exampleDirectory,
                                  DiagnosticSink* sink, std::streamoff declarationStart) {
  CommentChecks checks{sink, declarationStart};
  std::string line;
  std::streamoff at = 0;
  while (std::getline(*stream, line)) {
    bool isEndLine = docStringEnd(line);
    if (checks.sink) at = checks.sink->startOfLineJustRead(stream, line);
    unsigned tags = tagsOf(line);
    int takenBy = readCommentLine(stream, line, tags, exampleDirectory, checks.sink, at);
    if (checks.sink) checkCommentLine(checks, at, line, tags, takenBy);
    // Built after the tags of the end line, so that a parameter documented there is in both.
    if (isEndLine) {
      completeSignatures();
      lookAtCppDeclaration(stream);
      return;
    }
  }
  if (checks.sink) {
    checks.sink->reportAtCommentStart(checks.declarationStart, "unterminated-comment",
                                      "the header ends inside this comment: the docstring of '" +
                                          name_ + "' keeps what was read, without its signature");
  }
}

// Hands the line to the reader of every tag it holds (`tags`, those of tagsOf); one line can hold
// several. Returns which readers took it.
int NibwellFunction::readCommentLine(std::istream* stream, const std::string& line, unsigned tags,
                                     const std::string& exampleDirectory, DiagnosticSink* sink,
                                     std::streamoff lineStart) {
  int takenBy = 0;
  if (tags & kParamTag) {
    parameters_.emplace_back(stream, line, parameterCppPyTypes_.get());
    takenBy |= kParameter;
  }
  if ((tags & kBriefTag) && !substringInString(line, "//!<")) {
    description_ = NibwellDescription(stream, line);
    takenBy |= kDescription;
  }
  if (tags & kNoteTag) {
    notes_.emplace_back(stream, line);
    takenBy |= kOtherReader;
  }
  if (tags & kReturnTag) {
    returnInfo_ = NibwellReturn(stream, line);
    takenBy |= kReturn;
  }
  if (tags & (kPythonExampleTag | kCppExampleTag)) {
    std::string exampleLine = line;
    readExampleTags(exampleLine, exampleDirectory, pythonExamples_, cppExamples_, sink, lineStart);
    takenBy |= kOtherReader;
  }
  return takenBy;
}

// The line after the comment, usually the C++ declaration, is looked at and given back: it belongs
// to whoever reads on. It is read into a buffer the thread keeps, and stored at its size.
void NibwellFunction::lookAtCppDeclaration(std::istream* stream) {
  if (!stream->good()) return;
  std::streampos position = stream->tellg();
  ScratchStrings<DeclarationSite> scratch;
  std::string& line = scratch.first();
  if (std::getline(*stream, line)) {
    cppDeclaration_ = std::string(line);
  } else {
    stream->clear();
  }
  stream->seekg(position);
}

void NibwellFunction::completeSignatures() {
  signatureStage_ = SignatureStage::kComplete;
  parameters_.shrink_to_fit();
}

// "type Class::name(type name, ...) const", trimmed; before the comment's end only the return
// type and a blank.
void NibwellFunction::appendSignature(std::string& text) const {
  if (signatureStage_ == SignatureStage::kNone) return;
  std::size_t start = text.size();
  text.append(type_).append(" ");
  if (signatureStage_ != SignatureStage::kComplete) return;
  if (!className_.empty()) text.append(className_).append("::");
  text.append(name_).append("(");
  for (const NibwellParameter& parameter : parameters_) {
    if (&parameter != &parameters_.front()) text += ", ";
    text.append(parameter.type()).append(" ").append(parameter.name());
  }
  text += ')';
  if (isConst_) text += " const";
  trimAppended(text, start);
}

// "name(name, ...)->pyType", trimmed; empty before the comment's end.
void NibwellFunction::appendPySignature(std::string& text) const {
  if (signatureStage_ != SignatureStage::kComplete) return;
  std::size_t start = text.size();
  text.append(name_).append("(");
  for (const NibwellParameter& parameter : parameters_) {
    if (&parameter != &parameters_.front()) text += ", ";
    text.append(parameter.name());
  }
  text += ')';
  if (!type_.empty()) text.append("->").append(pyType_.empty() ? type_ : pyType_);
  trimAppended(text, start);
}

std::string NibwellFunction::name() const { return name_; }

NibwellDescription NibwellFunction::description() const { return description_; }

std::vector<NibwellParameter> NibwellFunction::parameters() const { return parameters_; }

std::string NibwellFunction::type() const { return type_; }

std::string NibwellFunction::pyType() const { return pyType_; }

std::string NibwellFunction::signature() const {
  std::string signature;
  appendSignature(signature);
  return signature;
}

NibwellReturn NibwellFunction::returnInfo() const { return returnInfo_; }

std::vector<NibwellExample> NibwellFunction::pythonExamples() const { return pythonExamples_; }

std::vector<NibwellExample> NibwellFunction::cppExamples() const { return cppExamples_; }

std::vector<NibwellNote> NibwellFunction::notes() const { return notes_; }

std::string NibwellFunction::className() const { return className_; }

int NibwellFunction::isConst() const { return isConst_; }

std::string NibwellFunction::swigDocString() const { return swigDocString_.get(); }

std::string NibwellFunction::overloadedSwigDocString() const {
  return overloadedSwigDocString_.get();
}

std::string NibwellFunction::pySignature() const {
  std::string pySignature;
  appendPySignature(pySignature);
  return pySignature;
}

std::string NibwellFunction::cppDeclaration() const { return cppDeclaration_; }

std::map<std::string, std::string>& NibwellFunction::functionCppPyTypes() {
  return functionCppPyTypes_.own();
}

std::map<std::string, std::string>& NibwellFunction::parameterCppPyTypes() {
  return parameterCppPyTypes_.own();
}

std::string NibwellFunction::swigDocStringPrefix() const {
  std::string prefix;
  appendSwigDocStringPrefix(prefix);
  return prefix;
}

void NibwellFunction::appendSwigDocStringPrefix(std::string& text) const {
  text += kDirectiveLine;
  if (!className_.empty()) text.append(className_).append("::");
  text += name_;
}

// The signature line, then the Description, Parameters, Returns, Note and Example sections of
// the fields that have content.
void NibwellFunction::appendDocStringBody(std::string& body) const {
  body += "\n\"";
  appendPySignature(body);
  body += "\\n\"\n";
  if (description_ != NibwellDescription()) {
    appendSectionHeading(body, "Description");
    description_.appendSwigDocString(body);
    body += kSeparator;
  }
  if (!parameters_.empty()) {
    appendSectionHeading(body, "Parameters");
    for (const NibwellParameter& parameter : parameters_) {
      parameter.appendSwigDocString(body);
      if (!isLastElementInVector(parameter, parameters_)) body += kSeparator;
    }
  }
  if (!returnInfo_.description().str().empty()) {
    appendSectionHeading(body, "Returns");
    returnInfo_.appendSwigDocString(body);
    body += kSeparator;
  }
  for (const NibwellNote& note : notes_) {
    appendSectionHeading(body, "Note");
    note.appendSwigDocString(body);
    body += kSeparator;
  }
  for (const NibwellExample& example : pythonExamples_) {
    appendSectionHeading(body, "Example");
    example.appendSwigDocString(body);
  }
}

void NibwellFunction::appendSingleForm(std::string& text) const {
  appendSwigDocStringPrefix(text);
  appendDocStringBody(text);
  text += ';';
}

void NibwellFunction::appendOverloadForm(std::string& text, int version) const {
  if (version == 1) appendSwigDocStringPrefix(text);
  text += "\n";
  text += kSeparator;
  text += kBanner;
  text += versionLine(version);
  text += kBanner;
  appendDocStringBody(text);
}

void NibwellFunction::generateSwigDocString() {
  std::string& text = swigDocString_.own();
  text.clear();
  appendSingleForm(text);
}

void NibwellFunction::generateOverloadedSwigDocString(int version) {
  std::string& text = overloadedSwigDocString_.own();
  text.clear();
  appendOverloadForm(text, version);
}

void NibwellFunction::writeSwigDocStrings(const std::vector<NibwellFunction>& records,
                                          std::ostream& out) {
  // The records sorted by name, list order kept within a name, so that each name's records form
  // one run; the names are compared in place, not copied, since a set can hold many thousands.
  std::vector<const NibwellFunction*> byName;
  byName.reserve(records.size());
  for (const NibwellFunction& record : records) byName.push_back(&record);
  std::stable_sort(
      byName.begin(), byName.end(),
      [](const NibwellFunction* a, const NibwellFunction* b) { return a->name_ < b->name_; });
  // Where a run starts in byName, kept at the list index of the run's first record.
  const std::size_t kNoRun = byName.size();
  std::vector<std::size_t> runStart(records.size(), kNoRun);
  for (std::size_t at = 0; at < byName.size(); ++at) {
    if (at == 0 || byName[at]->name_ != byName[at - 1]->name_) {
      runStart[byName[at] - records.data()] = at;
    }
  }
  // One buffer for every directive: its capacity outgrows the longest one once.
  std::string text;
  for (std::size_t index = 0; index < records.size(); ++index) {
    const NibwellFunction& record = records[index];
    if (record.name_.empty() || runStart[index] == kNoRun) continue;
    std::size_t end = runStart[index] + 1;
    while (end < byName.size() && byName[end]->name_ == record.name_) ++end;
    text.clear();
    if (end - runStart[index] == 1) {
      record.appendSingleForm(text);
    } else {
      for (std::size_t at = runStart[index]; at < end; ++at) {
        byName[at]->appendOverloadForm(text, static_cast<int>(at - runStart[index] + 1));
      }
      text += ';';
    }
    out << text;
  }
}

bool NibwellFunction::writeSwigDocString(const std::string& path, int mode) {
  generateSwigDocString();
  return writeTextToFile(path, swigDocString_.get(), mode);
}

bool NibwellFunction::operator==(const NibwellFunction& other) const {
  return name_ == other.name_ && description_ == other.description_ &&
         parameters_ == other.parameters_ && type_ == other.type_ && pyType_ == other.pyType_ &&
         signatureStage_ == other.signatureStage_ && returnInfo_ == other.returnInfo_ &&
         pythonExamples_ == other.pythonExamples_ && cppExamples_ == other.cppExamples_ &&
         notes_ == other.notes_ && className_ == other.className_ && isConst_ == other.isConst_ &&
         swigDocString_ == other.swigDocString_ &&
         overloadedSwigDocString_ == other.overloadedSwigDocString_ &&
         cppDeclaration_ == other.cppDeclaration_ &&
         functionCppPyTypes_ == other.functionCppPyTypes_ &&
         parameterCppPyTypes_ == other.parameterCppPyTypes_;
}
