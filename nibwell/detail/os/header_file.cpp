/*
 * Maps a regular file read-only and private, and lets its reader give back pages it has passed:
 * doneBefore() moves released_ forward behind the reader, release() drops every page, and the
 * destructor unmaps. Dropped pages are read from the file again when next touched.
 */
#include <nibwell/detail/os/header_file.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include <nibwell/detail/os/os_error.h>

namespace nibwell::detail {

namespace {

// Memory is given back in steps of this many bytes, behind the reader by as many.
constexpr std::size_t kReleaseStep = std::size_t(1) << 20;

std::uintptr_t pageStart(const char* position) {
  static const auto kPageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  return reinterpret_cast<std::uintptr_t>(position) & ~(kPageSize - 1);
}

}  // namespace

HeaderFile::HeaderFile(const std::string& path) {
  // O_NONBLOCK keeps the open itself from waiting on a FIFO with no writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return;
  struct stat status;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    auto size = static_cast<std::size_t>(status.st_size);
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED) {
      int error = errno;
      ::close(fd);
      throw OsError(OsError::Operation::read, path, error);
    }
    ::madvise(mapped, size, MADV_SEQUENTIAL);
    bytes_ = std::string_view(static_cast<const char*>(mapped), size);
    released_ = bytes_.data();
  }
  ::close(fd);
}

HeaderFile::~HeaderFile() {
  if (!bytes_.empty()) ::munmap(const_cast<char*>(bytes_.data()), bytes_.size());
}

void HeaderFile::release() {
  if (!bytes_.empty()) ::madvise(const_cast<char*>(bytes_.data()), bytes_.size(), MADV_DONTNEED);
}

void HeaderFile::doneBefore(const char* position) {
  // Nothing goes until the reader is two steps past released_; then whole pages up to one step
  // behind it go: with released_ at offset 0 and position at 2 MiB + 5, to is offset 1 MiB.
  if (position - released_ < static_cast<std::ptrdiff_t>(2 * kReleaseStep)) return;
  std::uintptr_t from = pageStart(released_);
  std::uintptr_t to = pageStart(position - kReleaseStep);
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
  released_ = reinterpret_cast<const char*>(to);
}

}  // namespace nibwell::detail
