#include "common/IssueId.h"

#include <cstddef>

namespace trackdesk {

namespace {

int HexValue(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsDecimal(char c) noexcept { return c >= '0' && c <= '9'; }

// Length of a hexadecimal prefix at the start of `s`, or 0 when there is none.
std::size_t HexPrefixLength(std::string_view s) noexcept {
  if (s.starts_with('$') || s.starts_with('x') || s.starts_with('X')) return 1;
  if (s.starts_with("0x") || s.starts_with("0X")) return 2;
  return 0;
}

}  // namespace

std::int32_t ParseIssueId(std::string_view text) noexcept {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;

  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::string_view rest = text.substr(i);

  // Magnitude as an unsigned 32-bit pattern; the sign is applied modulo 2^32.
  std::uint32_t pattern = 0;
  if (const std::size_t prefix = HexPrefixLength(rest)) {
    const std::string_view digits = rest.substr(prefix);
    if (digits.empty() || digits.size() > 8) return 0;
    for (char c : digits) {
      const int v = HexValue(c);
      if (v < 0) return 0;
      pattern = (pattern << 4) | static_cast<std::uint32_t>(v);
    }
  } else {
    if (rest.empty()) return 0;
    // The largest magnitude allowed: 2147483647, or 2147483648 with '-'.
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    std::uint64_t value = 0;
    for (char c : rest) {
      if (!IsDecimal(c)) return 0;
      value = value * 10 + static_cast<std::uint64_t>(c - '0');
      if (value > limit) return 0;
    }
    pattern = static_cast<std::uint32_t>(value);
  }
  if (negative) pattern = 0u - pattern;
  return static_cast<std::int32_t>(pattern);
}

}  // namespace trackdesk
