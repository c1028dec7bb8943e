// The failures of the operating system, of every function that works on files: what could not
// be done, to which path, and the errno that says why. The command turns one into its message,
// and the library's writes that answer true or false into errno, each in one place. Not
// installed.
#ifndef NIBWELL_DETAIL_OS_ERROR_H_
#define NIBWELL_DETAIL_OS_ERROR_H_

#include <string>
#include <system_error>

namespace nibwell::detail {

// A std::system_error of the generic category: callers of the library that catch that (a
// header that cannot be mapped) keep doing so. what() is "PATH: REASON".
class OsError : public std::system_error {
 public:
  enum class Operation {
    // Looking at what a path names.
    look,
    // Reading a file, a directory's entries or standard input.
    read,
    // Writing an output: opening, writing, closing or renaming it.
    write,
    // Making the new file that is to replace an existing output, in directory().
    replace,
    // Appending to an output that another program replaced during the run.
    append,
  };

  // `error` is the errno, or 0 when the system gave no reason (a stream that lost bytes).
  OsError(Operation operation, const std::string& path, int error, std::string directory = {});

  Operation operation() const { return operation_; }
  const std::string& path() const { return path_; }
  const std::string& directory() const { return directory_; }

  // The same failure, named by `path`: the pieces of a write work where its links lead, and
  // the error names the path the caller gave.
  OsError at(const std::string& path) const;

 private:
  Operation operation_;
  std::string path_;
  std::string directory_;
};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_OS_ERROR_H_
