/*
 * Looks commands up by their exact words and fills the registry: one raw command per
 * operation-table entry, then the everyday commands. That order is the one --help lists.
 */
#include "CommandRegistry.h"

#include "OperationCommand.h"
#include "commands/Commands.h"
#include "mantisconnect/binding/Operations.h"

namespace trackdesk::cli {

Command* CommandRegistry::Find(const std::vector<std::string>& path) const {
  for (const auto& c : commands_) {
    // Whole paths are compared, so {"issue"} never matches "issue show"; the first registered
    // match wins.
    if (c->Path() == path) return c.get();
  }
  return nullptr;
}

bool CommandRegistry::IsGroup(const std::string& word) const {
  for (const auto& c : commands_) {
    const std::vector<std::string> path = c->Path();
    if (path.size() > 1 && path[0] == word) return true;
  }
  return false;
}

void RegisterCommands(CommandRegistry& registry) {
  for (std::size_t i = 0; i < NS_mantisconnect::kOperationCount; ++i) {
    registry.Add(std::make_unique<OperationCommand>(i));
  }
  commands::RegisterEveryday(registry);
}

}  // namespace trackdesk::cli
