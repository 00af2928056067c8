// The HTTP transport of the tool: passes every exchange to the real
// transport, with the limits the invoker set on this one, shows it on a trace stream when asked (the password as ***),
// and remembers how the last exchange ended, so that a failure can be told
// apart by kind even when the runtime reports it as a plain error (a
// service description that could not be fetched).
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "Redactor.h"
#include "soap/transport/HttpTransport.h"

namespace trackdesk::cli {

class TracingTransport final : public soap::HttpTransport {
 public:
  enum class Outcome {
    kNone,            // nothing has been sent yet
    kNoAnswer,        // the transport failed: no HTTP response
    kErrorStatus,     // an HTTP status outside 2xx
    kAnswered,        // a 2xx response
  };

  // `trace`: where to show the exchanges, or null for no trace.
  TracingTransport(std::unique_ptr<soap::HttpTransport> inner, const Redactor& redactor,
                   std::ostream* trace);

  soap::HttpResponse Post(const std::string& url, const std::string& soap_action,
                          const std::string& body) override;
  // Without a trace the body goes on as the writer made it, so that byte
  // content is encoded only as it is sent; with one it is shown whole.
  soap::HttpResponse PostBody(const std::string& url, const std::string& soap_action,
                              soap::RequestBody& body) override;
  // Without a trace a large response is read while it arrives, as the
  // library does; with one it is shown whole, so it is read after it came.
  soap::HttpResponse PostBodyReadingEarly(const std::string& url, const std::string& soap_action,
                                          soap::RequestBody& body,
                                          soap::EarlyReader& reader) override;
  soap::HttpResponse Get(const std::string& url) override;

  Outcome last_outcome() const noexcept { return outcome_; }

 private:
  void TraceResponse(const soap::HttpResponse& response);
  template <class Exchange>
  soap::HttpResponse Run(Exchange&& exchange);

  std::unique_ptr<soap::HttpTransport> inner_;
  const Redactor& redactor_;
  std::ostream* trace_;
  Outcome outcome_ = Outcome::kNone;
};

}  // namespace trackdesk::cli
