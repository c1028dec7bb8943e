#include <nibwell/detail/command/output_paths.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <utility>
#include <variant>

#include <nibwell/detail/command/command_error.h>
#include <nibwell/detail/os/atomic_file.h>

namespace fs = std::filesystem;

namespace nibwell::detail {

namespace {

bool isHeaderName(const std::string& path) {
  static const char* const kHeaderExtensions[] = {".h", ".hh", ".hpp", ".hxx", ".h++"};
  std::string extension = fs::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(std::begin(kHeaderExtensions), std::end(kHeaderExtensions), extension) !=
         std::end(kHeaderExtensions);
}

// What a path names: the device and inode of its file, or where a write will make it.
using FileKey = std::variant<std::pair<dev_t, ino_t>, std::string>;

// The key of a regular file or of one not made yet. Nothing for anything else (a device, a
// pipe), which any number of outputs may share.
std::optional<FileKey> fileKey(const std::string& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) == 0) {
    if (!S_ISREG(status.st_mode)) return std::nullopt;
    return std::pair(status.st_dev, status.st_ino);
  }
  try {
    return fs::weakly_canonical(fs::absolute(findOutputTarget(path).path)).string();
  } catch (const OsError&) {
    // It cannot be written; opening it will say why.
    return path;
  }
}

}  // namespace

void checkOutputPaths(const std::vector<std::string>& outputs,
                      const std::vector<std::string>& inputs) {
  std::vector<std::pair<std::optional<FileKey>, std::string>> taken;
  for (const std::string& input : inputs) taken.emplace_back(fileKey(input), "the input " + input);
  for (const std::string& output : outputs) {
    if (isHeaderName(output)) {
      throw CommandError(output +
                         ": is named like a C++ header: refusing to write an output there");
    }
    std::optional<FileKey> key = fileKey(output);
    if (!key) continue;
    for (const auto& [other, what] : taken) {
      if (key == other) throw CommandError(output + ": is the same file as " + what);
    }
    taken.emplace_back(key, "the output " + output);
  }
}

}  // namespace nibwell::detail
