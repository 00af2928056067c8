// A mistake on the command line or in the input it names. Raised before
// anything is sent; ends the tool with ExitStatus::kUsage.
#pragma once

#include <stdexcept>
#include <string>

namespace trackdesk::cli {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace trackdesk::cli
