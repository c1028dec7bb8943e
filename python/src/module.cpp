// The Python module nibwell._nibwell: the library's classes and toolkit functions under their own
// names, the type table as a mutable mapping, the input stream for the readers, and the command.
#include <pybind11/pybind11.h>

#include "bindings.h"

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
