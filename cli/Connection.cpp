#include "Connection.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "PasswordPrompt.h"
#include "UsageError.h"
#include "mantisconnect/binding/GetServicePort.h"
#include "soap/Errors.h"

namespace trackdesk::cli {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

Connection::Connection(GlobalOptions options) : options_(std::move(options)) {}

Connection::~Connection() = default;

soap::TransportLimits Connection::Limits() {
  try {
    return soap::TransportLimits::FromEnvironment();
  } catch (const soap::Error& e) {
    throw UsageError(e.what());
  }
}

const Credentials& Connection::credentials() {
  if (credentials_) return *credentials_;
  Credentials c;
  c.user = !options_.user.empty() ? options_.user : Environment("TRACKDESK_USER");
  if (c.user.empty()) throw UsageError("no user name: give --user NAME or set TRACKDESK_USER");
  if (const char* password = std::getenv("TRACKDESK_PASSWORD")) {
    c.password = password;
  } else {
    if (!::isatty(STDIN_FILENO)) {
      throw UsageError(
          "no password: set TRACKDESK_PASSWORD, or run from a terminal to type it when asked "
          "(a password is never taken from the command line)");
    }
    std::optional<std::string> typed = PromptPassword("Password for " + c.user + ": ");
    if (!typed) throw UsageError("no password: the input ended before one was typed");
    c.password = std::move(*typed);
  }
  redactor_ = Redactor(c.password);
  credentials_ = std::move(c);
  return *credentials_;
}

void Connection::Build() {
  const soap::TransportLimits limits = Limits();
  auto transport = std::make_unique<TracingTransport>(soap::MakeCurlTransport(), redactor_,
                                                      options_.trace ? &std::cerr : nullptr);
  wire_ = transport.get();
  invoker_ = std::make_shared<soap::HttpInvoker>(std::move(transport));
  const bool wsdl = !options_.wsdl.empty();
  const std::string address = wsdl ? options_.wsdl
                              : !options_.endpoint.empty() ? options_.endpoint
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
  return wire_ ? wire_->last_outcome() : TracingTransport::Outcome::kNone;
}

std::ostream* Connection::Progress() { return ::isatty(STDERR_FILENO) ? &std::cerr : nullptr; }

}  // namespace trackdesk::cli
