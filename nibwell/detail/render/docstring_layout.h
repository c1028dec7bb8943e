// The layout of a docstring, shared by every writer: the signature line, then the Description,
// Parameters, Returns, Raises, Warning, Note, See Also and Example sections of the fields that
// have content, with the fixed
// lines around them, in one of the styles of DocStringStyle. A writer `W` is a type with these
// members, each writing one piece its own way:
//   fixed(const FixedLine&)                     a fixed line (heading, underline, separator)
//   line(std::string_view text)                a line of raw text, ended by a line break
//   text(std::string_view text, Escaping, std::string_view indent)
//                                              the lines of an element's text, each after `indent`
// Not installed.
#ifndef NIBWELL_DETAIL_DOCSTRING_LAYOUT_H_
#define NIBWELL_DETAIL_DOCSTRING_LAYOUT_H_

#include <string>
#include <string_view>

#include <nibwell/detail/render/plain_text.h>
#include <nibwell/detail/render/see_also.h>
#include <nibwell/detail/render/signatures.h>
#include <nibwell/detail/render/swig_literal.h>
#include <nibwell/docstring_style.h>
#include <nibwell/documentation.h>

namespace nibwell::detail {

// A fixed line in its two forms: the body of a SWIG literal, and the text it stands for.
struct FixedLine {
  std::string_view literal;
  std::string_view shown;
};

// Text under a heading is indented; the Sphinx style's description is not, since the first line
// after a signature loses its indentation in autodoc and would stand apart from the others.
inline constexpr std::string_view kTextIndent = "    ";
inline constexpr std::string_view kNoIndent = "";

inline constexpr FixedLine kUnderline{"--------------------\\n", "--------------------\n"};
inline constexpr FixedLine kSeparator{"\\n", "\n"};
inline constexpr FixedLine kDescriptionHeading{"\\nDescription\\n", "\nDescription\n"};
inline constexpr FixedLine kParametersHeading{"\\nParameters\\n", "\nParameters\n"};
inline constexpr FixedLine kReturnsHeading{"\\nReturns\\n", "\nReturns\n"};
inline constexpr FixedLine kRaisesHeading{"\\nRaises\\n", "\nRaises\n"};
inline constexpr FixedLine kWarningHeading{"\\nWarning\\n", "\nWarning\n"};
inline constexpr FixedLine kNoteHeading{"\\nNote\\n", "\nNote\n"};
inline constexpr FixedLine kSeeAlsoHeading{"\\nSee Also\\n", "\nSee Also\n"};
inline constexpr FixedLine kExampleHeading{"\\nExample\\n", "\nExample\n"};
inline constexpr FixedLine kLiteralBlockMarker{"::\\n", "::\n"};

// How an element's text is escaped: the Sphinx style is read as reStructuredText.
inline Escaping textEscaping(DocStringStyle style) {
  return style == DocStringStyle::kSphinx ? Escaping::kReStructuredText : Escaping::kDocString;
}

template <typename W>
void writeSectionStart(W& writer, const FixedLine& heading) {
  writer.fixed(heading);
  writer.fixed(kUnderline);
}

// A section of one element's text, closed by a separator line.
template <typename W>
void writeTextSection(W& writer, const FixedLine& heading, std::string_view text,
                      DocStringStyle style) {
  writeSectionStart(writer, heading);
  writer.text(text, textEscaping(style), kTextIndent);
  writer.fixed(kSeparator);
}

// The Sphinx style makes the code a literal block and ends its last line, so that the next
// section starts on a line of its own; an empty example has no block, which would be an error.
template <typename W>
void writeExamples(W& writer, const std::vector<ExampleText>& examples, DocStringStyle style) {
  for (const ExampleText& example : examples) {
    writeSectionStart(writer, kExampleHeading);
    std::string_view code = example ? std::string_view(*example) : std::string_view();
    if (style == DocStringStyle::kDefault) {
      writer.text(code, Escaping::kVerbatim, kTextIndent);
      continue;
    }
    if (code.empty()) continue;
    writer.fixed(kLiteralBlockMarker);
    writer.fixed(kSeparator);
    if (code.back() == '\n') code.remove_suffix(1);
    writer.text(code, Escaping::kVerbatim, kTextIndent);
    writer.fixed(kSeparator);
  }
}

// The description: a headed section, or in the Sphinx style its text alone, unindented, where
// napoleon takes it for the summary.
template <typename W>
void writeDescription(W& writer, std::string_view description, DocStringStyle style) {
  if (description.empty()) return;
  if (style == DocStringStyle::kDefault) {
    writeTextSection(writer, kDescriptionHeading, description, style);
    return;
  }
  writer.text(description, textEscaping(style), kNoIndent);
  writer.fixed(kSeparator);
}

// A named entry of a section: its name line, then its description and a separator line, when it
// has one.
template <typename W>
void writeEntry(W& writer, std::string_view nameLine, std::string_view description,
                Escaping escaping) {
  writer.line(nameLine);
  if (description.empty()) return;
  writer.text(description, escaping, kTextIndent);
  writer.fixed(kSeparator);
}

// The entry of a parameter: "name: type", the C++ type where no table maps it.
template <typename W>
void writeParameter(W& writer, const ParameterDoc& parameter, DocStringStyle style,
                    std::string& scratch) {
  scratch.assign(parameter.name);
  if (!parameter.type.empty()) {
    scratch.append(": ").append(parameter.pyType.empty() ? parameter.type : parameter.pyType);
  }
  writeEntry(writer, scratch, parameter.description, textEscaping(style));
}

// The sections of a Doxygen comment's warnings and cross references.
template <typename W>
void writeWarnings(W& writer, const ExtraSections& extra, DocStringStyle style) {
  for (const std::string& warning : extra.warnings) {
    writeTextSection(writer, kWarningHeading, warning, style);
  }
}

// napoleon reads a See Also section as Python names, unindented, and links each to its entry; it
// would misread other text ("Json::x" as the name "Json" described by ":x"), or drop it, but for
// a list, which it keeps as it is. So references that are all names become the Python names,
// and otherwise each reference is an item of a list.
template <typename W>
void writeSphinxSeeAlso(W& writer, const std::vector<std::string>& references) {
  std::string line;
  bool allNames = true;
  for (const std::string& reference : references) {
    allNames = allNames && appendPythonNames(reference, line);
  }
  for (const std::string& reference : references) {
    line.clear();
    if (allNames) {
      appendPythonNames(reference, line);
      writer.line(line);
      continue;
    }
    // The lines of an item stand under its text.
    line.append("* ");
    for (char c : reference) line.append(c == '\n' ? "\n  " : std::string_view(&c, 1));
    writer.text(line, Escaping::kDocString, kNoIndent);
    writer.fixed(kSeparator);
  }
}

template <typename W>
void writeSeeAlso(W& writer, const ExtraSections& extra, DocStringStyle style) {
  if (extra.seeAlso.empty()) return;
  writeSectionStart(writer, kSeeAlsoHeading);
  if (style == DocStringStyle::kSphinx) {
    writeSphinxSeeAlso(writer, extra.seeAlso);
    return;
  }
  for (const std::string& reference : extra.seeAlso) {
    writer.text(reference, Escaping::kDocString, kTextIndent);
    writer.fixed(kSeparator);
  }
}

// The exceptions a function throws, each as an entry: napoleon reads the name line as the type.
template <typename W>
void writeRaises(W& writer, const ExtraSections& extra) {
  if (extra.raises.empty()) return;
  writeSectionStart(writer, kRaisesHeading);
  for (std::size_t i = 0; i < extra.raises.size(); ++i) {
    if (i > 0) writer.fixed(kSeparator);
    writeEntry(writer, extra.raises[i].type, extra.raises[i].description, Escaping::kDocString);
  }
  writer.fixed(kSeparator);
}

// Passes every piece of a record's docstring to the writer `W`. The text of a Doxygen comment (a
// record with `extra` sections) is shown as it is, since its backslashes were commands and what
// is left of them is text, and in the default style without its reStructuredText markup. One
// writer for both kinds of record, so that the layout is built once for each writer.
template <typename W>
class RecordTextWriter {
 public:
  RecordTextWriter(W& writer, const DoxygenSections& extra, DocStringStyle style)
      : writer_(writer),
        isDoxygen_(static_cast<bool>(extra)),
        keepsMarkup_(style == DocStringStyle::kSphinx) {}
  void fixed(const FixedLine& line) { writer_.fixed(line); }
  void line(std::string_view text) { writer_.line(text); }
  void text(std::string_view text, Escaping escaping, std::string_view indent) {
    if (isDoxygen_ &&
        (escaping == Escaping::kDocString || escaping == Escaping::kReStructuredText)) {
      if (!keepsMarkup_) text = plainTextOf(text, plain_);
      escaping = Escaping::kVerbatim;
    }
    writer_.text(text, escaping, indent);
  }

 private:
  W& writer_;
  bool isDoxygen_;
  bool keepsMarkup_;
  std::string plain_;
};

// The Sphinx style puts the return type alone on the line above the text, where napoleon reads
// it as the return type; without a type there is no such line. Parameters that come back as
// results follow the text, each as in the Parameters section.
template <typename W>
void writeReturns(W& writer, const FunctionDoc& function, DocStringStyle style,
                  std::string& scratch) {
  writeSectionStart(writer, kReturnsHeading);
  bool hasResults = hasResultParameters(function);
  if (style == DocStringStyle::kSphinx && (hasResults || !function.type.empty())) {
    writer.line(pyReturnType(function));
  }
  if (!function.returnDescription.empty() || !hasResults) {
    writer.text(function.returnDescription, textEscaping(style), kTextIndent);
    writer.fixed(kSeparator);
  }
  for (const ParameterDoc& parameter : function.parameters) {
    if (parameter.isResult) writeParameter(writer, parameter, style, scratch);
  }
  writer.fixed(kSeparator);
}

// The signature line of a function. The Sphinx style shows the defaults Python spells plainly,
// which autodoc puts in the reference.
template <typename W>
void writeSignatureLine(W& writer, const FunctionDoc& function, DocStringStyle style,
                        std::string& scratch) {
  scratch.clear();
  appendPySignature(scratch, function, style == DocStringStyle::kSphinx);
  writer.line(scratch);
}

// The sections of a function, without its signature line, as writeFunctionSections has them.
template <typename W>
void writeFunctionSectionsOf(W& writer, const FunctionDoc& function, DocStringStyle style,
                             std::string& scratch) {
  writeDescription(writer, function.description, style);
  bool first = true;
  for (const ParameterDoc& parameter : function.parameters) {
    if (parameter.isResult) continue;
    if (first) writeSectionStart(writer, kParametersHeading);
    if (!first) writer.fixed(kSeparator);
    first = false;
    writeParameter(writer, parameter, style, scratch);
  }
  if (!function.returnDescription.empty() || hasResultParameters(function)) {
    writeReturns(writer, function, style, scratch);
  }
  if (function.extra) {
    writeRaises(writer, *function.extra);
    writeWarnings(writer, *function.extra, style);
  }
  for (const std::string& note : function.notes) {
    writeTextSection(writer, kNoteHeading, note, style);
  }
  if (function.extra) writeSeeAlso(writer, *function.extra, style);
  writeExamples(writer, function.pythonExamples, style);
}

// The sections of a function, without its signature line.
template <typename W>
void writeFunctionSections(W& writer, const FunctionDoc& function, DocStringStyle style,
                           std::string& scratch) {
  RecordTextWriter<W> shown(writer, function.extra, style);
  writeFunctionSectionsOf(shown, function, style, scratch);
}

// The signature line and the sections of a function.
template <typename W>
void writeFunctionDocString(W& writer, const FunctionDoc& function, DocStringStyle style,
                            std::string& scratch) {
  writeSignatureLine(writer, function, style, scratch);
  writeFunctionSections(writer, function, style, scratch);
}

// The sections of a class: its description, warnings, notes, references and examples.
template <typename W>
void writeClassDocString(W& writer, const ClassDoc& record, DocStringStyle style) {
  RecordTextWriter<W> shown(writer, record.extra, style);
  writeDescription(shown, record.description, style);
  if (record.extra) writeWarnings(shown, *record.extra, style);
  for (const std::string& note : record.notes) writeTextSection(shown, kNoteHeading, note, style);
  if (record.extra) writeSeeAlso(shown, *record.extra, style);
  writeExamples(shown, record.pythonExamples, style);
}

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_DOCSTRING_LAYOUT_H_
