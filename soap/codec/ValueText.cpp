/*
 * Puts a value in single quotes for messages, cutting long ones short.
 */
#include "soap/codec/ValueText.h"

namespace soap::valuetext {

std::string Quote(std::string_view s) {
  std::size_t n = s.size();
  if (n > 64) {
    // Back off while s[n] continues a UTF-8 character, so no character is split.
    n = 64;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  }
  std::string out;
  out.reserve(n + 5);
  out += '\'';
  out.append(s.substr(0, n));
  if (n < s.size()) out += "...";
  out += '\'';
  return out;
}

}  // namespace soap::valuetext
