#include <nibwell/nibwell_parameter.h>

#include <nibwell/utils.h>

NibwellParameter::NibwellParameter(std::istream* stream, std::string tagLine,
                                   const std::map<std::string, std::string>& parameterTypes) {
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
    return;
  }
  description_ = NibwellDescription(stream, rest);

  std::streampos position = stream->tellg();
  std::string line;
  if (!std::getline(*stream, line)) return;
  stream->seekg(position);
  if (!substringInString(line, "@type")) return;
  type_ = parseType(line);
  auto entry = parameterTypes.find(type_);
  if (entry != parameterTypes.end()) pyType_ = entry->second;
}

std::string NibwellParameter::name() const { return name_; }

std::string NibwellParameter::type() const { return type_; }

void NibwellParameter::type(const std::string& type) { type_ = type; }

std::string NibwellParameter::pyType() const { return pyType_; }

NibwellDescription NibwellParameter::description() const { return description_; }

std::string NibwellParameter::swigDocString() const {
  std::string text = "\"" + name_;
  if (!type_.empty()) text += ": " + (pyType_.empty() ? type_ : pyType_);
  text += "\\n\"\n";
  if (!description_.str().empty()) text += description_.swigDocString() + "\"\\n\"\n";
  return text;
}

bool NibwellParameter::operator==(const NibwellParameter& other) const {
  return name_ == other.name_ && type_ == other.type_ && pyType_ == other.pyType_ &&
         description_ == other.description_;
}
