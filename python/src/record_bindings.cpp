// The records of a header: a documented function or method, and a documented class.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <vector>

#include <nibwell/nibwell.h>

#include "bindings.h"
#include "input_stream.h"
#include "os_error.h"
#include "python_output.h"
#include "text.h"
#include "type_table_argument.h"
#include "value_binding.h"

namespace py = pybind11;

namespace {

// This docstring is shared by the namespaceName accessors of both record classes.
const char kNamespaceNameDoc[] =
    "The named namespaces around the comment, joined by '::'; they qualify the directive's "
    "target, not the Python names.";

// Renders the record and writes it to path, appending when mode is 0; OSError when that fails.
template <typename Record>
void writeToPath(Record& record, const PathText& path, int mode) {
  // writeOrRaise runs the library write without the GIL. The lambda uses only path.bytes and the
  // record, never a Python object, and a false result becomes the OSError for errno.
  writeOrRaise(path, [&] { return record.writeSwigDocString(path.bytes, mode); });
}

}  // namespace

// Binds the parsed declaration as read-only accessors. Each string field is returned through
// decodeText rather than as raw bytes.
void bindDeclaration(py::module_& m) {
  // The parameter fields are exposed as methods, not properties.
  py::class_<nibwell::DeclaredParameter>(m, "DeclaredParameter",
                                         "A parameter of a C++ declaration.")
      .def("type", [](const nibwell::DeclaredParameter& p) { return decodeText(p.type); })
      .def("name", [](const nibwell::DeclaredParameter& p) { return decodeText(p.name); })
      .def("defaultValue",
           [](const nibwell::DeclaredParameter& p) { return decodeText(p.defaultValue); });
  py::class_<nibwell::Declaration>(m, "Declaration",
                                   "The C++ declaration that follows a function comment.")
      .def("name", [](const nibwell::Declaration& d) { return decodeText(d.name); })
      .def("returnType", [](const nibwell::Declaration& d) { return decodeText(d.returnType); })
      .def("parameters", [](const nibwell::Declaration& d) { return d.parameters; })
      .def("isStatic", [](const nibwell::Declaration& d) { return d.isStatic; })
      .def("isConst", [](const nibwell::Declaration& d) { return d.isConst; })
      .def("isVirtual", [](const nibwell::Declaration& d) { return d.isVirtual; })
      .def("isDeleted", [](const nibwell::Declaration& d) { return d.isDeleted; })
      .def("isQualified", [](const nibwell::Declaration& d) { return d.isQualified; });
}

// Binds the declaration types, then the function record. The two generate methods run with the GIL
// released through call_guard, so rendering holds up no other Python thread. The table accessors
// use reference_internal, which keeps the record alive while Python holds a returned table.
void bindFunction(py::module_& m) {
  // The declaration types are bound before NibwellFunction so that its declaration accessor's
  // signature can name them.
  bindDeclaration(m);
  // The class object is kept in `function` so that both the chain of defs and bindValueOperations
  // can add to it.
  py::class_<NibwellFunction> function(m, "NibwellFunction",
                                       "The record of one documented function or method.");
  function.def(py::init<>(), "An empty record.")
      .def(py::init([](InputStream& stream, const Text& className, const PathText& exampleDirectory,
                       const TableArgument& functionTypes, const TableArgument& parameterTypes) {
             // reader() clears any earlier end-of-input state, and the record then reads on from
             // the stream's current position.
             return NibwellFunction(stream.reader(), className.bytes, exampleDirectory.bytes,
                                    functionTypes.table, parameterTypes.table);
           }),
           py::arg("stream"), py::arg("className") = Text{}, py::arg("exampleDirectory") = "",
           py::arg("functionTypes") = py::none(), py::arg("parameterTypes") = py::none(),
           "Reads one function comment from the line after its /*! line through the line that "
           "closes it. Example files are found in exampleDirectory; the tables are copied.")
      .def("name", &textOf<NibwellFunction, &NibwellFunction::name>)
      .def("description", &NibwellFunction::description)
      .def("parameters", &NibwellFunction::parameters)
      .def("type", &textOf<NibwellFunction, &NibwellFunction::type>, "The C++ return type.")
      .def("pyType", &textOf<NibwellFunction, &NibwellFunction::pyType>, "The Python return type.")
      .def("signature", &textOf<NibwellFunction, &NibwellFunction::signature>, "The C++ signature.")
      .def("returnInfo", &NibwellFunction::returnInfo)
      .def("pythonExamples", &NibwellFunction::pythonExamples)
      .def("cppExamples", &NibwellFunction::cppExamples)
      .def("notes", &NibwellFunction::notes)
      .def("className", &textOf<NibwellFunction, &NibwellFunction::className>)
      .def("namespaceName", &textOf<NibwellFunction, &NibwellFunction::namespaceName>,
           kNamespaceNameDoc)
      .def("isConst", &NibwellFunction::isConst, "1 for a const method, else 0.")
      .def("swigDocString", &textOf<NibwellFunction, &NibwellFunction::swigDocString>,
           "The single form, once generateSwigDocString() has rendered it.")
      .def("overloadedSwigDocString",
           &textOf<NibwellFunction, &NibwellFunction::overloadedSwigDocString>,
           "The overload form, once generateOverloadedSwigDocString() has rendered it.")
      .def("pySignature", &textOf<NibwellFunction, &NibwellFunction::pySignature>,
           "The Python call signature.")
      .def("cppDeclaration", &textOf<NibwellFunction, &NibwellFunction::cppDeclaration>,
           "The line that follows the comment, as read: usually the C++ declaration.")
      .def("declaration", &NibwellFunction::declaration,
           "The declaration read after the comment; None where none could be read.")
      .def("functionCppPyTypes", &NibwellFunction::functionCppPyTypes,
           py::return_value_policy::reference_internal, "The record's own function type table.")
      .def("parameterCppPyTypes", &NibwellFunction::parameterCppPyTypes,
           py::return_value_policy::reference_internal, "The record's own parameter type table.")
      .def("swigDocStringPrefix", &textOf<NibwellFunction, &NibwellFunction::swigDocStringPrefix>,
           "The directive line and the target name.")
      .def("generateSwigDocString", &NibwellFunction::generateSwigDocString,
           py::call_guard<py::gil_scoped_release>(),
           "Replaces swigDocString() with the single form.")
      .def("generateOverloadedSwigDocString", &NibwellFunction::generateOverloadedSwigDocString,
           py::call_guard<py::gil_scoped_release>(), py::arg("version"),
           "Replaces overloadedSwigDocString() with part version of an overload directive: "
           "version 1 opens the directive, no version closes it.")
      .def_static(
          "writeSwigDocStrings",
          [](const std::vector<NibwellFunction>& records, const py::object& out) {
            // PythonOutput wraps the file object. The GIL stays held here because every flush
            // calls the Python write().
            PythonOutput output(out);
            // The library writes through the C++ stream, and errors raised by write() are stored
            // in the buffer rather than thrown at this point.
            NibwellFunction::writeSwigDocStrings(records, output.stream());
            // finish flushes what is still buffered and raises any error that write() raised
            // earlier, so it must come after the last write.
            output.finish();
          },
          py::arg("records"), py::arg("out"),
          "Writes the directives of a list of records to the file out: a name that occurs once "
          "in the single form, the records of a repeated name as one overload directive. A "
          "text file gets str (surrogateescape), any other file bytes.")
      .def("writeSwigDocString", &writeToPath<NibwellFunction>, py::arg("path"), py::arg("mode"),
           "Renders the single form and writes it to path, appending when mode is 0 and "
           "truncating otherwise. OSError when the file cannot be written.");
  // The repr is the Python repr of the decoded C++ signature.
  bindValueOperations<NibwellFunction>(
      function, [](const NibwellFunction& self) { return py::repr(decodeText(self.signature())); });
}

// Binds the class record. Its methods are split into those whose name occurs once and the
// overloaded ones in reading order. generateSwigDocString runs without the GIL, as it does for
// functions.
void bindClass(py::module_& m) {
  py::class_<NibwellClass> cls(m, "NibwellClass",
                               "The record of one documented class with its methods.");
  // The defaults match NibwellFunction's: an empty example directory and None for both type
  // tables.
  cls.def(py::init<>(), "An empty record.")
      .def(py::init([](InputStream& stream, const PathText& exampleDirectory,
                       const TableArgument& functionTypes, const TableArgument& parameterTypes) {
             // Unlike NibwellFunction, no class name is passed in. The stream is read from its
             // current position.
             return NibwellClass(stream.reader(), exampleDirectory.bytes, functionTypes.table,
                                 parameterTypes.table);
           }),
           py::arg("stream"), py::arg("exampleDirectory") = "",
           py::arg("functionTypes") = py::none(), py::arg("parameterTypes") = py::none(),
           "Reads a class from the line after its /*! line through the first line that contains "
           "};, with a method record for every method comment. The tables are copied.")
      .def("methods", &NibwellClass::methods, "The methods whose name occurs once.")
      .def("overloadedMethods", &NibwellClass::overloadedMethods,
           "The methods whose name occurs more than once, in reading order.")
      .def("swigDocString", &textOf<NibwellClass, &NibwellClass::swigDocString>,
           "The text generateSwigDocString() has appended so far.")
      .def("description", &NibwellClass::description)
      .def("name", &textOf<NibwellClass, &NibwellClass::name>)
      .def("namespaceName", &textOf<NibwellClass, &NibwellClass::namespaceName>, kNamespaceNameDoc)
      .def("notes", &NibwellClass::notes, "The notes of the class comment.")
      .def("classes", &NibwellClass::classes, "Nested classes are not read: always empty.")
      .def("pythonExamples", &NibwellClass::pythonExamples)
      .def("cppExamples", &NibwellClass::cppExamples)
      .def("functionCppPyTypes", &NibwellClass::functionCppPyTypes,
           py::return_value_policy::reference_internal, "The record's own function type table.")
      .def("parameterCppPyTypes", &NibwellClass::parameterCppPyTypes,
           py::return_value_policy::reference_internal, "The record's own parameter type table.")
      .def("generateSwigDocString", &NibwellClass::generateSwigDocString,
           py::call_guard<py::gil_scoped_release>(),
           "Appends the class text to swigDocString(): the class directive, one directive per "
           "overloaded name, then each other method's directive.")
      .def("writeSwigDocString", &writeToPath<NibwellClass>, py::arg("path"), py::arg("mode"),
           "Renders the class text once and writes it to path, appending when mode is 0 and "
           "truncating otherwise. OSError when the file cannot be written.")
      .def(
          "writeSwigDocString",
          [](const NibwellClass& self, const py::object& out) {
            // This second writeSwigDocString takes a file object. Overloads are tried in the order
            // they are defined, so the path-and-mode form comes first.
            PythonOutput output(out);
            // The record is const here: the text is written out without being appended to
            // swigDocString().
            self.writeSwigDocString(output.stream());
            // finish flushes the tail and raises any stored write() error.
            output.finish();
          },
          py::arg("out"),
          "Writes the text that generateSwigDocString() appends to the file out; the record "
          "does not change. A text file gets str (surrogateescape), any other file bytes.");
  // The repr gives the quoted name and both method counts, for example 'Shape': 3 methods, 1
  // overloaded.
  bindValueOperations<NibwellClass>(cls, [](const NibwellClass& self) {
    return py::str("{}: {} methods, {} overloaded")
        .format(py::repr(decodeText(self.name())), self.methods().size(),
                self.overloadedMethods().size());
  });
}
