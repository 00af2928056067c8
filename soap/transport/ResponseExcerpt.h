// A short, readable piece of a response body, for error reports.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace soap {

// The start of `body` as readable text: ISO-8859-1 when the content type
// says so, else taken as UTF-8; markup (an HTML page, an XML document)
// reduced to its text, without scripts, styles and comments, its character
// references replaced, unless no text is left; runs of white space
// collapsed to one space; control characters and bytes that are not UTF-8
// written as \xNN; at most `max_chars` characters, "..." marking a cut.
// The bytes at the start of a body that an excerpt is made of; the rest
// is never looked at (error pages put their message near the top).
inline constexpr std::size_t kExcerptScanBytes = 64 * 1024;

std::string ReadableExcerpt(std::string_view body, std::string_view content_type,
                            std::size_t max_chars = 300);

}  // namespace soap
