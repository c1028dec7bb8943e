// The Python module nibwell._nibwell: the library's classes and toolkit functions under their own
// names, the type table as a mutable mapping, the input stream for the readers, and the command.
#include <fcntl.h>
#include <pybind11/operators.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nibwell/nibwell.h>

#include "command.h"
#include "input_stream.h"
#include "python_output.h"
#include "text.h"

namespace py = pybind11;

using TypeTable = std::map<std::string, std::string>;

// Tables stay C++ maps held by their owner, so that an accessor can hand out the owner's own
// table rather than a converted copy.
PYBIND11_MAKE_OPAQUE(TypeTable)

// A type table argument: any mapping of str to str, or None for an empty (or, for Nibwell, a
// null) table.
struct TableArgument {
  TypeTable table;
  bool given = false;
};

namespace pybind11 {
namespace detail {

template <>
struct type_caster<TableArgument> {
  PYBIND11_TYPE_CASTER(TableArgument, const_name("Mapping[str, str] | None"));

  bool load(handle source, bool) {
    if (source.is_none()) return true;
    if (isinstance<TypeTable>(source)) {
      value = {source.cast<const TypeTable&>(), true};
      return true;
    }
    if (!PyMapping_Check(source.ptr()) || !hasattr(source, "keys")) return false;
    for (handle key : source.attr("keys")()) {
      object entry = source[key];
      if (!PyUnicode_Check(key.ptr()) || !PyUnicode_Check(entry.ptr())) {
        throw type_error("a type table maps str to str");
      }
      value.table[encodeText(key)] = encodeText(entry);
    }
    value.given = true;
    return true;
  }

  static handle cast(const TableArgument&, return_value_policy, handle) = delete;
};

}  // namespace detail
}  // namespace pybind11

namespace {

// Raises the OSError subclass that Python itself raises for `error` (FileNotFoundError for
// ENOENT, ...), with the path as its filename.
[[noreturn]] void raiseOSError(int error, const PathText& path) {
  py::str filename = decodeText(path.bytes);
  errno = error;
  PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, filename.ptr());
  throw py::error_already_set();
}

// The library reads a header that cannot be opened as an empty one; Python callers expect the
// error itself, so the header is tried here first.
void checkReadableFile(const PathText& path) {
  // Non-blocking, so that a FIFO without a writer does not hang the check itself.
  int descriptor = ::open(path.bytes.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) raiseOSError(errno, path);
  struct stat status;
  int result = ::fstat(descriptor, &status);
  int error = errno;
  ::close(descriptor);
  if (result != 0) raiseOSError(error, path);
  if (S_ISDIR(status.st_mode)) raiseOSError(EISDIR, path);
}

// The library answers a failed write with false; errno tells why when the stream set it.
template <typename Write>
void writeOrRaise(const PathText& path, Write write) {
  errno = 0;
  if (write()) return;
  int error = errno;
  if (error != 0) raiseOSError(error, path);
  PyErr_SetObject(PyExc_OSError,
                  py::make_tuple(EIO, "cannot write the whole text", decodeText(path.bytes)).ptr());
  throw py::error_already_set();
}

// Reprs show a text by its first line, cut to a readable length.
py::str shortText(const std::string& bytes) {
  py::str text = decodeText(bytes.substr(0, bytes.find('\n')));
  if (py::len(text) > 40) {
    text = py::str(text[py::slice(0, 37, 1)]) + py::str("...");
  }
  return py::repr(text);
}

template <typename T, std::string (T::*getter)() const>
Text textOf(const T& object) {
  return Text{(object.*getter)()};
}

// Records and elements are plain values: compared field by field, copied member by member.
template <typename T>
void bindValueOperations(py::class_<T>& cls, py::str (*describe)(const T&)) {
  cls.def(py::self == py::self)
      .def(py::self != py::self)
      .def("__repr__",
           [describe](const T& object) {
             return py::str("<{} {}>").format(py::type::of<T>().attr("__name__"), describe(object));
           })
      .def("__copy__", [](const T& object) { return T(object); })
      .def(
          "__deepcopy__", [](const T& object, const py::object&) { return T(object); },
          py::arg("memo"));
}

[[noreturn]] void keyError(const py::handle& key) {
  PyErr_SetObject(PyExc_KeyError, key.ptr());
  throw py::error_already_set();
}

void bindTypeTable(py::module_& m) {
  py::class_<TypeTable> table(m, "TypeTable", R"(A type table: C++ type text -> Python type text.

Behaves as a MutableMapping[str, str]. Tables returned by the functionCppPyTypes() and
parameterCppPyTypes() accessors are the owning object's own table: changing one changes
that object (and keeps it alive), nothing else.)");
  table.def(py::init<>(), "An empty table.")
      .def(py::init([](const TableArgument& source) { return source.table; }), py::arg("mapping"),
           "A table holding a copy of the entries of a mapping of str to str.")
      .def("__len__", &TypeTable::size)
      .def("__getitem__",
           [](const TypeTable& self, const py::object& key) {
             if (!PyUnicode_Check(key.ptr())) keyError(key);
             auto entry = self.find(encodeText(key));
             if (entry == self.end()) keyError(key);
             return Text{entry->second};
           })
      .def("__setitem__", [](TypeTable& self, const Text& key,
                             const Text& value) { self[key.bytes] = value.bytes; })
      .def("__delitem__",
           [](TypeTable& self, const py::object& key) {
             if (!PyUnicode_Check(key.ptr()) || self.erase(encodeText(key)) == 0) keyError(key);
           })
      .def("__contains__",
           [](const TypeTable& self, const py::object& key) {
             return PyUnicode_Check(key.ptr()) && self.count(encodeText(key)) > 0;
           })
      // Over a snapshot of the keys: changing the table while iterating cannot break the loop.
      .def("__iter__",
           [](const TypeTable& self) {
             py::list keys;
             for (const auto& entry : self) keys.append(decodeText(entry.first));
             return py::iter(keys);
           })
      .def("__repr__", [](const TypeTable& self) {
        py::dict entries;
        for (const auto& entry : self) entries[decodeText(entry.first)] = decodeText(entry.second);
        return py::str("TypeTable({})").format(py::repr(entries));
      });
  // The mapping mixins build the rest of the dict interface (get, keys, items, update, pop,
  // ==, ...) on the primitives above.
  py::object mutableMapping = py::module_::import("collections.abc").attr("MutableMapping");
  for (const char* name : {"get", "keys", "items", "values", "__eq__", "__ne__", "pop", "popitem",
                           "clear", "update", "setdefault"}) {
    table.attr(name) = mutableMapping.attr(name);
  }
  table.attr("__hash__") = py::none();
  mutableMapping.attr("register")(table);
}

void bindInputStream(py::module_& m) {
  py::class_<InputStream>(m, "InputStream", R"(A seekable stream of bytes for the readers.

The readers (getDocStringType, processNibwellIgnore, readDocStringBlock and the stream
constructors of the records and elements) read from it and leave it where they stopped;
readline(), read(), tell() and seek() work on the same position. A str is stored as its
UTF-8 bytes (surrogateescape); readline() and read() give str back the same way.)")
      .def(py::init([](const Text& text) { return InputStream(text.bytes); }), py::arg("text"),
           "A stream over the UTF-8 bytes of the text.")
      .def(py::init([](const py::bytes& data) { return InputStream(std::string(data)); }),
           py::arg("data"), "A stream over the bytes.")
      .def_static(
          "from_file",
          [](const py::object& path) {
            py::bytes data = py::module_::import("pathlib").attr("Path")(path).attr("read_bytes")();
            return InputStream(std::string(data));
          },
          py::arg("path"), "A stream over the bytes of the file; OSError when it cannot be read.")
      .def(
          "readline", [](InputStream& self) { return Text{self.readline()}; },
          "The next line with its line feed; '' at the end of the stream.")
      .def(
          "read", [](InputStream& self, std::streamoff size) { return Text{self.read(size)}; },
          py::arg("size") = -1, "The rest of the stream, or at most size bytes of it.")
      .def("tell", &InputStream::tell, "The position, in bytes from the start.")
      .def(
          "seek",
          [](InputStream& self, std::streamoff offset, int whence) {
            if (whence < 0 || whence > 2) throw py::value_error("whence must be 0, 1 or 2");
            std::streamoff position = self.seek(offset, whence);
            if (position < 0) throw py::value_error("position outside the stream");
            return position;
          },
          py::arg("offset"), py::arg("whence") = 0,
          "Moves to offset from the start (whence 0), the position (1) or the end (2) and "
          "returns the new position; ValueError outside the stream.")
      .def("seekable", [](const InputStream&) { return true; })
      .def("readable", [](const InputStream&) { return true; })
      .def("__repr__", [](InputStream& self) {
        return py::str("<InputStream position={} size={}>").format(self.tell(), self.size());
      });
}

void bindElements(py::module_& m) {
  py::class_<NibwellDescription> description(m, "NibwellDescription",
                                             "The description element: the text of a @brief "
                                             "block.");
  description.def(py::init<>(), "An empty description.")
      .def(py::init([](InputStream& stream, const Text& tagLine) {
             return NibwellDescription(stream.reader(), tagLine.bytes);
           }),
           py::arg("stream"), py::arg("tagLine"),
           "Reads the block that starts with tagLine; the stream stands at the line after it "
           "and is left at the line that ends the block.")
      .def("str", &textOf<NibwellDescription, &NibwellDescription::str>,
           "The block's cleaned lines joined by line feeds, escaped as a literal body.")
      .def("swigDocString", &textOf<NibwellDescription, &NibwellDescription::swigDocString>,
           "The text as indented docstring literals.");
  bindValueOperations<NibwellDescription>(
      description, [](const NibwellDescription& self) { return shortText(self.str()); });

  py::class_<NibwellNote> note(m, "NibwellNote", "The note element: the text of one @note block.");
  note.def(py::init<>(), "An empty note.")
      .def(py::init([](InputStream& stream, const Text& tagLine) {
             return NibwellNote(stream.reader(), tagLine.bytes);
           }),
           py::arg("stream"), py::arg("tagLine"),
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
  parameter.def(py::init<>(), "An empty parameter.")
      .def(py::init([](InputStream& stream, const Text& tagLine, const TableArgument& types) {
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
  bindValueOperations<NibwellParameter>(parameter, [](const NibwellParameter& self) {
    return py::str("{} type={} pyType={}")
        .format(py::repr(decodeText(self.name())), py::repr(decodeText(self.type())),
                py::repr(decodeText(self.pyType())));
  });

  py::class_<NibwellReturn> returnInfo(m, "NibwellReturn",
                                       "The return element: what a comment says about the "
                                       "result.");
  returnInfo.def(py::init<>(), "An empty return element.")
      .def(py::init([](InputStream& stream, const Text& tagLine) {
             return NibwellReturn(stream.reader(), tagLine.bytes);
           }),
           py::arg("stream"), py::arg("tagLine"),
           "Reads the description that starts on the @return line tagLine.")
      .def("description", &NibwellReturn::description)
      .def("type", &textOf<NibwellReturn, &NibwellReturn::type>,
           "A type text that only the setter fills; the fragment does not show it.")
      .def(
          "type", [](NibwellReturn& self, const Text& type) { self.type(type.bytes); },
          py::arg("type"), "Sets the type text.")
      .def("swigDocString", &textOf<NibwellReturn, &NibwellReturn::swigDocString>,
           "The Returns-section fragment.");
  bindValueOperations<NibwellReturn>(
      returnInfo, [](const NibwellReturn& self) { return shortText(self.description().str()); });

  py::class_<NibwellExample> example(m, "NibwellExample",
                                     "The example element: the whole content of one example "
                                     "file.");
  example.def(py::init<>(), "An empty example.")
      .def(py::init([](const PathText& path, const Text& language) {
             return NibwellExample(path.bytes, language.bytes);
           }),
           py::arg("path"), py::arg("language"),
           "Reads the file at path, escaped to show verbatim; a path that names no readable "
           "regular file gives empty content.")
      .def("str", &textOf<NibwellExample, &NibwellExample::str>)
      .def("language", &textOf<NibwellExample, &NibwellExample::language>)
      .def("swigDocString", &textOf<NibwellExample, &NibwellExample::swigDocString>,
           "The Example-section fragment.");
  bindValueOperations<NibwellExample>(example, [](const NibwellExample& self) {
    return py::str("language={} {}")
        .format(py::repr(decodeText(self.language())), shortText(self.str()));
  });
}

void bindFunction(py::module_& m) {
  py::class_<NibwellFunction> function(m, "NibwellFunction",
                                       "The record of one documented function or method.");
  function.def(py::init<>(), "An empty record.")
      .def(py::init([](InputStream& stream, const Text& className, const PathText& exampleDirectory,
                       const TableArgument& functionTypes, const TableArgument& parameterTypes) {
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
      .def("functionCppPyTypes", &NibwellFunction::functionCppPyTypes,
           py::return_value_policy::reference_internal, "The record's own function type table.")
      .def("parameterCppPyTypes", &NibwellFunction::parameterCppPyTypes,
           py::return_value_policy::reference_internal, "The record's own parameter type table.")
      .def("swigDocStringPrefix", &textOf<NibwellFunction, &NibwellFunction::swigDocStringPrefix>,
           "The directive line and the target name.")
      .def("generateSwigDocString", &NibwellFunction::generateSwigDocString,
           "Replaces swigDocString() with the single form.")
      .def("generateOverloadedSwigDocString", &NibwellFunction::generateOverloadedSwigDocString,
           py::arg("version"),
           "Replaces overloadedSwigDocString() with part version of an overload directive: "
           "version 1 opens the directive, no version closes it.")
      .def_static(
          "writeSwigDocStrings",
          [](const std::vector<NibwellFunction>& records, const py::object& out) {
            PythonOutput output(out);
            NibwellFunction::writeSwigDocStrings(records, output.stream());
            output.finish();
          },
          py::arg("records"), py::arg("out"),
          "Writes the directives of a list of records to the file out: a name that occurs once "
          "in the single form, the records of a repeated name as one overload directive. A "
          "text file gets str (surrogateescape), any other file bytes.")
      .def(
          "writeSwigDocString",
          [](NibwellFunction& self, const PathText& path, int mode) {
            writeOrRaise(path, [&] { return self.writeSwigDocString(path.bytes, mode); });
          },
          py::arg("path"), py::arg("mode"),
          "Renders the single form and writes it to path, appending when mode is 0 and "
          "truncating otherwise. OSError when the file cannot be written.");
  bindValueOperations<NibwellFunction>(
      function, [](const NibwellFunction& self) { return py::repr(decodeText(self.signature())); });
}

void bindClass(py::module_& m) {
  py::class_<NibwellClass> cls(m, "NibwellClass",
                               "The record of one documented class with its methods.");
  cls.def(py::init<>(), "An empty record.")
      .def(py::init([](InputStream& stream, const PathText& exampleDirectory,
                       const TableArgument& functionTypes, const TableArgument& parameterTypes) {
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
      .def("classes", &NibwellClass::classes, "Nested classes are not read: always empty.")
      .def("pythonExamples", &NibwellClass::pythonExamples)
      .def("cppExamples", &NibwellClass::cppExamples)
      .def("functionCppPyTypes", &NibwellClass::functionCppPyTypes,
           py::return_value_policy::reference_internal, "The record's own function type table.")
      .def("parameterCppPyTypes", &NibwellClass::parameterCppPyTypes,
           py::return_value_policy::reference_internal, "The record's own parameter type table.")
      .def("generateSwigDocString", &NibwellClass::generateSwigDocString,
           "Appends the class text to swigDocString(): the class directive, one directive per "
           "overloaded name, then each other method's directive.")
      .def(
          "writeSwigDocString",
          [](NibwellClass& self, const PathText& path, int mode) {
            writeOrRaise(path, [&] { return self.writeSwigDocString(path.bytes, mode); });
          },
          py::arg("path"), py::arg("mode"),
          "Renders the class text once and writes it to path, appending when mode is 0 and "
          "truncating otherwise. OSError when the file cannot be written.")
      .def(
          "writeSwigDocString",
          [](const NibwellClass& self, const py::object& out) {
            PythonOutput output(out);
            self.writeSwigDocString(output.stream());
            output.finish();
          },
          py::arg("out"),
          "Writes the text that generateSwigDocString() appends to the file out; the record "
          "does not change. A text file gets str (surrogateescape), any other file bytes.");
  bindValueOperations<NibwellClass>(cls, [](const NibwellClass& self) {
    return py::str("{}: {} methods, {} overloaded")
        .format(py::repr(decodeText(self.name())), self.methods().size(),
                self.overloadedMethods().size());
  });
}

void bindDiagnostic(py::module_& m) {
  py::class_<NibwellDiagnostic> diagnostic(m, "NibwellDiagnostic",
                                           "One warning about a header: where (line and byte "
                                           "column, both from 1), which kind (name, such as "
                                           "'missing-type'), and a message that says what the "
                                           "docstring will look like.");
  diagnostic.def(py::init<>(), "An empty diagnostic.")
      .def(py::init(
               [](const Text& file, int line, int column, const Text& name, const Text& message) {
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
          "What the docstring will look like because of it.");
  bindValueOperations<NibwellDiagnostic>(diagnostic, [](const NibwellDiagnostic& self) {
    return py::str("{}:{}:{} {} {}")
        .format(py::repr(decodeText(self.file)), self.line, self.column, decodeText(self.name),
                shortText(self.message));
  });

  m.def(
      "nibwellDiagnosticNames",
      [] {
        std::vector<Text> names;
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
             checkReadableFile(headerPath);
             // Appended as they are found, so that they are not held twice.
             NibwellDiagnosticHandler onDiagnostic;
             if (diagnostics) {
               onDiagnostic = [&diagnostics](NibwellDiagnostic diagnostic) {
                 diagnostics->append(std::move(diagnostic));
               };
             }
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
      .def("swigDocString", &textOf<Nibwell, &Nibwell::swigDocString>,
           "The text writeSwigDocString() appends: the directives of every function record, "
           "then of every class record.")
      .def(
          "writeSwigDocString",
          [](const Nibwell& self, const PathText& path) {
            writeOrRaise(path, [&] { return self.writeSwigDocString(path.bytes); });
          },
          py::arg("path"),
          "Appends swigDocString() to path; a set with nothing to write leaves the path "
          "untouched. OSError when the file cannot be written.")
      .def(
          "writeSwigDocString",
          [](const Nibwell& self, const py::object& out) {
            PythonOutput output(out);
            bool written = self.writeSwigDocString(output.stream());
            output.finish();
            if (!written) {
              PyErr_SetString(PyExc_OSError, "the output stream failed");
              throw py::error_already_set();
            }
          },
          py::arg("out"),
          "Writes swigDocString() to the file out, record by record. A text file gets str "
          "(surrogateescape), any other file bytes.");
  bindValueOperations<Nibwell>(set, [](const Nibwell& self) {
    return py::str("functions={} classes={} exampleDirectory={}")
        .format(self.functions().size(), self.classes().size(),
                py::repr(decodeText(self.exampleDirectory())));
  });
}

// Line editors and parsers change their argument in place in C++; str is immutable, so here
// they return the changed line instead.
void bindToolkit(py::module_& m) {
  m.def(
      "getDocStringType",
      [](InputStream& stream, const Text& line) {
        return Text{getDocStringType(stream.reader(), line.bytes)};
      },
      py::arg("stream"), py::arg("line") = Text{},
      "'class' when the next line of the stream contains @class, else 'function' when it "
      "contains @function, else ''. The stream does not move.");
  m.def(
      "docStringStart", [](const Text& line) { return docStringStart(line.bytes); },
      py::arg("line"), "1 when the line opens a documentation comment (/*!), else 0.");
  m.def(
      "docStringEnd", [](const Text& line) { return docStringEnd(line.bytes); }, py::arg("line"),
      "1 when the line closes a comment (*/), else 0.");
  m.def(
      "cleanDocStringLine",
      [](Text line) {
        cleanDocStringLine(line.bytes);
        return line;
      },
      py::arg("line"),
      "The line without its first '* ', @param, @brief, @return and @note; a line that "
      "contains */ comes back unchanged.");
  m.def(
      "removeLeadingWhiteSpace",
      [](Text line) {
        removeLeadingWhiteSpace(line.bytes);
        return line;
      },
      py::arg("line"), "The line without the white space before its first other character.");
  m.def(
      "removeTrailingWhiteSpace",
      [](Text line) {
        removeTrailingWhiteSpace(line.bytes);
        return line;
      },
      py::arg("line"), "The line without the white space after its last other character.");
  m.def(
      "parseFunctionTypeAndName",
      [](const Text& line, Text type, Text name) {
        parseFunctionTypeAndName(line.bytes, type.bytes, name.bytes);
        return std::make_pair(type, name);
      },
      py::arg("line"), py::arg("type") = Text{}, py::arg("name") = Text{},
      "(type, name) from the brace arguments of @type{ and @function{; a value whose tag the "
      "line lacks comes back as given.");
  m.def(
      "parseType",
      [](Text line) {
        Text type{parseType(line.bytes)};
        return std::make_pair(type, line);
      },
      py::arg("line"),
      "(argument, line): the untrimmed brace argument of @type{ and the line rewritten without "
      "it; ('', line) when the line has no @type{.");
  m.def(
      "parseExampleFileName",
      [](Text line, const PathText& exampleDirectory) {
        Text path{parseExampleFileName(line.bytes, exampleDirectory.bytes)};
        return std::make_pair(path, line);
      },
      py::arg("line"), py::arg("exampleDirectory"),
      "(path, line): exampleDirectory/argument for a line that contains Example, and the line "
      "rewritten without the argument.");
  m.def(
      "processNibwellIgnore",
      [](InputStream& stream, const Text& line, const Text& kind) {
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
        writeOrRaise(path, [&] { return writeTextToFile(path.bytes, text.bytes, mode); });
      },
      py::arg("path"), py::arg("text"), py::arg("mode"),
      "Writes the text to path, appending when mode is 0 and truncating otherwise. OSError when "
      "the file cannot be written.");
}

void bindCommand(py::module_& m) {
  m.def(
      "runNibwellCommand",
      [](const std::vector<Text>& arguments) {
        std::vector<std::string> words;
        for (const Text& argument : arguments) words.push_back(argument.bytes);
        std::ostringstream out;
        std::ostringstream err;
        int code = runNibwellCommand(words, out, err);
        return py::make_tuple(code, py::bytes(out.str()), py::bytes(err.str()));
      },
      py::arg("arguments"),
      "Runs the nibwell command with arguments (without the program name), as the program "
      "does, and returns (exit code, standard output bytes, standard error bytes).");
}

}  // namespace

PYBIND11_MODULE(_nibwell, m) {
  m.doc() =
      "The compiled part of the nibwell package; import nibwell instead, whose docstring says "
      "how text and errors cross between Python and the library.";
  bindTypeTable(m);
  bindInputStream(m);
  bindElements(m);
  bindFunction(m);
  bindClass(m);
  bindDiagnostic(m);
  bindSet(m);
  bindToolkit(m);
  bindCommand(m);
}
