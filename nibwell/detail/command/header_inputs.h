// The headers of a run as the command line names them: files, standard input ("-"), pipes and
// directories of headers. Not installed.
#ifndef NIBWELL_DETAIL_HEADER_INPUTS_H_
#define NIBWELL_DETAIL_HEADER_INPUTS_H_

#include <optional>
#include <string>
#include <vector>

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
};

// The headers of the command line's arguments, in order: "-" reads standard input, a pipe is read
// whole, and a directory stands for its headers (*.h, *.hh, *.hpp, *.hxx), found recursively, in
// sorted order. Throws CommandError or OsError naming the path for anything that cannot be read (a
// device, a directory without headers, "-" given twice), before any output is opened.
std::vector<HeaderInput> headerInputs(const std::vector<std::string>& arguments);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_HEADER_INPUTS_H_
