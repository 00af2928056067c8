#include "commands/Commands.h"

#include "CommandRegistry.h"

namespace trackdesk::cli::commands {

void RegisterEveryday(CommandRegistry&) {}

}  // namespace trackdesk::cli::commands
