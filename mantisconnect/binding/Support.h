// Whether the server at an endpoint has an operation.
//
// Servers of the original interface have its operations; newer servers add
// more (the rows of the operation table marked as of the newer interface).
// A caller that wants one of those asks the port first, or calls it and
// catches soap::OperationUnavailableError, and falls back when the server
// lacks it:
//
//   if (port->Supports("mc_issues_get") == Support::kNo) { /* one mc_issue_get per id */ }
//
// What a port learns is remembered per endpoint for the whole process, so
// every port on the same endpoint knows it at once.
#pragma once

#include <string>
#include <string_view>

namespace NS_mantisconnect {

enum class Support {
  kUnknown,  // not known yet: the server has no description to read; a call settles it
  kYes,      // the server has it
  kNo,       // the server lacks it: its description does not name it, or it said so
};

// "yes", "no" or "unknown".
std::string_view ToString(Support support) noexcept;

}  // namespace NS_mantisconnect
