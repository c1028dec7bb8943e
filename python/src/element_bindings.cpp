// The elements of a comment: description, note, parameter, return and example.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <nibwell/nibwell.h>

#include "bindings.h"
#include "input_stream.h"
#include "text.h"
#include "type_table_argument.h"
#include "value_binding.h"

namespace py = pybind11;

namespace {

// Reads the element whose block starts with tagLine; the stream stands at the line after it.
template <typename Element>
Element readElement(InputStream& stream, const Text& tagLine) {
  // reader() clears any end-of-input state first, so the element reads on from the current
  // position even after an earlier read hit the end. The element's constructor does all the
  // reading.
  return Element(stream.reader(), tagLine.bytes);
}

}  // namespace

// Each element gets an empty constructor, a stream constructor, accessors wrapped by textOf, and
// bindValueOperations with a lambda that builds its short repr text.
void bindElements(py::module_& m) {
  py::class_<NibwellDescription> description(m, "NibwellDescription",
                                             "The description element: the text of a @brief "
                                             "block.");
  // py::init<>() exposes the default constructor, which gives an element with empty text.
  description.def(py::init<>(), "An empty description.")
      .def(py::init(&readElement<NibwellDescription>), py::arg("stream"), py::arg("tagLine"),
           "Reads the block that starts with tagLine; the stream stands at the line after it "
           "and is left at the line that ends the block.")
      .def("str", &textOf<NibwellDescription, &NibwellDescription::str>,
           "The block's cleaned lines joined by line feeds, escaped as a literal body.")
      .def("swigDocString", &textOf<NibwellDescription, &NibwellDescription::swigDocString>,
           "The text as indented docstring literals.");
  // The repr body is the element's escaped text, cut short by shortText.
  bindValueOperations<NibwellDescription>(
      description, [](const NibwellDescription& self) { return shortText(self.str()); });

  // Bound like the description, with the same constructors and accessors over a @note block.
  py::class_<NibwellNote> note(m, "NibwellNote", "The note element: the text of one @note block.");
  note.def(py::init<>(), "An empty note.")
      .def(py::init(&readElement<NibwellNote>), py::arg("stream"), py::arg("tagLine"),
           "Reads the block that starts with tagLine, as NibwellDescription does.")
      .def("str", &textOf<NibwellNote, &NibwellNote::str>,
           "The block's cleaned lines joined by line feeds, escaped as a literal body.")
      .def("swigDocString", &textOf<NibwellNote, &NibwellNote::swigDocString>,
           "The text as indented docstring literals.");
  bindValueOperations<NibwellNote>(note,
                                   [](const NibwellNote& self) { return shortText(self.str()); });

  py::class_<NibwellParameter> parameter(m, "NibwellParameter",
                                         "The parameter element: name, C++ type, Python type and "
                                         "description of one @param.");
  // The name "type" is defined twice: pybind11 picks the getter for a call without arguments and
  // the setter for a call with one type.
  parameter.def(py::init<>(), "An empty parameter.")
      .def(py::init([](InputStream& stream, const Text& tagLine, const TableArgument& types) {
             // TableArgument accepts None as the default. Its table is what the constructor is
             // given for mapping the C++ type to the Python type.
             return NibwellParameter(stream.reader(), tagLine.bytes, types.table);
           }),
           py::arg("stream"), py::arg("tagLine"), py::arg("parameterTypes") = py::none(),
           "Reads the parameter whose @param line is tagLine, its description and the @type "
           "line after it; parameterTypes maps the C++ type to the Python type.")
      .def("name", &textOf<NibwellParameter, &NibwellParameter::name>)
      .def("type", &textOf<NibwellParameter, &NibwellParameter::type>, "The C++ type.")
      .def(
          "type", [](NibwellParameter& self, const Text& type) { self.type(type.bytes); },
          py::arg("type"), "Replaces the C++ type only; the Python type is not looked up again.")
      .def("pyType", &textOf<NibwellParameter, &NibwellParameter::pyType>)
      .def("description", &NibwellParameter::description)
      .def("swigDocString", &textOf<NibwellParameter, &NibwellParameter::swigDocString>,
           "The Parameters-section fragment.");
  // The repr lists the name and both types as Python reprs of the decoded text, for example 'x'
  // type='int' pyType='int'.
  bindValueOperations<NibwellParameter>(parameter, [](const NibwellParameter& self) {
    return py::str("{} type={} pyType={}")
        .format(py::repr(decodeText(self.name())), py::repr(decodeText(self.type())),
                py::repr(decodeText(self.pyType())));
  });

  // The variable is named returnInfo because return is a C++ keyword.
  py::class_<NibwellReturn> returnInfo(m, "NibwellReturn",
                                       "The return element: what a comment says about the "
                                       "result.");
  returnInfo.def(py::init<>(), "An empty return element.")
      .def(py::init(&readElement<NibwellReturn>), py::arg("stream"), py::arg("tagLine"),
           "Reads the description that starts on the @return line tagLine.")
      .def("description", &NibwellReturn::description)
      .def("type", &textOf<NibwellReturn, &NibwellReturn::type>,
           "A type text that only the setter fills; the fragment does not show it.")
      .def(
          "type", [](NibwellReturn& self, const Text& type) { self.type(type.bytes); },
          py::arg("type"), "Sets the type text.")
      .def("swigDocString", &textOf<NibwellReturn, &NibwellReturn::swigDocString>,
           "The Returns-section fragment.");
  // A return element has no str accessor, so its repr comes from its description's text.
  bindValueOperations<NibwellReturn>(
      returnInfo, [](const NibwellReturn& self) { return shortText(self.description().str()); });

  // Unlike the other elements, this one is built from a file path and a language rather than from
  // a stream.
  py::class_<NibwellExample> example(m, "NibwellExample",
                                     "The example element: the whole content of one example "
                                     "file.");
  example.def(py::init<>(), "An empty example.")
      .def(py::init([](const PathText& path, const Text& language) {
             // The file is read without the GIL, so other Python threads run meanwhile. Inside,
             // only the C++ strings already taken out of path and language are used.
             py::gil_scoped_release released;
             return NibwellExample(path.bytes, language.bytes);
           }),
           py::arg("path"), py::arg("language"),
           "Reads the file at path, escaped to show verbatim; a path that names no readable "
           "regular file gives empty content.")
      .def("str", &textOf<NibwellExample, &NibwellExample::str>)
      .def("language", &textOf<NibwellExample, &NibwellExample::language>)
      .def("swigDocString", &textOf<NibwellExample, &NibwellExample::swigDocString>,
           "The Example-section fragment.");
  // The repr puts the language first and then the shortened content.
  bindValueOperations<NibwellExample>(example, [](const NibwellExample& self) {
    return py::str("language={} {}")
        .format(py::repr(decodeText(self.language())), shortText(self.str()));
  });
}
