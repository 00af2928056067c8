/*
 * Turns the command line, the environment and the config file's saved servers into the endpoint
 * and user to sign in with. FromProcess collects the raw sources, and ResolveSignIn picks among
 * them by strength, or reports a one-line error. LimitsFor merges a saved server's transport
 * settings with the environment's, and IsServerName checks a name before a server is saved under
 * it.
 */
#include "desk/SavedServers.h"

#include <chrono>
#include <cstdlib>

namespace trackdesk::desk {

namespace {

// An unset variable and an empty one both give "", and callers treat both as unset.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// Builds the error for an unknown --server, listing the saved names: "<path>: no server 'x'
// (saved: a, b)".
std::string UnknownServer(const settings::Config& config, const std::string& name) {
  std::string known;
  for (const settings::Server& server : config.servers) known += (known.empty() ? "" : ", ") + server.name;
  return config.path + ": no server '" + name + "' (" +
         (known.empty() ? std::string("the file names none") : "saved: " + known) + ")";
}

}  // namespace

SignInSources SignInSources::FromProcess(const std::vector<std::string>& arguments) {
  SignInSources sources;
  // Starts at 1 to skip the program name. A later use of a flag overrides an earlier one, and any
  // other argument is ignored.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const auto take = [&](const std::string& flag, std::string& into) {
      // Accepts "--flag VALUE" by taking the next argument, or "--flag=VALUE". A flag given last
      // with no value matches neither form and is ignored.
      if (argument == flag && i + 1 < arguments.size()) {
        into = arguments[++i];
        return true;
      }
      if (argument.starts_with(flag + "=")) {
        into = argument.substr(flag.size() + 1);
        return true;
      }
      return false;
    };
    (void)(take("--server", sources.flag_server) || take("--endpoint", sources.flag_endpoint) ||
           take("--user", sources.flag_user));
  }
  sources.env_endpoint = Environment("TRACKDESK_ENDPOINT");
  sources.env_user = Environment("TRACKDESK_USER");
  return sources;
}

SignInValues ResolveSignIn(const SignInSources& sources, const settings::Config& config) {
  SignInValues values;
  const settings::Server* entry = nullptr;
  // --server together with --endpoint is an error, and so is an unknown name. In both cases entry
  // stays null and the endpoint falls back to the flag or the environment.
  if (!sources.flag_server.empty()) {
    if (!sources.flag_endpoint.empty()) {
      values.error = "--server and --endpoint exclude each other: give one of them";
    } else if (!(entry = config.Find(sources.flag_server))) {
      values.error = UnknownServer(config, sources.flag_server);
    }
  } else if (sources.flag_endpoint.empty() && sources.env_endpoint.empty() && !config.default_server.empty()) {
    entry = config.Find(config.default_server);
  }

  if (entry) {
    values.server = entry->name;
    values.endpoint = entry->endpoint;
  } else {
    values.endpoint = !sources.flag_endpoint.empty() ? sources.flag_endpoint : sources.env_endpoint;
  }
  // A server named on the command line brings its user unless --user says
  // otherwise; the default server's user gives way to TRACKDESK_USER.
  if (!sources.flag_user.empty()) {
    values.user = sources.flag_user;
  } else if (entry && !entry->user.empty() && (!sources.flag_server.empty() || sources.env_user.empty())) {
    values.user = entry->user;
  } else {
    values.user = sources.env_user;
  }
  return values;
}

soap::TransportLimits LimitsFor(const settings::Server& server, const soap::TransportLimits& from_environment) {
  // Starts from the default limits, so a value that neither the entry nor the environment sets
  // keeps its default.
  soap::TransportLimits limits;
  // The CA bundle, client certificate and HTTP login come from the
  // environment; the entry's ca_bundle where TRACKDESK_CA_BUNDLE is unset.
  limits.connection = from_environment.connection;
  if (!server.ca_bundle.empty() && !limits.connection.ca_bundle) limits.connection.ca_bundle = server.ca_bundle;
  // The entry's timeouts are whole seconds.
  if (server.connect_timeout) limits.connect_timeout = std::chrono::seconds(*server.connect_timeout);
  if (server.stall_timeout) limits.stall_timeout = std::chrono::seconds(*server.stall_timeout);
  if (server.max_response_bytes) limits.max_response_bytes = static_cast<std::uint64_t>(*server.max_response_bytes);
  // Each environment variable overrides the entry's value only when it is set and not empty.
  const auto set = [](const char* name) { return !Environment(name).empty(); };
  if (set(soap::TransportLimits::kConnectTimeoutVariable)) limits.connect_timeout = from_environment.connect_timeout;
  if (set(soap::TransportLimits::kStallTimeoutVariable)) limits.stall_timeout = from_environment.stall_timeout;
  if (set(soap::TransportLimits::kMaxResponseBytesVariable)) {
    limits.max_response_bytes = from_environment.max_response_bytes;
  }
  return limits;
}

// Only ASCII letters, digits, '-' and '_' are accepted; an empty name is rejected.
bool IsServerName(const std::string& name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace trackdesk::desk
