// A small HTTP/1.1 server on 127.0.0.1 for benchmarks, so that the server
// is never what a benchmark measures: it answers every request with the
// same prepared bytes (sent from one buffer, never copied), reads request
// bodies in large pieces and throws them away, and keeps connections alive.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace bench {

// How a response says where its body ends.
enum class BodyEnd {
  kLength,  // Content-Length; the connection is kept alive
  kClose,   // no length: the server closes the connection after the body
};

class BenchServer {
 public:
  // Serves `body` with status 200 and Content-Type text/xml. `body` must
  // outlive the server.
  explicit BenchServer(std::string_view body, BodyEnd end = BodyEnd::kLength);
  ~BenchServer();
  BenchServer(const BenchServer&) = delete;
  BenchServer& operator=(const BenchServer&) = delete;

  std::string url() const;  // http://127.0.0.1:PORT/demo/api/soap/mantisconnect.php
  int port() const noexcept { return port_; }
  // Request bodies received so far, in bytes.
  std::size_t bytes_received() const noexcept { return received_.load(); }

 private:
  void Accept();
  void Serve(int fd, std::size_t index);

  std::string head_;  // status line and headers
  std::string_view body_;
  BodyEnd end_;
  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<std::size_t> received_{0};
  std::thread acceptor_;
  std::vector<std::thread> connections_;
  std::mutex fds_mutex_;
  std::vector<int> fds_;  // open connections; -1 for one closed
};

}  // namespace bench
