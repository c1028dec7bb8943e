// Bytes that a Python source file cannot hold: a NUL, and any byte outside a valid UTF-8
// sequence. The writers show each as the four characters "\xHH", so that SWIG takes the interface
// file and Python compiles the module and the stub. Not installed.
#ifndef NIBWELL_DETAIL_BYTE_ESCAPES_H_
#define NIBWELL_DETAIL_BYTE_ESCAPES_H_

#include <string>
#include <string_view>

namespace nibwell::detail {

// The length of the valid UTF-8 sequence at `at` of `text`, or 0 where none starts: at a NUL, and
// at a byte Python's decoder refuses (overlong forms, surrogates, code points above U+10FFFF).
std::size_t utf8SequenceLength(std::string_view text, std::size_t at);

// The offset of the first byte of `text` that starts no valid UTF-8 sequence (a NUL included), or
// npos where there is none. Fast for plain ASCII text, which it skips 64 bytes at a time.
std::size_t firstShownByte(std::string_view text);

// Appends `c` as `backslash` (the backslash as the output writes it), "x" and two lower-case
// hexadecimal digits.
void appendShownByte(std::string& out, char c, std::string_view backslash);

// Appends `text`, each byte that starts no valid UTF-8 sequence shown as appendShownByte does.
void appendWithBytesShown(std::string& out, std::string_view text, std::string_view backslash);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_BYTE_ESCAPES_H_
