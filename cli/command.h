// The `nibwell` command: reads headers into documentation sets and writes their directives to
// one interface file. The program's main() and the Python module both run it from here.
#ifndef NIBWELL_CLI_COMMAND_H_
#define NIBWELL_CLI_COMMAND_H_

#include <ostream>
#include <string>
#include <vector>

// Runs the command with `arguments` (without the program name). Standard output, when chosen
// with "-o -" or no -o, goes to `out`; help, version, messages and errors go to `out` and `err`
// as a Unix tool does. Returns the exit code: 0 on success, 1 when --check finds the output
// missing or stale, 2 on a usage, input or output error (nothing half-written is left).
int runNibwellCommand(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err);

#endif  // NIBWELL_CLI_COMMAND_H_
