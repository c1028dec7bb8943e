/*
 * Checks that an input path names a readable regular file, turning each failure into a
 * CommandError that names the path, and reads a whole file once it passes that check.
 */
#include "input_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "command_error.h"

void checkInputFile(const std::string& path) {
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(path, error);
  // Tested before `error`, which status() also sets for a missing path, so the message is "no such
  // file".
  if (status.type() == std::filesystem::file_type::not_found) {
    throw CommandError(path + ": no such file");
  }
  if (error) throw CommandError(path + ": " + error.message());
  if (std::filesystem::is_directory(status)) throw CommandError(path + ": is a directory");
  if (!std::filesystem::is_regular_file(status)) {
    throw CommandError(path + ": is not a regular file");
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) throw CommandError(path + ": cannot be read: " + std::strerror(errno));
}

std::string readInputFile(const std::string& path) {
  checkInputFile(path);
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  // Only bad() counts as failure; an empty file gives an empty string.
  if (file.bad()) throw CommandError(path + ": cannot be read");
  return content.str();
}
