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

  // Holds `text`, the raw text of a block as the readers take it out of a comment.
  explicit NibwellDescription(std::string text) : text_(std::move(text)) {}

  // The text: the block's cleaned lines joined by line feeds, escaped as a literal body.
  std::string str() const;

  // The text as indented docstring literals.
  std::string swigDocString() const;
  // The raw text, not escaped for any output.
  const std::string& text() const { return text_; }

  bool operator==(const NibwellDescription& other) const;
  bool operator!=(const NibwellDescription& other) const { return !(*this == other); }

 private:
  std::string text_;
};

#endif  // NIBWELL_NIBWELL_DESCRIPTION_H_
