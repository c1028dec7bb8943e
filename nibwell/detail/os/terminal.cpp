/*
 * Asks isatty whether a descriptor refers to a terminal.
 */
#include <nibwell/detail/os/terminal.h>

#include <unistd.h>

namespace nibwell::detail {

bool isTerminal(int descriptor) { return ::isatty(descriptor) == 1; }

}  // namespace nibwell::detail
