// Character classes of XML 1.0 over UTF-8 bytes, for the XML reader.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace soap::xmlchars {

enum : std::uint8_t {
  kNameStart = 1,   // may begin a name (letters, '_', ':', any byte of a multi-byte character)
  kName = 2,        // may continue a name
  kSpace = 4,       // space, tab, line feed, carriage return
  kTextStop = 8,    // needs a look in character data: markup, references, line ends, ']', non-ASCII, controls
  kQuotStop = 16,   // needs a look in a "..." attribute value
  kAposStop = 32,   // needs a look in a '...' attribute value
  kControl = 64,    // a control character that XML 1.0 does not allow
};

constexpr std::array<std::uint8_t, 256> MakeTable() {
  std::array<std::uint8_t, 256> t{};
  for (int c = 0; c < 256; ++c) {
    std::uint8_t v = 0;
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (letter || c == '_' || c == ':' || c >= 0x80) v |= kNameStart | kName;
    if ((c >= '0' && c <= '9') || c == '-' || c == '.') v |= kName;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') v |= kSpace;
    const bool control = c < 0x20 && c != '\t' && c != '\n' && c != '\r';
    if (control) v |= kControl;
    if (control || c >= 0x80 || c == '<' || c == '&' || c == '\r' || c == ']') v |= kTextStop;
    const bool attr = control || c >= 0x80 || c == '<' || c == '&' || c == '\t' || c == '\n' ||
                      c == '\r';
    if (attr || c == '"') v |= kQuotStop;
    if (attr || c == '\'') v |= kAposStop;
    t[static_cast<std::size_t>(c)] = v;
  }
  return t;
}

inline constexpr std::array<std::uint8_t, 256> kTable = MakeTable();

inline bool Is(unsigned char c, std::uint8_t mask) noexcept { return (kTable[c] & mask) != 0; }

// First position in [p, end) whose byte is in `mask`, or end.
template <std::uint8_t Mask>
inline const unsigned char* Find(const unsigned char* p, const unsigned char* end) noexcept {
  while (end - p >= 4) {
    if (kTable[p[0]] & Mask) return p;
    if (kTable[p[1]] & Mask) return p + 1;
    if (kTable[p[2]] & Mask) return p + 2;
    if (kTable[p[3]] & Mask) return p + 3;
    p += 4;
  }
  while (p < end && !(kTable[*p] & Mask)) ++p;
  return p;
}

// Length of the multi-byte UTF-8 sequence at p (p[0] >= 0x80) when it
// encodes a character XML allows; 0 when it does not (bad UTF-8, overlong
// forms, surrogates, U+FFFE, U+FFFF, beyond U+10FFFF).
inline std::size_t Utf8Length(const unsigned char* p, const unsigned char* end) noexcept {
  const unsigned c = p[0];
  const std::ptrdiff_t avail = end - p;
  if (c < 0xC2) return 0;
  if (c < 0xE0) return avail >= 2 && (p[1] & 0xC0) == 0x80 ? 2 : 0;
  if (c < 0xF0) {
    if (avail < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80) return 0;
    const unsigned cp = ((c & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
    if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF) return 0;
    return 3;
  }
  if (c < 0xF5) {
    if (avail < 4 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80 || (p[3] & 0xC0) != 0x80) {
      return 0;
    }
    const unsigned cp = ((c & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) |
                        (p[3] & 0x3Fu);
    return cp >= 0x10000 && cp <= 0x10FFFF ? 4 : 0;
  }
  return 0;
}

// n bytes at a and b are equal. For the short names of XML, where a call
// to memcmp costs more than the comparison.
inline bool SameBytes(const char* a, const char* b, std::size_t n) noexcept {
  while (n >= 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    if (x != y) return false;
    a += 8;
    b += 8;
    n -= 8;
  }
  if (n >= 4) {
    std::uint32_t x, y, u, v;
    std::memcpy(&x, a, 4);
    std::memcpy(&y, b, 4);
    std::memcpy(&u, a + n - 4, 4);
    std::memcpy(&v, b + n - 4, 4);
    return x == y && u == v;
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

inline bool Same(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() && SameBytes(a.data(), b.data(), a.size());
}

// True for a code point that XML 1.0 allows in a document.
inline bool IsXmlChar(std::uint32_t cp) noexcept {
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
         (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

inline void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace soap::xmlchars
