// How text crosses between Python and the library. The library works on bytes and never
// converts them; Python works on str. Bytes become str by decoding UTF-8 with the
// "surrogateescape" handler, and str becomes bytes by encoding it the same way, so every byte
// sequence a header holds comes back unchanged, valid UTF-8 or not.
#ifndef NIBWELL_PYTHON_TEXT_H_
#define NIBWELL_PYTHON_TEXT_H_

#include <pybind11/pybind11.h>

#include <string>

// Text of the library as it crosses to and from Python str.
struct Text {
  std::string bytes;
};

// A file system path: str, bytes or os.PathLike from Python, as os.fsencode() gives it.
struct PathText {
  std::string bytes;
};

// The str that the bytes decode to (UTF-8, surrogateescape); throws error_already_set.
inline pybind11::str decodeText(const std::string& bytes) {
  PyObject* text =
      PyUnicode_DecodeUTF8(bytes.data(), static_cast<Py_ssize_t>(bytes.size()), "surrogateescape");
  if (text == nullptr) throw pybind11::error_already_set();
  return pybind11::reinterpret_steal<pybind11::str>(text);
}

// The bytes of a str (UTF-8, surrogateescape). A str that holds a surrogate outside the escape
// range cannot be encoded and raises UnicodeEncodeError.
inline std::string encodeText(pybind11::handle text) {
  PyObject* bytes = PyUnicode_AsEncodedString(text.ptr(), "utf-8", "surrogateescape");
  if (bytes == nullptr) throw pybind11::error_already_set();
  std::string result(PyBytes_AS_STRING(bytes), static_cast<size_t>(PyBytes_GET_SIZE(bytes)));
  Py_DECREF(bytes);
  return result;
}

namespace pybind11 {
namespace detail {

template <>
struct type_caster<Text> {
  PYBIND11_TYPE_CASTER(Text, const_name("str"));

  bool load(handle source, bool) {
    if (!PyUnicode_Check(source.ptr())) return false;
    value.bytes = encodeText(source);
    return true;
  }

  static handle cast(const Text& text, return_value_policy, handle) {
    return decodeText(text.bytes).release();
  }
};

template <>
struct type_caster<PathText> {
  PYBIND11_TYPE_CASTER(PathText, const_name("str | bytes | os.PathLike"));

  bool load(handle source, bool) {
    PyObject* path = PyOS_FSPath(source.ptr());
    if (path == nullptr) {
      PyErr_Clear();
      return false;
    }
    object owned = reinterpret_steal<object>(path);
    value.bytes = PyBytes_Check(path) ? std::string(PyBytes_AS_STRING(path),
                                                    static_cast<size_t>(PyBytes_GET_SIZE(path)))
                                      : encodeText(owned);
    // The C++ streams stop a path at its first NUL and would open another file; Python's own
    // open() refuses such a path, and so do we.
    if (value.bytes.find('\0') != std::string::npos) {
      throw value_error("embedded null byte in path");
    }
    return true;
  }

  static handle cast(const PathText& path, return_value_policy, handle) {
    return decodeText(path.bytes).release();
  }
};

}  // namespace detail
}  // namespace pybind11

#endif  // NIBWELL_PYTHON_TEXT_H_
