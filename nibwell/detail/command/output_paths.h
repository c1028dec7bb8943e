// The checks of the command's output paths, made before any output is opened: a slip on the
// command line must not cost a header. Not installed.
#ifndef NIBWELL_DETAIL_OUTPUT_PATHS_H_
#define NIBWELL_DETAIL_OUTPUT_PATHS_H_

#include <string>
#include <vector>

namespace nibwell::detail {

// Throws CommandError naming the output when it is named like a C++ header (`nibwell -o
// include/*.h` makes the first header the output), when it is the same file as an input or as
// an output before it in the list (by device and inode, whatever names or links lead there;
// for a file not made yet, by where it will be made).
void checkOutputPaths(const std::vector<std::string>& outputs,
                      const std::vector<std::string>& inputs);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_OUTPUT_PATHS_H_
