#include "os_error.h"

namespace py = pybind11;

void raiseOSError(int error, const PathText& path) {
  py::str filename = decodeText(path.bytes);
  errno = error;
  PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, filename.ptr());
  throw py::error_already_set();
}

void raiseWriteError(int error, const PathText& path) {
  if (error != 0) raiseOSError(error, path);
  PyErr_SetObject(PyExc_OSError,
                  py::make_tuple(EIO, "cannot write the whole text", decodeText(path.bytes)).ptr());
  throw py::error_already_set();
}
