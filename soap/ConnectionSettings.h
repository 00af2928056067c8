// How a transport reaches a service inside a company's network: the
// certificate authorities it trusts besides the system's, the certificate
// it shows, and the account of an HTTP login in front of the service.
// Every field is optional; an unset one leaves libcurl's default. The
// environment fills them (FromEnvironment), and so may a configuration
// file. libcurl's own proxy variables (http_proxy, https_proxy, no_proxy,
// ...) apply as well and need no field here.
#pragma once

#include <optional>
#include <string>

namespace soap {

struct ConnectionSettings {
  // A PEM file of CA certificates, or a folder of such files, trusted in
  // addition to the system's.
  std::optional<std::string> ca_bundle;
  // A client certificate (PEM) shown to a server that asks for one, and its
  // private key (PEM; in the certificate's file when unset), and the key's
  // passphrase when it has one.
  std::optional<std::string> client_certificate;
  std::optional<std::string> client_key;
  std::optional<std::string> client_key_password;
  // An HTTP login (basic or digest, whichever the server asks for) in front
  // of the service. Never shown or logged.
  std::optional<std::string> http_user;
  std::optional<std::string> http_password;

  // Names of the environment settings that FromEnvironment reads.
  static constexpr const char* kCaBundleVariable = "TRACKDESK_CA_BUNDLE";
  static constexpr const char* kClientCertificateVariable = "TRACKDESK_CLIENT_CERT";
  static constexpr const char* kClientKeyVariable = "TRACKDESK_CLIENT_KEY";
  static constexpr const char* kClientKeyPasswordVariable = "TRACKDESK_CLIENT_KEY_PASSWORD";
  static constexpr const char* kHttpUserVariable = "TRACKDESK_HTTP_USER";
  static constexpr const char* kHttpPasswordVariable = "TRACKDESK_HTTP_PASSWORD";

  // Each field from its environment setting when that is set and not
  // empty; unset otherwise.
  static ConnectionSettings FromEnvironment();

  friend bool operator==(const ConnectionSettings&, const ConnectionSettings&) = default;
};

}  // namespace soap
