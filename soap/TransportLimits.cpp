#include "soap/TransportLimits.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

#include "soap/Errors.h"

namespace soap {
namespace {

constexpr std::uint64_t kMaxSeconds = 1'000'000'000;  // about 31 years

// The setting `name` as a whole number, or `fallback` when it is unset or
// empty. Surrounding blanks are allowed.
std::uint64_t Setting(const char* name, std::uint64_t fallback, std::uint64_t max) {
  const char* raw = std::getenv(name);
  if (!raw) return fallback;
  std::string_view text(raw);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return fallback;
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value > max) {
    throw Error(std::string("Invalid setting ") + name + "='" + raw + "': expected a whole number from 0 to " +
                std::to_string(max) + " (0: no limit)");
  }
  return value;
}

}  // namespace

TransportLimits TransportLimits::FromEnvironment() {
  TransportLimits limits;
  limits.connect_timeout = std::chrono::seconds(static_cast<std::chrono::seconds::rep>(
      Setting(kConnectTimeoutVariable, static_cast<std::uint64_t>(limits.connect_timeout.count()),
              kMaxSeconds)));
  limits.stall_timeout = std::chrono::seconds(static_cast<std::chrono::seconds::rep>(
      Setting(kStallTimeoutVariable, static_cast<std::uint64_t>(limits.stall_timeout.count()),
              kMaxSeconds)));
  limits.max_response_bytes =
      Setting(kMaxResponseBytesVariable, limits.max_response_bytes, UINT64_MAX);
  limits.connection = ConnectionSettings::FromEnvironment();
  return limits;
}

}  // namespace soap
