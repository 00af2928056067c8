/*
 * Reads all of stdin, and a password: prompted without echo on a terminal, else the first line of
 * piped input; failures become UsageErrors.
 */
#include "Input.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "PasswordPrompt.h"
#include "UsageError.h"

namespace trackdesk::cli {

std::string ReadStdin() {
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    // A read interrupted by a signal is retried rather than reported.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw UsageError(std::string("cannot read stdin: ") + std::strerror(errno));
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  return content;
}

std::string ReadPassword(const std::string& prompt) {
  std::string password;
  if (::isatty(STDIN_FILENO)) {
    std::optional<std::string> typed = PromptPassword(prompt);
    if (!typed) throw UsageError("no password: the input ended before one was typed");
    password = std::move(*typed);
  } else {
    password = ReadStdin();
    // Keeps the first line only (all of the input when there is no newline, since find then gives
    // npos); a CRLF's carriage return is dropped next.
    password = password.substr(0, password.find('\n'));
    if (!password.empty() && password.back() == '\r') password.pop_back();
  }
  if (password.empty()) throw UsageError("no password: an empty one was given");
  return password;
}

}  // namespace trackdesk::cli
