// The command line: `trackdesk-cli [SETTINGS] OPERATION [--PARAMETER VALUE ...]`.
// One subcommand per operation of the binding's table, one option per
// parameter (credentials excepted), named exactly as the parameter.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace trackdesk::cli {

// A parameter's value as typed, with where it stood on the command line.
struct ArgText {
  std::string text;
  int position = 0;  // index in argv of the value (1: the first argument)
};

struct Invocation {
  std::size_t op = 0;
  std::vector<std::optional<ArgText>> values;  // one per parameter of the operation
  std::string endpoint;                        // --endpoint, empty when not given
  std::string wsdl;                            // --wsdl, empty when not given
  std::string user;                            // --user, empty when not given
  bool trace = false;
  bool all_pages = false;
};

class CommandLine {
 public:
  CommandLine();
  ~CommandLine();
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  // The invocation that argv asks for, or empty when it asked for help,
  // which is then in `help`. Throws UsageError for anything else amiss;
  // never echoes a value given to --password.
  std::optional<Invocation> Parse(int argc, const char* const* argv, std::string& help);

  std::string Help() const;
  std::string Help(std::size_t op) const;

 private:
  std::unique_ptr<CLI::App> app_;
  std::vector<CLI::App*> operations_;              // subcommand per operation
  std::vector<std::vector<std::string>> values_;   // option storage per operation and parameter
  Invocation settings_;                            // storage of the global options
};

}  // namespace trackdesk::cli
