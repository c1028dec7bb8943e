#include <nibwell/detail/text/byte_escapes.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace nibwell::detail {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Sixteen bytes, compared all at once (SSE2 on x86-64, NEON on ARM).
using Bytes16 = signed char __attribute__((vector_size(16)));

Bytes16 load(const char* at) {
  Bytes16 bytes;
  std::memcpy(&bytes, at, sizeof bytes);
  return bytes;
}

// Whether every byte of `text` is between 1 and 127, that is greater than 0 as a signed char.
// Almost every comment is plain ASCII, and this runs over each one: 128 bytes are compared in one
// step, and the results are combined into one test at the end.
bool isPlainAscii(std::string_view text) {
  constexpr std::size_t kStep = 8 * sizeof(Bytes16);
  const char* data = text.data();
  std::size_t size = text.size();
  if (size < sizeof(Bytes16)) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<signed char>(c) > 0; });
  }
  auto plain = [data](std::size_t at) { return load(data + at) > Bytes16{}; };
  // The last sixteen bytes, some of which the loops may test again.
  Bytes16 all = plain(size - sizeof(Bytes16));
  std::size_t at = 0;
  for (; at + kStep <= size; at += kStep) {
    for (std::size_t part = 0; part < kStep; part += sizeof(Bytes16)) all &= plain(at + part);
  }
  for (; at + sizeof(Bytes16) <= size; at += sizeof(Bytes16)) all &= plain(at);
  std::uint64_t halves[2];
  std::memcpy(halves, &all, sizeof halves);
  return (halves[0] & halves[1]) == ~std::uint64_t(0);
}

}  // namespace

std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
  auto byte = [&](std::size_t i) -> unsigned char {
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
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!isContinuation(byte(i))) return 0;
  }
  return length;
}

std::size_t firstShownByte(std::string_view text) {
  if (isPlainAscii(text)) return std::string_view::npos;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = utf8SequenceLength(text, at);
    if (length == 0) return at;
    at += length;
  }
  return std::string_view::npos;
}

namespace {

bool isOctalDigit(char c) { return c >= '0' && c <= '7'; }

// The value of `c` as a digit of `base` (8 or 16), or -1.
int digitValue(char c, int base) {
  if (isOctalDigit(c) || (base == 16 && c >= '8' && c <= '9')) return c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Moves `at` past the numeric escape there, adding its byte to `bytes`; false where none starts.
bool takeNumericEscape(std::string_view text, std::size_t& at, std::string& bytes) {
  if (at + 1 >= text.size() || text[at] != '\\') return false;
  bool hex = text[at + 1] == 'x';
  int base = hex ? 16 : 8;
  std::size_t digits = at + (hex ? 2 : 1);
  std::size_t end = digits;
  unsigned value = 0;
  for (int digit; end < text.size() && (digit = digitValue(text[end], base)) >= 0; ++end) {
    value = (value * static_cast<unsigned>(base) + static_cast<unsigned>(digit)) & 0xFF;
  }
  if (end == digits) return false;
  bytes += static_cast<char>(value);
  at = end;
  return true;
}

}  // namespace

NumericEscapes numericEscapesAt(std::string_view text, std::size_t at) {
  std::string bytes;
  std::size_t end = at;
  while (takeNumericEscape(text, end, bytes)) continue;
  NumericEscapes escapes;
  escapes.length = end - at;
  for (std::size_t byte = 0; byte < bytes.size() && escapes.fitsSource;) {
    std::size_t length = utf8SequenceLength(bytes, byte);
    escapes.fitsSource = length > 0;
    byte += length;
  }
  return escapes;
}

void appendShownByte(std::string& out, char c, std::string_view backslash) {
  static constexpr char kDigits[] = "0123456789abcdef";
  auto byte = static_cast<unsigned char>(c);
  out.append(backslash) += 'x';
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0xF];
}

}  // namespace nibwell::detail
