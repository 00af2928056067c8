#include "settings/SecretStore.h"

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <cstdlib>

namespace trackdesk::settings {

namespace {

const SecretSchema* Schema() {
  static const SecretSchema schema = {
      "org.trackdesk.Password",
      SECRET_SCHEMA_NONE,
      {
          {"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &schema;
}

// Throws SecretError with the message of `error`, which it frees.
void Check(GError* error, const char* doing) {
  if (!error) return;
  std::string message = std::string(doing) + ": " + error->message;
  g_error_free(error);
  throw SecretError(message);
}

// Whether a session bus is there to ask, so that asking starts nothing (a
// bus launched for X11) on a machine without one.
bool HasSessionBus() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  struct stat st {};
  return ::stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace

bool SecretStore::Available(std::string* why) {
  if (!HasSessionBus()) {
    if (why) *why = "no session bus (DBUS_SESSION_BUS_ADDRESS is unset)";
    return false;
  }
  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
  if (!service) {
    if (why) *why = error ? error->message : "no Secret Service";
    if (error) g_error_free(error);
    return false;
  }
  g_object_unref(service);
  return true;
}

std::optional<std::string> SecretStore::Lookup(const std::string& server) {
  GError* error = nullptr;
  gchar* password = secret_password_lookup_sync(Schema(), nullptr, &error, "server", server.c_str(), nullptr);
  Check(error, "cannot read the keyring");
  if (!password) return std::nullopt;
  std::string out(password);
  secret_password_free(password);
  return out;
}

void SecretStore::Store(const std::string& server, const std::string& user, const std::string& password) {
  Remove(server);  // one entry per server, whatever user it was stored with
  GError* error = nullptr;
  const std::string label = "trackdesk: " + user + " on " + server;
  secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), password.c_str(), nullptr,
                             &error, "server", server.c_str(), "user", user.c_str(), nullptr);
  Check(error, "cannot store the password in the keyring");
}

bool SecretStore::Remove(const std::string& server) {
  GError* error = nullptr;
  const gboolean removed = secret_password_clear_sync(Schema(), nullptr, &error, "server", server.c_str(), nullptr);
  Check(error, "cannot remove the password from the keyring");
  return removed;
}

}  // namespace trackdesk::settings
