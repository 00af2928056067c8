/*
 * Lists the environment variables each program reads, as name and meaning pairs for the man pages'
 * ENVIRONMENT sections. The transport limits are described from a default-constructed
 * TransportLimits and its variable-name constants, so the documented names and defaults follow the
 * transport code. With appends them after each program's own settings.
 */
#include "Environment.h"

#include "mantisconnect/binding/ServiceConstants.h"
#include "soap/TransportLimits.h"

namespace trackdesk::docgen {

namespace {

std::string Endpoint(const std::string& more) {
  return "URL of the service endpoint (http or https); default " +
         std::string(NS_mantisconnect::DefaultEndpointURL) + more + ".";
}

std::vector<EnvironmentSetting> Limits() {
  // The defaults come from the struct's own initial values, not from numbers repeated here.
  const soap::TransportLimits defaults;
  return {
      {soap::TransportLimits::kConnectTimeoutVariable,
       "Seconds a call may take to connect (name lookup, TCP, TLS); 0: no limit. Default " +
           std::to_string(defaults.connect_timeout.count()) + "."},
      {soap::TransportLimits::kStallTimeoutVariable,
       "Seconds a call may go on without data moving, once connected; less than " +
           std::to_string(soap::TransportLimits::kStallProgressBytes) +
           " bytes in that time counts as none; 0: no limit. Default " +
           std::to_string(defaults.stall_timeout.count()) + "."},
      {soap::TransportLimits::kMaxResponseBytesVariable,
       "The largest response body read, in bytes; a larger one fails the call; 0: no limit. Default " +
           std::to_string(defaults.max_response_bytes) + "."},
  };
}

// Takes the list by value and returns it, so each program's list ends with the three shared
// limits.
std::vector<EnvironmentSetting> With(std::vector<EnvironmentSetting> first) {
  for (EnvironmentSetting& s : Limits()) first.push_back(std::move(s));
  return first;
}

}  // namespace

std::vector<EnvironmentSetting> CliEnvironment() {
  // The endpoint text names --endpoint and --wsdl as winning over the variable; the window's
  // version has no such clause.
  return With({
      {"TRACKDESK_ENDPOINT", Endpoint("; --endpoint and --wsdl take precedence")},
      {"TRACKDESK_USER", "The user name sent with every operation but mc_version, when --user is not given."},
      {"TRACKDESK_PASSWORD",
       "The password sent with the user name, when the keyring holds none for the saved server. When it is "
       "unset and stdin is a terminal, the tool asks for it without echo. There is no option for it: a "
       "command line shows in the process list."},
      {"TRACKDESK_CA_BUNDLE", "A PEM file or folder of the certificate authorities to trust for https."},
      {"XDG_CONFIG_HOME", "Where the file of saved servers lies (see FILES); ~/.config when unset."},
  });
}

std::vector<EnvironmentSetting> WindowEnvironment() {
  return With({
      {"TRACKDESK_ENDPOINT", Endpoint("")},
      {"TRACKDESK_LOOKUP_USER", "The account used to load the status and resolution lists; default tarnwick."},
      {"TRACKDESK_LOOKUP_PASSWORD", "The password of that account; default quom."},
  });
}

}  // namespace trackdesk::docgen
