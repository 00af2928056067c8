// Every command of the tool, in the order --help lists them: the raw
// operations from the operation table, then the everyday commands.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Command.h"

namespace trackdesk::cli {

class CommandRegistry {
 public:
  void Add(std::unique_ptr<Command> command) { commands_.push_back(std::move(command)); }
  const std::vector<std::unique_ptr<Command>>& commands() const noexcept { return commands_; }

  // The command called by exactly these words, or null.
  Command* Find(const std::vector<std::string>& path) const;
  // Whether some command's path starts with `word` and has more words.
  bool IsGroup(const std::string& word) const;

 private:
  std::vector<std::unique_ptr<Command>> commands_;
};

// The registry of trackdesk-cli: one command per operation, then the
// everyday commands of cli/commands/.
void RegisterCommands(CommandRegistry& registry);

}  // namespace trackdesk::cli
