// The password never shows: not in the result, not in messages, not in the
// trace of the exchange, and not on the terminal while it is typed.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "CliFixture.h"

// The test's own environment, copied (minus TRACKDESK_ variables) for the child in
// PromptOnATerminalDoesNotEcho.
extern char** environ;

namespace {

using clitest::CliResult;
using clitest::RunCli;

class PasswordTest : public clitest::CliTest {};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// With --trace the exchange goes to stderr, so every form is looked for in both streams, and the
// request there must show the password element masked.
TEST_F(PasswordTest, NeitherResultNorTraceNorMessageShowsIt) {
  // The right password, and a wrong one that XML has to escape.
  const e2e::Account wrong{e2e::kDeveloper.user, "kelp&mint<\"2'>"};
  struct Case {
    const char* name;
    e2e::Account account;
    std::vector<std::string> args;
    int status;
    std::vector<std::string> forms;  // of the password, none of which may show
  } cases[] = {
      {"a result", e2e::kDeveloper, {"--trace", "mc_issue_get", "--issue_id", "12938"}, 0, {"kelpmint"}},
      {"a paged export", e2e::kDeveloper, {"--trace", "--all-pages", "mc_project_get_issue_headers",
                                           "--project_id", "1", "--per_page", "6"}, 0, {"kelpmint"}},
      {"a fault", wrong, {"--trace", "mc_enum_status"}, 5,
       {wrong.password, "kelp&amp;mint&lt;&quot;2'&gt;", "kelp&amp;mint&lt;&quot;2&apos;&gt;"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult r = RunCli(c.args, Options(c.account));
    EXPECT_EQ(r.status, c.status) << r;
    EXPECT_TRUE(Contains(r.err, R"(<password xsi:type="xsd:string">***</password>)")) << r;
    // The user name element stays readable, which shows that the masking stops at the password
    // element.
    EXPECT_TRUE(Contains(r.err, "<username xsi:type=\"xsd:string\">username</username>")) << r;
    for (const std::string& form : c.forms) {
      EXPECT_FALSE(Contains(r.out, form)) << form;
      EXPECT_FALSE(Contains(r.err, form)) << form;
    }
  }
}

// Runs the tool with a terminal as stdin and pipes for stdout and stderr;
// types `typed` once the prompt shows. `echo` receives what the terminal
// shows of the typing.
CliResult RunOnTerminal(const std::vector<std::string>& args, const std::vector<std::string>& env,
                        const std::string& typed, std::string& echo) {
  // `master` stays with the test to read the echo and type the password; `slave` becomes the
  // child's stdin.
  int master = -1, slave = -1;
  if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("openpty");
  int out[2], err[2];
  // O_CLOEXEC makes the original pipe descriptors close at execve. Only the dup2 copies stay open
  // in the child, so the parent sees end-of-file once the child's stdout and stderr close.
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  std::vector<std::string> argv_text{clitest::CliPath()};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv, envp;
  // argv and envp point into argv_text and env_text, which must stay alive and unchanged until
  // execve.
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_text = env;
  for (std::string& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);

  const pid_t pid = ::fork();
  // In the child: a new session, the terminal as stdin, the pipes as stdout and stderr, then
  // execve. The child exits with 127 if execve returns.
  if (pid == 0) {
    ::setsid();
    ::dup2(slave, STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    ::close(master);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(slave);
  ::close(out[1]);
  ::close(err[1]);

  CliResult result;
  bool typed_yet = false;
  // A hung tool ends the loop after 60 seconds instead of blocking the test forever.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // The loop waits for end-of-file on stdout and stderr only; the terminal's end does not count.
  int open_outputs = 2;
  while (open_outputs > 0 && std::chrono::steady_clock::now() < deadline) {
    // Rebuilt on each pass because closed descriptors are set to -1, and poll ignores negative
    // ones.
    pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {master, POLLIN, 0}};
    ::poll(fds, 3, 200);
    char buffer[4096];
    for (int i = 0; i < 3; ++i) {
      // POLLHUP and POLLERR are taken too, so the read that returns 0 or fails is what detects a
      // closed stream.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      // Index 0 is stdout, 1 is stderr, and 2 is the terminal, whose output is the echo.
      std::string& sink = i == 0 ? result.out : i == 1 ? result.err : echo;
      if (n > 0) {
        sink.append(buffer, static_cast<std::size_t>(n));
      } else if (i < 2) {
        ::close(fds[i].fd);
        (i == 0 ? out[0] : err[0]) = -1;
        --open_outputs;
      } else {
        master = -1;  // the terminal has gone with the child; closed below
      }
    }
    // The password is typed only once the prompt has appeared on stderr, and only once.
    if (!typed_yet && result.err.find("Password for") != std::string::npos) {
      // A short write stops the loop, and the result is judged on what has arrived so far.
      if (::write(fds[2].fd, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) break;
      typed_yet = true;
    }
  }
  ::kill(pid, SIGKILL);  // only if it is still running
  int status = 0;
  ::waitpid(pid, &status, 0);
  for (int fd : {out[0], err[0], master}) {
    if (fd >= 0) ::close(fd);
  }
  // An exit code, or 128 plus the signal number for a killed child.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

TEST_F(PasswordTest, PromptOnATerminalDoesNotEcho) {
  // Without /dev/ptmx, openpty cannot work, so the test is skipped.
  if (::access("/dev/ptmx", R_OK | W_OK) != 0) GTEST_SKIP() << "no pseudo-terminals on this machine";
  std::vector<std::string> env;
  // rfind with position 0 tests for the prefix: TRACKDESK_ variables are dropped so only the two
  // set below reach the tool.
  for (char** e = environ; *e; ++e) {
    if (std::string(*e).rfind("TRACKDESK_", 0) != 0) env.push_back(*e);
  }
  env.push_back("TRACKDESK_ENDPOINT=" + endpoint());
  env.push_back("TRACKDESK_USER=username");
  std::string echo;
  const CliResult r = RunOnTerminal({"mc_enum_status"}, env, "kelpmint\n", echo);
  EXPECT_EQ(r.status, 0) << r << "terminal: " << echo;
  EXPECT_TRUE(Contains(r.err, "Password for username: ")) << r;
  EXPECT_TRUE(Contains(r.out, "\"acknowledged\"")) << r;
  // The terminal shows nothing of the typed password, so echo is off while it is read.
  EXPECT_FALSE(Contains(echo, "kelpmint")) << echo;
  EXPECT_FALSE(Contains(r.err, "kelpmint")) << r;
}

}  // namespace
