#include <nibwell/nibwell_parameter.h>

#include <nibwell/detail/diagnostic_sink.h>
#include <nibwell/detail/docstring_lines.h>
#include <nibwell/utils.h>

namespace {

void reportMissingType(DiagnosticSink* sink, std::streamoff tagStart, const std::string& name) {
  sink->reportAtTag(tagStart, "@param", "missing-type",
                    messageOf({"parameter '", name,
                               "' has no @type line after its description: the docstring shows "
                               "it without a type"}));
}

void reportUnmappedType(DiagnosticSink* sink, std::streamoff typeStart, const std::string& type) {
  sink->reportAtTag(typeStart, "@type", "unmapped-type",
                    messageOf({"parameter type '", type,
                               "' is not in the parameter type table: the docstring shows the "
                               "C++ type"}));
}

}  // namespace

NibwellParameter::NibwellParameter(std::istream* stream, std::string tagLine,
                                   const std::map<std::string, std::string>& parameterTypes) {
  DiagnosticSink* sink = DiagnosticSink::of(stream);
  std::streamoff tagStart = sink ? sink->startOfLineJustRead(stream, tagLine) : 0;
  // A "@param" line that closes the comment is the whole element: nothing after the "*/" belongs
  // to it, and no "@type" line can follow inside the comment.
  bool closesComment = docStringEnd(tagLine);
  if (closesComment) tagLine = textBeforeCommentEnd(tagLine);
  cleanDocStringLine(tagLine);
  removeLeadingWhiteSpace(tagLine);
  // Only a space ends the name, so a tab stays inside it.
  name_ = tagLine.substr(0, tagLine.find(' '));
  removeTrailingWhiteSpace(name_);
  std::string rest = tagLine.substr(name_.size());
  if (closesComment) {
    description_ = NibwellDescription(stream, rest + "*/");
    if (sink) reportMissingType(sink, tagStart, name_);
    return;
  }
  description_ = NibwellDescription(stream, rest);

  std::streampos position = stream->tellg();
  std::string line;
  bool read = static_cast<bool>(std::getline(*stream, line));
  if (read) stream->seekg(position);
  if (!read || !substringInString(line, "@type")) {
    if (sink) reportMissingType(sink, tagStart, name_);
    return;
  }
  type_ = parseType(line);
  auto entry = parameterTypes.find(type_);
  if (entry != parameterTypes.end()) pyType_ = entry->second;
  if (sink && pyType_.empty() && !type_.empty()) reportUnmappedType(sink, position, type_);
}

std::string NibwellParameter::name() const { return name_; }

std::string NibwellParameter::type() const { return type_; }

void NibwellParameter::type(const std::string& type) { type_ = type; }

std::string NibwellParameter::pyType() const { return pyType_; }

NibwellDescription NibwellParameter::description() const { return description_; }

std::string NibwellParameter::swigDocString() const {
  std::string text;
  appendSwigDocString(text);
  return text;
}

void NibwellParameter::appendSwigDocString(std::string& out) const {
  out += "\"";
  out += name_;
  if (!type_.empty()) {
    out += ": ";
    out += pyType_.empty() ? type_ : pyType_;
  }
  out += "\\n\"\n";
  if (description_ != NibwellDescription()) {
    description_.appendSwigDocString(out);
    out += "\"\\n\"\n";
  }
}

bool NibwellParameter::operator==(const NibwellParameter& other) const {
  return name_ == other.name_ && type_ == other.type_ && pyType_ == other.pyType_ &&
         description_ == other.description_;
}
