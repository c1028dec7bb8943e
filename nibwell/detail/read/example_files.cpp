/*
 * Reads example files as shared text, with a reason whenever one cannot be read. readOpened()
 * opens the file once, checks the open descriptor with fstat, and only then reads it; any OsError
 * becomes empty text plus a problem. ExampleFiles caches each result by its full path.
 */
#include <nibwell/detail/read/example_files.h>

#include <sys/stat.h>

#include <cerrno>

#include <nibwell/detail/os/file_beneath.h>

namespace nibwell::detail {

namespace {

ExampleFile emptyExample(const char* problem) {
  return ExampleFile{std::make_shared<std::string>(), problem};
}

// Why the file could not be opened.
const char* problemOf(const OsError& error) {
  // These messages complete the missing-example warning after "example file '<path>' ".
  switch (error.code().value()) {
    case ENOENT:
    case ENOTDIR:
      return "does not exist";
    case EXDEV:
    case ELOOP:
      return "is outside the examples directory";
    default:
      return "cannot be read";
  }
}

// Reads the file that `open` opens as a path descriptor; `name` names it in errors.
template <typename Open>
ExampleFile readOpened(Open open, const std::string& name, std::uintmax_t sizeLimit) try {
  FileDescriptor file = open();
  struct stat status;
  // The checks use the descriptor already open, so the file that is read is the one that was
  // checked.
  if (::fstat(file.get(), &status) != 0) return emptyExample("cannot be read");
  if (!S_ISREG(status.st_mode)) return emptyExample("is not a regular file");
  if (static_cast<std::uintmax_t>(status.st_size) > sizeLimit) {
    return emptyExample("is larger than the size limit of example files");
  }
  auto text = std::make_shared<std::string>(readToEnd(openForReading(file, name).get(), name));
  // "a\nb" becomes "a\nb\n"; an empty file stays empty, with a null problem.
  if (!text->empty() && text->back() != '\n') *text += '\n';
  return ExampleFile{std::move(text), nullptr};
} catch (const OsError& error) {
  return emptyExample(problemOf(error));
}

}  // namespace

ExampleFile readExampleFile(const std::string& path, std::uintmax_t sizeLimit) {
  return readOpened([&] { return openPath(path); }, path, sizeLimit);
}

const ExampleFile& ExampleFiles::read(const std::string& directory, const std::string& path) {
  auto found = files_.find(path);
  if (found != files_.end()) return found->second;
  // The path is the directory, "/" and the name an example tag gives.
  std::string name = path.substr(std::min(directory.size() + 1, path.size()));
  ExampleFile file = readOpened([&] { return openBeneath(directory, name); }, name, sizeLimit_);
  // Failed reads are cached too, so each path is tried once.
  return files_.emplace(path, std::move(file)).first->second;
}

}  // namespace nibwell::detail
