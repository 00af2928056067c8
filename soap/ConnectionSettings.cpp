#include "soap/ConnectionSettings.h"

#include <cstdlib>

namespace soap {
namespace {

std::optional<std::string> Setting(const char* name) {
  const char* value = std::getenv(name);
  if (!value || *value == '\0') return std::nullopt;
  return std::string(value);
}

}  // namespace

ConnectionSettings ConnectionSettings::FromEnvironment() {
  ConnectionSettings settings;
  settings.ca_bundle = Setting(kCaBundleVariable);
  settings.client_certificate = Setting(kClientCertificateVariable);
  settings.client_key = Setting(kClientKeyVariable);
  settings.client_key_password = Setting(kClientKeyPasswordVariable);
  settings.http_user = Setting(kHttpUserVariable);
  settings.http_password = Setting(kHttpPasswordVariable);
  return settings;
}

}  // namespace soap
