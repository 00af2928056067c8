// One command of trackdesk-cli: a raw operation of the service, or an
// everyday command built on the typed port ("issue show"). The command line
// asks each command for its options, and after parsing runs the one that
// argv named with the connection the settings describe.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace trackdesk::cli {

class Connection;
class Output;

class Command {
 public:
  virtual ~Command() = default;

  // The words that call it: {"mc_issue_get"}, {"issue", "show"}.
  virtual std::vector<std::string> Path() const = 0;
  virtual std::string Summary() const = 0;
  // The heading --help lists it under.
  virtual std::string Group() const = 0;

  // Adds the command's options and positional arguments to `app`, with
  // storage in the command.
  virtual void AddOptions(CLI::App& app) = 0;

  // Runs the parsed command. `argv` is the whole command line, for messages
  // that say where a value stood. Failures are thrown (UsageError before
  // anything is sent, soap::Error and the rest after); the exit status
  // follows from the exception.
  virtual void Run(Connection& connection, Output& out, const std::vector<std::string_view>& argv) = 0;
};

}  // namespace trackdesk::cli
