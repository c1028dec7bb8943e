/*
 * Sets errno and lets CPython raise the matching OSError subclass, with the decoded path as its
 * filename.
 */
#include "os_error.h"

namespace py = pybind11;

void raiseOSError(int error, const PathText& path) {
  py::str filename = decodeText(path.bytes);
  errno = error;
  PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, filename.ptr());
  throw py::error_already_set();
}
