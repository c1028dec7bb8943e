/*
 * Reads example files into shared text and caches them by path, so each file is read once per run
 * however many tags name it. When the text comes out empty, problemOf tells apart a file that
 * could not be opened, one that is not regular, one that does not exist, and one that is just
 * empty.
 */
#include <nibwell/detail/example_files.h>

#include <filesystem>
#include <fstream>

namespace nibwell::detail {

namespace {

// Why a file whose text is empty could not be read, or null when it was read and is empty.
const char* problemOf(const std::string& path) {
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(path, error);
  bool isRegular = std::filesystem::is_regular_file(status);
  // A regular file that opens and still gave no text is simply empty, so there is no problem to
  // report.
  if (isRegular && std::ifstream(path, std::ios::binary)) return nullptr;
  return isRegular                         ? "cannot be read"
         : std::filesystem::exists(status) ? "is not a regular file"
                                           : "does not exist";
}

}  // namespace

ExampleFile readExampleFile(const std::string& path) {
  auto text = std::make_shared<std::string>();
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error)) {
    std::ifstream file(path, std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
      *text += line;
      *text += '\n';
    }
  }
  ExampleFile example;
  // Only empty text is diagnosed, since a file that yielded text was read.
  if (text->empty()) example.problem = problemOf(path);
  example.text = std::move(text);
  return example;
}

const ExampleFile& ExampleFiles::read(const std::string& path) {
  auto found = files_.find(path);
  if (found != files_.end()) return found->second;
  // The returned reference stays valid after later inserts, because unordered_map does not move
  // its elements on rehash.
  return files_.emplace(path, readExampleFile(path)).first->second;
}

}  // namespace nibwell::detail
