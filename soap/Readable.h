// Bytes from the network made safe to show: always valid UTF-8, and on
// request free of control characters.
#pragma once

#include <string>
#include <string_view>

namespace soap {

// What becomes of control characters (U+0000 to U+001F and U+007F).
enum class Controls {
  kKeepLineBreaks,  // tab, line feed and carriage return stay, the others are escaped
  kEscape,          // all are escaped
};

// Appends `bytes` to `out`, writing each byte that is not part of a
// well-formed UTF-8 sequence, and control characters as `controls` says,
// as "\xNN".
void AppendReadable(std::string& out, std::string_view bytes, Controls controls);

// `bytes` as AppendReadable writes them.
std::string Readable(std::string_view bytes, Controls controls = Controls::kEscape);

// True when `bytes` is well-formed UTF-8 without control characters other
// than tab, line feed and carriage return: what Readable(bytes,
// Controls::kKeepLineBreaks) leaves unchanged.
bool IsReadable(std::string_view bytes) noexcept;

// True when `bytes` is well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes) noexcept;

}  // namespace soap
