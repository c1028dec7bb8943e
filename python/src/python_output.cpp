/*
 * Implements a streambuf over a 65536-byte buffer: overflow and sync flush it to the Python
 * write(), and finish flushes the last part. Exceptions from Python are stored in error_ instead
 * of crossing the C++ stream. Once error_ is set, every later flush is skipped.
 */
#include "python_output.h"

#include <string>
#include <utility>

namespace py = pybind11;

namespace {

[[noreturn]] void raiseError(PyObject* type, const std::string& message) {
  PyErr_SetString(type, message.c_str());
  throw py::error_already_set();
}

// What a write() took, which it must say: with anything else, what reached the file is unknown.
// A raw file (`raw`) in non-blocking mode says None when it took nothing.
std::size_t writtenCount(const py::object& result, bool raw) {
  // None is accepted only from a raw file, and there it counts as zero bytes taken.
  bool nothing = raw && result.is_none();
  if (!nothing && !py::isinstance<py::int_>(result)) {
    raiseError(PyExc_TypeError, "write() returned " + std::string(py::str(py::repr(result))) +
                                    ", not the number of bytes or characters it wrote");
  }
  long long count = nothing ? 0 : result.cast<long long>();
  if (count < 0) raiseError(PyExc_ValueError, "write() returned " + std::to_string(count));
  // Zero taken, a raw file's None included, raises BlockingIOError, so a file that takes nothing
  // ends the retry loop.
  if (count == 0) raiseError(PyExc_BlockingIOError, "the file took none of the bytes");
  return static_cast<std::size_t>(count);
}

}  // namespace

PythonOutput::PythonOutput(py::object file)
    : write_(file.attr("write")), buffer_(1 << 16), stream_(this) {
  // Text files get a UTF-8 decoder with surrogateescape, so any bytes can pass through as str.
  if (py::isinstance(file, py::module_::import("io").attr("TextIOBase"))) {
    decoder_ =
        py::module_::import("codecs").attr("getincrementaldecoder")("utf-8")("surrogateescape");
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

void PythonOutput::finish() {
  stream_.flush();
  writeBuffer(true);
  // exchange clears error_ before rethrowing, so a later finish does not raise the same error
  // again.
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

PythonOutput::int_type PythonOutput::overflow(int_type character) {
  if (!writeBuffer(false)) return traits_type::eof();
  if (!traits_type::eq_int_type(character, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(character);
    pbump(1);
  }
  return traits_type::not_eof(character);
}

int PythonOutput::sync() { return writeBuffer(false) ? 0 : -1; }

bool PythonOutput::writeBuffer(bool last) {
  if (error_) return false;
  try {
    write(pbase(), static_cast<std::size_t>(pptr() - pbase()), last);
  } catch (...) {
    error_ = std::current_exception();
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return !error_;
}

void PythonOutput::write(const char* data, std::size_t size, bool last) {
  py::object chunk = py::bytes(data, size);
  // last tells the incremental decoder to finish. Before that, a multibyte character split at a
  // buffer boundary is held back until the next chunk.
  if (decoder_) chunk = decoder_.attr("decode")(chunk, last);
  // A raw file may take only part of the bytes; the rest goes in another call.
  for (std::size_t left = py::len(chunk); left > 0;) {
    std::size_t count = writtenCount(write_(chunk), !decoder_);
    if (count >= left) return;
    // Only the untaken tail is sent again: with 100 left and 60 taken, the slice 60:100 goes next
    // and left becomes 40.
    chunk = chunk[py::slice(static_cast<py::ssize_t>(count), static_cast<py::ssize_t>(left), 1)];
    left -= count;
  }
}
