// The named character entities of HTML 4 (252 names), which services put
// into error text that they send as SOAP faults.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace soap {

inline constexpr std::size_t kHtmlEntityCount = 252;

// The code point of an HTML 4 entity name ("auml" -> U+00E4), case
// sensitive; 0 when the name is not one.
std::uint32_t HtmlEntityCodePoint(std::string_view name) noexcept;

// `text` with every reference to an HTML 4 entity that XML does not define
// itself (all but amp, lt, gt and quot) in character data replaced by a
// numeric character reference to the same character (&auml; -> &#228;), so
// that an XML reader yields the text the service meant whatever encoding the
// document declares. CDATA sections and comments are left as they are.
// Empty when there was nothing to replace.
std::optional<std::string> ReplaceHtmlEntities(std::string_view text);

}  // namespace soap
