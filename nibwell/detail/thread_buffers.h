// The scratch buffers that threads keep. Not installed.
#ifndef NIBWELL_DETAIL_THREAD_BUFFERS_H_
#define NIBWELL_DETAIL_THREAD_BUFFERS_H_

#include <cstddef>
#include <memory>
#include <string>

// The readers gather text in buffers that a thread keeps from one use to the next, so that the
// thousands of blocks of a header do not each allocate their own. Each use site has a `Buffers`
// type of its own; this returns the calling thread's object of it.
template <typename Buffers>
Buffers& threadBuffers() {
  // Held through a pointer: in a shared library every use of a thread-local object's address
  // looks it up again, and the compiler would rather repeat the lookup than keep the address.
  thread_local std::unique_ptr<Buffers> buffers = std::make_unique<Buffers>();
  return *buffers;
}

// A use that made a buffer larger than 64 KiB (a huge line or block) gives its memory back when
// the scope of this guard ends, so that the thread does not hold it for good.
class KeepSmall {
 public:
  explicit KeepSmall(std::string& buffer) : buffer_(buffer) {}
  ~KeepSmall() {
    if (buffer_.capacity() > kLargest) std::string().swap(buffer_);
  }
  KeepSmall(const KeepSmall&) = delete;
  KeepSmall& operator=(const KeepSmall&) = delete;

 private:
  static constexpr std::size_t kLargest = std::size_t(1) << 16;
  std::string& buffer_;
};

#endif  // NIBWELL_DETAIL_THREAD_BUFFERS_H_
