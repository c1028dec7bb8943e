// Errors of the file system raised as Python raises them: the OSError subclass for the errno,
// with the path as its filename.
#ifndef NIBWELL_PYTHON_OS_ERROR_H_
#define NIBWELL_PYTHON_OS_ERROR_H_

#include <cerrno>

#include "text.h"

// Raises the OSError subclass that Python itself raises for `error` (FileNotFoundError for
// ENOENT, ...), with the path as its filename.
[[noreturn]] void raiseOSError(int error, const PathText& path);

// Runs a path write of the library, which answers a failure with false and errno telling why.
// The write runs without the GIL, so that a slow file (a FIFO, a network file system) holds up
// no other thread: it must touch no Python object.
template <typename Write>
void writeOrRaise(const PathText& path, Write write) {
  int error = 0;
  {
    pybind11::gil_scoped_release released;
    if (write()) return;
    error = errno;
  }
  raiseOSError(error, path);
}

#endif  // NIBWELL_PYTHON_OS_ERROR_H_
