/*
 * Measures the valid UTF-8 sequence at an offset, refusing what Python's decoder refuses, and
 * appends one byte as the caller's backslash, an x and two hexadecimal digits.
 */
#include <nibwell/detail/byte_escapes.h>

namespace nibwell::detail {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
  auto byte = [&](std::size_t i) -> unsigned char {
    // A byte past the end reads as 0, which fails every range check, so a sequence cut short by
    // the end of the text gives 0.
    return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
  };
  unsigned char lead = byte(0);
  if (lead == 0) return 0;
  if (lead < 0x80) return 1;
  // The range of the second byte, narrower after the leads of overlong forms, surrogates and
  // code points past U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  std::size_t length;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // For example, E0 80 80 is an overlong form and fails because 0x80 is below 0xA0, and ED A0 80
  // is a surrogate and fails because 0xA0 is above 0x9F.
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!isContinuation(byte(i))) return 0;
  }
  return length;
}

void appendShownByte(std::string& out, char c, std::string_view backslash) {
  static constexpr char kDigits[] = "0123456789abcdef";
  auto byte = static_cast<unsigned char>(c);
  out.append(backslash) += 'x';
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0xF];
}

}  // namespace nibwell::detail
