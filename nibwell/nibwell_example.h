// The example element: the whole content of one example file.
#ifndef NIBWELL_NIBWELL_EXAMPLE_H_
#define NIBWELL_NIBWELL_EXAMPLE_H_

#include <string>
#include <string_view>

#include <nibwell/documentation.h>
#include <nibwell/nibwell_export.h>

class NIBWELL_EXPORT NibwellExample {
 public:
  // An empty example.
  NibwellExample() = default;

  // Reads the file at `path`, escaped to show verbatim, a line feed after every line. A path
  // that names no regular file, or that cannot be read, gives empty content.
  NibwellExample(const std::string& path, const std::string& language);

  // Holds the text of an example file as the readers keep it: every line followed by a line feed.
  NibwellExample(nibwell::ExampleText text, std::string language)
      : text_(std::move(text)), language_(std::move(language)) {}

  std::string str() const;
  std::string language() const;

  // The Example-section fragment: one indented literal per line of the content.
  std::string swigDocString() const;
  // The raw text, not escaped for any output.
  std::string_view text() const { return text_ ? std::string_view(*text_) : std::string_view(); }

  bool operator==(const NibwellExample& other) const;
  bool operator!=(const NibwellExample& other) const { return !(*this == other); }

 private:
  nibwell::ExampleText text_;
  std::string language_;
};

#endif  // NIBWELL_NIBWELL_EXAMPLE_H_
