// One run of the reference service (service/run-service) for the end-to-end
// tests: a free loopback port, a fresh database in a private temporary
// directory, readiness by polling the description URL, and a clean stop.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <sys/types.h>

namespace e2e {

class ServiceProcess {
 public:
  // Which interface the server speaks.
  enum class Edition {
    kNewer,  // the 72 operations of the newer interface (the default)
    kOlder,  // run-service --older: the 64 operations only; the 8 newer ones
             // are answered as an older server answers an unknown operation
  };

  struct Options {
    Edition edition = Edition::kNewer;
    std::chrono::seconds ready_within{30};
  };

  // Starts `service_dir`/run-service and returns once GET <endpoint>?wsdl
  // answers 200. Throws std::runtime_error with what went wrong (php
  // missing, an extension missing, the server exiting, no answer in time)
  // and the server's log; nothing is left running or on disk then.
  static std::unique_ptr<ServiceProcess> Start(const std::string& service_dir, const Options& options);
  static std::unique_ptr<ServiceProcess> Start(const std::string& service_dir,
                                               std::chrono::seconds ready_within = std::chrono::seconds(30));

  // Stops the server (SIGTERM, then SIGKILL if it has not exited in time)
  // and removes the temporary directory.
  ~ServiceProcess();
  ServiceProcess(const ServiceProcess&) = delete;
  ServiceProcess& operator=(const ServiceProcess&) = delete;

  int port() const noexcept { return port_; }
  // http://127.0.0.1:PORT/demo/api/soap/mantisconnect.php
  const std::string& endpoint() const noexcept { return endpoint_; }
  std::string wsdl_url() const { return endpoint_ + "?wsdl"; }
  // What the server has written to stdout and stderr so far.
  std::string Log() const;

 private:
  ServiceProcess(std::string temp_dir, int port, pid_t pid);
  void Stop() noexcept;

  std::string temp_dir_;
  int port_;
  pid_t pid_;
  std::string endpoint_;
};

}  // namespace e2e
