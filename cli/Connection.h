// What a command talks to the service with, built in one place from the
// settings: the credentials, the limits of every call, the transport (traced
// when asked) and the port. Each part is made when a command first asks for
// it, so that a command that fails on its own input has read nothing and
// prompted for nothing.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "Redactor.h"
#include "settings/ServerConfig.h"
#include "TracingTransport.h"
#include "mantisconnect/binding/MantisConnectPortType.h"
#include "soap/TransportLimits.h"
#include "soap/transport/HttpInvoker.h"

namespace trackdesk::cli {

// The settings given before or after the command's own options.
struct GlobalOptions {
  std::string endpoint;  // --endpoint, empty when not given
  std::string wsdl;      // --wsdl, empty when not given
  std::string user;      // --user, empty when not given
  std::string server;    // --server, empty when not given
  bool trace = false;
  bool all_pages = false;
  bool json = false;  // everyday commands: JSON instead of a table
};

struct Credentials {
  std::string user;
  std::string password;
};

class Connection {
 public:
  explicit Connection(GlobalOptions options);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  const GlobalOptions& options() const noexcept { return options_; }

  // The saved server in use, or null: the one --server names, else the
  // file's default when neither --endpoint, --wsdl nor TRACKDESK_ENDPOINT
  // names an endpoint. A malformed file or an unknown server is a
  // UsageError naming the file, the line and the problem.
  const settings::Server* server();
  // The saved server in use once server() was asked, else null; never throws.
  const settings::Server* saved_server() const noexcept { return server_ ? &*server_ : nullptr; }

  // The time-outs and the size cap of every call; a malformed setting is a
  // UsageError naming it.
  soap::TransportLimits Limits();

  // The user name and password, read on the first call (the password from
  // the environment or a prompt); a UsageError when there are none. From
  // then on the password is masked in everything the tool writes.
  const Credentials& credentials();
  // Uses these credentials from now on (login checks a typed password).
  void UseCredentials(Credentials credentials);

  // The invoker and the port, built on the first call.
  soap::HttpInvoker& invoker();
  NS_mantisconnect::MantisConnectPortType& port();

  const Redactor& redactor() const noexcept { return redactor_; }
  // How far the last exchange got; kNone before anything was sent.
  TracingTransport::Outcome last_outcome() const noexcept;
  // Where to show progress: stderr when it is a terminal, else null.
  static std::ostream* Progress();

 private:
  void Build();

  GlobalOptions options_;
  std::optional<settings::Config> config_;
  std::optional<settings::Server> server_;
  bool server_named_ = false;  // by --server, which then outranks the environment
  std::optional<Credentials> credentials_;
  Redactor redactor_;
  std::shared_ptr<soap::HttpInvoker> invoker_;  // kept to the end: failures ask wire_
  TracingTransport* wire_ = nullptr;            // owned by invoker_
  std::shared_ptr<NS_mantisconnect::MantisConnectPortType> port_;
};

}  // namespace trackdesk::cli
