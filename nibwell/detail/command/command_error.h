// The errors the command reports as "nibwell: error: MESSAGE" with exit code 2: its own, and the
// failures of the operating system. Not installed.
#ifndef NIBWELL_DETAIL_COMMAND_ERROR_H_
#define NIBWELL_DETAIL_COMMAND_ERROR_H_

#include <stdexcept>
#include <string>

#include <nibwell/detail/os/os_error.h>

namespace nibwell::detail {

class CommandError : public std::runtime_error {
 public:
  explicit CommandError(const std::string& message) : std::runtime_error(message) {}
};

// The message of a failure of the operating system: "PATH: cannot be read: REASON", "PATH:
// cannot write: REASON", "PATH: cannot be replaced: no new file can be made in DIRECTORY:
// REASON", "PATH: REASON" for a path that cannot be looked at, and "PATH: is a directory" for an
// output that is one. A failure without a reason ends before it.
std::string messageOf(const OsError& error);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_COMMAND_ERROR_H_
