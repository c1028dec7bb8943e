// The type table as a Python mutable mapping.
#include <pybind11/pybind11.h>

#include "bindings.h"
#include "text.h"
#include "type_table_argument.h"

namespace py = pybind11;

namespace {

// The key object itself becomes the KeyError argument, as with dict, so a non-str key is reported
// exactly as it was given.
[[noreturn]] void keyError(const py::handle& key) {
  PyErr_SetObject(PyExc_KeyError, key.ptr());
  throw py::error_already_set();
}

}  // namespace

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
             // A non-str key raises KeyError, not TypeError, so it behaves like a missing key and
             // get() returns its default.
             if (!PyUnicode_Check(key.ptr())) keyError(key);
             auto entry = self.find(encodeText(key));
             if (entry == self.end()) keyError(key);
             return Text{entry->second};
           })
      .def("__setitem__", [](TypeTable& self, const Text& key,
                             const Text& value) { self[key.bytes] = value.bytes; })
      .def("__delitem__",
           [](TypeTable& self, const py::object& key) {
             // erase returns the number of removed entries, and 0 means the key was absent, which
             // raises KeyError.
             if (!PyUnicode_Check(key.ptr()) || self.erase(encodeText(key)) == 0) keyError(key);
           })
      .def("__contains__",
           [](const TypeTable& self, const py::object& key) {
             // Returns False for a non-str key without encoding it, so the check never raises.
             return PyUnicode_Check(key.ptr()) && self.count(encodeText(key)) > 0;
           })
      // Over a snapshot of the keys: changing the table while iterating cannot break the loop.
      .def("__iter__",
           [](const TypeTable& self) {
             // The keys are decoded into a new list, so adding or deleting entries during the loop
             // leaves this iterator alone.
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
  // The mixin functions are copied onto the class as attributes, and they reach the table only
  // through __getitem__, __setitem__, __delitem__, __iter__ and __len__.
  for (const char* name : {"get", "keys", "items", "values", "__eq__", "__ne__", "pop", "popitem",
                           "clear", "update", "setdefault"}) {
    table.attr(name) = mutableMapping.attr(name);
  }
  // The table is mutable and has __eq__, so it is made unhashable like dict.
  table.attr("__hash__") = py::none();
  // Registering makes isinstance(table, MutableMapping) true without TypeTable inheriting from the
  // ABC.
  mutableMapping.attr("register")(table);
}
