// Reading what the user hands the tool besides the command line.
#pragma once

#include <string>

namespace trackdesk::cli {

// Everything stdin holds; a UsageError when it cannot be read.
std::string ReadStdin();

// A password: typed at `prompt` without echo when stdin is a terminal,
// else the first line of stdin (for scripts: `... | trackdesk-cli login`).
// A UsageError when none comes.
std::string ReadPassword(const std::string& prompt);

}  // namespace trackdesk::cli
