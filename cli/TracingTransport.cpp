/*
 * Wraps the real HTTP transport. Each call copies this object's limits onto inner_ and runs the
 * exchange through Run, which records in outcome_ how it ended. When a trace stream is given, the
 * request and response are also written to it through the redactor. With a trace, the streaming
 * paths give way to the base-class PostBody so the whole body can be shown.
 */
#include "TracingTransport.h"

#include <sstream>

#include "soap/Errors.h"
#include "soap/UrlText.h"
#include "soap/codec/RequestBody.h"

namespace trackdesk::cli {

TracingTransport::TracingTransport(std::unique_ptr<soap::HttpTransport> inner,
                                   const Redactor& redactor, std::ostream* trace)
    : inner_(std::move(inner)), redactor_(redactor), trace_(trace) {}

template <class Exchange>
soap::HttpResponse TracingTransport::Run(Exchange&& exchange) {
  soap::HttpResponse response;
  try {
    response = exchange();
  } catch (const soap::TransportError& e) {
    // Only a TransportError counts as no answer; it is recorded and rethrown unchanged.
    outcome_ = Outcome::kNoAnswer;
    if (trace_) *trace_ << "* no response: " << redactor_.Redact(e.what()) << "\n\n" << std::flush;
    throw;
  }
  // Any response, even one with an error status, is traced before it is returned: 204 becomes
  // kAnswered, while 302 or 500 becomes kErrorStatus.
  outcome_ = response.status >= 200 && response.status <= 299 ? Outcome::kAnswered : Outcome::kErrorStatus;
  if (trace_) TraceResponse(response);
  return response;
}

soap::HttpResponse TracingTransport::Post(const std::string& url, const std::string& soap_action,
                                          const std::string& body) {
  if (trace_) {
    std::ostringstream out;
    // The URL goes through MaskedUrl. A final newline is added to the body only when it lacks one,
    // and a blank line then ends the block.
    out << "> POST " << soap::MaskedUrl(url) << "\n"
        << "> Content-Type: text/xml; charset=\"utf-8\"\n"
        << "> SOAPAction: \"" << soap_action << "\"\n"
        << "> Content-Length: " << body.size() << "\n>\n"
        << body << (body.empty() || body.back() != '\n' ? "\n" : "") << "\n";
    // The whole block goes through the redactor: the body for its
    // <password> element, everything else for the password's plain forms.
    *trace_ << redactor_.RedactRequest(out.str()) << std::flush;
  }
  // Copied before every exchange, so a change the invoker makes between calls reaches inner_.
  inner_->set_limits(limits());  // as the invoker set them on this transport
  return Run([&] { return inner_->Post(url, soap_action, body); });
}

soap::HttpResponse TracingTransport::PostBody(const std::string& url, const std::string& soap_action,
                                              soap::RequestBody& body) {
  // With a trace, inner_'s PostBody is bypassed in favour of the base class's, so the body is
  // shown whole instead of streamed.
  if (trace_) return HttpTransport::PostBody(url, soap_action, body);
  inner_->set_limits(limits());
  return Run([&] { return inner_->PostBody(url, soap_action, body); });
}

soap::HttpResponse TracingTransport::PostBodyReadingEarly(const std::string& url,
                                                          const std::string& soap_action,
                                                          soap::RequestBody& body,
                                                          soap::EarlyReader& reader) {
  // Goes through this class's own PostBody, which with a trace takes the base-class path; reader
  // is not used then.
  if (trace_) return PostBody(url, soap_action, body);
  inner_->set_limits(limits());
  return Run([&] { return inner_->PostBodyReadingEarly(url, soap_action, body, reader); });
}

soap::HttpResponse TracingTransport::Get(const std::string& url) {
  if (trace_) *trace_ << redactor_.Redact("> GET " + soap::MaskedUrl(url) + "\n>\n\n") << std::flush;
  inner_->set_limits(limits());
  return Run([&] { return inner_->Get(url); });
}

void TracingTransport::TraceResponse(const soap::HttpResponse& response) {
  std::ostringstream out;
  out << "< " << response.status << " " << response.reason << "\n";
  for (const auto& [name, value] : response.headers) out << "< " << name << ": " << value << "\n";
  out << "<\n" << response.body << (response.body.empty() || response.body.back() != '\n' ? "\n" : "") << "\n";
  *trace_ << redactor_.Redact(out.str()) << std::flush;
}

}  // namespace trackdesk::cli
