// The layout of a docstring, shared by every writer: the signature line, then the Description,
// Parameters, Returns, Note and Example sections of the fields that have content, with the fixed
// lines around them. A writer `W` is a type with these members, each writing one piece its own way:
//   fixed(const FixedLine&)                     a fixed line (heading, underline, separator)
//   line(std::string_view text)                a line of raw text, ended by a line break
//   text(std::string_view text, Escaping)        the lines of an element's text, indented
// Not installed.
#ifndef NIBWELL_DETAIL_DOCSTRING_LAYOUT_H_
#define NIBWELL_DETAIL_DOCSTRING_LAYOUT_H_

#include <string>
#include <string_view>

#include <nibwell/detail/signatures.h>
#include <nibwell/detail/swig_literal.h>
#include <nibwell/documentation.h>

namespace nibwell::detail {

// A fixed line in its two forms: the body of a SWIG literal, and the text it stands for.
struct FixedLine {
  std::string_view literal;
  std::string_view shown;
};

inline constexpr FixedLine kUnderline{"--------------------\\n", "--------------------\n"};
inline constexpr FixedLine kSeparator{"\\n", "\n"};
inline constexpr FixedLine kDescriptionHeading{"\\nDescription\\n", "\nDescription\n"};
inline constexpr FixedLine kParametersHeading{"\\nParameters\\n", "\nParameters\n"};
inline constexpr FixedLine kReturnsHeading{"\\nReturns\\n", "\nReturns\n"};
inline constexpr FixedLine kNoteHeading{"\\nNote\\n", "\nNote\n"};
inline constexpr FixedLine kExampleHeading{"\\nExample\\n", "\nExample\n"};

template <typename W>
void writeSectionStart(W& writer, const FixedLine& heading) {
  writer.fixed(heading);
  writer.fixed(kUnderline);
}

// A section of one element's text, closed by a separator line.
template <typename W>
void writeTextSection(W& writer, const FixedLine& heading, std::string_view text) {
  writeSectionStart(writer, heading);
  writer.text(text, Escaping::kDocString);
  writer.fixed(kSeparator);
}

template <typename W>
void writeExamples(W& writer, const std::vector<ExampleText>& examples) {
  for (const ExampleText& example : examples) {
    writeSectionStart(writer, kExampleHeading);
    writer.text(example ? std::string_view(*example) : std::string_view(), Escaping::kVerbatim);
  }
}

// The name line of a parameter ("name: type", the C++ type where no table maps it), then its
// description and a separator line, when it has one.
template <typename W>
void writeParameter(W& writer, const ParameterDoc& parameter, std::string& scratch) {
  scratch.assign(parameter.name);
  if (!parameter.type.empty()) {
    scratch.append(": ").append(parameter.pyType.empty() ? parameter.type : parameter.pyType);
  }
  writer.line(scratch);
  if (parameter.description.empty()) return;
  writer.text(parameter.description, Escaping::kDocString);
  writer.fixed(kSeparator);
}

// The signature line and the sections of a function.
template <typename W>
void writeFunctionDocString(W& writer, const FunctionDoc& function, std::string& scratch) {
  scratch.clear();
  appendPySignature(scratch, function);
  writer.line(scratch);
  if (!function.description.empty()) {
    writeTextSection(writer, kDescriptionHeading, function.description);
  }
  if (!function.parameters.empty()) {
    writeSectionStart(writer, kParametersHeading);
    for (const ParameterDoc& parameter : function.parameters) {
      writeParameter(writer, parameter, scratch);
      if (&parameter != &function.parameters.back()) writer.fixed(kSeparator);
    }
  }
  if (!function.returnDescription.empty()) {
    writeSectionStart(writer, kReturnsHeading);
    writer.text(function.returnDescription, Escaping::kDocString);
    writer.fixed(kSeparator);
    writer.fixed(kSeparator);
  }
  for (const std::string& note : function.notes) writeTextSection(writer, kNoteHeading, note);
  writeExamples(writer, function.pythonExamples);
}

// The sections of a class: its description, its notes and its examples.
template <typename W>
void writeClassDocString(W& writer, const ClassDoc& record) {
  if (!record.description.empty()) {
    writeTextSection(writer, kDescriptionHeading, record.description);
  }
  for (const std::string& note : record.notes) writeTextSection(writer, kNoteHeading, note);
  writeExamples(writer, record.pythonExamples);
}

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_DOCSTRING_LAYOUT_H_
