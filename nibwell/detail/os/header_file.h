// The bytes of a header file, mapped into memory. Not installed.
#ifndef NIBWELL_DETAIL_HEADER_FILE_H_
#define NIBWELL_DETAIL_HEADER_FILE_H_

#include <string>
#include <string_view>

namespace nibwell::detail {

// A header file's bytes, read in place where the file can be mapped. What is not a regular file
// that can be opened reads as empty: a directory, a device or a pipe could block or never end.
// A regular file that cannot be mapped (out of memory or address space) throws OsError naming the
// path: its content is never silently taken for empty.
class HeaderFile {
 public:
  explicit HeaderFile(const std::string& path);
  ~HeaderFile();
  HeaderFile(const HeaderFile&) = delete;
  HeaderFile& operator=(const HeaderFile&) = delete;

  std::string_view bytes() const { return bytes_; }

  // The reader is done with the bytes before `position`: the memory they hold can go (a later
  // look at them reads them again), so that a header of any size costs little more than the part
  // being read.
  void doneBefore(const char* position);
  // The reader is done with all the bytes for now: the memory they hold can go, and a later look
  // reads them again.
  void release();

 private:
  std::string_view bytes_;
  const char* released_ = nullptr;
};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_HEADER_FILE_H_
