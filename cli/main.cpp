#include <signal.h>

#include <iostream>

#include <nibwell/command.h>

namespace {

// Removes the hidden files of unfinished outputs, then ends the program as the signal would
// have: the action is the default again (SA_RESETHAND), and the signal, held while the handler
// runs, is taken as soon as it returns.
extern "C" void removeFilesAndEnd(int signal) {
  nibwell::removeFilesOnSignal();
  ::raise(signal);
}

void handleCleanupSignals() {
  struct sigaction action = {};
  action.sa_handler = removeFilesAndEnd;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signal : nibwell::kCleanupSignals) sigaddset(&action.sa_mask, signal);
  for (int signal : nibwell::kCleanupSignals) {
    struct sigaction previous;
    // A signal the caller ignores, as nohup does SIGHUP, stays ignored.
    if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  handleCleanupSignals();
  return nibwell::runCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
