// The error the command reports as "nibwell: error: MESSAGE" with exit code 2.
#ifndef NIBWELL_CLI_COMMAND_ERROR_H_
#define NIBWELL_CLI_COMMAND_ERROR_H_

#include <stdexcept>
#include <string>

class CommandError : public std::runtime_error {
 public:
  explicit CommandError(const std::string& message) : std::runtime_error(message) {}
};

#endif  // NIBWELL_CLI_COMMAND_ERROR_H_
