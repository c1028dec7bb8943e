// Errors of the file system raised as Python raises them: the OSError subclass for the errno,
// with the path as its filename.
#ifndef NIBWELL_PYTHON_OS_ERROR_H_
#define NIBWELL_PYTHON_OS_ERROR_H_

#include <cerrno>

#include "text.h"

// Raises the OSError subclass that Python itself raises for `error` (FileNotFoundError for
// ENOENT, ...), with the path as its filename.
[[noreturn]] void raiseOSError(int error, const PathText& path);

// Raises the OSError of a failed write to `path`: that of `error`, or an EIO error that says
// the text was not all written when no errno tells why.
[[noreturn]] void raiseWriteError(int error, const PathText& path);

// Runs a write of the library, which answers a failure with false; errno tells why when the
// stream set it.
template <typename Write>
void writeOrRaise(const PathText& path, Write write) {
  errno = 0;
  if (write()) return;
  raiseWriteError(errno, path);
}

#endif  // NIBWELL_PYTHON_OS_ERROR_H_
