/*
 * Wraps the libcurl transport and keeps a bounded record of the last HTTP exchanges. Post and Get
 * each open a record with Begin, fill in the request, and forward to the inner transport. On
 * return, Finish copies status, content type and body into the record; a thrown exception is noted
 * on the record and rethrown. Describe turns the remembered records into text for failure
 * messages.
 */
#include "support/RecordingTransport.h"

#include <exception>
#include <utility>

namespace e2e {

namespace {

std::string Cut(const std::string& text, std::size_t limit) {
  // Bodies longer than limit keep their first limit bytes and note the full size, e.g. a 5000-byte
  // body at limit 4000 ends in "... (5000 bytes)".
  if (text.size() <= limit) return text;
  return text.substr(0, limit) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace

RecordingTransport::RecordingTransport(std::size_t keep)
    : inner_(soap::MakeCurlTransport()), keep_(keep == 0 ? 1 : keep) {}

Exchange& RecordingTransport::Begin(std::string method, const std::string& url) {
  // Drops the oldest exchange once keep_ are stored, so at most keep_ are remembered, the newest
  // last.
  if (exchanges_.size() == keep_) exchanges_.pop_front();
  exchanges_.push_back(Exchange{std::move(method), url, {}, {}, 0, {}, {}, {}});
  return exchanges_.back();
}

soap::HttpResponse RecordingTransport::Finish(Exchange& exchange, soap::HttpResponse response) {
  exchange.status = response.status;
  exchange.content_type = response.Header("Content-Type");
  exchange.response_body = response.body;
  return response;
}

soap::HttpResponse RecordingTransport::Post(const std::string& url, const std::string& soap_action,
                                            const std::string& body) {
  Exchange& exchange = Begin("POST", url);
  exchange.soap_action = soap_action;
  exchange.request_body = body;
  try {
    return Finish(exchange, inner_->Post(url, soap_action, body));
  } catch (const std::exception& e) {
    // The record keeps status 0 and the error text, which Describe shows as no response; the
    // exception still reaches the caller.
    exchange.transport_error = e.what();
    throw;
  }
}

soap::HttpResponse RecordingTransport::Get(const std::string& url) {
  Exchange& exchange = Begin("GET", url);
  try {
    return Finish(exchange, inner_->Get(url));
  } catch (const std::exception& e) {
    exchange.transport_error = e.what();
    throw;
  }
}

std::string RecordingTransport::Describe(std::size_t body_limit) const {
  std::string out;
  for (const Exchange& e : exchanges_) {
    out += "> " + e.method + " " + e.url;
    if (!e.soap_action.empty()) out += "  SOAPAction: \"" + e.soap_action + "\"";
    out += "\n";
    if (!e.request_body.empty()) out += Cut(e.request_body, body_limit) + "\n";
    if (!e.transport_error.empty()) {
      out += "< (no response) " + e.transport_error + "\n";
    } else {
      out += "< " + std::to_string(e.status) + "  Content-Type: " + e.content_type + "\n" +
             Cut(e.response_body, body_limit) + "\n";
    }
  }
  return out;
}

}  // namespace e2e
