#include "settings/SecretStore.h"

#include <dlfcn.h>
#include <libsecret/secret.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <type_traits>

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

// The keyring library, loaded when a password is first looked up or
// stored rather than when the program starts: it brings GLib and its
// type system, which a command that never touches the keyring should not
// pay for at every start.
struct SecretLibrary {
  std::string missing;  // why it could not be loaded; empty when it was
  decltype(&secret_service_get_sync) service_get_sync = nullptr;
  decltype(&secret_password_lookup_sync) password_lookup_sync = nullptr;
  decltype(&secret_password_store_sync) password_store_sync = nullptr;
  decltype(&secret_password_clear_sync) password_clear_sync = nullptr;
  decltype(&secret_password_free) password_free = nullptr;
  decltype(&g_error_free) error_free = nullptr;
  decltype(&g_object_unref) object_unref = nullptr;
};

constexpr const char* kSecretLibraryName = "libsecret-1.so.0";

SecretLibrary LoadSecretLibrary() {
  SecretLibrary lib;
  // Never unloaded: GLib does not support it.
  void* handle = ::dlopen(kSecretLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    lib.missing = std::string("the keyring library cannot be loaded: ") +
                  (why ? why : kSecretLibraryName);
    return lib;
  }
  // Looked up in the library and those it loaded (GLib's own functions).
  const auto find = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(handle, name));
    if (!function && lib.missing.empty()) {
      lib.missing = std::string("the keyring library lacks ") + name;
    }
  };
  find(lib.service_get_sync, "secret_service_get_sync");
  find(lib.password_lookup_sync, "secret_password_lookup_sync");
  find(lib.password_store_sync, "secret_password_store_sync");
  find(lib.password_clear_sync, "secret_password_clear_sync");
  find(lib.password_free, "secret_password_free");
  find(lib.error_free, "g_error_free");
  find(lib.object_unref, "g_object_unref");
  return lib;
}

// The keyring library; throws SecretError, starting with `doing`, when it
// cannot be had.
const SecretLibrary& Secret(const char* doing) {
  static const SecretLibrary lib = LoadSecretLibrary();
  if (!lib.missing.empty()) throw SecretError(std::string(doing) + ": " + lib.missing);
  return lib;
}

// Throws SecretError with the message of `error`, which it frees.
void Check(GError* error, const char* doing) {
  if (!error) return;
  std::string message = std::string(doing) + ": " + error->message;
  Secret(doing).error_free(error);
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
  const SecretLibrary* lib = nullptr;
  try {
    lib = &Secret("no keyring");
  } catch (const SecretError& e) {
    if (why) *why = e.what();
    return false;
  }
  GError* error = nullptr;
  SecretService* service = lib->service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
  if (!service) {
    if (why) *why = error ? error->message : "no Secret Service";
    if (error) lib->error_free(error);
    return false;
  }
  lib->object_unref(service);
  return true;
}

std::optional<std::string> SecretStore::Lookup(const std::string& server) {
  const char* const doing = "cannot read the keyring";
  const SecretLibrary& lib = Secret(doing);
  GError* error = nullptr;
  gchar* password =
      lib.password_lookup_sync(Schema(), nullptr, &error, "server", server.c_str(), nullptr);
  Check(error, doing);
  if (!password) return std::nullopt;
  std::string out(password);
  lib.password_free(password);
  return out;
}

void SecretStore::Store(const std::string& server, const std::string& user, const std::string& password) {
  const char* const doing = "cannot store the password in the keyring";
  const SecretLibrary& lib = Secret(doing);
  Remove(server);  // one entry per server, whatever user it was stored with
  GError* error = nullptr;
  const std::string label = "trackdesk: " + user + " on " + server;
  lib.password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), password.c_str(),
                          nullptr, &error, "server", server.c_str(), "user", user.c_str(), nullptr);
  Check(error, doing);
}

bool SecretStore::Remove(const std::string& server) {
  const char* const doing = "cannot remove the password from the keyring";
  const SecretLibrary& lib = Secret(doing);
  GError* error = nullptr;
  const gboolean removed =
      lib.password_clear_sync(Schema(), nullptr, &error, "server", server.c_str(), nullptr);
  Check(error, doing);
  return removed;
}

}  // namespace trackdesk::settings
