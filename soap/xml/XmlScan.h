// Small scanning helpers shared by the parts of the XML reader.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "soap/xml/XmlChars.h"

namespace soap::xmlscan {

using uc = unsigned char;

inline bool StartsWith(const uc* p, const uc* end, std::string_view s) noexcept {
  return static_cast<std::size_t>(end - p) >= s.size() && std::memcmp(p, s.data(), s.size()) == 0;
}

inline const uc* SkipSpace(const uc* p, const uc* end) noexcept {
  // Mostly there is one space, or none.
  if (p < end && *p == ' ') ++p;
  while (p < end && xmlchars::Is(*p, xmlchars::kSpace)) ++p;
  return p;
}

inline std::string_view View(const uc* from, const uc* to) noexcept {
  return {reinterpret_cast<const char*>(from), static_cast<std::size_t>(to - from)};
}

// A short, printable excerpt for messages.
inline std::string Excerpt(std::string_view s) {
  constexpr std::size_t kMax = 40;
  std::string out;
  for (const char c : s.substr(0, kMax)) {
    out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  }
  if (s.size() > kMax) {
    // Drop a character the cut went through.
    std::size_t i = out.size();
    while (i > 0 && (static_cast<unsigned char>(out[i - 1]) & 0xC0) == 0x80) --i;
    if (i > 0 && static_cast<unsigned char>(out[i - 1]) >= 0xC0) {
      const unsigned char lead = static_cast<unsigned char>(out[i - 1]);
      const std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      if (out.size() - (i - 1) < need) out.resize(i - 1);
    }
    out += "...";
  }
  return out;
}

inline std::string Hex(unsigned c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string s = "U+00";
  s += kDigits[(c >> 4) & 15];
  s += kDigits[c & 15];
  return s;
}

}  // namespace soap::xmlscan
