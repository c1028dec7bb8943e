// The parameter element: name, C++ type, Python type and description of one "@param".
#ifndef NIBWELL_NIBWELL_PARAMETER_H_
#define NIBWELL_NIBWELL_PARAMETER_H_

#include <istream>
#include <map>
#include <string>

#include <nibwell/documentation.h>
#include <nibwell/nibwell_description.h>
#include <nibwell/nibwell_export.h>

class NIBWELL_EXPORT NibwellParameter {
 public:
  // An empty parameter.
  NibwellParameter() = default;

  // Reads the parameter whose "@param" line is `tagLine`, with its description and the "@type"
  // line that ends the description; `parameterTypes` maps the C++ type to the Python type.
  // The stream is left at the start of the line that ended the description.
  NibwellParameter(std::istream* stream, std::string tagLine,
                   const std::map<std::string, std::string>& parameterTypes);

  // Holds the parameter `parameter`, as the readers take it out of a comment.
  explicit NibwellParameter(nibwell::ParameterDoc parameter) : parameter_(std::move(parameter)) {}

  std::string name() const;
  std::string type() const;
  // Replaces the C++ type only; the Python type is not looked up again.
  void type(const std::string& type);
  std::string pyType() const;
  NibwellDescription description() const;

  // The Parameters-section fragment: the name row, then the description's rows when it has any.
  std::string swigDocString() const;
  // The plain data the element holds.
  const nibwell::ParameterDoc& doc() const { return parameter_; }

  bool operator==(const NibwellParameter& other) const;
  bool operator!=(const NibwellParameter& other) const { return !(*this == other); }

 private:
  nibwell::ParameterDoc parameter_;
};

#endif  // NIBWELL_NIBWELL_PARAMETER_H_
