// Shell completion scripts for trackdesk-cli: commands, operation names,
// their parameter names, and file names after '@' where a value may be
// read from a file.
#pragma once

#include <string>

#include "CommandTree.h"

namespace trackdesk::docgen {

std::string BashCompletion(const CliDoc& cli);  // share/bash-completion/completions/trackdesk-cli
std::string ZshCompletion(const CliDoc& cli);   // share/zsh/vendor-completions/_trackdesk-cli
std::string FishCompletion(const CliDoc& cli);  // share/fish/vendor_completions.d/trackdesk-cli.fish

// A text as one single-quoted shell word (bash, zsh and fish alike for the
// texts used here: a quote inside is closed, escaped and reopened).
std::string ShellQuote(const std::string& text);

}  // namespace trackdesk::docgen
