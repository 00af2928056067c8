#include "soap/Readable.h"

#include <cstdint>

namespace soap {
namespace {

// Length of the well-formed UTF-8 sequence at the start of [p, end): no
// overlong forms, no surrogates, nothing above U+10FFFF. 0 when there is
// none.
std::size_t SequenceLength(const unsigned char* p, const unsigned char* end) noexcept {
  const unsigned char c = *p;
  if (c < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (static_cast<std::size_t>(end - p) < length) return 0;
  if (p[1] < low || p[1] > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
  }
  return length;
}

void AppendEscapedByte(std::string& out, unsigned char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 0x0F];
}

bool IsControl(unsigned char c, Controls controls) noexcept {
  if (c >= 0x20 && c != 0x7F) return false;
  return controls == Controls::kEscape || (c != '\t' && c != '\n' && c != '\r');
}

}  // namespace

void AppendReadable(std::string& out, std::string_view bytes, Controls controls) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  while (p < end) {
    const std::size_t length = SequenceLength(p, end);
    if (length == 0 || (length == 1 && IsControl(*p, controls))) {
      AppendEscapedByte(out, *p);
      ++p;
      continue;
    }
    out.append(reinterpret_cast<const char*>(p), length);
    p += length;
  }
}

std::string Readable(std::string_view bytes, Controls controls) {
  std::string out;
  out.reserve(bytes.size());
  AppendReadable(out, bytes, controls);
  return out;
}

bool IsReadable(std::string_view bytes) noexcept {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  while (p < end) {
    const std::size_t length = SequenceLength(p, end);
    if (length == 0 || (length == 1 && IsControl(*p, Controls::kKeepLineBreaks))) return false;
    p += length;
  }
  return true;
}

bool IsValidUtf8(std::string_view bytes) noexcept {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  while (p < end) {
    const std::size_t length = SequenceLength(p, end);
    if (length == 0) return false;
    p += length;
  }
  return true;
}

}  // namespace soap
