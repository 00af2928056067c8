/*
 * Fills Settings from environment variables, with an unset or empty variable falling back to a
 * default. Transport limits come from TransportLimits::FromEnvironment, and its exceptions pass
 * straight through.
 */
#include "common/Settings.h"

#include <cstdlib>

#include "mantisconnect/binding/mantisconnect.h"

namespace trackdesk {

namespace {

constexpr const char* kDefaultLookupUser = "tarnwick";
constexpr const char* kDefaultLookupPassword = "quom";

// An empty value counts as unset, so exporting a variable as empty restores the fallback.
std::string EnvironmentOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return (value && *value) ? std::string(value) : std::string(fallback);
}

}  // namespace

std::string Settings::EndpointOrDefault() const {
  return endpoint.empty() ? std::string(NS_mantisconnect::DefaultEndpointURL) : endpoint;
}

Settings Settings::FromEnvironment() {
  Settings s;
  s.endpoint = EnvironmentOr("TRACKDESK_ENDPOINT", "");
  s.lookup_user = EnvironmentOr("TRACKDESK_LOOKUP_USER", kDefaultLookupUser);
  // The variable is read again with an empty fallback, to tell a value from the environment apart
  // from the built-in account.
  s.lookup_user_from_environment = !EnvironmentOr("TRACKDESK_LOOKUP_USER", "").empty();
  s.lookup_password = EnvironmentOr("TRACKDESK_LOOKUP_PASSWORD", kDefaultLookupPassword);
  s.limits = soap::TransportLimits::FromEnvironment();
  return s;
}

}  // namespace trackdesk
