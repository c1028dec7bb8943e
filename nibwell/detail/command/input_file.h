// Reading the command's input files, with the errors a user can act on: CommandError for what a
// path names, OsError for what the system refuses. Not installed.
#ifndef NIBWELL_DETAIL_INPUT_FILE_H_
#define NIBWELL_DETAIL_INPUT_FILE_H_

#include <string>

namespace nibwell::detail {

// Throws naming the path unless it is a regular file that can be opened for
// reading: a directory, a device or a pipe is refused, since the readers would block on it or
// never reach its end.
void checkInputFile(const std::string& path);

// Throws CommandError naming the path unless it is a directory: a mistyped -e would else give
// only missing-example warnings.
void checkInputDirectory(const std::string& path);

// The whole content of the file at `path`, after checkInputFile().
std::string readInputFile(const std::string& path);

// The whole content of the pipe at `path`, which can be read only once, from start to end.
std::string readPipe(const std::string& path);

// The whole of standard input; errors name it "<stdin>".
std::string readStandardInput();

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_INPUT_FILE_H_
