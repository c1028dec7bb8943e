// The toolkit functions of the library under their own names.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <string>
#include <utility>

#include <nibwell/nibwell.h>

#include "bindings.h"
#include "input_stream.h"
#include "os_error.h"
#include "text.h"

namespace py = pybind11;

namespace {

// A line editor of the library as a function that returns the changed line.
template <void (*edit)(std::string&)>
Text editedLine(Text line) {
  // The line arrives by value, holding the encoded bytes of the Python str, so the editor changes
  // this copy in place and the copy is returned. For example, removeTrailingWhiteSpace on "ab  "
  // returns "ab".
  edit(line.bytes);
  return line;
}

}  // namespace

// Line editors and parsers change their argument in place in C++; str is immutable, so here
// they return the changed line instead.
void bindToolkit(py::module_& m) {
  m.def(
      "getDocStringType",
      [](InputStream& stream, const Text& line) {
        // The stream is read through its reader, and the line defaults to empty text when it is
        // not passed.
        return Text{getDocStringType(stream.reader(), line.bytes)};
      },
      py::arg("stream"), py::arg("line") = Text{},
      "'class' when the next line of the stream contains @class, else 'function' when it "
      "contains @function, else ''. The stream does not move.");
  // The C++ result is returned as a Python int, not a bool.
  m.def(
      "docStringStart", [](const Text& line) { return docStringStart(line.bytes); },
      py::arg("line"), "1 when the line opens a documentation comment (/*!), else 0.");
  m.def(
      "docStringEnd", [](const Text& line) { return docStringEnd(line.bytes); }, py::arg("line"),
      "1 when the line closes a comment (*/), else 0.");
  // Each editor instantiates its own editedLine, so all three line editors share one by-value
  // wrapper.
  m.def("cleanDocStringLine", &editedLine<&cleanDocStringLine>, py::arg("line"),
        "The line without its first '* ', @param, @brief, @return and @note; a line that "
        "contains */ comes back unchanged.");
  m.def("removeLeadingWhiteSpace", &editedLine<&removeLeadingWhiteSpace>, py::arg("line"),
        "The line without the white space before its first other character.");
  m.def("removeTrailingWhiteSpace", &editedLine<&removeTrailingWhiteSpace>, py::arg("line"),
        "The line without the white space after its last other character.");
  m.def(
      "parseFunctionTypeAndName",
      [](const Text& line, Text type, Text name) {
        // type and name are copies of the arguments, and the parser writes only the values whose
        // tags the line holds. For example, line "@function{f}" with type "int" returns ("int",
        // "f").
        parseFunctionTypeAndName(line.bytes, type.bytes, name.bytes);
        return std::make_pair(type, name);
      },
      py::arg("line"), py::arg("type") = Text{}, py::arg("name") = Text{},
      "(type, name) from the brace arguments of @type{ and @function{; a value whose tag the "
      "line lacks comes back as given.");
  m.def(
      "parseType",
      [](Text line) {
        // line is a copy that parseType rewrites, so the pair gives both the extracted argument
        // and the rewritten line.
        Text type{parseType(line.bytes)};
        return std::make_pair(type, line);
      },
      py::arg("line"),
      "(argument, line): the untrimmed brace argument of @type{ and the line rewritten without "
      "it; ('', line) when the line has no @type{.");
  m.def(
      "parseExampleFileName",
      [](Text line, const PathText& exampleDirectory) {
        // The directory goes through PathText, so str, bytes and os.PathLike are all accepted, and
        // a path with a NUL byte raises ValueError.
        Text path{parseExampleFileName(line.bytes, exampleDirectory.bytes)};
        return std::make_pair(path, line);
      },
      py::arg("line"), py::arg("exampleDirectory"),
      "(path, line): exampleDirectory/argument for a line that contains Example, and the line "
      "rewritten without the argument.");
  m.def(
      "processNibwellIgnore",
      [](InputStream& stream, const Text& line, const Text& kind) {
        // Returns None, so the only visible effect is how far the stream has moved.
        processNibwellIgnore(stream.reader(), line.bytes, kind.bytes);
      },
      py::arg("stream"), py::arg("line"), py::arg("kind"),
      "For the kind 'function': reads lines up to and including the first that contains */, "
      "unless line itself contains it. Any other kind reads nothing.");
  m.def(
      "substringInString",
      [](const Text& text, const Text& part) { return substringInString(text.bytes, part.bytes); },
      py::arg("text"), py::arg("part"), "1 when part occurs in text, else 0.");
  m.def(
      "escapeQuotes", [](Text text) { return Text{escapeQuotes(text.bytes)}; }, py::arg("text"),
      "The text with a backslash before every double quote.");
  m.def(
      "escapeDocStringText", [](const Text& text) { return Text{escapeDocStringText(text.bytes)}; },
      py::arg("text"), "Every line of the text made a valid docstring literal body.");
  m.def(
      "escapeVerbatimText", [](const Text& text) { return Text{escapeVerbatimText(text.bytes)}; },
      py::arg("text"), "The text with every backslash doubled and every double quote escaped.");
  m.def(
      "indentSwigDocStringLine",
      [](const Text& text) { return Text{indentSwigDocStringLine(text.bytes)}; }, py::arg("text"),
      "Each line of the text as one docstring literal indented by four spaces.");
  m.def(
      "readDocStringBlock",
      [](InputStream& stream, const Text& tagLine) {
        // Lines that the stream gives back stay readable from the same InputStream on the next
        // call.
        return Text{readDocStringBlock(stream.reader(), tagLine.bytes)};
      },
      py::arg("stream"), py::arg("tagLine"),
      "The element reading loop: the tag line and its continuation lines up to the first line "
      "that contains @ or */, which the stream gives back.");
  m.def(
      "textBeforeCommentEnd",
      [](const Text& line) { return Text{textBeforeCommentEnd(line.bytes)}; }, py::arg("line"),
      "The part of the line before its first */.");
  m.def(
      "writeTextToFile",
      [](const PathText& path, const Text& text, int mode) {
        // mode 0 appends and any other value truncates, so 1 and -1 both truncate.
        writeOrRaise(path, [&] { return writeTextToFile(path.bytes, text.bytes, mode); });
      },
      py::arg("path"), py::arg("text"), py::arg("mode"),
      "Writes the text to path, appending when mode is 0 and truncating otherwise. OSError when "
      "the file cannot be written.");
}
