// Base64 (RFC 4648) as xsd:base64Binary uses it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace soap {

void AppendBase64(std::string& out, const std::uint8_t* data, std::size_t size);
// Decodes base64 text; whitespace between characters is skipped. Empty
// optional when the text is not valid base64.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

}  // namespace soap
