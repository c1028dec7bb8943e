// The headers of a run as the command line names them: files, standard input ("-"), pipes and
// directories of headers. Not installed.
#ifndef NIBWELL_DETAIL_HEADER_INPUTS_H_
#define NIBWELL_DETAIL_HEADER_INPUTS_H_

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nibwell/detail/os/header_file.h>

namespace nibwell::detail {

// One header to read: a regular file, read in place, or the text of standard input or of a pipe,
// read whole at once since it can be read only once.
struct HeaderInput {
  // The path given or found; "-" for standard input. Example files are looked for in its
  // directory.
  std::string path;
  // What warnings call the header: the path, or "<stdin>".
  std::string name;
  std::optional<std::string> text;
  // A regular file, mapped once for the whole run: the class pre-pass and the read both look at
  // these bytes, each giving back the memory they hold when it is done with them.
  std::unique_ptr<HeaderFile> file;

  std::string_view bytes() const { return text ? std::string_view(*text) : file->bytes(); }
};

// The headers of the command line's arguments, in order: "-" reads standard input, a pipe is read
// whole, and a directory stands for its headers (*.h, *.hh, *.hpp, *.hxx), found recursively, in
// sorted order. Throws CommandError or OsError naming the path for anything that cannot be read (a
// device, a directory without headers, "-" given twice), before any output is opened.
std::vector<HeaderInput> headerInputs(const std::vector<std::string>& arguments);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_HEADER_INPUTS_H_
