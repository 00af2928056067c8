// The man pages of trackdesk-cli and of the window, as man(7) source.
#pragma once

#include <string>

#include "CommandTree.h"

namespace trackdesk::docgen {

struct PageInfo {
  std::string version;  // "0.1.0"
  std::string date;     // "2026-12-13"
};

std::string CliManPage(const CliDoc& cli, const PageInfo& info);
std::string WindowManPage(const PageInfo& info);

}  // namespace trackdesk::docgen
