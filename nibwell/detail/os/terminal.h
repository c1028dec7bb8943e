// Whether output goes to a terminal, for the colours of warnings. Not installed.
#ifndef NIBWELL_DETAIL_OS_TERMINAL_H_
#define NIBWELL_DETAIL_OS_TERMINAL_H_

namespace nibwell::detail {

// Whether the open descriptor `descriptor` is a terminal.
bool isTerminal(int descriptor);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_OS_TERMINAL_H_
