// The saved servers of trackdesk: $XDG_CONFIG_HOME/trackdesk/config.toml
// (~/.config/trackdesk/config.toml when XDG_CONFIG_HOME is unset).
//
//   default = "work"            # used when no server is named
//
//   [servers.work]
//   endpoint = "https://tracker.example.com/api/soap/mantisconnect.php"
//   user = "alice"
//   connect_timeout = 30        # optional, seconds; 0: no limit
//   stall_timeout = 120         # optional, seconds; 0: no limit
//   max_response_bytes = 0      # optional; 0: no limit
//   ca_bundle = "/etc/ssl/company.pem"   # optional
//
// Passwords are never in this file: see SecretStore.h. Used by the command
// line tool and by the desk's sign-in; links neither Qt nor the runtime.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace trackdesk::settings {

struct Server {
  std::string name;
  std::string endpoint;
  std::string user;  // may be empty
  std::optional<std::int64_t> connect_timeout;
  std::optional<std::int64_t> stall_timeout;
  std::optional<std::int64_t> max_response_bytes;
  std::string ca_bundle;  // empty when not set
};

struct Config {
  std::string path;            // the file read (it need not exist)
  std::string default_server;  // empty when the file names none
  std::vector<Server> servers;  // in file order

  const Server* Find(std::string_view name) const;
};

// A file that cannot be read or does not hold what it should. what() is
// one line: "FILE:LINE: problem" (without LINE when the fault has none).
class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the file is: $XDG_CONFIG_HOME/trackdesk/config.toml, else
// $HOME/.config/trackdesk/config.toml.
std::string DefaultConfigPath();

// The servers of the file at `path`; an empty Config when there is no file.
// Throws ConfigError for a malformed file, an unknown setting, a value of
// the wrong type or range, a server without an endpoint, or a `default`
// that names no server.
Config ReadConfig(const std::string& path);

// Adds `server` to the file at `path` (creating the file and its folder),
// or replaces the entry of that name; with `make_default`, it becomes the
// default. A new entry is appended as text, so the file's comments stay;
// replacing an entry writes the file anew. Throws ConfigError when the
// file is malformed or cannot be written, and std::invalid_argument for a
// name that is not a bare TOML key (letters, digits, '-' and '_').
void SaveServer(const std::string& path, const Server& server, bool make_default = false);

}  // namespace trackdesk::settings
