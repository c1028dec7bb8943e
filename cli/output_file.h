// Writing the interface file so that a failure never leaves it half-written.
#ifndef NIBWELL_CLI_OUTPUT_FILE_H_
#define NIBWELL_CLI_OUTPUT_FILE_H_

#include <optional>
#include <string>

// Replaces the file at `path` with `text`. A regular or missing file is replaced atomically: the
// text goes to a new file beside it, which is then renamed over it, so on any failure the old
// file is left as it was. Anything else (a device, a pipe) is written directly and never renamed
// over. Throws CommandError naming the path on failure.
void replaceOutputFile(const std::string& path, const std::string& text);

// Appends `text` to the file at `path`, creating it when missing. Throws CommandError on failure.
void appendOutputFile(const std::string& path, const std::string& text);

// The content of the file at `path`, or nothing when there is no such file. Throws CommandError
// when it exists but cannot be read.
std::optional<std::string> readExistingOutputFile(const std::string& path);

#endif  // NIBWELL_CLI_OUTPUT_FILE_H_
