// An edit through a whole issue record found the issue changed since the
// edit read it: nothing was sent. Ends the tool with ExitStatus::kConflict.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "mantisconnect/binding/GuardedUpdate.h"

namespace trackdesk::cli {

class ConflictError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "issue 12938 changed since this edit read it (summary, last_updated);
// nothing was sent; RETRY, or add --force to send it anyway".
inline std::string ConflictMessage(std::int64_t id, const NS_mantisconnect::GuardedUpdateResult& result,
                                   const std::string& retry) {
  std::string changed;
  for (const std::string& m : result.changed) changed += (changed.empty() ? "" : ", ") + m;
  if (!changed.empty()) changed = " (changed: " + changed + ")";
  return "issue " + std::to_string(id) + " changed since this edit read it" + changed + "; nothing was sent; " +
         retry + ", or add --force to send it anyway";
}

}  // namespace trackdesk::cli
