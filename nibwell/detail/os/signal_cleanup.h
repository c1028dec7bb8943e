// The files removed when a signal ends the program: the hidden files of outputs being written,
// which would otherwise stay beside them. The handlers themselves are the program's (cli/main.cpp,
// through nibwell::removeFilesOnSignal()); the Python module, which runs the command too,
// installs none. Not installed.
#ifndef NIBWELL_DETAIL_SIGNAL_CLEANUP_H_
#define NIBWELL_DETAIL_SIGNAL_CLEANUP_H_

#include <sys/types.h>

#include <csignal>
#include <cstddef>
#include <optional>
#include <string>

namespace nibwell::detail {

// Which file a path names: its device and inode.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
};

// Whether `path` itself (not a link to it) names the file `identity` names. Safe in a signal
// handler.
bool namesFile(const char* path, const FileIdentity& identity);

// A file removed by removeRegisteredFiles() while this object lives. A path too long for any
// file system is not kept. With `identity`, the path is removed only while it names that file:
// another program may have put its own file there since.
class RemovedOnSignal {
 public:
  explicit RemovedOnSignal(const std::string& path,
                           std::optional<FileIdentity> identity = std::nullopt);
  ~RemovedOnSignal();
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

 private:
  int slot_ = -1;
};

// Removes every file a RemovedOnSignal names now. Safe in a signal handler.
void removeRegisteredFiles();

// The signals whose handlers call removeRegisteredFiles(): the program's list, or none.
struct CleanupSignals {
  const int* signals = nullptr;
  std::size_t count = 0;
};

// Holds off `signals` in this thread while it lives, so that no handler runs in the moment a file
// gets or gives up the name it would remove.
class SignalsHeld {
 public:
  explicit SignalsHeld(CleanupSignals signals);
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_SIGNAL_CLEANUP_H_
