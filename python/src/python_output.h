// A C++ output stream that writes into a Python file object, for the library's operations that
// write to a std::ostream.
#ifndef NIBWELL_PYTHON_PYTHON_OUTPUT_H_
#define NIBWELL_PYTHON_PYTHON_OUTPUT_H_

#include <pybind11/pybind11.h>

#include <exception>
#include <ostream>
#include <streambuf>
#include <vector>

// Hands the bytes written to it, a buffer at a time, to the write() of a Python file: a text
// file (io.TextIOBase) gets them as str, decoded as UTF-8 with surrogateescape across buffer
// boundaries; any other file gets bytes. write() must return how much it took, and what it did
// not take is handed to it again; any other answer raises. The caller holds the GIL throughout.
class PythonOutput : private std::streambuf {
 public:
  explicit PythonOutput(pybind11::object file);

  std::ostream& stream() { return stream_; }

  // Writes what is still buffered. An error that write() raised stops every later write, and
  // is raised again here.
  void finish();

 private:
  int_type overflow(int_type character) override;
  int sync() override;
  bool writeBuffer(bool last);
  void write(const char* data, std::size_t size, bool last);

  pybind11::object write_;
  pybind11::object decoder_;
  std::vector<char> buffer_;
  std::exception_ptr error_;
  std::ostream stream_;
};

#endif  // NIBWELL_PYTHON_PYTHON_OUTPUT_H_
