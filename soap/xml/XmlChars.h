// Character classes of XML 1.0 over UTF-8 bytes, for the XML reader.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace soap::xmlchars {

enum : std::uint8_t {
  kNameStart = 1,  // may begin a name (letters, '_', ':', any byte of a multi-byte character)
  kName = 2,       // may continue a name
  kSpace = 4,      // space, tab, line feed, carriage return
  kTextStop =
      8,  // needs a look in character data: markup, references, line ends, ']', non-ASCII, controls
  kQuotStop = 16,  // needs a look in a "..." attribute value
  kAposStop = 32,  // needs a look in a '...' attribute value
  kControl = 64,   // a control character that XML 1.0 does not allow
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
    const bool attr =
        control || c >= 0x80 || c == '<' || c == '&' || c == '\t' || c == '\n' || c == '\r';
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

// The same searches 16 bytes at a time where SSE2 is there (every x86-64).

// First byte in [p, end) in kTextStop, or end.
inline const unsigned char* FindTextStop(const unsigned char* p,
                                         const unsigned char* end) noexcept {
#if defined(__SSE2__)
  const __m128i lt = _mm_set1_epi8('<');
  const __m128i amp = _mm_set1_epi8('&');
  const __m128i bracket = _mm_set1_epi8(']');
  const __m128i space = _mm_set1_epi8(0x20);
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Signed "less than space" also takes every byte from 0x80 up; tab and
    // line feed are taken too and passed over below.
    const __m128i m =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lt), _mm_cmpeq_epi8(v, amp)),
                     _mm_or_si128(_mm_cmpeq_epi8(v, bracket), _mm_cmplt_epi8(v, space)));
    for (unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(m)); bits; bits &= bits - 1) {
      const unsigned char* q = p + __builtin_ctz(bits);
      if (kTable[*q] & kTextStop) return q;
    }
    p += 16;
  }
#endif
  return Find<kTextStop>(p, end);
}

// First byte in [p, end) that needs a look in an attribute value quoted
// with `quote`, or end.
inline const unsigned char* FindAttributeStop(const unsigned char* p, const unsigned char* end,
                                              unsigned char quote) noexcept {
#if defined(__SSE2__)
  const __m128i q = _mm_set1_epi8(static_cast<char>(quote));
  const __m128i lt = _mm_set1_epi8('<');
  const __m128i amp = _mm_set1_epi8('&');
  const __m128i space = _mm_set1_epi8(0x20);
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i m = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, q), _mm_cmpeq_epi8(v, lt)),
                                   _mm_or_si128(_mm_cmpeq_epi8(v, amp), _mm_cmplt_epi8(v, space)));
    if (const int bits = _mm_movemask_epi8(m))
      return p + __builtin_ctz(static_cast<unsigned>(bits));
    p += 16;
  }
#endif
  return quote == '"' ? Find<kQuotStop>(p, end) : Find<kAposStop>(p, end);
}

// A run of name characters: where it ends, where its first colon is, and
// whether it has more colons or bytes from 0x80 up (which then need
// checking as UTF-8). Small enough to come back in registers.
struct NameRun {
  enum : std::uint32_t { kColon = 1, kColons = 2, kNonAscii = 4 };
  const unsigned char* end;
  std::uint32_t colon;  // index of the first colon, with kColon
  std::uint32_t flags;
};

[[gnu::always_inline]] inline NameRun ScanName(const unsigned char* p,
                                               const unsigned char* end) noexcept {
  const unsigned char* const start = p;
  NameRun run{p, 0, 0};
#if defined(__SSE2__)
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i letter = _mm_sub_epi8(_mm_or_si128(v, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
    const __m128i digit = _mm_sub_epi8(v, _mm_set1_epi8('0'));
    const __m128i is_colon = _mm_cmpeq_epi8(v, _mm_set1_epi8(':'));
    __m128i name = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(letter, _mm_set1_epi8(25)), letter),
                                _mm_cmpeq_epi8(_mm_min_epu8(digit, _mm_set1_epi8(9)), digit));
    name = _mm_or_si128(name, _mm_or_si128(is_colon, _mm_cmpeq_epi8(v, _mm_set1_epi8('_'))));
    name = _mm_or_si128(name, _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('-')),
                                           _mm_cmpeq_epi8(v, _mm_set1_epi8('.'))));
    const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(v));
    const unsigned stop = ~static_cast<unsigned>(_mm_movemask_epi8(name)) & ~high & 0xFFFFu;
    const unsigned length = stop ? static_cast<unsigned>(__builtin_ctz(stop)) : 16u;
    const unsigned inside = (1u << length) - 1u;
    if (const unsigned colons = static_cast<unsigned>(_mm_movemask_epi8(is_colon)) & inside) {
      if (run.flags & NameRun::kColon) {
        run.flags |= NameRun::kColons;
      } else {
        run.flags |= NameRun::kColon | ((colons & (colons - 1)) ? NameRun::kColons : 0u);
        run.colon =
            static_cast<std::uint32_t>(p - start) + static_cast<unsigned>(__builtin_ctz(colons));
      }
    }
    if (high & inside) run.flags |= NameRun::kNonAscii;
    if (length < 16) {
      run.end = p + length;
      return run;
    }
    p += 16;
  }
#endif
  for (; p < end && (kTable[*p] & kName); ++p) {
    if (*p == ':') {
      if (run.flags & NameRun::kColon) {
        run.flags |= NameRun::kColons;
      } else {
        run.flags |= NameRun::kColon;
        run.colon = static_cast<std::uint32_t>(p - start);
      }
    } else if (*p >= 0x80) {
      run.flags |= NameRun::kNonAscii;
    }
  }
  run.end = p;
  return run;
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
    const unsigned cp =
        ((c & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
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
  if (n >= 2) {
    std::uint16_t x, y, u, v;
    std::memcpy(&x, a, 2);
    std::memcpy(&y, b, 2);
    std::memcpy(&u, a + n - 2, 2);
    std::memcpy(&v, b + n - 2, 2);
    return x == y && u == v;
  }
  return n == 0 || *a == *b;
}

inline bool Same(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() && SameBytes(a.data(), b.data(), a.size());
}

// True for a code point that XML 1.0 allows in a document.
inline bool IsXmlChar(std::uint32_t cp) noexcept {
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
         (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

// Writes `cp` in UTF-8 at `out` (room for 4 bytes); returns the length.
inline std::size_t EncodeUtf8(char* out, std::uint32_t cp) noexcept {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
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
