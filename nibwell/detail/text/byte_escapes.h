// Bytes that a Python source file cannot hold: a NUL, and any byte outside a valid UTF-8
// sequence. The writers show each as the four characters "\xHH", so that SWIG takes the interface
// file and Python compiles the module and the stub. Not installed.
#ifndef NIBWELL_DETAIL_BYTE_ESCAPES_H_
#define NIBWELL_DETAIL_BYTE_ESCAPES_H_

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace nibwell::detail {

// The length of the valid UTF-8 sequence at `at` of `text`, or 0 where none starts: at a NUL, and
// at a byte Python's decoder refuses (overlong forms, surrogates, code points above U+10FFFF).
std::size_t utf8SequenceLength(std::string_view text, std::size_t at);

// The offset of the first byte of `text` that starts no valid UTF-8 sequence (a NUL included), or
// npos where there is none. Fast for plain ASCII text, which it tests 128 bytes at a time.
std::size_t firstShownByte(std::string_view text);

// Whether the byte goes into a literal as it is: not a double quote or backslash, which need
// escapes, nor a byte that starts a multi-byte UTF-8 sequence or none.
inline bool isPlain(char c) {
  return c != '"' && c != '\\' && c != '\0' && static_cast<unsigned char>(c) < 0x80;
}

// The end of the run of plain bytes that starts at `at`. Eight bytes are tested at a time: most
// text is plain, and the writers run this over every byte of every docstring.
inline std::size_t plainRunEnd(std::string_view text, std::size_t at) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  auto hasZeroByte = [](std::uint64_t word) { return (word - kOnes) & ~word & kHighBits; };
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    if ((word & kHighBits) | hasZeroByte(word) | hasZeroByte(word ^ (kOnes * '"')) |
        hasZeroByte(word ^ (kOnes * '\\'))) {
      break;
    }
  }
  while (at < text.size() && isPlain(text[at])) ++at;
  return at;
}

// A run of numeric escapes that starts at a backslash, such as "\xc3\xa9" or "\101": SWIG turns
// each into the byte it stands for, reading every hex or octal digit after the backslash and
// keeping the value's lowest byte.
struct NumericEscapes {
  // Its length in the text: 0 where no numeric escape starts.
  std::size_t length = 0;
  // Whether the bytes it stands for can stand in Python source: UTF-8 without a NUL.
  bool fitsSource = true;
};

// The run of numeric escapes at `at` of `text`.
NumericEscapes numericEscapesAt(std::string_view text, std::size_t at);

// Appends `c` as `backslash` (the backslash as the output writes it), "x" and two lower-case
// hexadecimal digits.
void appendShownByte(std::string& out, char c, std::string_view backslash);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_BYTE_ESCAPES_H_
