/*
 * Resolves settings, environment and config file into what a call needs, each on first use.
 * server() reads the config once and picks a named or default entry; Limits() and credentials()
 * layer flags over the environment over the file, where an entry named by --server counts as a
 * flag. credentials() caches the user and password and builds the redactor from the password.
 * Build, run by the first invoker() or port(), makes the tracing transport, invoker and port.
 */
#include "Connection.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "PasswordPrompt.h"
#include "UsageError.h"
#include "mantisconnect/binding/GetServicePort.h"
#include "settings/SecretStore.h"
#include "soap/Errors.h"

namespace trackdesk::cli {

namespace {

std::string Environment(const char* name) {
  // An unset variable and an empty one both give "".
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

void Apply(const settings::Server& s, soap::TransportLimits& limits) {
  // Only the limits the entry sets are applied; an empty ca_bundle leaves the current one.
  if (s.connect_timeout) limits.connect_timeout = std::chrono::seconds(*s.connect_timeout);
  if (s.stall_timeout) limits.stall_timeout = std::chrono::seconds(*s.stall_timeout);
  if (s.max_response_bytes) limits.max_response_bytes = static_cast<std::uint64_t>(*s.max_response_bytes);
  if (!s.ca_bundle.empty()) limits.connection.ca_bundle = s.ca_bundle;
}

}  // namespace

Connection::Connection(GlobalOptions options) : options_(std::move(options)) {}

Connection::~Connection() = default;

const settings::Server* Connection::server() {
  // If reading the config throws, config_ stays empty, so the next call reads the file again.
  if (!config_) {
    const bool named = !options_.server.empty();
    if (named && (!options_.endpoint.empty() || !options_.wsdl.empty())) {
      // When both are given, the message names --endpoint.
      throw UsageError("--server and --" + std::string(options_.endpoint.empty() ? "wsdl" : "endpoint") +
                       " exclude each other: give one of them");
    }
    try {
      config_ = settings::ReadConfig(settings::DefaultConfigPath());
    } catch (const settings::ConfigError& e) {
      throw UsageError(e.what());
    }
    if (named) {
      const settings::Server* s = config_->Find(options_.server);
      if (!s) {
        std::string known;
        for (const settings::Server& k : config_->servers) known += (known.empty() ? "" : ", ") + k.name;
        throw UsageError(config_->path + ": no server '" + options_.server + "' (" +
                         (known.empty() ? std::string("the file names none") : "saved: " + known) +
                         "); add a [servers." + options_.server + "] entry with its endpoint");
      }
      server_ = *s;
      server_named_ = true;
    } else if (!config_->default_server.empty() && options_.endpoint.empty() && options_.wsdl.empty() &&
               Environment("TRACKDESK_ENDPOINT").empty()) {
      server_ = *config_->Find(config_->default_server);
    }
  }
  return server_ ? &*server_ : nullptr;
}

soap::TransportLimits Connection::Limits() {
  const settings::Server* entry = server();
  soap::TransportLimits from_environment;
  try {
    from_environment = soap::TransportLimits::FromEnvironment();
  } catch (const soap::Error& e) {
    throw UsageError(e.what());
  }
  // Flags, then the environment, then the file; a server named by --server
  // counts as a flag.
  soap::TransportLimits limits;
  // The default entry goes in first so the environment overrides it; a named entry goes in last
  // (below) so it overrides the environment.
  if (entry && !server_named_) Apply(*entry, limits);
  // A variable set to the empty string counts as unset.
  const auto set = [](const char* name) { return !Environment(name).empty(); };
  if (set(soap::TransportLimits::kConnectTimeoutVariable)) limits.connect_timeout = from_environment.connect_timeout;
  if (set(soap::TransportLimits::kStallTimeoutVariable)) limits.stall_timeout = from_environment.stall_timeout;
  if (set(soap::TransportLimits::kMaxResponseBytesVariable)) {
    limits.max_response_bytes = from_environment.max_response_bytes;
  }
  // The client certificate and HTTP login come from the environment only;
  // the CA bundle may come from the file too.
  const std::optional<std::string> file_ca_bundle = limits.connection.ca_bundle;
  limits.connection = from_environment.connection;
  if (!limits.connection.ca_bundle) limits.connection.ca_bundle = file_ca_bundle;
  if (entry && server_named_) Apply(*entry, limits);
  return limits;
}

const Credentials& Connection::credentials() {
  if (credentials_) return *credentials_;
  const settings::Server* entry = server();
  Credentials c;
  const std::string env_user = Environment("TRACKDESK_USER");
  if (!options_.user.empty()) {
    c.user = options_.user;
  } else if (entry && (server_named_ || env_user.empty())) {
    c.user = !entry->user.empty() ? entry->user : env_user;
  } else {
    c.user = env_user;
  }
  if (c.user.empty()) {
    throw UsageError(entry ? "no user name for server '" + entry->name + "': give --user NAME, or add user = \"NAME\" to its entry"
                           : "no user name: give --user NAME or set TRACKDESK_USER");
  }

  // A saved server's password from the keyring, else the environment, else
  // the prompt.
  std::optional<std::string> password;
  // The keyring is asked only for a config entry and only when one is available; a keyring failure
  // stops the call.
  if (entry && settings::SecretStore::Available()) {
    try {
      password = settings::SecretStore::Lookup(entry->name);
    } catch (const settings::SecretError& e) {
      throw UsageError(std::string(e.what()) + "; set TRACKDESK_PASSWORD instead");
    }
  }
  if (!password) {
    // std::getenv is used directly here, so TRACKDESK_PASSWORD set to the empty string is taken as
    // a password.
    if (const char* p = std::getenv("TRACKDESK_PASSWORD")) password = p;
  }
  if (!password) {
    // The prompt is offered only when stdin is a terminal.
    if (!::isatty(STDIN_FILENO)) {
      if (entry) {
        throw UsageError("no password for server '" + entry->name + "': run 'trackdesk-cli login --server " +
                         entry->name + "' to keep it in the keyring, or set TRACKDESK_PASSWORD");
      }
      throw UsageError(
          "no password: set TRACKDESK_PASSWORD, or run from a terminal to type it when asked "
          "(a password is never taken from the command line)");
    }
    password = PromptPassword("Password for " + c.user + ": ");
    if (!password) throw UsageError("no password: the input ended before one was typed");
  }
  c.password = std::move(*password);
  UseCredentials(std::move(c));
  return *credentials_;
}

void Connection::UseCredentials(Credentials credentials) {
  // The redactor is built from the password so that traced requests can mask it.
  redactor_ = Redactor(credentials.password);
  credentials_ = std::move(credentials);
}

void Connection::Build() {
  // server() and Limits() run before anything is built, so their UsageErrors come before any
  // transport exists.
  const settings::Server* entry = server();
  const soap::TransportLimits limits = Limits();
  auto transport = std::make_unique<TracingTransport>(soap::MakeCurlTransport(), redactor_,
                                                      options_.trace ? &std::cerr : nullptr);
  // The raw pointer is kept after ownership moves into the invoker, so that last_outcome can read
  // it.
  wire_ = transport.get();
  invoker_ = std::make_shared<soap::HttpInvoker>(std::move(transport));
  const bool wsdl = !options_.wsdl.empty();
  // The address comes from --wsdl's location, else --endpoint, else the entry's endpoint, else
  // TRACKDESK_ENDPOINT.
  const std::string address = wsdl                         ? options_.wsdl
                              : !options_.endpoint.empty() ? options_.endpoint
                              : entry                      ? entry->endpoint
                                                           : Environment("TRACKDESK_ENDPOINT");
  port_ = NS_mantisconnect::GetServicePort(wsdl, address, invoker_.get());
  if (!port_) throw std::runtime_error("the service interface is not registered");
  port_->set_limits(limits);
}

soap::HttpInvoker& Connection::invoker() {
  if (!port_) Build();
  return *invoker_;
}

NS_mantisconnect::MantisConnectPortType& Connection::port() {
  if (!port_) Build();
  return *port_;
}

TracingTransport::Outcome Connection::last_outcome() const noexcept {
  // Before Build runs there is no transport, so the result is kNone.
  return wire_ ? wire_->last_outcome() : TracingTransport::Outcome::kNone;
}

// Progress is written only when stderr is a terminal, so redirected runs stay quiet.
std::ostream* Connection::Progress() { return ::isatty(STDERR_FILENO) ? &std::cerr : nullptr; }

}  // namespace trackdesk::cli
