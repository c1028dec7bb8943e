// Opening a file by a path that must not lead outside a directory, however its links are
// swapped while the program runs, and reading a file through its descriptor. Not installed.
#ifndef NIBWELL_DETAIL_FILE_BENEATH_H_
#define NIBWELL_DETAIL_FILE_BENEATH_H_

#include <string>

#include <nibwell/detail/os/atomic_file.h>

namespace nibwell::detail {

// Opens what `name` names beneath `directory` (the root for an empty one; a leading "/" of
// `name` is part of the path below it), as a path descriptor that reads and runs nothing. Where
// the path and each link on it lead is decided once, on the file opened: a link swapped after
// the check cannot lead elsewhere. Throws OsError naming `name`: EXDEV when it leads outside the
// directory, ENOENT when nothing is there.
FileDescriptor openBeneath(const std::string& directory, const std::string& name);

// Opens what `path` names as a path descriptor, as openBeneath() does but wherever it is.
// Throws OsError naming `path`.
FileDescriptor openPath(const std::string& path);

// Opens the very file that `file`, from openBeneath(), names, for reading; never blocks.
// Throws OsError naming `name`.
FileDescriptor openForReading(const FileDescriptor& file, const std::string& name);

// Reads what is left of the file open at `descriptor`. Throws OsError naming `name`.
std::string readToEnd(int descriptor, const std::string& name);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_FILE_BENEATH_H_
