// trackdesk-cli from argv to exit status: read the command line and the
// settings, convert the values, call the operation, print the result.
#pragma once

namespace trackdesk::cli {

// Runs the tool with the process's stdin, stdout, stderr and environment;
// returns the exit status.
int Run(int argc, const char* const* argv);

}  // namespace trackdesk::cli
