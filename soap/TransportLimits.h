// Bounds on one HTTP exchange, so that no call waits or reads for ever,
// and the settings of the connection it goes over.
#pragma once

#include <chrono>
#include <cstdint>

#include "soap/ConnectionSettings.h"

namespace soap {

struct TransportLimits {
  // How long connecting may take (name lookup, TCP and TLS); 0: no limit.
  std::chrono::seconds connect_timeout{30};
  // How long an exchange may go on without the service sending or taking
  // data once connected; 0: no limit. Less than kStallProgressBytes in that
  // time counts as no data, so a trickle of bytes does not keep a call
  // alive either.
  std::chrono::seconds stall_timeout{120};
  // The largest response body read; 0: no limit.
  std::uint64_t max_response_bytes = std::uint64_t{1} << 30;

  // Trust, client certificate and HTTP login (see ConnectionSettings).
  ConnectionSettings connection;

  static constexpr std::uint64_t kStallProgressBytes = 1024;

  // Names of the environment settings that FromEnvironment reads.
  static constexpr const char* kConnectTimeoutVariable = "TRACKDESK_CONNECT_TIMEOUT";
  static constexpr const char* kStallTimeoutVariable = "TRACKDESK_STALL_TIMEOUT";
  static constexpr const char* kMaxResponseBytesVariable = "TRACKDESK_MAX_RESPONSE_BYTES";

  // The defaults, each replaced by its environment setting when that is
  // set and not empty: TRACKDESK_CONNECT_TIMEOUT and TRACKDESK_STALL_TIMEOUT
  // in seconds, TRACKDESK_MAX_RESPONSE_BYTES in bytes, 0 for no limit;
  // and `connection` from ConnectionSettings::FromEnvironment(). Throws
  // soap::Error naming the setting when a limit is not a whole number from
  // 0 up.
  static TransportLimits FromEnvironment();

  friend bool operator==(const TransportLimits&, const TransportLimits&) = default;
};

}  // namespace soap
