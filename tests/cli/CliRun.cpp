/*
 * Starts the executable under test as a child process with its own argument vector and
 * environment, connects its stdin to a pipe and its stdout and stderr to pipes or
 * pseudo-terminals, then services all three with poll until both outputs reach their end or the
 * timeout passes. Stdin is written without blocking, in pieces as the child accepts them, while
 * output is appended to the result strings. Afterwards the child is reaped and its exit status, or
 * 128 plus the signal, is recorded, and carriage returns are stripped from terminal stdout. The
 * stream operator prints a shortened result for assertion messages.
 */
#include "CliRun.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace clitest {

namespace {

using Clock = std::chrono::steady_clock;

// O_CLOEXEC keeps the parent's ends from leaking into the child across execve; the child's own
// ends still reach it because dup2 clears the flag on the copy.
void Pipe(int fds[2]) {
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
}

// Drops every TRACKDESK_ variable and every name given in `extra`, then adds back only the extra
// entries with a non-empty value, so {"TRACKDESK_USER", ""} leaves that variable unset in the
// child.
std::vector<std::string> ChildEnvironment(const std::map<std::string, std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    // An entry without '=' yields npos here, so the whole entry is taken as the name.
    const std::string name = entry.substr(0, entry.find('='));
    if (name.rfind("TRACKDESK_", 0) == 0 || extra.count(name)) continue;
    env.push_back(entry);
  }
  for (const auto& [name, value] : extra) {
    if (!value.empty()) env.push_back(name + "=" + value);
  }
  return env;
}

// A pseudo-terminal of `columns` columns: fds[0] the side the test reads,
// fds[1] the child's.
void Terminal(int fds[2], unsigned short columns) {
  winsize size{};
  size.ws_col = columns;
  // Only the column count matters to the callers; the height is fixed.
  size.ws_row = 40;
  if (::openpty(&fds[0], &fds[1], nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  ::fcntl(fds[1], F_SETFD, FD_CLOEXEC);
}

}  // namespace

const char* CliPath() { return TRACKDESK_CLI_PATH; }

CliResult RunCli(const std::vector<std::string>& args, const CliOptions& options) {
  std::vector<std::string> argv_text{CliPath()};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers stay valid because argv_text is not resized after this loop and outlives execve.
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_text = ChildEnvironment(options.env);
  std::vector<char*> envp;
  for (std::string& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);

  int in[2], out[2], err[2];
  Pipe(in);
  if (options.terminal_stderr) {
    Terminal(err, 80);
  } else {
    Pipe(err);
  }
  if (options.terminal_stdout) {
    Terminal(out, 100);
  } else {
    Pipe(out);
  }
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  // The child exits with 127 when chdir or execve fails, so an unreachable executable or folder
  // appears as status 127.
  if (pid == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    if (!options.cwd.empty() && ::chdir(options.cwd.c_str()) != 0) ::_exit(127);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  ::signal(SIGPIPE, SIG_IGN);  // the child may not read all of stdin

  CliResult result;
  std::size_t written = 0;
  int in_fd = in[1];
  // With no input the write end is closed at once, so the child sees end of input immediately
  // instead of waiting on an open pipe.
  if (options.stdin_text.empty()) {
    ::close(in_fd);
    in_fd = -1;
  } else {
    ::fcntl(in_fd, F_SETFL, O_NONBLOCK);
  }
  const auto deadline = Clock::now() + options.timeout;
  // The loop ends only when both stdout and stderr have reached end of file or an error.
  int open_outputs = 2;
  bool killed = false;
  while (open_outputs > 0) {
    pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {in_fd, POLLOUT, 0}};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Once the deadline has passed the child is killed; the result then carries 128 + SIGKILL from
    // waitpid below.
    if (left.count() <= 0) {
      ::kill(pid, SIGKILL);
      killed = true;
      break;
    }
    // When stdin is finished only the two outputs are polled; EINTR simply starts another round.
    if (::poll(fds, in_fd >= 0 ? 3 : 2, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      // A descriptor that was closed is set to -1, and poll ignores it on the next round.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[65536];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {  // a terminal's end reads as EIO
        ::close(fds[i].fd);
        (i == 0 ? out[0] : err[0]) = -1;
        --open_outputs;
      }
    }
    if (in_fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n = ::write(in_fd, options.stdin_text.data() + written, options.stdin_text.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      // A failed write (EPIPE once the child has exited, since SIGPIPE is ignored) gives up on
      // stdin rather than retrying.
      if (n < 0 || written == options.stdin_text.size()) {
        ::close(in_fd);
        in_fd = -1;
      }
    }
  }
  // Closes whatever is still open after a kill or a poll error.
  for (int fd : {in_fd, out[0], err[0]}) {
    if (fd >= 0) ::close(fd);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // For example, a child killed by SIGKILL (9) reports 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // A terminal turns each "\n" into "\r\n" on output, so the carriage returns are removed to
  // compare stdout as plain text.
  if (options.terminal_stdout) {
    std::string text;
    for (char c : result.out) {
      if (c != '\r') text += c;
    }
    result.out = text;
  }
  if (killed) result.err += "\n[killed after " + std::to_string(options.timeout.count()) + " s]";
  return result;
}

std::ostream& operator<<(std::ostream& out, const CliResult& r) {
  // Each stream is cut to 4000 characters so a failure message stays readable.
  return out << "exit status " << r.status << "\n--- stdout ---\n"
             << r.out.substr(0, 4000) << "\n--- stderr ---\n"
             << r.err.substr(0, 4000) << "\n";
}

}  // namespace clitest
