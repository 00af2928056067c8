/*
 * Starts the reference PHP service as a child process and waits until it answers, or leaves
 * nothing behind. Start checks the script and php, makes a private temporary directory held by
 * TempDirGuard, and checks the PHP extensions with a short run. It then tries up to kPortAttempts
 * loopback ports; each attempt spawns the server with its own database, polls the description URL,
 * and either hands the directory to the new ServiceProcess or stops and retries. One log file in
 * that directory collects the output of every run.
 */
#include "support/ServiceProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <curl/curl.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace e2e {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Pause between readiness probes while Start waits for up to ready_within.
constexpr auto kPollInterval = std::chrono::milliseconds(50);
// How many ports Start tries when the server keeps reporting its address in use.
constexpr int kPortAttempts = 5;

// An unopenable file gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  // Falls back to /usr/bin:/bin when PATH is unset; empty entries are skipped rather than read as
  // the current directory.
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;
    const std::string candidate = dir + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// Starts `argv` with stdin from /dev/null and stdout and stderr appended to
// `log_path`. The child is sent SIGTERM if this thread goes away first, so a
// crashed test run leaves no server behind.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& log_path) {
  // Both descriptors are close-on-exec, so only the dup2 copies reach the executed program.
  const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int out = ::open(log_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (in < 0 || out < 0) {
    const std::string why = std::strerror(errno);
    if (in >= 0) ::close(in);
    if (out >= 0) ::close(out);
    throw std::runtime_error("cannot open the log file " + log_path + ": " + why);
  }
  std::vector<char*> args;
  // execv takes char*; argv outlives the fork, so the pointers stay valid in the child.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // Taken before fork so the child can tell whether its parent died before PR_SET_PDEATHSIG took
  // effect.
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only async-signal-safe calls until exec.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A parent gone between fork and prctl would never send the death signal, so the child quits
    // instead of running unattended.
    if (::getppid() != parent) ::_exit(126);
    ::setpgid(0, 0);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    ::execv(args[0], args.data());
    // Reached only when execv fails; the message goes into the log through the redirected stderr,
    // and code 127 marks the failed exec.
    static const char kFailed[] = "exec failed\n";
    (void)!::write(STDERR_FILENO, kFailed, sizeof kFailed - 1);
    ::_exit(127);
  }
  // errno is saved before close can change it, so a failed fork reports its own reason.
  const int spawn_errno = errno;
  ::close(in);
  ::close(out);
  if (pid < 0) throw std::runtime_error(std::string("fork failed: ") + std::strerror(spawn_errno));
  return pid;
}

// Exit code of a finished child, or -1 for one ended by a signal.
int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

int RunToEnd(const std::vector<std::string>& argv, const std::string& log_path) {
  const pid_t pid = Spawn(argv, log_path);
  int status = 0;
  // Retries waitpid when a signal interrupts it.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return ExitCodeOf(status);
}

// Binding to port 0 lets the kernel pick a free port, read back with getsockname; the socket is
// closed before returning, so another process can still take the port before the server binds it,
// which is why Start retries.
int FreeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    const std::string why = std::strerror(errno);
    ::close(fd);
    throw std::runtime_error("no free loopback port: " + why);
  }
  ::close(fd);
  // sin_port is in network byte order.
  return ntohs(address.sin_port);
}

// libcurl write callback that drops the body; returning the full size tells libcurl every byte was
// handled.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

// HTTP status of a GET of `url`, or 0 when no response arrived.
long GetStatus(const std::string& url) {
  CURL* curl = curl_easy_init();
  if (!curl) return 0;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 1000L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 5000L);
  // NOSIGNAL keeps libcurl from using signals for its timeouts, and NOPROXY "*" sends the probe
  // straight to loopback even when a proxy is configured.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  long status = 0;
  // Any libcurl failure, such as a refused connection while the server is still starting, leaves
  // status 0.
  if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  return status;
}

std::string MakeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "trackdesk-e2e-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place, so pattern becomes the path of the created
  // directory.
  if (!::mkdtemp(pattern.data())) {
    throw std::runtime_error(std::string("mkdtemp failed: ") + std::strerror(errno));
  }
  return pattern;
}

// Removes the directory when the start fails half-way.
struct TempDirGuard {
  std::string path;
  ~TempDirGuard() {
    // An empty path means ownership was handed over, so nothing is removed.
    if (path.empty()) return;
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

void Terminate(pid_t pid) noexcept {
  // A pid of 0 means no running child, since Stop and Start set it so; nothing is signalled then.
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  int status = 0;
  // Polls for up to 10 seconds after SIGTERM; ECHILD means the child was already reaped.
  while (Clock::now() < deadline) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid || (done < 0 && errno == ECHILD)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(pid, SIGKILL);
  // After SIGKILL the blocking wait reaps the child, so no zombie remains.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

std::unique_ptr<ServiceProcess> ServiceProcess::Start(const std::string& service_dir,
                                                      std::chrono::seconds ready_within) {
  Options options;
  // Keeps the default edition and sets only the wait.
  options.ready_within = ready_within;
  return Start(service_dir, options);
}

std::unique_ptr<ServiceProcess> ServiceProcess::Start(const std::string& service_dir, const Options& options) {
  const std::chrono::seconds ready_within = options.ready_within;
  const std::string script = service_dir + "/run-service";
  if (::access(script.c_str(), X_OK) != 0) {
    throw std::runtime_error("the reference service is missing: " + script + " is not executable");
  }
  const std::string php = FindOnPath("php");
  if (php.empty()) {
    throw std::runtime_error(
        "php is not on PATH; the end-to-end tests run the reference service on PHP 8.2 "
        "(Debian packages php-cli, php-soap, php-sqlite3)");
  }

  TempDirGuard dir{MakeTempDir()};
  const std::string log_path = dir.path + "/server.log";
  // A one-line PHP run exits 3 unless both extensions are loaded; its output lands in the log
  // file, which the message quotes.
  const int extensions = RunToEnd(
      {php, "-r", "exit(extension_loaded('soap') && extension_loaded('pdo_sqlite') ? 0 : 3);"},
      log_path);
  if (extensions != 0) {
    throw std::runtime_error(
        "php lacks the soap or pdo_sqlite extension (Debian packages php-soap, php-sqlite3); "
        "php said:\n" + ReadFile(log_path));
  }

  std::string failures;
  for (int attempt = 1; attempt <= kPortAttempts; ++attempt) {
    const int port = FreeLoopbackPort();
    // Each attempt gets its own database file, so a half-started earlier attempt leaves no state
    // in the next one.
    const std::string db = dir.path + "/demo-" + std::to_string(attempt) + ".sqlite";
    // The log is shared by every run; its size before this spawn lets the messages quote only this
    // attempt's lines.
    const auto log_start = ReadFile(log_path).size();
    std::vector<std::string> argv{script};
    if (options.edition == Edition::kOlder) argv.push_back("--older");
    argv.push_back(std::to_string(port));
    argv.push_back(db);
    const pid_t pid = Spawn(argv, log_path);
    // From here the child is owned by this object, whose destructor stops it and removes temp_dir_
    // unless that is cleared.
    std::unique_ptr<ServiceProcess> service(new ServiceProcess(dir.path, port, pid));

    const auto deadline = Clock::now() + ready_within;
    bool exited = false;
    while (Clock::now() < deadline) {
      int status = 0;
      // A child that exited during the wait is reaped here, and pid_ is cleared so the destructor
      // does not signal that pid.
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        service->pid_ = 0;
        exited = true;
        failures += "run-service on port " + std::to_string(port) + " exited with code " +
                    std::to_string(ExitCodeOf(status)) + "\n";
        break;
      }
      // Ready means the description URL answers 200; a refused connection or any other status
      // keeps polling until the deadline.
      if (GetStatus(service->wsdl_url()) == 200) {
        // Clearing the guard's path hands removal of the directory to the returned ServiceProcess.
        dir.path.clear();  // the service owns the directory now
        return service;
      }
      std::this_thread::sleep_for(kPollInterval);
    }
    const std::string log = ReadFile(log_path).substr(log_start);
    // A server still running at the deadline is stopped and reported with its log; this case is
    // not retried.
    if (!exited) {
      service->Stop();
      // Cleared so this object's destructor leaves the directory to the guard, which removes it as
      // the exception leaves Start.
      service->temp_dir_.clear();
      throw std::runtime_error("the reference service did not answer " + service->wsdl_url() +
                               " with 200 within " + std::to_string(ready_within.count()) +
                               " s; its log:\n" + log);
    }
    // Cleared so the directory, with the log and earlier databases, outlives this attempt's object
    // for the next attempt.
    service->temp_dir_.clear();
    // Someone else may have taken the port between our probe and the bind.
    if (log.find("Address already in use") == std::string::npos) {
      // Only an exit caused by a taken port is retried; any other exit ends the start with every
      // failure so far and this attempt's log.
      throw std::runtime_error("the reference service did not start:\n" + failures + log);
    }
  }
  // Reached after kPortAttempts exits, each for a taken port.
  throw std::runtime_error("the reference service found no free port:\n" + failures);
}

ServiceProcess::ServiceProcess(std::string temp_dir, int port, pid_t pid)
    : temp_dir_(std::move(temp_dir)),
      port_(port),
      pid_(pid),
      endpoint_("http://127.0.0.1:" + std::to_string(port) + "/demo/api/soap/mantisconnect.php") {}

ServiceProcess::~ServiceProcess() {
  Stop();
  // Empty while Start's guard still owns the directory, so only a returned service removes it
  // here.
  if (!temp_dir_.empty()) {
    std::error_code ignored;
    fs::remove_all(temp_dir_, ignored);
  }
}

void ServiceProcess::Stop() noexcept {
  // pid_ is 0 after the first call, so a second Stop, as from the destructor, signals nothing.
  Terminate(pid_);
  pid_ = 0;
}

// Reads the whole shared log, so it also holds the extension check and any failed earlier
// attempts.
std::string ServiceProcess::Log() const { return ReadFile(temp_dir_ + "/server.log"); }

}  // namespace e2e
