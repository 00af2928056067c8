// What the window takes from the process environment.
//
//   TRACKDESK_ENDPOINT         service endpoint URL; unset or empty: the
//                              binding's DefaultEndpointURL
//   TRACKDESK_LOOKUP_USER      account used to read the status and
//   TRACKDESK_LOOKUP_PASSWORD  resolution lists at start-up; unset or empty:
//                              the built-in demo account
//   TRACKDESK_CONNECT_TIMEOUT, TRACKDESK_STALL_TIMEOUT, TRACKDESK_MAX_RESPONSE_BYTES
//                              time-outs and response size cap of every
//                              call; see soap::TransportLimits
//
// The lookup password is never logged or shown.
#pragma once

#include <string>

#include "soap/TransportLimits.h"

namespace trackdesk {

struct Settings {
  std::string endpoint;  // empty: the binding's default endpoint
  std::string lookup_user;
  std::string lookup_password;
  bool lookup_user_from_environment = false;  // else the built-in account
  soap::TransportLimits limits;

  // The endpoint the window talks to: `endpoint`, or the binding's default.
  std::string EndpointOrDefault() const;

  // Throws soap::Error naming a setting whose value cannot be used.
  static Settings FromEnvironment();
};

}  // namespace trackdesk
