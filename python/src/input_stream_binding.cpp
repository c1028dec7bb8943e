// The input stream that Python hands to the readers.
#include <pybind11/pybind11.h>

#include <ios>
#include <string>

#include "bindings.h"
#include "input_stream.h"
#include "text.h"

namespace py = pybind11;

// Overloads are tried in the order they are defined, so the Text constructor is tried before the
// bytes one.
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
            // pathlib reads the whole file while the GIL is held, and its OSError reaches Python
            // as raised.
            py::bytes data = py::module_::import("pathlib").attr("Path")(path).attr("read_bytes")();
            // std::string(data) copies the bytes out of the Python object before the stream is
            // built.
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
            // Checked here because InputStream::seek treats every whence other than 1 and 2 as the
            // start.
            if (whence < 0 || whence > 2) throw py::value_error("whence must be 0, 1 or 2");
            std::streamoff position = self.seek(offset, whence);
            // seek answers -1 without moving for a target before 0 or past the end, so the
            // position is unchanged when this raises.
            if (position < 0) throw py::value_error("position outside the stream");
            return position;
          },
          py::arg("offset"), py::arg("whence") = 0,
          "Moves to offset from the start (whence 0), the position (1) or the end (2) and "
          "returns the new position; ValueError outside the stream.")
      .def("seekable", [](const InputStream&) { return true; })
      .def("readable", [](const InputStream&) { return true; })
      .def("__repr__", [](InputStream& self) {
        // The repr reports the current position and the total size, as <InputStream position=0
        // size=12> for a fresh 12-byte stream.
        return py::str("<InputStream position={} size={}>").format(self.tell(), self.size());
      });
}
