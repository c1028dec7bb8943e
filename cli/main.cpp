#include <fcntl.h>
#include <signal.h>

#include <cerrno>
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

// Opens /dev/null on each standard descriptor the caller left closed: otherwise the first file
// the run opens takes that number, and the warnings meant for standard error land in the output.
void openClosedStandardDescriptors() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (::fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) {
      // open() takes the lowest free number, which is this one.
      ::open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  openClosedStandardDescriptors();
  std::ios::sync_with_stdio(false);
  handleCleanupSignals();
  return nibwell::runCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
