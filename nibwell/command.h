// The `nibwell` command, for the programs that run it: the nibwell program and the Python module.
// It reads headers into documentation sets and writes their directives to one interface file.
#ifndef NIBWELL_COMMAND_H_
#define NIBWELL_COMMAND_H_

#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include <nibwell/nibwell_export.h>

namespace nibwell {

// Runs the command with `arguments` (without the program name). Standard output, when chosen
// with "-o -" or no -o, goes to `out`; help, version, messages and errors go to `out` and `err`
// as a Unix tool does. Returns the exit code: 0 on success, 1 when --check finds the output
// missing or stale, 2 on a usage, input or output error (nothing half-written is left).
NIBWELL_EXPORT int runCommand(const std::vector<std::string>& arguments, std::ostream& out,
                              std::ostream& err);

// The signals on which a program that runs the command should call removeFilesOnSignal() before
// it ends. The command installs no handlers itself: that is the program's choice.
inline constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Removes the hidden files of the outputs that runs of the command are writing now, which would
// otherwise stay beside them when a signal ends the program. Safe in a signal handler.
NIBWELL_EXPORT void removeFilesOnSignal();

}  // namespace nibwell

#endif  // NIBWELL_COMMAND_H_
