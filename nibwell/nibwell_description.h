// The description element: the text of a "@brief" block.
#ifndef NIBWELL_NIBWELL_DESCRIPTION_H_
#define NIBWELL_NIBWELL_DESCRIPTION_H_

#include <istream>
#include <string>

#include <nibwell/nibwell_export.h>

class NIBWELL_EXPORT NibwellDescription {
 public:
  // An empty description.
  NibwellDescription() = default;

  // Reads the block that starts with `tagLine`; the stream stands at the start of the line
  // after it and is left at the start of the line that ends the block.
  NibwellDescription(std::istream* stream, std::string tagLine);

  // The text: the block's cleaned lines joined by line feeds, escaped as a literal body.
  std::string str() const;

  // The text as indented docstring literals.
  std::string swigDocString() const;
  // Appends swigDocString() to `out`: the renderers build a whole directive in one buffer.
  void appendSwigDocString(std::string& out) const;

  bool operator==(const NibwellDescription& other) const;
  bool operator!=(const NibwellDescription& other) const { return !(*this == other); }

 private:
  std::string str_;
};

#endif  // NIBWELL_NIBWELL_DESCRIPTION_H_
