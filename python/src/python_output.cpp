#include "python_output.h"

#include <string>
#include <utility>

namespace py = pybind11;

PythonOutput::PythonOutput(py::object file)
    : write_(file.attr("write")), buffer_(1 << 16), stream_(this) {
  if (py::isinstance(file, py::module_::import("io").attr("TextIOBase"))) {
    decoder_ =
        py::module_::import("codecs").attr("getincrementaldecoder")("utf-8")("surrogateescape");
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

void PythonOutput::finish() {
  stream_.flush();
  writeBuffer(true);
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
  if (decoder_) {
    py::str text = decoder_.attr("decode")(py::bytes(data, size), last);
    if (py::len(text) > 0) write_(text);
    return;
  }
  // A raw file may take only part of the bytes; the rest goes in another call.
  while (size > 0) {
    py::object written = write_(py::bytes(data, size));
    if (!written.is_none() && !py::isinstance<py::int_>(written)) return;
    std::size_t count = written.is_none() ? 0 : written.cast<std::size_t>();
    if (count >= size) return;
    if (count == 0) {
      PyErr_SetString(PyExc_BlockingIOError, "the file took none of the bytes");
      throw py::error_already_set();
    }
    data += count;
    size -= count;
  }
}
