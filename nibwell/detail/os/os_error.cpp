/*
 * Builds OsError as a generic-category system_error whose message is the path.
 */
#include <nibwell/detail/os/os_error.h>

#include <utility>

namespace nibwell::detail {

OsError::OsError(Operation operation, const std::string& path, int error, std::string directory)
    : std::system_error(error, std::generic_category(), path),
      operation_(operation),
      path_(path),
      directory_(std::move(directory)) {}

// Only the path changes; operation, errno and directory stay.
OsError OsError::at(const std::string& path) const {
  return OsError(operation_, path, code().value(), directory_);
}

}  // namespace nibwell::detail
