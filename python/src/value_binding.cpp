/*
 * Turns bytes into a quoted repr of their first line, cut to forty characters.
 */
#include "value_binding.h"

namespace py = pybind11;

py::str shortText(const std::string& bytes) {
  py::str text = decodeText(bytes.substr(0, bytes.find('\n')));
  if (py::len(text) > 40) {
    text = py::str(text[py::slice(0, 37, 1)]) + py::str("...");
  }
  return py::repr(text);
}
