// What the window takes from the process environment.
//
//   TRACKDESK_ENDPOINT         service endpoint URL; unset or empty: the
//                              binding's DefaultEndpointURL
//   TRACKDESK_LOOKUP_USER      account used to read the status and
//   TRACKDESK_LOOKUP_PASSWORD  resolution lists at start-up; unset or empty:
//                              the built-in demo account
//
// The lookup password is never logged or shown.
#pragma once

#include <string>

namespace trackdesk {

struct Settings {
  std::string endpoint;  // empty: the binding's default endpoint
  std::string lookup_user;
  std::string lookup_password;

  // The endpoint the window talks to: `endpoint`, or the binding's default.
  std::string EndpointOrDefault() const;

  static Settings FromEnvironment();
};

}  // namespace trackdesk
