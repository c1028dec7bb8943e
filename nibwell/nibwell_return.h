// The return element: what a function's comment says about its result.
#ifndef NIBWELL_NIBWELL_RETURN_H_
#define NIBWELL_NIBWELL_RETURN_H_

#include <istream>
#include <string>

#include <nibwell/nibwell_description.h>
#include <nibwell/nibwell_export.h>

class NIBWELL_EXPORT NibwellReturn {
 public:
  // An empty return element.
  NibwellReturn() = default;

  // Reads the description that starts on the "@return" line `tagLine`.
  NibwellReturn(std::istream* stream, std::string tagLine);

  // Holds the raw description `description`, as the readers take it out of a comment.
  explicit NibwellReturn(std::string description) : description_(std::move(description)) {}

  NibwellDescription description() const;
  // A type text that only the setter fills; the fragment does not show it.
  std::string type() const;
  void type(std::string type);

  // The Returns-section fragment: the description's rows and a closing "\n" literal.
  std::string swigDocString() const;

  bool operator==(const NibwellReturn& other) const;
  bool operator!=(const NibwellReturn& other) const { return !(*this == other); }

 private:
  NibwellDescription description_;
  std::string type_;
};

#endif  // NIBWELL_NIBWELL_RETURN_H_
