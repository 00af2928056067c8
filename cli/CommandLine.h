// The command line: `trackdesk-cli [SETTINGS] COMMAND [OPTIONS ...]`, where
// COMMAND is a raw operation of the service (one option per parameter,
// named exactly as the parameter) or an everyday command ("issue show").
// Built from the registry: each command adds its own options.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CommandRegistry.h"
#include "Connection.h"

namespace CLI {
class App;
class FormatterBase;
}

namespace trackdesk::cli {

// An option or positional argument, for the man page and the completions.
struct OptionInfo {
  std::vector<std::string> names;  // "--issue_id", "--issue-id", "-o"; empty for a positional
  std::string value;               // what it takes ("INTEGER", "FILE"); empty for a flag
  std::string description;
  bool positional = false;         // then `value` names it ("ID")
  bool repeats = false;            // takes any number of values ("FILE...")
};

struct CommandInfo {
  const Command* command = nullptr;
  std::string path;  // "mc_issue_get", "issue show"
  std::string summary;
  std::string group;
  std::vector<OptionInfo> options;  // in the order --help lists them
};

class CommandLine {
 public:
  explicit CommandLine(const CommandRegistry& registry);
  ~CommandLine();
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  // The command that argv asks for, or null when it asked for help, which
  // is then in `help`. Throws UsageError for anything else amiss; never
  // echoes a value given to --password.
  Command* Parse(int argc, const char* const* argv, std::string& help);
  // The settings parsed with the command.
  const GlobalOptions& options() const noexcept { return options_; }

  std::string Help() const;
  std::string Help(const Command& command) const;

  // Every command with its options and positional arguments, and the
  // settings every command takes.
  std::vector<CommandInfo> Commands() const;
  std::vector<OptionInfo> Settings() const;

 private:
  void BuildRoot() const;
  void Add(Command& command) const;
  void AddGroup(const std::string& group) const;
  void AddAll() const;
  CLI::App* AppOf(const Command& command) const;

  const CommandRegistry& registry_;
  // Built as they are needed, by the const queries too.
  mutable std::unique_ptr<CLI::App> app_;
  mutable std::shared_ptr<CLI::FormatterBase> formatter_;
  mutable std::vector<std::pair<const Command*, CLI::App*>> apps_;
  mutable bool all_added_ = false;
  mutable GlobalOptions options_;  // the settings' options write into it
};

}  // namespace trackdesk::cli
