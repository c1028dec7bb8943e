// The documentation set of one header, and the diagnostics its reading reports.
#include <fcntl.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nibwell/nibwell.h>

#include "bindings.h"
#include "os_error.h"
#include "python_output.h"
#include "text.h"
#include "type_table_argument.h"
#include "value_binding.h"

namespace py = pybind11;

namespace {

// Looks up the style by name through nibwell::docStringStyleNamed and turns an empty result into
// ValueError that quotes the rejected name. All three docstring methods call it before they
// release the GIL or write anything, so a bad style raises while the Python error machinery is
// usable and leaves every output untouched.
nibwell::DocStringStyle styleNamed(const std::string& name) {
  std::optional<nibwell::DocStringStyle> style = nibwell::docStringStyleNamed(name);
  if (!style) throw py::value_error("style must be 'default' or 'sphinx', not '" + name + "'");
  return *style;
}

// The library reads a header that cannot be opened as an empty one; Python callers expect the
// error itself, so the header is tried here first.
void checkReadableFile(const PathText& path) {
  // Non-blocking, so that a FIFO without a writer does not hang the check itself.
  int descriptor = ::open(path.bytes.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  // A failed open raises with open's own errno, so a missing file and a file without read
  // permission report different errors.
  if (descriptor < 0) raiseOSError(errno, path);
  struct stat status;
  int result = ::fstat(descriptor, &status);
  // Saved before close, because close may set errno itself and would hide the reason fstat failed.
  int error = errno;
  ::close(descriptor);
  // Reports the fstat failure with the errno saved before close.
  if (result != 0) raiseOSError(error, path);
  // On POSIX a directory opens read-only without error, so open alone does not reject it and
  // EISDIR has to be raised here.
  if (S_ISDIR(status.st_mode)) raiseOSError(EISDIR, path);
}

}  // namespace

// The message and replacement go through Text getters and setters, so Python sees str decoded with
// surrogateescape while the note keeps the raw bytes.
void bindDiagnosticNote(py::module_& m) {
  py::class_<NibwellDiagnosticNote> note(
      m, "NibwellDiagnosticNote",
      "A second place that matters to a warning, or a suggestion for the text at a place: where "
      "(line and byte column, both from 1, and endColumn, the column after the text it covers, 0 "
      "without one), what it says, and for a certain suggestion the replacement text.");
  note.def(py::init<>(), "An empty note.")
      .def_readwrite("line", &NibwellDiagnosticNote::line, "The line, from 1.")
      .def_readwrite("column", &NibwellDiagnosticNote::column, "The byte column, from 1.")
      .def_readwrite("endColumn", &NibwellDiagnosticNote::endColumn,
                     "The byte column after the text the note covers; 0 without one.")
      .def_property(
          "message", [](const NibwellDiagnosticNote& self) { return Text{self.message}; },
          [](NibwellDiagnosticNote& self, const Text& message) { self.message = message.bytes; },
          "What the note says.")
      .def_property(
          "replacement", [](const NibwellDiagnosticNote& self) { return Text{self.replacement}; },
          [](NibwellDiagnosticNote& self, const Text& text) { self.replacement = text.bytes; },
          "The text a certain suggestion puts in place of the covered text; empty for a note.");
  bindValueOperations<NibwellDiagnosticNote>(note, [](const NibwellDiagnosticNote& self) {
    return py::str("{}:{} {}").format(self.line, self.column, shortText(self.message));
  });
}

void bindDiagnostic(py::module_& m) {
  // Binds the note class together with the diagnostic, so a module that has NibwellDiagnostic also
  // has the type that its notes field holds.
  bindDiagnosticNote(m);
  py::class_<NibwellDiagnostic> diagnostic(m, "NibwellDiagnostic",
                                           "One warning about a header: where (line and byte "
                                           "column, both from 1), which kind (name, such as "
                                           "'missing-type'), and a message that says what the "
                                           "docstring will look like.");
  diagnostic.def(py::init<>(), "An empty diagnostic.")
      .def(py::init(
               [](const Text& file, int line, int column, const Text& name, const Text& message) {
                 // The Text arguments load only from str, so passing bytes for file, name or
                 // message fails overload resolution instead of being accepted.
                 return NibwellDiagnostic{file.bytes, line, column, name.bytes, message.bytes};
               }),
           py::arg("file"), py::arg("line"), py::arg("column"), py::arg("name"), py::arg("message"),
           "A diagnostic with the given fields.")
      .def_property(
          "file", [](const NibwellDiagnostic& self) { return Text{self.file}; },
          [](NibwellDiagnostic& self, const Text& file) { self.file = file.bytes; },
          "The header path, as the set was given it.")
      .def_readwrite("line", &NibwellDiagnostic::line, "The line, from 1.")
      .def_readwrite("column", &NibwellDiagnostic::column, "The byte column, from 1.")
      .def_property(
          "name", [](const NibwellDiagnostic& self) { return Text{self.name}; },
          [](NibwellDiagnostic& self, const Text& name) { self.name = name.bytes; },
          "The kind of warning, one of nibwellDiagnosticNames().")
      .def_property(
          "message", [](const NibwellDiagnostic& self) { return Text{self.message}; },
          [](NibwellDiagnostic& self, const Text& message) { self.message = message.bytes; },
          "What the docstring will look like because of it.")
      .def_readwrite("endColumn", &NibwellDiagnostic::endColumn,
                     "The byte column after the text the warning is about; 0 without one.")
      .def_readwrite("notes", &NibwellDiagnostic::notes,
                     "The notes and suggestions that follow the warning (a copy: assign a list "
                     "to change them). Diagnostics compare by file, line, column, name and "
                     "message alone.");
  bindValueOperations<NibwellDiagnostic>(diagnostic, [](const NibwellDiagnostic& self) {
    return py::str("{}:{}:{} {} {}")
        .format(py::repr(decodeText(self.file)), self.line, self.column, decodeText(self.name),
                shortText(self.message));
  });

  m.def(
      "nibwellDiagnosticNames",
      [] {
        std::vector<Text> names;
        // Each name is wrapped in Text, so Python gets a list of str rather than of bytes.
        for (const std::string& name : nibwellDiagnosticNames()) names.push_back(Text{name});
        return names;
      },
      "Every warning name, in the order of the documentation.");
}

void bindSet(py::module_& m) {
  py::class_<Nibwell> set(m, "Nibwell", "The documentation set of one header.");
  set.def(py::init<>(), "An empty set.")
      .def(py::init([](const PathText& headerPath, const PathText& exampleDirectory,
                       const TableArgument& functionTypes, const TableArgument& parameterTypes,
                       std::optional<py::list> diagnostics) {
             // Runs while the GIL is still held, because raiseOSError needs Python. A header that
             // fails here builds no Nibwell and appends nothing to diagnostics.
             checkReadableFile(headerPath);
             // Appended as they are found, so that they are not held twice. The header is read
             // without the GIL, from the arguments' C++ copies; each append takes it back.
             NibwellDiagnosticHandler onDiagnostic;
             // For None, onDiagnostic stays default-constructed and is passed to the constructor
             // as it is.
             if (diagnostics) {
               // The capture refers to the optional local to this lambda, so the handler is valid
               // only while the constructor call below runs.
               onDiagnostic = [&diagnostics](NibwellDiagnostic diagnostic) {
                 // The GIL was released before the read, and appending to a Python list, including
                 // converting the diagnostic to a Python object, needs it.
                 py::gil_scoped_acquire held;
                 diagnostics->append(std::move(diagnostic));
               };
             }
             // Only C++ data is read past this point: the bytes of the paths and the copied
             // tables. The GIL stays released until the lambda returns the Nibwell.
             py::gil_scoped_release released;
             // A table argument given as None has given false and becomes a null pointer, not a
             // pointer to an empty table.
             return Nibwell(headerPath.bytes, exampleDirectory.bytes,
                            functionTypes.given ? &functionTypes.table : nullptr,
                            parameterTypes.given ? &parameterTypes.table : nullptr, onDiagnostic);
           }),
           py::arg("headerPath"), py::arg("exampleDirectory") = "",
           py::arg("functionTypes") = py::none(), py::arg("parameterTypes") = py::none(),
           py::arg("diagnostics") = py::none(),
           "Reads the header and keeps a record for every function comment outside a documented "
           "class and for every class comment, in header order. The tables are copied; None is "
           "an empty table. When diagnostics is a list, a NibwellDiagnostic is appended to it "
           "for everything in the header that makes a docstring differ from what its author "
           "likely meant; the set is the same either way. FileNotFoundError, IsADirectoryError "
           "or PermissionError when the header cannot be read.")
      .def("functions", &Nibwell::functions, "Copies of the function records.")
      .def("classes", &Nibwell::classes, "Copies of the class records.")
      .def("functionCppPyTypes", &Nibwell::functionCppPyTypes,
           py::return_value_policy::reference_internal, "The set's own function type table.")
      .def("parameterCppPyTypes", &Nibwell::parameterCppPyTypes,
           py::return_value_policy::reference_internal, "The set's own parameter type table.")
      .def("exampleDirectory", &textOf<Nibwell, &Nibwell::exampleDirectory>)
      .def(
          "swigDocString",
          [](const Nibwell& self, const std::string& style) {
            // The style is parsed before the GIL is released, because styleNamed can raise
            // ValueError.
            nibwell::DocStringStyle layout = styleNamed(style);
            // The docstring text is built without the GIL, and only the finished bytes are turned
            // into str.
            py::gil_scoped_release released;
            return Text{self.swigDocString(layout)};
          },
          py::arg("style") = "default",
          "The text writeSwigDocString() appends: the directives of every function record, "
          "then of every class record, laid out in the style 'default' or 'sphinx'.")
      .def(
          "writeSwigDocString",
          [](const Nibwell& self, const PathText& path, const std::string& style) {
            // The style is checked before writeOrRaise runs, so a bad style never opens or appends
            // to the path.
            nibwell::DocStringStyle layout = styleNamed(style);
            writeOrRaise(path, [&] { return self.writeSwigDocString(path.bytes, layout); });
          },
          py::arg("path"), py::arg("style") = "default",
          "Appends swigDocString(style) to path; a set with nothing to write leaves the path "
          "untouched. OSError when the file cannot be written.")
      .def(
          "writeSwigDocString",
          [](const Nibwell& self, const py::object& out, const std::string& style) {
            // pybind11 tries the overloads in order. PathText refuses any object that PyOS_FSPath
            // cannot convert, so a file object falls through to this overload.
            nibwell::DocStringStyle layout = styleNamed(style);
            PythonOutput output(out);
            bool written = self.writeSwigDocString(output.stream(), layout);
            // finish is called whether or not the write succeeded, before the result is checked.
            output.finish();
            if (!written) {
              // Sets a Python OSError. Throwing error_already_set then carries that error back
              // through pybind11 to the caller.
              PyErr_SetString(PyExc_OSError, "the output stream failed");
              throw py::error_already_set();
            }
          },
          py::arg("out"), py::arg("style") = "default",
          "Writes swigDocString(style) to the file out, record by record. A text file gets str "
          "(surrogateescape), any other file bytes.");
  // A set with 2 function records, 1 class record and example directory "ex" shows as functions=2
  // classes=1 exampleDirectory='ex'.
  bindValueOperations<Nibwell>(set, [](const Nibwell& self) {
    return py::str("functions={} classes={} exampleDirectory={}")
        .format(self.functions().size(), self.classes().size(),
                py::repr(decodeText(self.exampleDirectory())));
  });
}
