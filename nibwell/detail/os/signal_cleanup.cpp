#include <nibwell/detail/os/signal_cleanup.h>

#include <limits.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace nibwell::detail {

namespace {

// A handler may read a slot at any moment, so a slot is claimed, filled and only then marked
// ready; a handler removes only ready slots. Fixed storage: a handler may not allocate.
enum SlotState { kFree, kFilling, kReady };

struct Slot {
  std::atomic<int> state{kFree};
  char path[PATH_MAX];
  bool checksIdentity = false;
  FileIdentity identity;
};

// A run writes at most an interface file and a stub, each with a hidden file and a file the run
// created for its lock.
Slot slots[4];

}  // namespace

bool namesFile(const char* path, const FileIdentity& identity) {
  struct stat status;
  return ::lstat(path, &status) == 0 && status.st_dev == identity.device &&
         status.st_ino == identity.inode;
}

RemovedOnSignal::RemovedOnSignal(const std::string& path, std::optional<FileIdentity> identity) {
  if (path.size() >= PATH_MAX) return;
  for (int i = 0; i < static_cast<int>(std::size(slots)); ++i) {
    int free = kFree;
    if (!slots[i].state.compare_exchange_strong(free, kFilling)) continue;
    std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
    slots[i].checksIdentity = identity.has_value();
    slots[i].identity = identity.value_or(FileIdentity{});
    slots[i].state.store(kReady);
    slot_ = i;
    return;
  }
}

RemovedOnSignal::~RemovedOnSignal() {
  if (slot_ >= 0) slots[slot_].state.store(kFree);
}

SignalsHeld::SignalsHeld(CleanupSignals signals) {
  sigset_t held;
  sigemptyset(&held);
  for (std::size_t i = 0; i < signals.count; ++i) sigaddset(&held, signals.signals[i]);
  pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

SignalsHeld::~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

void removeRegisteredFiles() {
  for (Slot& slot : slots) {
    if (slot.state.load() != kReady) continue;
    if (!slot.checksIdentity || namesFile(slot.path, slot.identity)) ::unlink(slot.path);
  }
}

}  // namespace nibwell::detail
