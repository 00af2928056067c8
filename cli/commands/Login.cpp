// `login` and `logout`: the password of a saved server, checked against the
// service and kept in the desktop's keyring, or removed from it.
#include <CLI/CLI.hpp>

#include "Command.h"
#include "CommandRegistry.h"
#include "Connection.h"
#include "Input.h"
#include "Output.h"
#include "UsageError.h"
#include "commands/Everyday.h"
#include "settings/SecretStore.h"

namespace trackdesk::cli::commands {

namespace {

using settings::SecretStore;

// The saved server the command is about, with a Secret Service to keep its
// password in.
const settings::Server& KeyringServer(Connection& connection, const char* command) {
  // Null when the connection is not for a saved server, for example one given only by its
  // endpoint.
  const settings::Server* server = connection.server();
  if (!server) {
    throw UsageError(std::string(command) + " is about a saved server: add a [servers.NAME] entry to " +
                     settings::DefaultConfigPath() + " and give --server NAME (or make it the default)");
  }
  // Filled by Available with the reason it gives false, and shown in the error.
  std::string why;
  if (!SecretStore::Available(&why)) {
    throw UsageError("no Secret Service is running (" + why +
                     "), so no password can be kept; set TRACKDESK_PASSWORD instead");
  }
  return *server;
}

class Login final : public Command {
 public:
  std::vector<std::string> Path() const override { return {"login"}; }
  std::string Summary() const override {
    return "check the password of a saved server (--server NAME) and keep it in the keyring";
  }
  std::string Group() const override { return kEverydayGroup; }
  void AddOptions(CLI::App&) override {}

  void Run(Connection& connection, Output& out, const std::vector<std::string_view>&) override {
    const settings::Server& server = KeyringServer(connection, "login");
    // A non-empty --user overrides the user saved in the server's entry.
    const std::string user = !connection.options().user.empty() ? connection.options().user : server.user;
    if (user.empty()) {
      throw UsageError("no user name for server '" + server.name + "': give --user NAME, or add user = \"NAME\" to its entry");
    }
    connection.Limits();
    // The password is read from the prompt and never taken from the saved entry.
    Credentials credentials{user, ReadPassword("Password for " + user + " on server '" + server.name + "': ")};
    // The connection must carry these credentials before the check call below uses its port.
    connection.UseCredentials(credentials);
    // Any call that needs the account: a wrong password is a SOAP fault.
    soap::Adopt(connection.port().mc_enum_status(credentials.user, credentials.password));
    // The password is stored only after the service accepted it, so a wrong password never reaches
    // the keyring.
    try {
      SecretStore::Store(server.name, user, credentials.password);
    } catch (const settings::SecretError& e) {
      // A keyring failure becomes a usage error that points to the environment variable instead.
      throw UsageError(std::string(e.what()) + "; set TRACKDESK_PASSWORD instead");
    }
    out.Write("Logged in to '" + server.name + "' as " + user + "; the password is kept in the keyring.\n");
  }
};

// Runs "logout", which needs the same saved server and keyring that login needs, but makes no
// service call.
class Logout final : public Command {
 public:
  std::vector<std::string> Path() const override { return {"logout"}; }
  std::string Summary() const override { return "remove the kept password of a saved server (--server NAME)"; }
  std::string Group() const override { return kEverydayGroup; }
  void AddOptions(CLI::App&) override {}

  void Run(Connection& connection, Output& out, const std::vector<std::string_view>&) override {
    const settings::Server& server = KeyringServer(connection, "logout");
    bool removed = false;
    try {
      // Remove gives false when no password was kept, and the message says so rather than failing.
      removed = SecretStore::Remove(server.name);
    } catch (const settings::SecretError& e) {
      throw UsageError(e.what());
    }
    out.Write(removed ? "Removed the password of '" + server.name + "' from the keyring.\n"
                      : "No password of '" + server.name + "' was kept.\n");
  }
};

}  // namespace

void RegisterLogin(CommandRegistry& registry) {
  registry.Add(std::make_unique<Login>());
  registry.Add(std::make_unique<Logout>());
}

}  // namespace trackdesk::cli::commands
