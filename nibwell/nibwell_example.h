// The example element: the whole content of one example file.
#ifndef NIBWELL_NIBWELL_EXAMPLE_H_
#define NIBWELL_NIBWELL_EXAMPLE_H_

#include <string>

#include <nibwell/nibwell_export.h>

class NIBWELL_EXPORT NibwellExample {
 public:
  // An empty example.
  NibwellExample() = default;

  // Reads the file at `path`, escaped to show verbatim, a line feed after every line. A path
  // that names no regular file, or that cannot be read, gives empty content.
  NibwellExample(const std::string& path, const std::string& language);

  std::string str() const;
  std::string language() const;

  // The Example-section fragment: one indented literal per line of the content.
  std::string swigDocString() const;
  // Appends swigDocString() to `out`: the renderers build a whole directive in one buffer.
  void appendSwigDocString(std::string& out) const;

  bool operator==(const NibwellExample& other) const;
  bool operator!=(const NibwellExample& other) const { return !(*this == other); }

 private:
  std::string str_;
  std::string language_;
};

#endif  // NIBWELL_NIBWELL_EXAMPLE_H_
