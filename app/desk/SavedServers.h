// Where the desk's sign-in takes its first values from, strongest first:
// the command line (--server NAME, or --endpoint URL and --user NAME), then
// the environment (TRACKDESK_ENDPOINT, TRACKDESK_USER), then the saved
// servers of the config file (its default server). Passwords never come
// from the file: a saved server's password is in the Secret Service, else
// TRACKDESK_PASSWORD, else the dialog asks.
#pragma once

#include <string>
#include <vector>

#include "settings/ServerConfig.h"
#include "soap/TransportLimits.h"

namespace trackdesk::desk {

struct SignInSources {
  std::string flag_server;    // --server NAME
  std::string flag_endpoint;  // --endpoint URL
  std::string flag_user;      // --user NAME
  std::string env_endpoint;   // TRACKDESK_ENDPOINT
  std::string env_user;       // TRACKDESK_USER

  // The flags of `arguments` (the program's command line, its name first)
  // and the environment variables of this process.
  static SignInSources FromProcess(const std::vector<std::string>& arguments);
};

struct SignInValues {
  std::string server;    // the saved server these come from ("" for none)
  std::string endpoint;  // "" when nothing names one: the built-in default
  std::string user;
  std::string error;     // one line when the sources cannot be used
};

SignInValues ResolveSignIn(const SignInSources& sources, const settings::Config& config);

// The limits of a call to saved server `server`: its entry's values, each
// overridden by its environment variable when that is set; the connection
// settings of the environment, with the entry's ca_bundle where
// TRACKDESK_CA_BUNDLE is unset.
soap::TransportLimits LimitsFor(const settings::Server& server, const soap::TransportLimits& from_environment);

// Whether `name` can name a saved server (letters, digits, '-' and '_').
bool IsServerName(const std::string& name);

}  // namespace trackdesk::desk
