/*
 * A single-threaded HTTP/1.1 server on the loopback interface that answers test requests with
 * canned replies. Run polls a wake pipe, the listening socket and every open connection, appends
 * received bytes to that connection's buffer and calls ServeBuffered, which parses each complete
 * request, records it in requests_ and asks the current handler for a CannedResponse. Ordinary
 * replies are rendered and written inline; silent, held-open, dripped, streamed or pieced replies
 * hand the socket to a thread of its own running Misbehave. requests_, handler_ and unasked_count_
 * are shared under mutex_. The destructor writes one byte to the wake pipe, which every blocking
 * poll also watches, so Run and all those threads return and can be joined.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <list>
#include <stdexcept>
#include <system_error>

namespace testsupport {
namespace {

// Compares through unsigned char so std::tolower stays defined for bytes above 127; only ASCII
// letters fold.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// Only spaces and tabs are cut; an all-blank string gives an empty view.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

[[noreturn]] void ThrowErrno(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// Binds a TCP socket to 127.0.0.1 on a free port.
int BindLoopback(int* port) {
  // Port 0 lets the kernel pick a free port, which getsockname then reads back. errno is saved
  // across close so the exception reports the failing call's error.
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) ThrowErrno("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    const int saved = errno;
    close(fd);
    errno = saved;
    ThrowErrno("bind");
  }
  *port = ntohs(address.sin_port);
  return fd;
}

// Retries on EINTR until every byte is out. MSG_NOSIGNAL turns a closed peer into an error return
// instead of SIGPIPE. `counter` grows by what the kernel actually accepted.
bool SendAll(int fd, std::string_view bytes, std::atomic<std::uint64_t>& counter) {
  while (!bytes.empty()) {
    const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    counter += static_cast<std::uint64_t>(sent);
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// Each of these needs waiting or pacing beyond one write, so such a reply moves to a thread of its
// own.
bool Misbehaves(const CannedResponse& r) {
  return r.silent || r.hold_open || r.drip.count() > 0 || r.stream_body_bytes > 0 ||
         r.piece_bytes > 0;
}

enum class Parse { Incomplete, Complete, Malformed };

// Takes one request off the front of `buffer` when it is complete.
Parse TakeRequest(std::string& buffer, RecordedRequest& request, bool& keep_alive) {
  const auto head_end = buffer.find("\r\n\r\n");
  if (head_end == std::string::npos) return Parse::Incomplete;
  std::string_view head(buffer.data(), head_end);

  // Without a CRLF inside the head, the head is the request line alone.
  const auto line_end = std::min(head.find("\r\n"), head.size());
  const std::string_view request_line = head.substr(0, line_end);
  const auto sp1 = request_line.find(' ');
  // Method runs up to the first space, version follows the last, target lies between; for "POST /x
  // HTTP/1.1" sp1 is 4, sp2 is 7 and the target is "/x". A single space makes sp1 equal sp2, which
  // is Malformed.
  const auto sp2 = request_line.rfind(' ');
  if (sp1 == std::string_view::npos || sp2 == sp1) return Parse::Malformed;
  request.method = std::string(request_line.substr(0, sp1));
  request.target = std::string(request_line.substr(sp1 + 1, sp2 - sp1 - 1));
  const std::string_view version = request_line.substr(sp2 + 1);

  request.headers.clear();
  std::size_t content_length = 0;
  bool close_asked = false, keep_alive_asked = false;
  std::string_view rest = head.substr(line_end);
  while (!rest.empty()) {
    // `rest` starts with CRLF at this point, since the request line and each header line stop
    // right before one.
    rest.remove_prefix(2);  // "\r\n"
    const auto end = std::min(rest.find("\r\n"), rest.size());
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end);
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return Parse::Malformed;
    const std::string_view name = Trim(line.substr(0, colon));
    const std::string_view value = Trim(line.substr(colon + 1));
    request.headers.emplace_back(name, value);
    if (EqualsNoCase(name, "Content-Length")) {
      // The whole value must be digits: "12a" is Malformed. Without the header the body is empty.
      const auto r = std::from_chars(value.data(), value.data() + value.size(), content_length);
      if (r.ec != std::errc() || r.ptr != value.data() + value.size()) return Parse::Malformed;
    } else if (EqualsNoCase(name, "Transfer-Encoding")) {
      return Parse::Malformed;  // request bodies are read by Content-Length only
    } else if (EqualsNoCase(name, "Connection")) {
      close_asked = close_asked || EqualsNoCase(value, "close");
      keep_alive_asked = keep_alive_asked || EqualsNoCase(value, "keep-alive");
    }
  }
  const std::size_t total = head_end + 4 + content_length;
  if (buffer.size() < total) return Parse::Incomplete;
  request.body = buffer.substr(head_end + 4, content_length);
  // HTTP/1.1 stays open unless close was asked; any other version only when keep-alive was asked,
  // so HTTP/1.0 without a Connection header closes.
  keep_alive = version == "HTTP/1.1" ? !close_asked : keep_alive_asked;
  buffer.erase(0, total);
  return Parse::Complete;
}

// A raw response goes out verbatim and ignores every other field. The Content-Length is
// declared_length when it is 0 or more, even if it disagrees with the body, else
// stream_body_bytes, else the body size. A streamed body is not appended here; Misbehave sends it.
std::string Render(const CannedResponse& r, bool closing) {
  if (!r.raw.empty()) return r.raw;
  std::string out = "HTTP/1.1 " + std::to_string(r.status) + ' ' + r.reason + "\r\n";
  if (!r.content_type.empty()) out += "Content-Type: " + r.content_type + "\r\n";
  for (const auto& [name, value] : r.extra_headers) out += name + ": " + value + "\r\n";
  const std::uint64_t length = r.declared_length >= 0   ? static_cast<std::uint64_t>(r.declared_length)
                               : r.stream_body_bytes > 0 ? r.stream_body_bytes
                                                         : r.body.size();
  if (!r.close_without_length) out += "Content-Length: " + std::to_string(length) + "\r\n";
  if (closing) out += "Connection: close\r\n";
  out += "\r\n";
  if (r.stream_body_bytes == 0) out += r.body;
  return out;
}

}  // namespace

// First match wins, case-insensitively; an absent header and an empty value both give an empty
// string.
std::string RecordedRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (EqualsNoCase(key, name)) return value;
  }
  return {};
}

// The gate is a pipe whose read end turns readable once Open writes a byte; nothing reads it back,
// so it stays open for every poller.
Gate::Gate() {
  if (pipe2(fds_, O_CLOEXEC) != 0) ThrowErrno("pipe2");
}

Gate::~Gate() {
  close(fds_[0]);
  close(fds_[1]);
}

void Gate::Open() {
  // The check keeps a second byte from being written.
  if (is_open()) return;
  const char open = 'o';
  while (write(fds_[1], &open, 1) < 0 && errno == EINTR) {
  }
}

bool Gate::is_open() const {
  pollfd p{fds_[0], POLLIN, 0};
  // A zero timeout makes this a check that never blocks.
  return poll(&p, 1, 0) > 0;
}

struct LoopbackServer::Connection {
  int fd;
  std::string buffer;
};

LoopbackServer::LoopbackServer() {
  // Until Respond is called every request gets a default CannedResponse.
  handler_ = [](const RecordedRequest&) { return CannedResponse{}; };
  listen_fd_ = BindLoopback(&port_);
  if (listen(listen_fd_, 64) != 0 || pipe2(wake_fds_, O_CLOEXEC) != 0 ||
      pipe2(release_fds_, O_CLOEXEC) != 0) {
    const int saved = errno;
    close(listen_fd_);
    errno = saved;
    ThrowErrno("listen");
  }
  // The thread starts last, after every descriptor Run polls exists.
  thread_ = std::thread([this] { Run(); });
}

LoopbackServer::~LoopbackServer() {
  const char stop = 'x';
  // Nothing reads this byte, so the wake pipe stays readable for Run and every misbehaving thread;
  // all are joined before their descriptors are closed.
  while (write(wake_fds_[1], &stop, 1) < 0 && errno == EINTR) {
  }
  thread_.join();
  for (std::thread& t : misbehaving_) t.join();
  close(wake_fds_[0]);
  close(wake_fds_[1]);
  close(release_fds_[0]);
  close(release_fds_[1]);
  close(listen_fd_);
}

void LoopbackServer::ReleaseUnasked() {
  // Each byte lets one held-back unasked send go out.
  const char go = 'g';
  while (write(release_fds_[1], &go, 1) < 0 && errno == EINTR) {
  }
}

void LoopbackServer::WaitUntilUnaskedArrived(int count) {
  std::unique_lock lock(mutex_);
  // Waits until `count` unasked sends have been counted as delivered.
  unasked_arrived_.wait(lock, [&] { return unasked_count_ >= count; });
}

// With unasked_on_release, waits for a release byte or the wake byte; wake wins and returns false
// so the connection closes. Then waits until the socket's send queue is empty, checking the wake
// pipe every millisecond. A client that has gone returns true without raising unasked_count_.
bool LoopbackServer::SendUnasked(int fd, const CannedResponse& response) {
  if (response.unasked_on_release) {
    pollfd fds[2] = {{wake_fds_[0], POLLIN, 0}, {release_fds_[0], POLLIN, 0}};
    while (poll(fds, 2, -1) < 0) {
      if (errno != EINTR) return false;
    }
    if (fds[0].revents != 0) return false;
    char go;
    if (read(release_fds_[0], &go, 1) != 1) return false;
    if (!SendAll(fd, response.unasked, bytes_sent_)) return true;  // the client has gone
  }
  // Until the client's system has them all: nothing is left unacknowledged.
  for (int queued = 1; ioctl(fd, SIOCOUTQ, &queued) == 0 && queued > 0;) {
    pollfd wake{wake_fds_[0], POLLIN, 0};
    if (poll(&wake, 1, 1) > 0) return false;
  }
  {
    std::lock_guard lock(mutex_);
    ++unasked_count_;
  }
  unasked_arrived_.notify_all();
  return true;
}

std::string LoopbackServer::url(std::string_view path) const {
  std::string u = "http://127.0.0.1:" + std::to_string(port_);
  // A path without a leading slash gets one, so url("x") and url("/x") are the same.
  if (path.empty() || path.front() != '/') u += '/';
  u += path;
  return u;
}

void LoopbackServer::Respond(CannedResponse response) {
  // The response is kept in the handler and copied out for each request.
  Respond([response = std::move(response)](const RecordedRequest&) { return response; });
}

void LoopbackServer::Respond(std::function<CannedResponse(const RecordedRequest&)> handler) {
  std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

RecordedRequest LoopbackServer::last_request() const {
  std::lock_guard lock(mutex_);
  return requests_.empty() ? RecordedRequest{} : requests_.back();
}

// The request is recorded first; the handler is copied under the lock and run outside it, so it
// may call requests() or Respond without deadlocking on mutex_. An exception from it becomes a 500
// reply with the message as body.
CannedResponse LoopbackServer::Answer(const RecordedRequest& request) {
  std::function<CannedResponse(const RecordedRequest&)> handler;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    handler = handler_;
  }
  try {
    return handler(request);
  } catch (const std::exception& e) {
    return Reply(500, "Test Handler Failed", "text/plain", e.what());
  }
}

// Serves every complete request now in the buffer. True keeps the connection; false makes Run drop
// it, and a connection handed to a thread has its fd set to -1 so Run does not close it.
bool LoopbackServer::ServeBuffered(Connection& connection) {
  for (;;) {
    RecordedRequest request;
    bool keep_alive = true;
    switch (TakeRequest(connection.buffer, request, keep_alive)) {
      case Parse::Incomplete: return true;
      case Parse::Malformed:
        SendAll(connection.fd, Render(Reply(400, "Bad Request", "text/plain", "malformed request"), true),
                bytes_sent_);
        return false;
      case Parse::Complete: break;
    }
    CannedResponse response = Answer(request);
    if (Misbehaves(response)) {
      const int fd = connection.fd;
      connection.fd = -1;  // the thread owns it now
      misbehaving_.emplace_back([this, fd, response = std::move(response)]() mutable {
        Misbehave(fd, std::move(response));
      });
      return false;
    }
    // A raw reply or one without a length has no reliable end, so the connection closes after it.
    const bool closing = !keep_alive || response.close_without_length || !response.raw.empty();
    std::string bytes = Render(response, closing);
    // Unasked bytes not held back go out in the same write as the answer.
    if (!response.unasked_on_release) bytes += response.unasked;
    // Returning false on closing lets Run half-close the socket.
    if (!SendAll(connection.fd, bytes, bytes_sent_) || closing) return false;
    if (!response.unasked.empty() && !SendUnasked(connection.fd, response)) return false;
  }
}

// Waits out the timeout, forever when it is negative, while reading and discarding client bytes so
// the client's writes do not stall and its close is noticed. True when time runs out or `until`
// turns readable; false on the wake byte or a gone client.
bool LoopbackServer::Idle(int fd, std::chrono::milliseconds timeout, int until) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int wait = -1;
    if (timeout.count() >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return true;
      wait = static_cast<int>(left.count());
    }
    pollfd fds[3] = {{wake_fds_[0], POLLIN, 0}, {fd, POLLIN, 0}, {until, POLLIN, 0}};
    const int ready = poll(fds, until >= 0 ? 3 : 2, wait);
    if (ready < 0 && errno != EINTR) return false;
    // An interrupted or timed-out poll goes round again and recomputes the remaining time.
    if (ready <= 0) continue;
    if (fds[0].revents != 0) return false;
    if (until >= 0 && fds[2].revents != 0) return true;
    if (fds[1].revents != 0) {
      char chunk[4096];
      const ssize_t got = recv(fd, chunk, sizeof chunk, 0);
      if (got == 0 || (got < 0 && errno != EINTR)) return false;  // the client has gone
    }
  }
}

// Unlike SendAll, waits for POLLOUT together with the wake pipe, so shutdown interrupts a send to
// a client that stopped reading.
bool LoopbackServer::Send(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    pollfd fds[2] = {{wake_fds_[0], POLLIN, 0}, {fd, POLLOUT, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (fds[0].revents != 0) return false;
    if (fds[1].revents & (POLLERR | POLLHUP)) return false;
    const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      return false;
    }
    bytes_sent_ += static_cast<std::uint64_t>(sent);
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

void LoopbackServer::Misbehave(int fd, CannedResponse response) {
  const bool closing =
      response.close_without_length || !response.raw.empty() || response.piece_bytes > 0;
  bool open = true;
  if (!response.silent) {
    const std::string head = Render(response, closing);
    // Drip sends the head one byte at a time with a drip-long idle after each.
    if (response.drip.count() > 0) {
      for (std::size_t i = 0; open && i < head.size(); ++i) {
        open = Send(fd, std::string_view(head).substr(i, 1)) && Idle(fd, response.drip);
      }
    } else if (response.piece_bytes > 0) {
      for (std::size_t at = 0; open && at < head.size(); at += response.piece_bytes) {
        if (at > 0 && response.pause.count() > 0) open = Idle(fd, response.pause);
        // The gate holds back only the second piece, after the pause: with piece_bytes 10, bytes
        // 0–9 go, then the pause, then the gate, then bytes 10–19.
        if (at == response.piece_bytes && response.gate && open) {
          open = Idle(fd, std::chrono::milliseconds(-1), response.gate->fd());
        }
        if (open) open = Send(fd, std::string_view(head).substr(at, response.piece_bytes));
      }
    } else {
      open = Send(fd, head);
    }
    const std::string chunk(64 * 1024, 'x');
    // The streamed body follows the head in 64 KiB chunks of 'x': 150000 bytes go as 65536, 65536
    // and 18928.
    for (std::uint64_t left = response.stream_body_bytes; open && left > 0;) {
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, chunk.size()));
      open = Send(fd, std::string_view(chunk).substr(0, n));
      left -= n;
    }
  }
  // Silent, held-open and dripped replies keep the socket until the client leaves or the server
  // stops.
  const bool hold = response.silent || response.hold_open || response.drip.count() > 0;
  if (open && hold) Idle(fd, std::chrono::milliseconds(-1));
  shutdown(fd, SHUT_WR);
  close(fd);
}

void LoopbackServer::Run() {
  std::list<Connection> connections;
  std::vector<pollfd> fds;
  for (;;) {
    // The pollfd vector is rebuilt each round: wake pipe at 0, listening socket at 1, then one
    // entry per connection in list order.
    fds.assign({{wake_fds_[0], POLLIN, 0}, {listen_fd_, POLLIN, 0}});
    for (const Connection& c : connections) fds.push_back({c.fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // A stop request ends the loop before anything is served.
    if (fds[0].revents != 0) break;
    // Connections first: the vector's entries line up with the list's.
    auto it = connections.begin();
    for (std::size_t i = 2; i < fds.size(); ++i) {
      Connection& c = *it;
      bool open = true;
      if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
        char chunk[65536];
        const ssize_t got = recv(c.fd, chunk, sizeof chunk, 0);
        if (got > 0) {
          c.buffer.append(chunk, static_cast<std::size_t>(got));
          open = ServeBuffered(c);
        } else if (got == 0 || errno != EINTR) {
          open = false;
        }
      }
      if (open) {
        ++it;
      } else {
        // Half-close first so that a body delimited by the close reaches the client.
        if (c.fd >= 0) {  // else handed to a thread of its own
          shutdown(c.fd, SHUT_WR);
          close(c.fd);
        }
        it = connections.erase(it);
      }
    }
    if (fds[1].revents & POLLIN) {
      // Accepted after serving, so the new connection is polled from the next round.
      const int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) {
        ++connections_;
        connections.push_back({fd, {}});
      }
    }
  }
  // Connections still open when Run returns are closed without a half-close.
  for (const Connection& c : connections) close(c.fd);
}

// Builds an ordinary reply; every field not set here keeps CannedResponse's default.
CannedResponse Reply(int status, std::string reason, std::string content_type, std::string body) {
  CannedResponse r;
  r.status = status;
  r.reason = std::move(reason);
  r.content_type = std::move(content_type);
  r.body = std::move(body);
  return r;
}

// The port is free only when this returns; another bind may take it before the test uses it.
int UnusedPort() {
  int port = 0;
  close(BindLoopback(&port));
  return port;
}

std::string SoapEnvelope(std::string_view body_content) {
  // The envelope declares the ns1, xsd, xsi and SOAP-ENC prefixes that response bodies built by
  // tests use.
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<SOAP-ENV:Envelope"
      " xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\""
      " xmlns:ns1=\"http://localhost/mantisconnect\""
      " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
      " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
      " xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\""
      " SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
      "<SOAP-ENV:Body>";
  out += body_content;
  out += "</SOAP-ENV:Body></SOAP-ENV:Envelope>\n";
  return out;
}

// Wraps the return element in ns1:<operation>Response, then in the envelope.
std::string ReturnResponse(std::string_view operation, std::string_view return_element_xml) {
  std::string body = "<ns1:";
  body += operation;
  body += "Response>";
  body += return_element_xml;
  body += "</ns1:";
  body += operation;
  body += "Response>";
  return SoapEnvelope(body);
}

}  // namespace testsupport
