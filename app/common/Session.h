// Everything a window needs to reach the service, as one value: the
// settings, how a port is made, and the account that calls are made under.
// A Session is cheap to copy and is copied into every call, so a call on a
// worker thread never reads the window's controls or members.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/Settings.h"
#include "mantisconnect/binding/mantisconnect.h"

namespace trackdesk {

// Makes the port for one action; the port is dropped when the action ends.
using PortFactory = std::function<std::shared_ptr<NS_mantisconnect::MantisConnectPortType>()>;

struct Credentials {
  std::string user;
  std::string password;
};

class Session {
 public:
  // Ports come from `factory`; when it is empty, from the binding's port
  // factory on settings.EndpointOrDefault() with settings.limits.
  explicit Session(Settings settings = {}, PortFactory factory = {},
                   Credentials credentials = {});

  // The settings of the process environment (Settings::FromEnvironment,
  // which throws soap::Error on a value that cannot be used), no account.
  static Session FromEnvironment(PortFactory factory = {});

  const Settings& settings() const noexcept { return settings_; }
  const Credentials& credentials() const noexcept { return credentials_; }

  // The same session under another account.
  Session WithCredentials(Credentials credentials) const;
  // The same session under the lookup account of the settings.
  Session WithLookupAccount() const;

  // True when the ports are made from the settings, not by a factory given
  // to the constructor: only then does settings().endpoint say where calls go.
  bool PortsFromSettings() const noexcept { return !custom_factory_; }

  // A new port for one action. Throws what the factory throws, or
  // std::runtime_error when it makes none.
  std::shared_ptr<NS_mantisconnect::MantisConnectPortType> OpenPort() const;

 private:
  Settings settings_;
  PortFactory factory_;
  bool custom_factory_ = false;
  Credentials credentials_;
};

}  // namespace trackdesk
