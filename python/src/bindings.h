// The parts of the Python module nibwell._nibwell, each of which adds the classes and functions
// of one part of the library to the module.
#ifndef NIBWELL_PYTHON_BINDINGS_H_
#define NIBWELL_PYTHON_BINDINGS_H_

#include <pybind11/pybind11.h>

// TypeTable, the mutable mapping of a type table. Bound first: the signatures of everything
// else that takes or returns a table name it.
void bindTypeTable(pybind11::module_& m);

// InputStream, the stream the readers read from.
void bindInputStream(pybind11::module_& m);

// The elements: NibwellDescription, NibwellNote, NibwellParameter, NibwellReturn and
// NibwellExample.
void bindElements(pybind11::module_& m);

// The records: NibwellFunction and NibwellClass.
void bindFunction(pybind11::module_& m);
void bindClass(pybind11::module_& m);

// NibwellDiagnostic and nibwellDiagnosticNames().
void bindDiagnostic(pybind11::module_& m);

// Nibwell, the documentation set of one header.
void bindSet(pybind11::module_& m);

// The toolkit: the line editors, parsers, escapes and readers under their own names.
void bindToolkit(pybind11::module_& m);

// runNibwellCommand, the command as the program runs it.
void bindCommand(pybind11::module_& m);

#endif  // NIBWELL_PYTHON_BINDINGS_H_
