/*
 * Checks and reads the files and directories the command line names. existingStatus turns a
 * missing path into a CommandError and any other status failure into an OsError. checkInputFile
 * then refuses directories and other non-regular files and test-opens the file, so an unreadable
 * one is refused before any reading. readInputFile repeats that check before reading the whole
 * file through readOpenedFile. readPipe skips the check, and standard input is read from its
 * descriptor by readToEnd.
 */
#include <nibwell/detail/command/input_file.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nibwell/detail/command/command_error.h>
#include <nibwell/detail/os/file_beneath.h>
#include <nibwell/detail/os/os_error.h>

namespace nibwell::detail {

namespace {

// The status of what `path` names, which must exist; `what` is what a missing one is called.
std::filesystem::file_status existingStatus(const std::string& path, const char* what) {
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(path, error);
  // not_found is tested before error because a missing path also sets error; a missing one gets a
  // plain "no such" message rather than an OS error.
  if (status.type() == std::filesystem::file_type::not_found) {
    throw CommandError(path + ": no such " + what);
  }
  if (error) throw OsError(OsError::Operation::look, path, error.value());
  return status;
}

}  // namespace

void checkInputFile(const std::string& path) {
  std::filesystem::file_status status = existingStatus(path, "file");
  if (std::filesystem::is_directory(status)) throw CommandError(path + ": is a directory");
  if (!std::filesystem::is_regular_file(status)) {
    throw CommandError(path + ": is not a regular file");
  }
  std::ifstream file(path, std::ios::binary);
  // The open only tests access; the stream closes at the end of the function, and errno is passed
  // as the reason.
  if (!file) throw OsError(OsError::Operation::read, path, errno);
}

void checkInputDirectory(const std::string& path) {
  if (!std::filesystem::is_directory(existingStatus(path, "directory"))) {
    throw CommandError(path + ": is not a directory");
  }
}

namespace {

std::string readOpenedFile(std::ifstream& file, const std::string& path) {
  if (!file) throw OsError(OsError::Operation::read, path, errno);
  std::ostringstream content;
  // An empty file inserts nothing, which sets the failbit of `content`: not an error.
  content << file.rdbuf();
  // bad() marks a failure during the read itself; the code is passed as 0.
  if (file.bad()) throw OsError(OsError::Operation::read, path, 0);
  return content.str();
}

}  // namespace

std::string readInputFile(const std::string& path) {
  checkInputFile(path);
  std::ifstream file(path, std::ios::binary);
  return readOpenedFile(file, path);
}

std::string readPipe(const std::string& path) {
  // No checkInputFile here: a FIFO is not a regular file, and opening it for reading waits for a
  // writer.
  std::ifstream file(path, std::ios::binary);
  return readOpenedFile(file, path);
}

std::string readStandardInput() { return readToEnd(STDIN_FILENO, "<stdin>"); }

}  // namespace nibwell::detail
