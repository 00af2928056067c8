// An HTTP/1.1 server on 127.0.0.1 for tests: records every request and
// answers with canned responses, down to raw bytes. It runs on plain
// sockets in one thread and keeps connections alive the way clients ask.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

struct RecordedRequest {
  std::string method, target, body;
  std::vector<std::pair<std::string, std::string>> headers;  // in order received

  // Value of the first header with this name (any case), or empty.
  std::string Header(std::string_view name) const;
};

// Holds back the rest of a response until the test lets it go, so that
// "the client had part of it before the rest came" is caused rather than
// hoped for. Open from any thread; once open it stays open.
class Gate {
 public:
  Gate();
  ~Gate();
  Gate(const Gate&) = delete;
  Gate& operator=(const Gate&) = delete;

  void Open();
  bool is_open() const;
  int fd() const { return fds_[0]; }  // readable once open

 private:
  int fds_[2] = {-1, -1};
};

struct CannedResponse {
  int status = 200;
  std::string reason = "OK";
  std::string content_type = "text/xml; charset=utf-8";  // empty: no Content-Type header
  std::string body;
  std::vector<std::pair<std::string, std::string>> extra_headers;
  bool close_without_length = false;  // no Content-Length; body ends when the server closes
  std::string raw;  // when non-empty, sent verbatim instead of building a response; then closes

  // Misbehaving servers. Each of these is served on a thread of its own,
  // so the server goes on answering other connections meanwhile.
  bool silent = false;     // send nothing; keep the connection open
  bool hold_open = false;  // after the response, keep the connection open and answer no more
  std::chrono::milliseconds drip{0};  // > 0: send the response one byte at a time, this far
                                      // apart, then keep the connection open
  // > 0: the body is this many 'x' bytes, made while they are sent (body
  // is ignored); announced by Content-Length unless close_without_length.
  std::uint64_t stream_body_bytes = 0;
  // > 0: the response (raw, or head and body) is sent in pieces of this
  // many bytes, `pause` apart, as a server that writes while it works
  // would; then the connection is closed.
  std::size_t piece_bytes = 0;
  std::chrono::milliseconds pause{0};
  // With piece_bytes: the pieces after the first wait until this opens (or
  // the client goes away).
  std::shared_ptr<Gate> gate;

  // A server out of step with its client. `unasked` is sent on the same
  // connection, in the same write as the response (or, with
  // unasked_on_release, once the test calls ReleaseUnasked), as if it
  // answered something; the connection is then served as before. With declared_length >= 0 the
  // Content-Length says that many bytes whatever the body's size.
  std::string unasked;
  bool unasked_on_release = false;
  std::int64_t declared_length = -1;
};

class LoopbackServer {
 public:
  // Binds 127.0.0.1 on a free port; ready to accept when this returns.
  LoopbackServer();
  ~LoopbackServer();  // stops and joins
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  // http://127.0.0.1:PORT/path
  std::string url(std::string_view path = "/demo/api/soap/mantisconnect.php") const;

  void Respond(CannedResponse response);  // the same answer to every request
  // The handler runs on the server thread; what it throws becomes a 500.
  void Respond(std::function<CannedResponse(const RecordedRequest&)> handler);

  std::vector<RecordedRequest> requests() const;  // every request so far, in order
  RecordedRequest last_request() const;           // empty when there was none
  int connections_accepted() const { return connections_.load(); }
  // Lets one response's unasked bytes go (see CannedResponse::unasked).
  void ReleaseUnasked();
  // Waits until `count` lots of unasked bytes, in all, have reached the
  // client's system (are no longer in this side's send queue).
  void WaitUntilUnaskedArrived(int count);
  // Bytes written to clients so far, on every connection.
  std::uint64_t bytes_sent() const { return bytes_sent_.load(); }

 private:
  struct Connection;
  void Run();
  // Answers every complete request in the connection's buffer; false when
  // the connection is to be closed.
  bool ServeBuffered(Connection& connection);
  CannedResponse Answer(const RecordedRequest& request);
  // Serves a misbehaving response on connection `fd`, which it then owns.
  void Misbehave(int fd, CannedResponse response);
  // Sends all of `bytes` unless the server stops or the client goes away.
  bool Send(int fd, std::string_view bytes);
  // Sends a response's unasked bytes on `fd` when they are held back, and
  // waits until they have arrived; false when the server stops.
  bool SendUnasked(int fd, const CannedResponse& response);
  // Waits until the client closes `fd` or the server stops; at most
  // `timeout` when that is not negative, or until `until` (a descriptor)
  // becomes readable. False when it is time to end.
  bool Idle(int fd, std::chrono::milliseconds timeout, int until = -1);

  int listen_fd_ = -1;
  int wake_fds_[2] = {-1, -1};  // a byte on [1] stops the server
  int port_ = 0;
  mutable std::mutex mutex_;
  std::function<CannedResponse(const RecordedRequest&)> handler_;
  std::vector<RecordedRequest> requests_;
  std::atomic<int> connections_{0};
  std::atomic<std::uint64_t> bytes_sent_{0};
  int release_fds_[2] = {-1, -1};  // a byte on [1] lets one lot of unasked bytes go
  std::condition_variable unasked_arrived_;
  int unasked_count_ = 0;  // guarded by mutex_
  std::vector<std::thread> misbehaving_;  // started and joined by the server thread
  std::thread thread_;
};

// A response built from its usual parts.
CannedResponse Reply(int status, std::string reason, std::string content_type, std::string body);

// A port on 127.0.0.1 on which nothing listens (connections are refused).
int UnusedPort();

// A SOAP 1.1 envelope with the xsd, xsi, SOAP-ENC and ns1
// (http://localhost/mantisconnect) prefixes around the Body content.
std::string SoapEnvelope(std::string_view body_content);
// An envelope whose Body holds <ns1:{operation}Response>{return}</...>.
std::string ReturnResponse(std::string_view operation, std::string_view return_element_xml);

}  // namespace testsupport
