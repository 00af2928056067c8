// The tool's wrapping transport hands a large response's reader on to the
// real transport, so that the tool decodes while the body arrives as the
// library does; a trace, which shows the body whole, reads it afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "Redactor.h"
#include "TracingTransport.h"
#include "soap/codec/RequestBody.h"

namespace {

// Notes which entry point was used, and what the reader was handed.
class NotingTransport final : public soap::HttpTransport {
 public:
  int plain = 0, early = 0;
  soap::EarlyReader* reader = nullptr;

  soap::HttpResponse Post(const std::string&, const std::string&, const std::string&) override {
    ++plain;
    return Answer();
  }
  soap::HttpResponse PostBody(const std::string&, const std::string&,
                              soap::RequestBody&) override {
    ++plain;
    return Answer();
  }
  soap::HttpResponse PostBodyReadingEarly(const std::string&, const std::string&,
                                          soap::RequestBody&, soap::EarlyReader& r) override {
    ++early;
    reader = &r;
    return Answer();
  }
  soap::HttpResponse Get(const std::string&) override { return Answer(); }

 private:
  static soap::HttpResponse Answer() {
    soap::HttpResponse response;
    response.status = 200;
    response.reason = "OK";
    response.body = "<answer/>";
    return response;
  }
};

class NoReader final : public soap::EarlyReader {
 public:
  bool Wants(const soap::HttpResponse&, std::uint64_t) override { return false; }
  void Read(soap::ArrivingText&) noexcept override {}
};

TEST(TracingTransportTest, ReadsEarlyUnlessTracing) {
  for (const bool tracing : {false, true}) {
    SCOPED_TRACE(tracing ? "trace" : "no trace");
    auto inner = std::make_unique<NotingTransport>();
    NotingTransport& noted = *inner;
    const trackdesk::cli::Redactor redactor("secret");
    std::ostringstream trace;
    trackdesk::cli::TracingTransport transport(std::move(inner), redactor,
                                               tracing ? &trace : nullptr);
    soap::RequestBody body(std::string("<request/>"));
    NoReader reader;
    const soap::HttpResponse response =
        transport.PostBodyReadingEarly("http://127.0.0.1:1/x", "urn:a", body, reader);

    EXPECT_EQ(response.body, "<answer/>");
    EXPECT_EQ(transport.last_outcome(), trackdesk::cli::TracingTransport::Outcome::kAnswered);
    EXPECT_EQ(noted.early, tracing ? 0 : 1);
    EXPECT_EQ(noted.plain, tracing ? 1 : 0);
    if (!tracing) {
      EXPECT_EQ(noted.reader, &reader);
    }
    EXPECT_EQ(trace.str().find("<answer/>") != std::string::npos, tracing);
  }
}

}  // namespace
