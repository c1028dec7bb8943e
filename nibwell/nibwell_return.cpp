#include <nibwell/nibwell_return.h>

#include <nibwell/detail/docstring_lines.h>
#include <nibwell/utils.h>

NibwellReturn::NibwellReturn(std::istream* stream, std::string tagLine) {
  // A "@return" line that closes the comment is the whole element: the description reader is
  // handed a line that still closes it, so that it reads nothing further.
  bool closesComment = docStringEnd(tagLine);
  if (closesComment) tagLine = textBeforeCommentEnd(tagLine);
  cleanDocStringLine(tagLine);
  removeLeadingWhiteSpace(tagLine);
  description_ = NibwellDescription(stream, closesComment ? tagLine + "*/" : tagLine);
}

NibwellDescription NibwellReturn::description() const { return description_; }

std::string NibwellReturn::type() const { return type_; }

void NibwellReturn::type(std::string type) { type_ = std::move(type); }

std::string NibwellReturn::swigDocString() const {
  std::string text;
  appendSwigDocString(text);
  return text;
}

void NibwellReturn::appendSwigDocString(std::string& out) const {
  description_.appendSwigDocString(out);
  out += "\"\\n\"\n";
}

bool NibwellReturn::operator==(const NibwellReturn& other) const {
  return description_ == other.description_ && type_ == other.type_;
}
