/*
 * Reads one line from the terminal with echo switched off and puts the terminal mode back on every
 * way out, including the signals listed in kSignals. NoEcho saves the mode into file-scope state
 * that the signal handler also reads, installs the handlers before echo goes off, and on
 * destruction restores the mode and then the earlier handlers. PromptPassword prints and reads
 * inside the NoEcho scope, so the mode is back before any newline is written or the line returned.
 */
#include "PasswordPrompt.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

namespace trackdesk::cli {

namespace {

struct termios saved_mode;
// A sig_atomic_t because the handler reads it; it is raised only after the handlers are installed
// and lowered before they are removed.
volatile std::sig_atomic_t mode_saved = 0;

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Resets the signal to its default action before raising it again, so the process ends or stops as
// it would have without the handler.
extern "C" void RestoreAndReraise(int sig) {
  if (mode_saved) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_mode);
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

// Echo off for its lifetime, with the signal handlers that put it back.
class NoEcho {
 public:
  NoEcho() {
    // When the mode cannot be read, nothing is installed and mode_saved stays 0, so the destructor
    // does nothing.
    if (::tcgetattr(STDIN_FILENO, &saved_mode) != 0) return;
    struct sigaction action {};
    action.sa_handler = RestoreAndReraise;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &action, &old_[i]);
    mode_saved = 1;
    struct termios quiet = saved_mode;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // ECHONL still echoes the newline, so Enter moves the cursor off the prompt line.
    quiet.c_lflag |= ECHONL;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  ~NoEcho() {
    if (!mode_saved) return;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode);
    mode_saved = 0;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &old_[i], nullptr);
  }
  NoEcho(const NoEcho&) = delete;
  NoEcho& operator=(const NoEcho&) = delete;

 private:
  struct sigaction old_[std::size(kSignals)] {};
};

}  // namespace

std::optional<std::string> PromptPassword(const std::string& prompt) {
  if (!::isatty(STDIN_FILENO)) return std::nullopt;

  std::string line;
  bool complete = false;
  {
    // Echo goes off before the prompt shows, so nothing typed after the
    // prompt can be echoed.
    NoEcho quiet;
    std::fputs(prompt.c_str(), stderr);
    std::fflush(stderr);
    char c;
    for (;;) {
      // One byte at a time, so nothing after the newline is taken from stdin.
      const ssize_t n = ::read(STDIN_FILENO, &c, 1);
      if (n < 0 && errno == EINTR) continue;
      // 0 is end of input (such as Ctrl-D on an empty line) and a negative value is a failure
      // other than EINTR; both leave `complete` false.
      if (n <= 0) break;
      if (c == '\n') {
        complete = true;
        break;
      }
      line += c;
    }
  }
  if (!complete) {
    // Echo was off and no newline was typed, so the line is ended here.
    std::fputs("\n", stderr);
    return std::nullopt;
  }
  // A trailing carriage return is dropped: "secret\r" becomes "secret".
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace trackdesk::cli
