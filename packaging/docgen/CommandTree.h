// What the man page and the shell completions say about trackdesk-cli,
// read from the tool's own command line (the same parser and tables that
// --help prints) rather than written a second time.
#pragma once

#include <string>
#include <vector>

#include "soap/model/Operation.h"

namespace trackdesk::cli {
class CommandLine;
}

namespace trackdesk::docgen {

// What a shell offers for an option's value or a positional argument.
enum class ValueCompletion {
  kNone,     // free text: nothing to offer
  kFiles,    // a file name
  kAtFiles,  // JSON or base64 text, '-', or @FILE: file names after '@'
  kChoices,  // one of `choices`
};

struct OptionDoc {
  std::vector<std::string> names;  // "--issue_id", or "-o" and "--output"
  std::string value;               // "INTEGER"; empty for a flag
  std::string description;
  ValueCompletion completion = ValueCompletion::kNone;
  std::vector<std::string> choices;

  const std::string& Longest() const;  // the name shown first
};

struct PositionalDoc {
  std::string name;  // "ID", "FILE"
  std::string description;
  bool repeats = false;
  ValueCompletion completion = ValueCompletion::kNone;
};

struct CommandDoc {
  std::vector<std::string> path;  // {"mc_issue_get"}, {"issue", "show"}
  std::string summary;
  std::string group;                          // "Issue", "Filter", "Commands", ...
  const soap::OperationInfo* operation = nullptr;  // a raw operation of the service
  std::vector<OptionDoc> options;
  std::vector<PositionalDoc> positionals;
  std::vector<std::string> children;  // names of the commands below this one

  std::string Joined() const;  // "issue show"
};

struct CliDoc {
  std::string program;
  std::string description;
  std::vector<OptionDoc> settings;   // the options before (or after) any command
  std::vector<CommandDoc> commands;  // every command, parents before their children
  std::vector<std::string> top;      // names of the first-level commands, in order
};

// Reads the settings and every command with its options from the tool's
// command line; groups of commands ("issue" of "issue show") become
// commands with children.
CliDoc ReadCommandLine(const cli::CommandLine& line);

}  // namespace trackdesk::docgen
