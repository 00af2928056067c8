// The environment settings the programs read, for their man pages.
#pragma once

#include <string>
#include <vector>

namespace trackdesk::docgen {

struct EnvironmentSetting {
  std::string name;
  std::string meaning;
};

// trackdesk-cli's and the window's settings; the limits are shared.
std::vector<EnvironmentSetting> CliEnvironment();
std::vector<EnvironmentSetting> WindowEnvironment();

}  // namespace trackdesk::docgen
