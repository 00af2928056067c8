/*
 * Reads and writes the TOML settings file: a top-level "default" key and one [servers.NAME] table
 * per saved server. ReadConfig parses the whole file and rejects unknown keys, wrong types, a
 * server without an endpoint, and a default that names no server, with ConfigError messages
 * prefixed "path:line". SaveServer validates the file through ReadConfig first. A new server is
 * appended as text, leaving the existing text as it was; a changed entry or a changed default
 * rewrites the whole file from the parsed table. Every write goes through a ".new" file that is
 * renamed over the target.
 */
#include "settings/ServerConfig.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <toml++/toml.h>

namespace trackdesk::settings {

namespace {

// A region without a line, like the default-made one ReadConfig holds before any "default" key,
// gives just the path.
std::string Where(const std::string& path, const toml::source_region& at) {
  return at.begin.line > 0 ? path + ":" + std::to_string(at.begin.line) : path;
}

[[noreturn]] void Fail(const std::string& path, const toml::source_region& at, const std::string& problem) {
  throw ConfigError(Where(path, at) + ": " + problem);
}

// Accepts only TOML bare-key characters, so a checked name can be written unquoted in
// "[servers.NAME]".
bool IsBareKey(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::string Text(const std::string& path, const toml::key& key, const toml::node& node) {
  if (!node.is_string()) Fail(path, node.source(), "'" + std::string(key.str()) + "' must be a text in quotes");
  return *node.value<std::string>();
}

// Negative numbers and non-integers such as 1.5 or "10" are rejected. 0 is allowed.
std::int64_t Count(const std::string& path, const toml::key& key, const toml::node& node) {
  if (!node.is_integer() || *node.value<std::int64_t>() < 0) {
    Fail(path, node.source(), "'" + std::string(key.str()) + "' must be a whole number from 0 up");
  }
  return *node.value<std::int64_t>();
}

Server ReadServer(const std::string& path, const toml::key& name, const toml::node& node) {
  const toml::table* table = node.as_table();
  if (!table) Fail(path, node.source(), "servers." + std::string(name.str()) + " must be a table ([servers." + std::string(name.str()) + "])");
  Server s;
  s.name = std::string(name.str());
  // Each key is matched exactly, and any key not listed stops the read with its own line number.
  for (auto&& [key, value] : *table) {
    const std::string k(key.str());
    if (k == "endpoint") s.endpoint = Text(path, key, value);
    else if (k == "user") s.user = Text(path, key, value);
    else if (k == "ca_bundle") s.ca_bundle = Text(path, key, value);
    else if (k == "connect_timeout") s.connect_timeout = Count(path, key, value);
    else if (k == "stall_timeout") s.stall_timeout = Count(path, key, value);
    else if (k == "max_response_bytes") s.max_response_bytes = Count(path, key, value);
    else {
      Fail(path, key.source(), "unknown setting '" + k + "' in [servers." + s.name +
                                   "] (known: endpoint, user, connect_timeout, stall_timeout, "
                                   "max_response_bytes, ca_bundle)");
    }
  }
  // An entry without an endpoint, or with an empty one, is rejected.
  if (s.endpoint.empty()) Fail(path, node.source(), "[servers." + s.name + "] has no endpoint");
  return s;
}

// TOML's basic string for `text`.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// Unset or empty settings are left out. A timeout that is set to 0 is still written, because only
// its presence is tested.
std::string Entry(const Server& s) {
  std::string out = "[servers." + s.name + "]\nendpoint = " + Quoted(s.endpoint) + "\n";
  if (!s.user.empty()) out += "user = " + Quoted(s.user) + "\n";
  if (s.connect_timeout) out += "connect_timeout = " + std::to_string(*s.connect_timeout) + "\n";
  if (s.stall_timeout) out += "stall_timeout = " + std::to_string(*s.stall_timeout) + "\n";
  if (s.max_response_bytes) out += "max_response_bytes = " + std::to_string(*s.max_response_bytes) + "\n";
  if (!s.ca_bundle.empty()) out += "ca_bundle = " + Quoted(s.ca_bundle) + "\n";
  return out;
}

void WriteFile(const std::string& path, const std::string& content) {
  std::error_code ec;
  const std::filesystem::path file(path);
  // A directory that cannot be created is ignored here and shows up as a write failure below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << content;
    out.flush();
    if (!out) throw ConfigError(path + ": cannot write: " + std::strerror(errno));
  }
  // The file is renamed over the target only after it was fully written, and the ".new" file is
  // removed if that fails.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    std::remove(temporary.c_str());
    throw ConfigError(path + ": cannot write: " + why);
  }
}

// The file's bytes, or empty when it does not exist.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // A missing file is a normal case, and ReadConfig turns it into an empty config.
    if (errno == ENOENT) return std::nullopt;
    throw ConfigError(path + ": cannot read: " + std::strerror(errno));
  }
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace

const Server* Config::Find(std::string_view name) const {
  for (const Server& s : servers) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

std::string DefaultConfigPath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // XDG_CONFIG_HOME is used only when it holds an absolute path. Otherwise the path is built from
  // HOME, or from an empty string when HOME is unset.
  if (xdg && *xdg == '/') return std::string(xdg) + "/trackdesk/config.toml";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.config/trackdesk/config.toml";
}

Config ReadConfig(const std::string& path) {
  Config config;
  config.path = path;
  const std::optional<std::string> content = ReadFile(path);
  // A missing file gives no servers and no default, but still records the path.
  if (!content) return config;
  toml::table root;
  try {
    root = toml::parse(*content, path);
  } catch (const toml::parse_error& e) {
    // Line breaks in the parser's message become spaces, so the error stays on one line.
    std::string why(e.description());
    for (char& c : why) {
      if (c == '\n' || c == '\r') c = ' ';
    }
    Fail(path, e.source(), why);
  }
  toml::source_region default_at;
  for (auto&& [key, value] : root) {
    const std::string k(key.str());
    if (k == "default") {
      config.default_server = Text(path, key, value);
      default_at = value.source();
    } else if (k == "servers") {
      const toml::table* servers = value.as_table();
      if (!servers) Fail(path, value.source(), "'servers' must hold tables ([servers.NAME])");
      for (auto&& [name, entry] : *servers) config.servers.push_back(ReadServer(path, name, entry));
    } else {
      Fail(path, key.source(), "unknown setting '" + k + "' (known: default, [servers.NAME])");
    }
  }
  // Checked after all keys are read, since "default" may come before the servers it names.
  if (!config.default_server.empty() && !config.Find(config.default_server)) {
    Fail(path, default_at, "default names server '" + config.default_server + "', which has no [servers." +
                               config.default_server + "]");
  }
  return config;
}

// Adds a server, or replaces an entry of that name, and can also make it the default.
void SaveServer(const std::string& path, const Server& server, bool make_default) {
  if (!IsBareKey(server.name)) {
    throw std::invalid_argument("a server name holds only letters, digits, '-' and '_'");
  }
  // Reading first means a malformed file throws ConfigError here and is never overwritten.
  const Config config = ReadConfig(path);  // refuses to build on a malformed file
  std::string content = ReadFile(path).value_or("");
  const bool known = config.Find(server.name) != nullptr;
  const bool has_default = !config.default_server.empty();
  // The text path is used only for a new server, and only when no existing default would have to
  // be replaced.
  if (!known && !(make_default && has_default)) {
    // Ends the old text with a newline, then adds a blank line before the new table.
    if (!content.empty() && content.back() != '\n') content += "\n";
    if (!content.empty()) content += "\n";
    content += Entry(server);
    // The default goes at the top, because in TOML a key placed after a [table] header would
    // belong to that table.
    if (make_default) content = "default = " + Quoted(server.name) + "\n\n" + content;
    WriteFile(path, content);
    return;
  }
  // Replace: write the whole file from its table.
  toml::table root = toml::parse(content, path);
  if (make_default) root.insert_or_assign("default", server.name);
  toml::table* servers = root["servers"].as_table();
  toml::table entry;
  entry.insert("endpoint", server.endpoint);
  if (!server.user.empty()) entry.insert("user", server.user);
  if (server.connect_timeout) entry.insert("connect_timeout", *server.connect_timeout);
  if (server.stall_timeout) entry.insert("stall_timeout", *server.stall_timeout);
  if (server.max_response_bytes) entry.insert("max_response_bytes", *server.max_response_bytes);
  if (!server.ca_bundle.empty()) entry.insert("ca_bundle", server.ca_bundle);
  // The servers table is created when absent, so the new entry always has a table to go into.
  if (!servers) {
    root.insert_or_assign("servers", toml::table{});
    servers = root["servers"].as_table();
  }
  // Replaces any entry of the same name as a whole, so settings not given in `server` are dropped.
  servers->insert_or_assign(server.name, std::move(entry));
  std::ostringstream out;
  out << root << "\n";
  WriteFile(path, out.str());
}

}  // namespace trackdesk::settings
