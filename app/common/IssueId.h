// The issue id typed into the window.
#pragma once

#include <cstdint>
#include <string_view>

namespace trackdesk {

// Reads a signed 32-bit integer from `text`, or 0 when the text is not one.
//
// Accepted: leading spaces, one optional sign ('+' or '-'), then either
// decimal digits whose value lies in -2147483648..2147483647, or one of the
// prefixes "$", "x", "X", "0x", "0X" followed by one to eight hexadecimal
// digits, taken as a 32-bit two's-complement pattern ("0xFFFFFFFF" is -1).
// The digits must run to the end of the text: a trailing blank or any
// other character gives 0.
std::int32_t ParseIssueId(std::string_view text) noexcept;

}  // namespace trackdesk
