// What the bindings of the records and elements share: they are plain values, shown by a short
// repr, with text accessors that return str.
#ifndef NIBWELL_PYTHON_VALUE_BINDING_H_
#define NIBWELL_PYTHON_VALUE_BINDING_H_

#include <pybind11/operators.h>
#include <pybind11/pybind11.h>

#include <string>

#include "text.h"

// Reprs show a text by its first line, cut to a readable length.
pybind11::str shortText(const std::string& bytes);

// A text accessor bound as a function that returns str.
template <typename T, std::string (T::*getter)() const>
Text textOf(const T& object) {
  return Text{(object.*getter)()};
}

// Records and elements are plain values: compared field by field, copied member by member.
template <typename T>
void bindValueOperations(pybind11::class_<T>& cls, pybind11::str (*describe)(const T&)) {
  namespace py = pybind11;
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

#endif  // NIBWELL_PYTHON_VALUE_BINDING_H_
