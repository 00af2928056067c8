// Runs the trackdesk-cli executable as a script would: arguments, an
// environment of its own, bytes on stdin; collects stdout, stderr and the
// exit status.
#pragma once

#include <chrono>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace clitest {

struct CliResult {
  int status = -1;  // exit status; 128 + signal when killed
  std::string out;  // stdout
  std::string err;  // stderr
};

struct CliOptions {
  // Set in the child's environment on top of the test's own, from which
  // every TRACKDESK_ variable is removed first. An empty value unsets.
  std::map<std::string, std::string> env;
  std::string stdin_text;
  std::string cwd;  // the child's working folder; empty: the test's
  // stdout a terminal (a pseudo-terminal of 100 columns) instead of a pipe;
  // its line ends are read back as "\n".
  bool terminal_stdout = false;
  // stderr a terminal (80 columns); read back as it was written, "\r" kept.
  bool terminal_stderr = false;
  std::chrono::seconds timeout{60};  // then killed, status 128 + SIGKILL
};

CliResult RunCli(const std::vector<std::string>& args, const CliOptions& options = {});

// Where the executable under test is.
const char* CliPath();

// For failure messages.
std::ostream& operator<<(std::ostream& out, const CliResult& r);

}  // namespace clitest
