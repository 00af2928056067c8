// The exit statuses of trackdesk-cli, one per kind of failure, so that a
// script can tell "the service said no" from "the service was not there".
#pragma once

#include <array>
#include <string_view>

namespace trackdesk::cli {

enum class ExitStatus : int {
  kSuccess = 0,
  kOther = 1,        // output not writable, out of memory, an unexpected error
  kUsage = 2,        // the command line or its input; nothing was sent
  kTransport = 3,    // no HTTP answer: connection refused, name not resolved, time-out, size cap
  kHttp = 4,         // an HTTP error status
  kSoapFault = 5,    // the service answered with a SOAP fault
  kBadResponse = 6,  // an answer that is not a SOAP response this tool can read
  kConflict = 7,     // the issue changed since the edit read it; nothing was sent
};

struct ExitStatusInfo {
  ExitStatus status;
  std::string_view meaning;
};

// Every status with what it means, in order; --help and the README list them.
inline constexpr std::array<ExitStatusInfo, 8> kExitStatuses{{
    {ExitStatus::kSuccess, "success; the result is on stdout"},
    {ExitStatus::kOther, "another failure (output not writable, out of memory)"},
    {ExitStatus::kUsage,
     "usage: unknown operation or parameter, a missing or malformed value, bad JSON, no "
     "credentials, an unreadable --wsdl file, a limit setting that is not a number, a faulty config "
     "file or unknown --server; nothing was sent"},
    {ExitStatus::kTransport,
     "transport: no answer (connection refused, name not resolved, time-out), or one over the size cap"},
    {ExitStatus::kHttp, "HTTP: the service answered with an error status"},
    {ExitStatus::kSoapFault, "SOAP fault: the service refused the call (faultcode and faultstring on stderr)"},
    {ExitStatus::kBadResponse, "bad response: the answer or the service description cannot be read"},
    {ExitStatus::kConflict,
     "conflict: the issue changed since the edit read it; nothing was sent (--force sends anyway)"},
}};

inline int Code(ExitStatus status) noexcept { return static_cast<int>(status); }

}  // namespace trackdesk::cli
