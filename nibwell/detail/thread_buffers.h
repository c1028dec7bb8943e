// The scratch strings that threads keep. Not installed.
#ifndef NIBWELL_DETAIL_THREAD_BUFFERS_H_
#define NIBWELL_DETAIL_THREAD_BUFFERS_H_

#include <array>
#include <cstddef>
#include <memory>
#include <string>

// Two strings that the calling thread keeps for one use site (`Site`, a type of its own), lent
// for one use. The readers gather text in them, so that the thousands of blocks of a header do
// not each allocate their own; a use that made one larger than 64 KiB (a huge line or block)
// gives its memory back when it ends, so that the thread does not hold it for good.
template <typename Site>
class ScratchStrings {
 public:
  ScratchStrings() : strings_(threadStrings()) {}
  ~ScratchStrings() {
    for (std::string& string : strings_) {
      if (string.capacity() > kLargest) std::string().swap(string);
    }
  }
  ScratchStrings(const ScratchStrings&) = delete;
  ScratchStrings& operator=(const ScratchStrings&) = delete;

  std::string& first() { return strings_[0]; }
  std::string& second() { return strings_[1]; }

 private:
  static constexpr std::size_t kLargest = std::size_t(1) << 16;

  // Held through a pointer: in a shared library every use of a thread-local object's address
  // looks it up again, and the compiler would rather repeat the lookup than keep the address.
  static std::array<std::string, 2>& threadStrings() {
    thread_local std::unique_ptr<std::array<std::string, 2>> strings =
        std::make_unique<std::array<std::string, 2>>();
    return *strings;
  }

  std::array<std::string, 2>& strings_;
};

#endif  // NIBWELL_DETAIL_THREAD_BUFFERS_H_
