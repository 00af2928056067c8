#include "Tool.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <memory>
#include <new>
#include <string>

#include "CallArguments.h"
#include "CommandLine.h"
#include "ExitStatus.h"
#include "OperationCatalog.h"
#include "Output.h"
#include "PagedExport.h"
#include "PasswordPrompt.h"
#include "RecordJson.h"
#include "Redactor.h"
#include "TracingTransport.h"
#include "UsageError.h"
#include "mantisconnect/binding/Operations.h"
#include "mantisconnect/binding/mantisconnect.h"
#include "soap/Errors.h"
#include "soap/TransportLimits.h"
#include "soap/transport/HttpInvoker.h"

namespace trackdesk::cli {

namespace {

using NS_mantisconnect::kOperations;

constexpr std::int64_t kDefaultPerPage = 50;
constexpr std::string_view kPagingParams[] = {"page_number", "per_page"};

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string ReadStdin() {
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw UsageError(std::string("cannot read stdin: ") + std::strerror(errno));
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  return content;
}

struct Credentials {
  std::string user;
  std::string password;
};

Credentials ReadCredentials(const Invocation& call) {
  Credentials c;
  c.user = !call.user.empty() ? call.user : Environment("TRACKDESK_USER");
  if (c.user.empty()) throw UsageError("no user name: give --user NAME or set TRACKDESK_USER");
  if (const char* password = std::getenv("TRACKDESK_PASSWORD")) {
    c.password = password;
    return c;
  }
  if (!::isatty(STDIN_FILENO)) {
    throw UsageError(
        "no password: set TRACKDESK_PASSWORD, or run from a terminal to type it when asked "
        "(a password is never taken from the command line)");
  }
  std::optional<std::string> typed = PromptPassword("Password for " + c.user + ": ");
  if (!typed) throw UsageError("no password: the input ended before one was typed");
  c.password = std::move(*typed);
  return c;
}

// The time-outs and the size cap from the environment, as the window reads
// them; a bad value is the caller's to mend.
soap::TransportLimits ReadLimits() {
  try {
    return soap::TransportLimits::FromEnvironment();
  } catch (const soap::Error& e) {
    throw UsageError(e.what());
  }
}

// Sets the paging values of an --all-pages export and checks them.
void PreparePaging(const soap::OperationInfo& op, CallArguments& args) {
  const std::size_t page = *OperationCatalog::ParamIndex(op, "page_number");
  const std::size_t size = *OperationCatalog::ParamIndex(op, "per_page");
  if (!args.Has(page)) args.SetInteger(page, 1);
  if (!args.Has(size)) args.SetInteger(size, kDefaultPerPage);
  if (args.Integer(page) < 1) throw UsageError("--page_number: with --all-pages the first page is 1 or more");
  if (args.Integer(size) < 1) {
    throw UsageError("--per_page: with --all-pages a page holds 1 or more issues (0 or less asks "
                     "for everything in one answer; leave out --all-pages for that)");
  }
}

struct Failure {
  ExitStatus status;
  std::string message;
};

std::string FaultMessage(const soap::SoapFault& fault) {
  std::string message = "SOAP fault " + fault.faultcode() + ": " + fault.faultstring();
  if (!fault.faultactor().empty()) message += "\nfaultactor: " + fault.faultactor();
  if (!fault.detail().empty()) message += "\ndetail: " + fault.detail();
  return message;
}

// The kind of a plain runtime error, told by how far the exchange got: before
// anything was sent it is the input (a text that XML cannot carry, an
// endpoint URL of another scheme); afterwards it is the service description
// or the answer.
ExitStatus KindOfPlainError(TracingTransport::Outcome outcome) {
  switch (outcome) {
    case TracingTransport::Outcome::kNone: return ExitStatus::kUsage;
    case TracingTransport::Outcome::kNoAnswer: return ExitStatus::kTransport;
    case TracingTransport::Outcome::kErrorStatus: return ExitStatus::kHttp;
    case TracingTransport::Outcome::kAnswered: return ExitStatus::kBadResponse;
  }
  return ExitStatus::kOther;
}

class Session {
 public:
  int Run(int argc, const char* const* argv);

 private:
  int Call(const Invocation& call);

  Redactor redactor_;
  std::shared_ptr<soap::HttpInvoker> invoker_;  // kept to the end: failures ask wire_
  TracingTransport* wire_ = nullptr;            // owned by invoker_
};

int Session::Call(const Invocation& call) {
  const soap::OperationInfo& op = kOperations[call.op];
  std::span<const std::string_view> optional;
  if (call.all_pages) optional = kPagingParams;
  CallArguments args(op, call, ReadStdin, optional);
  if (call.all_pages) PreparePaging(op, args);
  const soap::TransportLimits limits = ReadLimits();

  if (OperationCatalog::NeedsCredentials(op)) {
    Credentials credentials = ReadCredentials(call);
    redactor_ = Redactor(credentials.password);
    if (const auto i = OperationCatalog::ParamIndex(op, "username")) args.SetText(*i, credentials.user);
    if (const auto i = OperationCatalog::ParamIndex(op, "password")) args.SetText(*i, credentials.password);
  }

  auto transport = std::make_unique<TracingTransport>(soap::MakeCurlTransport(), redactor_,
                                                      call.trace ? &std::cerr : nullptr);
  wire_ = transport.get();
  invoker_ = std::make_shared<soap::HttpInvoker>(std::move(transport));
  const bool wsdl = !call.wsdl.empty();
  const std::string address = wsdl ? call.wsdl
                              : !call.endpoint.empty() ? call.endpoint
                                                       : Environment("TRACKDESK_ENDPOINT");
  const auto port = NS_mantisconnect::GetServicePort(wsdl, address, invoker_.get());
  if (!port) throw std::runtime_error("the service interface is not registered");
  port->set_limits(limits);

  Output out(stdout);
  if (call.all_pages) {
    PagedExport(*invoker_, op, args, out, ::isatty(STDERR_FILENO) ? &std::cerr : nullptr).Run();
  } else {
    const soap::DecodedResult result = invoker_->Invoke(op, args.args());
    out.Write(Output::Format(ResultToJson(result, op.result)) + "\n");
  }
  return Code(ExitStatus::kSuccess);
}

int Session::Run(int argc, const char* const* argv) {
  Failure failure{ExitStatus::kOther, {}};
  try {
    CommandLine command_line;
    std::string help;
    const std::optional<Invocation> call = command_line.Parse(argc, argv, help);
    if (!call) {
      Output(stdout).Write(help);
      return Code(ExitStatus::kSuccess);
    }
    return Call(*call);
  } catch (const UsageError& e) {
    failure = {ExitStatus::kUsage, e.what()};
  } catch (const soap::SoapFault& e) {
    failure = {ExitStatus::kSoapFault, FaultMessage(e)};
  } catch (const soap::HttpError& e) {
    failure = {ExitStatus::kHttp, e.what()};
  } catch (const soap::TransportError& e) {
    failure = {ExitStatus::kTransport, e.what()};
  } catch (const soap::ResponseError& e) {
    failure = {ExitStatus::kBadResponse, e.what()};
  } catch (const soap::DecodeError& e) {
    failure = {ExitStatus::kBadResponse, e.what()};
  } catch (const soap::Error& e) {
    failure = {KindOfPlainError(wire_ ? wire_->last_outcome() : TracingTransport::Outcome::kNone), e.what()};
  } catch (const OutputError& e) {
    failure = {ExitStatus::kOther, e.what()};
  } catch (const std::bad_alloc&) {
    failure = {ExitStatus::kOther, "out of memory"};
  } catch (const std::exception& e) {
    failure = {ExitStatus::kOther, e.what()};
  }
  std::cerr << "trackdesk-cli: " << redactor_.Redact(failure.message) << "\n" << std::flush;
  return Code(failure.status);
}

}  // namespace

int Run(int argc, const char* const* argv) { return Session().Run(argc, argv); }

}  // namespace trackdesk::cli
