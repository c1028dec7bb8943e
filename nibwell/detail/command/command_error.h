// The error the command reports as "nibwell: error: MESSAGE" with exit code 2. Not installed.
#ifndef NIBWELL_DETAIL_COMMAND_ERROR_H_
#define NIBWELL_DETAIL_COMMAND_ERROR_H_

#include <stdexcept>
#include <string>

namespace nibwell::detail {

class CommandError : public std::runtime_error {
 public:
  explicit CommandError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_COMMAND_ERROR_H_
