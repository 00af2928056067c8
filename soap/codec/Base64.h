// Base64 (RFC 4648) as xsd:base64Binary uses it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace soap {

// Characters of the base64 text of `size` bytes.
constexpr std::size_t Base64Length(std::size_t size) noexcept { return (size + 2) / 3 * 4; }
// Writes the base64 text of `size` bytes to `out` (Base64Length(size)
// characters, the last group padded); returns the characters written.
std::size_t EncodeBase64(const std::uint8_t* data, std::size_t size, char* out) noexcept;
// The encoders this processor can run, the portable one first; EncodeBase64
// uses the last. For tests, which hold each to the same text.
struct Base64Encoder {
  const char* name;
  std::size_t (*encode)(const std::uint8_t* data, std::size_t size, char* out) noexcept;
};
std::vector<Base64Encoder> Base64EncodersOfThisMachine();

void AppendBase64(std::string& out, const std::uint8_t* data, std::size_t size);
// Decodes base64 text; whitespace between characters is skipped. Empty
// optional when the text is not valid base64.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

}  // namespace soap
