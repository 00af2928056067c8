// Calls against servers that misbehave: each call ends in bounded time with
// an error that says what happened, and reads no more than the size cap.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <vector>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>

#include "mantisconnect/binding/mantisconnect.h"
#include "soap/Errors.h"
#include "soap/Readable.h"
#include "soap/transport/HttpInvoker.h"
#include "support/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;
using testsupport::CannedResponse;
using testsupport::LoopbackServer;

constexpr std::uint64_t kSmallCap = 1 << 20;

CannedResponse Raw(std::string bytes, bool hold_open = false) {
  CannedResponse r;
  r.raw = std::move(bytes);
  r.hold_open = hold_open;
  return r;
}

CannedResponse Silent() {
  CannedResponse r;
  r.silent = true;
  return r;
}

CannedResponse Drip(std::chrono::milliseconds interval) {
  CannedResponse r = testsupport::Reply(200, "OK", "text/xml", testsupport::ReturnResponse(
      "mc_version", "<return xsi:type=\"xsd:string\">1.0</return>"));
  r.drip = interval;
  return r;
}

CannedResponse Stream(std::uint64_t bytes, bool with_length) {
  CannedResponse r = testsupport::Reply(200, "OK", "text/xml", "");
  r.stream_body_bytes = bytes;
  r.close_without_length = !with_length;
  return r;
}

// gzip of <?xml version="1.0"?><Envelope/>, which nobody asked for.
const std::string kGzipBody(
    "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xb3\xb1\xaf\xc8\xcd\x51\x28\x4b\x2d\x2a\xce\xcc"
    "\xcf\xb3\x55\x32\xd4\x33\x50\xb2\xb7\xb3\x71\xcd\x2b\x4b\xcd\xc9\x2f\x48\xd5\xb7\x03\x00"
    "\x37\x03\xce\x0c\x20\x00\x00\x00",
    52);

const char* kHtmlPage =
    "<!DOCTYPE html>\n<html><head><title>500 Internal Server Error</title>"
    "<style>body { color: red; }</style><script>var x = '<p>';</script></head>\n"
    "<body><h1>Internal Server Error</h1>\n<p>The server encountered an internal error &amp; "
    "could not complete your request.</p>\n<!-- build 42 --></body></html>\n";

// ThreadSanitizer gives an allocation its shadow memory when it is made, so
// the room the transport takes ahead of a large announced body shows in the
// resident size there although the room itself is never touched. The bound
// on memory is checked in the other builds.
#if defined(__SANITIZE_THREAD__)
constexpr bool kResidentSizeShowsTheCall = false;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kResidentSizeShowsTheCall = false;
#else
constexpr bool kResidentSizeShowsTheCall = true;
#endif
#else
constexpr bool kResidentSizeShowsTheCall = true;
#endif

long PeakRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

enum class Kind { kTransport, kHttp, kDecode };

struct HostileCase {
  const char* name;
  CannedResponse response;
  soap::TransportLimits limits;
  Kind kind;
  std::string message_part;  // what() holds this
  int status;                 // of the response context; 0: none arrived
  std::string excerpt_start;  // the context's excerpt starts with this
};

soap::TransportLimits Limits(std::chrono::seconds stall, std::uint64_t cap = kSmallCap) {
  soap::TransportLimits limits;
  limits.connect_timeout = 5s;
  limits.stall_timeout = stall;
  limits.max_response_bytes = cap;
  return limits;
}

TEST(HostileServerTest, EachCallEndsSoonWithAnErrorThatSaysWhy) {
  const std::string huge_line = "X-Huge: " + std::string(1 << 20, 'h') + "\r\n";
  std::string many_lines;
  for (int i = 0; i < 4000; ++i) many_lines += "X-Line-" + std::to_string(i) + ": " + std::string(80, 'l') + "\r\n";
  const std::string short_body = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 100\r\n\r\n<a/>";

  CannedResponse html = testsupport::Reply(500, "Internal Server Error", "text/html; charset=UTF-8", kHtmlPage);
  CannedResponse html_ok = testsupport::Reply(200, "OK", "text/html; charset=UTF-8", kHtmlPage);
  CannedResponse latin1_html = testsupport::Reply(
      502, "Bad Gateway", "text/html; charset=ISO-8859-1", "<html><body><p>Serveur indisponible \xE0 cette heure</p></body></html>");
  CannedResponse gzip = testsupport::Reply(200, "OK", "text/xml; charset=utf-8", kGzipBody);
  gzip.extra_headers = {{"Content-Encoding", "gzip"}};

  const HostileCase cases[] = {
      {"silent", Silent(), Limits(1s), Kind::kTransport, "Stall time-out: less than 1024 bytes transferred in 1 second", 0, ""},
      {"one_byte_a_second", Drip(1000ms), Limits(2s), Kind::kTransport, "Stall time-out: less than 1024 bytes transferred in 2 seconds", 0, ""},
      {"content_length_longer_than_body_kept_open", Raw(short_body, true), Limits(1s), Kind::kTransport,
       "Stall time-out: less than 1024 bytes transferred in 1 second", 0, ""},
      {"announced_length_over_cap", Stream(std::uint64_t{1} << 30, true), Limits(10s), Kind::kTransport,
       "Response of 1073741824 bytes (Content-Length) exceeds the response size cap of 1048576 bytes "
       "(TRACKDESK_MAX_RESPONSE_BYTES)", 0, ""},
      // Room is taken ahead for an announced body, but not all a server
      // may claim when no cap bounds it.
      {"announced_length_far_over_body_without_cap",
       Raw("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 999999999999\r\n\r\n<a/>"),
       Limits(10s, 0), Kind::kTransport, "transfer closed", 0, ""},
      {"unannounced_body_over_cap", Stream(std::uint64_t{1} << 30, false), Limits(10s), Kind::kTransport,
       "Response body exceeds the response size cap of 1048576 bytes (TRACKDESK_MAX_RESPONSE_BYTES)", 0, ""},
      {"huge_header_line", Raw("HTTP/1.1 200 OK\r\n" + huge_line + "\r\n"), Limits(10s), Kind::kTransport,
       "Response header too large", 0, ""},
      {"many_header_lines", Raw("HTTP/1.1 200 OK\r\n" + many_lines + "\r\n"), Limits(10s), Kind::kTransport,
       "Response header too large", 0, ""},
      {"html_error_page", html, Limits(10s), Kind::kDecode, "Malformed XML response: ", 500,
       "500 Internal Server Error Internal Server Error The server encountered an internal error & could "
       "not complete your request."},
      {"html_page_with_ok_status", html_ok, Limits(10s), Kind::kDecode, "Malformed XML response: ", 200,
       "500 Internal Server Error"},
      {"latin1_html_error_status", latin1_html, Limits(10s), Kind::kHttp, "Bad Gateway (502) - '", 502,
       "Serveur indisponible \xC3\xA0 cette heure"},
      {"unasked_gzip_body", gzip, Limits(10s), Kind::kDecode, "Malformed XML response: ", 200, "\\x1F\\x8B\\x08"},
  };

  for (const HostileCase& row : cases) {
    SCOPED_TRACE(row.name);
    LoopbackServer server;
    server.Respond(row.response);
    soap::HttpInvoker invoker;
    invoker.set_limits(row.limits);
    auto port = NS_mantisconnect::GetServicePort(false, server.url(), &invoker);
    const long rss_before = PeakRssKiB();
    try {
      port->mc_version();
      ADD_FAILURE() << "no exception";
    } catch (const soap::Error& e) {
      const std::string message = e.what();
      EXPECT_TRUE(soap::IsReadable(message)) << message;
      if (row.kind == Kind::kHttp) {
        EXPECT_TRUE(dynamic_cast<const soap::HttpError*>(&e)) << message;
        EXPECT_EQ(message, "Bad Gateway (502) - '" + server.url() + "'");
      } else if (row.kind == Kind::kTransport) {
        ASSERT_TRUE(dynamic_cast<const soap::TransportError*>(&e)) << message;
        EXPECT_TRUE(message.ends_with(" - URL:" + server.url() + " - SOAPAction:" +
                                      std::string(NS_mantisconnect::DefaultEndpointURL) + "/mc_version"))
            << message;
      } else {
        EXPECT_TRUE(dynamic_cast<const soap::DecodeError*>(&e)) << typeid(e).name() << ": " << message;
      }
      EXPECT_NE(message.find(row.message_part), std::string::npos) << message;
      const soap::ResponseContext& context = e.response_context();
      EXPECT_EQ(context.status, row.status);
      EXPECT_TRUE(context.excerpt.starts_with(row.excerpt_start)) << context.excerpt;
      EXPECT_LE(context.excerpt.size(), 4u * 300 + 3);
      EXPECT_TRUE(soap::IsReadable(context.excerpt)) << context.excerpt;
      if (row.status != 0) {
        EXPECT_EQ(context.content_type, row.response.content_type);
      }
    }
    // The call ended by the limit its message names: a server that stalls
    // keeps its connection open until the client goes, so nothing else
    // could have ended it. The read stopped early: far less than the 1 GiB offered went out, and
    // the process grew by no more than a few times the cap.
    EXPECT_LT(server.bytes_sent(), 64u << 20);
    if (kResidentSizeShowsTheCall) {
      EXPECT_LT(PeakRssKiB() - rss_before, 64 * 1024);
    }
  }
}

}  // namespace

// A listener whose accept queue is full: the kernel drops further
// connection attempts, so connecting never finishes.
class FullListener {
 public:
  FullListener() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0 || listen(fd_, 0) != 0) {
      throw std::runtime_error("listener");
    }
    port_ = ntohs(address.sin_port);
    // Fill the queue with connections nobody accepts.
    for (int i = 0; i < 3; ++i) {
      const int c = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
      connect(c, reinterpret_cast<sockaddr*>(&address), sizeof address);
      fillers_.push_back(c);
    }
  }
  ~FullListener() {
    for (int c : fillers_) close(c);
    close(fd_);
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::vector<int> fillers_;
};

TEST(HostileServerTest, ConnectingGivesUpAfterTheConnectTimeOut) {
  FullListener listener;
  soap::HttpInvoker invoker;
  soap::TransportLimits limits;
  limits.connect_timeout = 1s;
  invoker.set_limits(limits);
  const std::string url = "http://127.0.0.1:" + std::to_string(listener.port()) + "/x";
  auto port = NS_mantisconnect::GetServicePort(false, url, &invoker);
  try {
    port->mc_version();
    ADD_FAILURE() << "no exception";
  } catch (const soap::TransportError& e) {
    // The connect time-out ended it: the kernel never answers the attempt.
    EXPECT_NE(std::string(e.what()).find("Timeout was reached"), std::string::npos) << e.what();
    EXPECT_TRUE(std::string(e.what()).ends_with(" - URL:" + url + " - SOAPAction:" +
                                                std::string(NS_mantisconnect::DefaultEndpointURL) +
                                                "/mc_version"))
        << e.what();
  }
}

// A transport that runs out of memory, as a huge response under a memory
// limit would.
class ExhaustedTransport : public soap::HttpTransport {
 public:
  soap::HttpResponse Post(const std::string&, const std::string&, const std::string&) override {
    throw std::bad_alloc();
  }
  soap::HttpResponse Get(const std::string&) override { throw std::bad_alloc(); }
};

// A long header line that comes slowly, but far faster than the stall
// time-out allows, is data moving: the stall clock counts its bytes as
// they arrive, not once the line is whole. The line takes at least three
// stall time-outs to arrive, at twenty times the least rate.
TEST(HostileServerTest, SlowLongHeaderLineIsDataMoving) {
  const std::string body = testsupport::ReturnResponse(
      "mc_version", "<return xsi:type=\"xsd:string\">1.0</return>");
  CannedResponse slow = Raw("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nX-Slow: " +
                            std::string(60 * 1024, 's') + "\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\n\r\n" + body);
  slow.piece_bytes = 1024;
  slow.pause = 100ms;
  LoopbackServer server;
  server.Respond(slow);
  soap::HttpInvoker invoker;
  invoker.set_limits(Limits(2s));
  auto port = NS_mantisconnect::GetServicePort(false, server.url(), &invoker);
  try {
    EXPECT_EQ(port->mc_version(), "1.0");
  } catch (const soap::Error& e) {
    ADD_FAILURE() << e.what();
  }
}

TEST(HostileServerTest, RunningOutOfMemoryIsAnErrorOfTheCall) {
  soap::HttpInvoker invoker(std::make_unique<ExhaustedTransport>());
  auto port = NS_mantisconnect::GetServicePort(false, "http://127.0.0.1:1/x", &invoker);
  try {
    port->mc_version();
    ADD_FAILURE() << "no exception";
  } catch (const soap::Error& e) {
    EXPECT_STREQ(e.what(), "Out of memory during the call of mc_version - URL:http://127.0.0.1:1/x");
  }
}
