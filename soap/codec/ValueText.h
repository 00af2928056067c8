// The text forms of scalar values in a response, and quoting of values in
// messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace soap::valuetext {

// XML white space: space, tab, line feed, carriage return.
inline bool IsSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// `s` without XML white space at either end.
inline std::string_view Trim(std::string_view s) noexcept {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The value as quoted in a message: at most 64 bytes, cut at a character.
std::string Quote(std::string_view s);

// xsd:long: optional white space around an optional sign and decimal digits.
inline bool ParseLong(std::string_view text, std::int64_t& out) noexcept {
  const std::string_view s = Trim(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  if (i == s.size()) return false;
  const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
  std::uint64_t v = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c < '0' || c > '9') return false;
    const unsigned d = static_cast<unsigned>(c - '0');
    if (v > (limit - d) / 10) return false;
    v = v * 10 + d;
  }
  out = negative ? static_cast<std::int64_t>(0 - v) : static_cast<std::int64_t>(v);
  return true;
}

// xsd:boolean: "true", "false", "1", "0", with optional white space around.
inline bool ParseBoolean(std::string_view text, bool& out) noexcept {
  const std::string_view s = Trim(text);
  if (s == "true" || s == "1") {
    out = true;
  } else if (s == "false" || s == "0") {
    out = false;
  } else {
    return false;
  }
  return true;
}

}  // namespace soap::valuetext
