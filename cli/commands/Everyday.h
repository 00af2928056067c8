// What the everyday commands share.
#pragma once

namespace trackdesk::cli {
class CommandRegistry;
}

namespace trackdesk::cli::commands {

inline constexpr const char* kEverydayGroup = "Everyday commands";

void RegisterLogin(CommandRegistry& registry);

}  // namespace trackdesk::cli::commands
