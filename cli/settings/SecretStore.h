// Passwords of saved servers in the desktop's Secret Service (the keyring),
// under the server's name. Never written anywhere else.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace trackdesk::settings {

// The Secret Service failed or refused (a locked keyring that cannot be
// unlocked without a prompt, a broken bus).
class SecretError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SecretStore {
 public:
  // Whether a Secret Service answers on the session bus. Without a session
  // bus nothing is started; `why` says what is missing.
  static bool Available(std::string* why = nullptr);

  // The password stored for `server`, or empty when none is.
  static std::optional<std::string> Lookup(const std::string& server);
  // Stores (or replaces) the password of `server`; `user` is kept beside it
  // for the keyring's own display.
  static void Store(const std::string& server, const std::string& user, const std::string& password);
  // Removes it; false when none was stored.
  static bool Remove(const std::string& server);
};

}  // namespace trackdesk::settings
