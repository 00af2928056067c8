// Case-blind comparison of protocol text: header names, media types,
// charset names, URL schemes and the like are ASCII, and compare the same
// whatever the locale of the program around the library.
#pragma once

#include <cstddef>
#include <string_view>

namespace soap {

constexpr char AsciiLower(char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool StartsWithNoCase(std::string_view text, std::string_view prefix) noexcept {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (AsciiLower(text[i]) != AsciiLower(prefix[i])) return false;
  }
  return true;
}

constexpr bool EqualsNoCase(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() && StartsWithNoCase(a, b);
}

}  // namespace soap
