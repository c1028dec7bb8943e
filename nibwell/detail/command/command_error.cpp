/*
 * Builds the one-line message for an operating-system failure from its path, the words chosen by
 * its operation, and the system's reason, with each part after a colon and empty parts left out.
 */
#include <nibwell/detail/command/command_error.h>

namespace nibwell::detail {

namespace {

std::string whatFailed(const OsError& error) {
  switch (error.operation()) {
    case OsError::Operation::look:
      // A failed look has no words of its own, so its message is only the path and the reason.
      return "";
    case OsError::Operation::read:
      return "cannot be read";
    case OsError::Operation::write:
      return "cannot write";
    case OsError::Operation::replace:
      return "cannot be replaced: no new file can be made in " + error.directory();
    case OsError::Operation::append:
      return "cannot append: another program replaced the file during the run, and it is left "
             "as that program wrote it";
  }
  return "";
}

}  // namespace

std::string messageOf(const OsError& error) {
  if (error.operation() == OsError::Operation::write && error.code() == std::errc::is_a_directory) {
    return error.path() + ": is a directory";
  }
  // The system's reason (try again) says less than the words for it.
  if (error.operation() == OsError::Operation::append)
    return error.path() + ": " + whatFailed(error);
  // A code of 0 gives no reason, so a read failing with code 0 ends at "PATH: cannot be read".
  std::string reason = error.code().value() != 0 ? error.code().message() : "";
  std::string message = error.path();
  for (const std::string& part : {whatFailed(error), reason}) {
    if (!part.empty()) message += ": " + part;
  }
  return message;
}

}  // namespace nibwell::detail
