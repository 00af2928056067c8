/*
 * Runs one invocation of the tool. A Session builds the command registry, lets the command line
 * pick a command, opens a Connection from the parsed options and runs the command against stdout.
 * Every exception that escapes is turned into a Failure, with an exit status chosen by the
 * exception's type. The message goes to stderr through the connection's redactor, or through a
 * default Redactor when no connection was made. A plain runtime error from the soap layer gets its
 * status from how far the connection's last exchange got.
 */
#include "Tool.h"

#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "Command.h"
#include "ConflictError.h"
#include "CommandLine.h"
#include "CommandRegistry.h"
#include "Connection.h"
#include "ExitStatus.h"
#include "Output.h"
#include "Redactor.h"
#include "TracingTransport.h"
#include "UsageError.h"
#include "soap/Errors.h"

namespace trackdesk::cli {

namespace {

// The exit status and message that Run reports when the command does not finish; it starts as
// kOther with no message.
struct Failure {
  ExitStatus status;
  std::string message;
};

// The fault code and string come first, then the hint, then faultactor and detail, each on a line
// of its own and only when the service sent them.
std::string FaultMessage(const soap::SoapFault& fault, const std::string& hint) {
  std::string message = "SOAP fault " + fault.faultcode() + ": " + fault.faultstring() + hint;
  if (!fault.faultactor().empty()) message += "\nfaultactor: " + fault.faultactor();
  if (!fault.detail().empty()) message += "\ndetail: " + fault.detail();
  return message;
}

// The kind of a plain runtime error, told by how far the exchange got: before
// anything was sent it is the input (a text that XML cannot carry, an
// endpoint URL of another scheme); afterwards it is the service description
// or the answer.
ExitStatus KindOfPlainError(TracingTransport::Outcome outcome) {
  // For example, an error after a 500 answer gives kHttp, while one raised before the first
  // request gives kUsage.
  switch (outcome) {
    case TracingTransport::Outcome::kNone: return ExitStatus::kUsage;
    case TracingTransport::Outcome::kNoAnswer: return ExitStatus::kTransport;
    case TracingTransport::Outcome::kErrorStatus: return ExitStatus::kHttp;
    case TracingTransport::Outcome::kAnswered: return ExitStatus::kBadResponse;
  }
  // Reached only for a value outside the four named outcomes.
  return ExitStatus::kOther;
}

class Session {
 public:
  int Run(int argc, const char* const* argv);

 private:
  // What to do next after a refused account or a service that did not answer.
  std::string AccessHint(const soap::SoapFault& fault) const;
  std::string TransportHint() const;

  std::unique_ptr<Connection> connection_;  // kept to the end: failures ask how far it got
};

std::string Session::AccessHint(const soap::SoapFault& fault) const {
  // Only faults whose faultstring contains "Access denied" get a hint; the text after it depends
  // on whether the connection came from a saved server.
  if (fault.faultstring().find("Access denied") == std::string::npos) return "";
  const settings::Server* server = connection_ ? connection_->saved_server() : nullptr;
  if (server) {
    return "; wrong user name or password for server '" + server->name + "': run 'trackdesk-cli login --server " +
           server->name + "'";
  }
  return "; wrong user name or password: check --user or TRACKDESK_USER, and TRACKDESK_PASSWORD";
}

std::string Session::TransportHint() const {
  const settings::Server* server = connection_ ? connection_->saved_server() : nullptr;
  if (server) return "; check that the service is running and the endpoint of server '" + server->name + "'";
  return "; check that the service is running and the endpoint (--endpoint or TRACKDESK_ENDPOINT)";
}

int Session::Run(int argc, const char* const* argv) {
  Failure failure{ExitStatus::kOther, {}};
  try {
    CommandRegistry registry;
    RegisterCommands(registry);
    CommandLine command_line(registry);
    std::string help;
    Command* command = command_line.Parse(argc, argv, help);
    // A null command comes with its text in help, which is printed to stdout with a success
    // status; no connection is opened.
    if (!command) {
      Output(stdout).Write(help);
      return Code(ExitStatus::kSuccess);
    }
    // Made only after parsing, so a mistake caught by Parse leaves connection_ null and the error
    // path uses the default redactor and the kNone outcome.
    connection_ = std::make_unique<Connection>(command_line.options());
    Output out(stdout);
    command->Run(*connection_, out, std::vector<std::string_view>(argv, argv + argc));
    return Code(ExitStatus::kSuccess);
  } catch (const UsageError& e) {
    failure = {ExitStatus::kUsage, e.what()};
  } catch (const ConflictError& e) {
    failure = {ExitStatus::kConflict, e.what()};
  } catch (const soap::SoapFault& e) {
    failure = {ExitStatus::kSoapFault, FaultMessage(e, AccessHint(e))};
  } catch (const soap::HttpError& e) {
    failure = {ExitStatus::kHttp, e.what()};
  } catch (const soap::TransportError& e) {
    failure = {ExitStatus::kTransport, std::string(e.what()) + TransportHint()};
  } catch (const soap::ResponseError& e) {
    failure = {ExitStatus::kBadResponse, e.what()};
  } catch (const soap::DecodeError& e) {
    failure = {ExitStatus::kBadResponse, e.what()};
  } catch (const soap::Error& e) {
    // The handlers are tried in order, so this one sees only soap errors that none of the handlers
    // above took; connection_ may still be null if Connection's constructor threw.
    failure = {KindOfPlainError(connection_ ? connection_->last_outcome() : TracingTransport::Outcome::kNone), e.what()};
  } catch (const OutputError& e) {
    failure = {ExitStatus::kOther, e.what()};
  } catch (const std::bad_alloc&) {
    failure = {ExitStatus::kOther, "out of memory"};
  } catch (const std::exception& e) {
    failure = {ExitStatus::kOther, e.what()};
  }
  // The redactor comes from the connection when there is one, so a password in the message is
  // hidden; before that, a default-constructed Redactor is used.
  const Redactor none;
  const Redactor& redactor = connection_ ? connection_->redactor() : none;
  std::cerr << "trackdesk-cli: " << redactor.Redact(failure.message) << "\n" << std::flush;
  return Code(failure.status);
}

}  // namespace

int Run(int argc, const char* const* argv) { return Session().Run(argc, argv); }

}  // namespace trackdesk::cli
