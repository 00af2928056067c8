// The everyday commands ("issue show", "project list", ...), each a small
// file of this folder that calls the typed port.
#pragma once

namespace trackdesk::cli {
class CommandRegistry;
}

namespace trackdesk::cli::commands {

void RegisterEveryday(CommandRegistry& registry);

}  // namespace trackdesk::cli::commands
