/*
 * Runs a loopback HTTP server. The constructor binds a port the kernel chooses and starts an
 * accept thread, which starts one thread per connection. Each connection thread reads a request
 * head, drains its Content-Length body, keeps the bytes of any pipelined request, and answers with
 * the prepared head and body. The destructor wakes the threads by shutting their sockets down,
 * joins them and closes whatever is still open.
 */
#include "BenchServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace bench {
namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  }
  return true;
}

// Content-Length of a request head, and whether the client asked to close.
void ReadHead(std::string_view head, std::size_t& length, bool& close) {
  // Starts after the first CRLF, which skips the request line; the last header runs to the end of
  // the head. Lines without a colon are ignored, and without a Content-Length header the length
  // stays 0.
  length = 0;
  close = false;
  std::size_t at = head.find("\r\n");
  while (at != std::string_view::npos && at + 2 < head.size()) {
    const std::size_t next = head.find("\r\n", at + 2);
    const std::string_view line = head.substr(at + 2, next - (at + 2));
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
      const std::string_view name = line.substr(0, colon);
      std::string_view value = line.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      if (EqualsNoCase(name, "content-length")) {
        length = std::strtoull(std::string(value).c_str(), nullptr, 10);
      } else if (EqualsNoCase(name, "connection") && EqualsNoCase(value, "close")) {
        close = true;
      }
    }
    at = next;
  }
}

bool SendAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    // MSG_NOSIGNAL makes a peer that has gone away an error return instead of SIGPIPE; after a
    // partial send the pointer moves on and the loop sends the rest.
    const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

BenchServer::BenchServer(std::string_view body, BodyEnd end) : body_(body), end_(end) {
  head_ = end == BodyEnd::kLength
              ? "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\n\r\n"
              : std::string("HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\n"
                            "Connection: close\r\n\r\n");
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listen_fd_ < 0) throw std::runtime_error("socket failed");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  // Port 0 from the zeroed address lets the kernel choose a free port, and getsockname reads the
  // choice back into addr.
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof addr;
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listen_fd_, 16) != 0 ||
      ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &size) != 0) {
    ::close(listen_fd_);
    throw std::runtime_error("bind failed");
  }
  port_ = ntohs(addr.sin_port);
  acceptor_ = std::thread([this] { Accept(); });
}

BenchServer::~BenchServer() {
  // Shutting the listening socket makes accept4 fail, so Accept returns. After that join nothing
  // else adds to connections_ or fds_, because only the acceptor thread does.
  stopping_ = true;
  ::shutdown(listen_fd_, SHUT_RDWR);
  acceptor_.join();
  ::close(listen_fd_);
  {
    std::lock_guard lock(fds_mutex_);
    for (const int fd : fds_) {
      // Gives each blocked recv end of stream so that its Serve returns and the thread can be
      // joined; slots that hold -1 are skipped.
      if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
    }
  }
  for (std::thread& t : connections_) t.join();
  for (const int fd : fds_) {
    if (fd >= 0) ::close(fd);
  }
}

std::string BenchServer::url() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/demo/api/soap/mantisconnect.php";
}

void BenchServer::Accept() {
  for (;;) {
    const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR) continue;
      return;  // shut down
    }
    if (stopping_) {
      ::close(fd);
      return;
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::size_t index;
    {
      std::lock_guard lock(fds_mutex_);
      // The slot index lets Serve mark its own entry -1 when it closes the socket.
      index = fds_.size();
      fds_.push_back(fd);
    }
    connections_.emplace_back([this, fd, index] { Serve(fd, index); });
  }
}

void BenchServer::Serve(int fd, std::size_t index) {
  constexpr std::size_t kBuffer = 1 << 20;
  const std::unique_ptr<char[]> buffer(new char[kBuffer]);
  std::string head;
  for (;;) {
    // The request head, then its body, read and thrown away.
    std::size_t end;
    std::size_t have = head.size();
    while ((end = head.find("\r\n\r\n")) == std::string::npos) {
      const ssize_t n = ::recv(fd, buffer.get(), kBuffer, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      head.append(buffer.get(), static_cast<std::size_t>(n));
      have = head.size();
    }
    std::size_t length;
    bool close;
    ReadHead(std::string_view(head).substr(0, end), length, close);
    // Bytes after the blank line are body that was already read. Example: 150 bytes with the blank
    // line at 96 give body_have 50. A length of 30 leaves 20 bytes in rest as the next request,
    // while a length of 80 makes the loop below read 30 more.
    std::size_t body_have = have - (end + 4);
    std::string rest;
    if (body_have > length) rest = head.substr(end + 4 + length);  // a pipelined request
    std::size_t received = std::min(body_have, length);
    while (received < length) {
      // Asks only for what the body still lacks, so no bytes of a following request are consumed
      // and lost.
      const ssize_t n = ::recv(fd, buffer.get(), std::min(kBuffer, length - received), 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      received += static_cast<std::size_t>(n);
    }
    received_ += length;
    head = std::move(rest);

    iovec parts[2] = {{head_.data(), head_.size()},
                      {const_cast<char*>(body_.data()), body_.size()}};
    const ssize_t n = ::writev(fd, parts, 2);
    if (n < 0) return;
    const auto sent = static_cast<std::size_t>(n);
    // If the head itself was cut short, the rest of it is sent and then the whole body; otherwise
    // the body goes on from the offset sent minus the head size.
    if (sent < head_.size()) {
      if (!SendAll(fd, head_.data() + sent, head_.size() - sent) ||
          !SendAll(fd, body_.data(), body_.size())) {
        return;
      }
    } else if (!SendAll(fd, body_.data() + (sent - head_.size()),
                        body_.size() - (sent - head_.size()))) {
      return;
    }
    if (end_ == BodyEnd::kClose) {
      // The end of the body: the connection is closed.
      std::lock_guard lock(fds_mutex_);
      ::close(fd);
      // Closed under the mutex and set to -1, so the destructor neither shuts down nor closes a
      // descriptor number the system may have handed out again.
      fds_[index] = -1;
      return;
    }
    // The socket is left open here; the destructor closes it.
    if (close) return;
  }
}

}  // namespace bench
