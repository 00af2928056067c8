// Text for request documents: escaping for element content and attribute
// values, and decimal integers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace soap {

// Appends `text` escaped for element content or an attribute value. Throws
// soap::Error naming `where` for what an XML 1.0 document cannot carry:
// bytes that are not UTF-8 and control characters other than tab, line
// feed and carriage return.
void AppendEscaped(std::string& out, std::string_view text, std::string_view where);

// Appends `v` in decimal, with a leading '-' when negative.
void AppendInteger(std::string& out, std::int64_t v);

}  // namespace soap
