/*
 * Builds Session values from settings, a port factory and credentials. When no factory is given,
 * one is made from the settings, and each OpenPort call asks the factory for a fresh port.
 */
#include "common/Session.h"

#include <stdexcept>
#include <utility>

namespace trackdesk {

namespace {

PortFactory SettingsPortFactory(const Settings& settings) {
  // Endpoint and limits are captured by value, so the factory stays usable after the Settings it
  // came from is gone.
  return [endpoint = settings.endpoint, limits = settings.limits] {
    auto port = NS_mantisconnect::GetServicePort(false, endpoint, nullptr);
    if (port) port->set_limits(limits);
    return port;
  };
}

}  // namespace

Session::Session(Settings settings, PortFactory factory, Credentials credentials)
    : settings_(std::move(settings)),
      factory_(std::move(factory)),
      custom_factory_(static_cast<bool>(factory_)),
      credentials_(std::move(credentials)) {
  if (!factory_) factory_ = SettingsPortFactory(settings_);
}

Session Session::FromEnvironment(PortFactory factory) {
  return Session(Settings::FromEnvironment(), std::move(factory));
}

Session Session::WithCredentials(Credentials credentials) const {
  // The copy keeps the same settings and factory; only the credentials differ.
  Session copy = *this;
  copy.credentials_ = std::move(credentials);
  return copy;
}

Session Session::WithLookupAccount() const {
  return WithCredentials({settings_.lookup_user, settings_.lookup_password});
}

std::shared_ptr<NS_mantisconnect::MantisConnectPortType> Session::OpenPort() const {
  auto port = factory_();
  if (!port) throw std::runtime_error("No connection to the service could be set up");
  return port;
}

}  // namespace trackdesk
