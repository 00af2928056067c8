/*
 * Registers the everyday command groups on one registry: issue, issue set, transfer, project and
 * login.
 */
#include "commands/Commands.h"

#include "CommandRegistry.h"
#include "commands/Everyday.h"

namespace trackdesk::cli::commands {

void RegisterEveryday(CommandRegistry& registry) {
  RegisterIssue(registry);
  RegisterIssueSet(registry);
  RegisterTransfer(registry);
  RegisterProject(registry);
  RegisterLogin(registry);
}

}  // namespace trackdesk::cli::commands
