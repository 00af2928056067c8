#include "soap/UrlText.h"

#include <algorithm>

namespace soap {
namespace {

constexpr std::string_view kMask = "***";

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Where the password of `url` lies, as [begin, end); begin == end when it
// has none.
std::pair<std::size_t, std::size_t> PasswordSpan(std::string_view url) {
  const auto scheme_end = url.find("://");
  const std::size_t start = scheme_end == std::string_view::npos ? 0 : scheme_end + 3;
  const std::size_t authority_end = std::min(url.find_first_of("/?#", start), url.size());
  // The user part ends at the last @ of the authority: a password may hold
  // an @ of its own.
  const std::string_view authority = url.substr(start, authority_end - start);
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
    const auto colon = authority.substr(0, at).find(':');
    if (colon == std::string_view::npos) return {0, 0};
    return {start + colon + 1, start + at};
  }
  // A password with a / ? or # left unencoded ends the authority early:
  // "http://user:pa/ss@host". The part after the colon is then no port.
  const auto at = url.rfind('@');
  if (at == std::string_view::npos || at < start) return {0, 0};
  const auto colon = url.find(':', start);
  if (colon == std::string_view::npos || colon >= authority_end) return {0, 0};
  if (AllDigits(url.substr(colon + 1, authority_end - colon - 1))) return {0, 0};
  return {colon + 1, at};
}

}  // namespace

std::string MaskedUrl(std::string_view url) {
  const auto [begin, end] = PasswordSpan(url);
  std::string out(url);
  if (begin < end) out.replace(begin, end - begin, kMask);
  return out;
}

}  // namespace soap
