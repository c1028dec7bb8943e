#include <nibwell/detail/command/header_inputs.h>

#include <algorithm>
#include <filesystem>

#include <nibwell/detail/command/command_error.h>
#include <nibwell/detail/command/input_file.h>
#include <nibwell/detail/os/os_error.h>

namespace fs = std::filesystem;

namespace nibwell::detail {

namespace {

bool hasHeaderExtension(const fs::path& path) {
  static const char* const kHeaderExtensions[] = {".h", ".hh", ".hpp", ".hxx"};
  std::string extension = path.extension().string();
  return std::find(std::begin(kHeaderExtensions), std::end(kHeaderExtensions), extension) !=
         std::end(kHeaderExtensions);
}

// The headers under `directory`, at any depth, sorted by path.
std::vector<fs::path> headersUnder(const std::string& directory) {
  std::vector<fs::path> headers;
  try {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory)) {
      if (!entry.is_directory() && hasHeaderExtension(entry.path())) {
        headers.push_back(entry.path());
      }
    }
  } catch (const fs::filesystem_error& error) {
    // A directory that cannot be listed would leave its headers out unseen.
    std::string path = error.path1().empty() ? directory : error.path1().string();
    throw OsError(OsError::Operation::read, path, error.code().value());
  }
  if (headers.empty()) {
    throw CommandError(directory + ": is a directory without headers (*.h, *.hh, *.hpp, *.hxx)");
  }
  std::sort(headers.begin(), headers.end());
  return headers;
}

// Adds the regular file at `path`; anything else is refused.
void addRegularFile(const std::string& path, std::vector<HeaderInput>& inputs) {
  checkInputFile(path);
  inputs.push_back({path, path, std::nullopt, std::make_unique<HeaderFile>(path)});
}

// Adds the file a command line names: a pipe is read now, while anything else must be a regular
// file. Only a name the user gave is read as a pipe: a FIFO that a directory holds would keep
// the run waiting for a writer that may never come.
void addFile(const std::string& path, std::vector<HeaderInput>& inputs) {
  std::error_code error;
  if (fs::is_fifo(fs::status(path, error))) {
    inputs.push_back({path, path, readPipe(path), nullptr});
    return;
  }
  addRegularFile(path, inputs);
}

}  // namespace

std::vector<HeaderInput> headerInputs(const std::vector<std::string>& arguments) {
  // Checked before standard input is read: the second "-" would read nothing.
  if (std::count(arguments.begin(), arguments.end(), "-") > 1) {
    throw CommandError("-: standard input is named twice");
  }
  std::vector<HeaderInput> inputs;
  for (const std::string& argument : arguments) {
    std::error_code error;
    if (argument == "-") {
      inputs.push_back({argument, "<stdin>", readStandardInput(), nullptr});
    } else if (fs::is_directory(argument, error)) {
      for (const fs::path& header : headersUnder(argument)) addRegularFile(header.string(), inputs);
    } else {
      addFile(argument, inputs);
    }
  }
  return inputs;
}

}  // namespace nibwell::detail
