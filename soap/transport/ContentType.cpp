/*
 * Pulls the media type and the charset parameter out of a Content-Type value. It also tells
 * whether a charset name is one of the listed ISO-8859-1 aliases. Matching ignores ASCII case and
 * surrounding spaces and tabs.
 */
#include "soap/transport/ContentType.h"

#include <algorithm>
#include <iterator>

#include "soap/AsciiText.h"

namespace soap {
namespace {

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  // A value of blanks alone gives an empty view, so callers never see a view of spaces.
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

}  // namespace

std::string MediaTypeOf(std::string_view content_type) {
  // Takes everything before the first ';', or the whole value when there is none: " Text/XML ;
  // charset=utf-8" gives "text/xml".
  return Lower(Trim(content_type.substr(0, content_type.find(';'))));
}

std::string CharsetOf(std::string_view content_type) {
  // Parameters follow the media type: ; name=value or ; name="value".
  std::size_t pos = content_type.find(';');
  while (pos != std::string_view::npos) {
    ++pos;
    const std::size_t equals = content_type.find('=', pos);
    // With no '=' left, no further parameter can be read, so the search ends with no charset.
    if (equals == std::string_view::npos) return {};
    const std::string_view name = Trim(content_type.substr(pos, equals - pos));
    std::size_t value_start = equals + 1;
    while (value_start < content_type.size() &&
           (content_type[value_start] == ' ' || content_type[value_start] == '\t')) {
      ++value_start;
    }
    std::string value;
    std::size_t next;
    if (value_start < content_type.size() && content_type[value_start] == '"') {
      std::size_t i = value_start + 1;
      for (; i < content_type.size() && content_type[i] != '"'; ++i) {
        // Inside quotes, a backslash keeps the character after it, so an escaped quote does not
        // end the value.
        if (content_type[i] == '\\' && i + 1 < content_type.size()) ++i;
        value += content_type[i];
      }
      next = content_type.find(';', i);
    } else {
      next = content_type.find(';', value_start);
      value = std::string(Trim(content_type.substr(value_start, next == std::string_view::npos
                                                                     ? std::string_view::npos
                                                                     : next - value_start)));
    }
    // The first charset parameter wins: text/xml; charset="UTF-8" returns UTF-8, its case kept.
    if (EqualsNoCase(name, "charset")) return value;
    pos = next;
  }
  return {};
}

bool IsLatin1Charset(std::string_view charset) {
  // Trimmed before comparing, so " Latin1 " matches latin1.
  const std::string_view name = Trim(charset);
  constexpr std::string_view kNames[] = {
      "iso-8859-1", "iso_8859-1", "iso8859-1", "latin1",      "latin-1",        "l1",
      "iso-ir-100", "cp819",      "ibm819",    "csisolatin1", "iso_8859-1:1987"};
  return std::any_of(std::begin(kNames), std::end(kNames),
                     [name](std::string_view alias) { return EqualsNoCase(name, alias); });
}

}  // namespace soap
