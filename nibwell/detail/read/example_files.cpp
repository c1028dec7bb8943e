#include <nibwell/detail/read/example_files.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace nibwell::detail {

namespace {

// Why a file whose text is empty could not be read, or null when it was read and is empty.
const char* problemOf(const std::string& path) {
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(path, error);
  bool isRegular = std::filesystem::is_regular_file(status);
  if (isRegular && std::ifstream(path, std::ios::binary)) return nullptr;
  return isRegular                         ? "cannot be read"
         : std::filesystem::exists(status) ? "is not a regular file"
                                           : "does not exist";
}

// Whether `path` resolves to a place inside `directory` (an empty directory stands for "/").
bool isInside(const std::string& directory, const std::string& path) {
  std::error_code error;
  std::filesystem::path base =
      std::filesystem::weakly_canonical(directory.empty() ? "/" : directory, error);
  if (error) return false;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  if (error) return false;
  return std::mismatch(base.begin(), base.end(), resolved.begin(), resolved.end()).first ==
         base.end();
}

ExampleFile emptyExample(const char* problem) {
  return ExampleFile{std::make_shared<std::string>(), problem};
}

}  // namespace

ExampleFile readExampleFile(const std::string& path, std::uintmax_t sizeLimit) {
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error) &&
      std::filesystem::file_size(path, error) > sizeLimit && !error) {
    return emptyExample("is larger than the size limit of example files");
  }
  auto text = std::make_shared<std::string>();
  if (std::filesystem::is_regular_file(path, error)) {
    std::ifstream file(path, std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
      *text += line;
      *text += '\n';
    }
  }
  ExampleFile example;
  if (text->empty()) example.problem = problemOf(path);
  example.text = std::move(text);
  return example;
}

const ExampleFile& ExampleFiles::read(const std::string& directory, const std::string& path) {
  auto found = files_.find(path);
  if (found != files_.end()) return found->second;
  ExampleFile file = isInside(directory, path) ? readExampleFile(path, sizeLimit_)
                                               : emptyExample("is outside the examples directory");
  return files_.emplace(path, std::move(file)).first->second;
}

}  // namespace nibwell::detail
