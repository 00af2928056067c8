// Asks for a password on a terminal without echoing what is typed.
#pragma once

#include <optional>
#include <string>

namespace trackdesk::cli {

// Shows `prompt` on stderr and reads one line from stdin with echo off; the
// terminal is restored afterwards, also when the read is interrupted by
// SIGINT, SIGTERM or SIGHUP (the signal is then raised again). Empty when
// stdin is not a terminal or the input ends before a line.
std::optional<std::string> PromptPassword(const std::string& prompt);

}  // namespace trackdesk::cli
