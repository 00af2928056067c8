/*
 * Builds Settings from three environment variables; each one falls back to its built-in value when
 * unset or empty.
 */
#include "Settings.h"

#include <cstdlib>

namespace trackdesk {

namespace {

constexpr const char* kDefaultLookupUser = "tarnwick";
constexpr const char* kDefaultLookupPassword = "quom";

std::string EnvironmentOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  // An empty variable counts as unset.
  return (value && *value) ? std::string(value) : std::string(fallback);
}

}  // namespace

Settings Settings::FromEnvironment() {
  Settings s;
  s.endpoint = EnvironmentOr("TRACKDESK_ENDPOINT", "");
  s.lookup_user = EnvironmentOr("TRACKDESK_LOOKUP_USER", kDefaultLookupUser);
  s.lookup_password = EnvironmentOr("TRACKDESK_LOOKUP_PASSWORD", kDefaultLookupPassword);
  return s;
}

}  // namespace trackdesk
