// Reading the parts of a Content-Type header value.
#pragma once

#include <string>
#include <string_view>

namespace soap {

// The media type ("text/html" of "text/html; charset=UTF-8"), trimmed and in
// lower case.
std::string MediaTypeOf(std::string_view content_type);

// The value of the charset parameter, without quotes, as sent; empty when
// there is none.
std::string CharsetOf(std::string_view content_type);

// Whether a charset name means ISO-8859-1 (any case, its usual aliases).
bool IsLatin1Charset(std::string_view charset);

}  // namespace soap
