/*
 * Runs the sign-in flow of the desk: it shows the sign-in dialog, fills it from saved servers, the
 * command line and the environment, and signs in on a worker so the GUI does not block. Each
 * attempt opens a port, runs SignIn, and in saved-server mode writes the server to the config and
 * its password to the keyring. Success builds the DeskWindow on that same port and hides the
 * dialog. Failure shows the error in the dialog with any password in the endpoint masked.
 * UseSavedServers must come before Start for the saved-server path to be taken.
 */
#include "desk/DeskStart.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>
#include <utility>

#include <QApplication>

#include "Runner.h"
#include "common/Session.h"
#include "common/ShowError.h"
#include "desk/DeskActions.h"
#include "desk/DeskWindow.h"
#include "desk/SignInDialog.h"
#include "settings/SecretStore.h"
#include "soap/Errors.h"
#include "soap/UrlText.h"

namespace trackdesk::desk {

namespace saved = trackdesk::settings;

namespace {

// Travels from the worker to the GUI thread once a sign-in attempt succeeds.
struct SignedIn {
  std::shared_ptr<NS_mantisconnect::MantisConnectPortType> port;
  SignInData data;
  std::string note;  // what saving the server did
};

// Keeps the server the user signed in to under `name`: endpoint and user
// in the config file, the password in the Secret Service only. Returns
// what was done, in one line; a failure here does not undo the sign-in.
std::string SaveSignedInServer(const std::string& path, bool make_default, const std::string& name,
                               const std::string& endpoint, const Credentials& who) {
  // MaskedUrl differs from the endpoint only when it hid a password, so such an endpoint is never
  // written to the config.
  if (soap::MaskedUrl(endpoint) != endpoint) {
    // The file is no place for a password.
    return "The server was not saved: its endpoint holds a password (" + soap::MaskedUrl(endpoint) +
           "); save it without one, the password goes to the keyring.";
  }
  // The config is written before the keyring. A keyring failure then still leaves the server
  // saved, and the returned line says so.
  try {
    saved::Server server;
    server.name = name;
    server.endpoint = endpoint;
    server.user = who.user;
    saved::SaveServer(path, server, make_default);
  } catch (const std::exception& e) {
    return "The server was not saved: " + std::string(e.what());
  }
  std::string why;
  // Without a Secret Service the password is simply not kept; the sign-in still stands.
  if (!saved::SecretStore::Available(&why)) {
    return "Saved server '" + name + "' in " + path + "; its password is not kept (no Secret Service: " + why + ").";
  }
  try {
    saved::SecretStore::Store(name, who.user, who.password);
  } catch (const std::exception& e) {
    return "Saved server '" + name + "' in " + path + "; its password is not kept: " + e.what();
  }
  return "Saved server '" + name + "' in " + path + "; its password is in the keyring.";
}

}  // namespace

DeskStart::DeskStart(Settings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), dialog_(std::make_unique<SignInDialog>()), calls_(this) {
  // The endpoint, user and password are read from the dialog when the request arrives, not when it
  // is connected.
  connect(dialog_.get(), &SignInDialog::signInRequested, this,
          [this] { Attempt(dialog_->endpoint(), dialog_->user(), dialog_->password()); });
  connect(dialog_.get(), &QDialog::rejected, this, &DeskStart::cancelled);
  connect(dialog_.get(), &SignInDialog::serverChosen, this, &DeskStart::ServerChosen);
}

void DeskStart::UseSavedServers(saved::Config config, SignInSources sources, const QString& config_error) {
  // Switches Start to the saved-server path. The list is filled with no server selected yet.
  saved_servers_ = true;
  config_ = std::move(config);
  sources_ = std::move(sources);
  config_error_ = config_error;
  QStringList names;
  for (const saved::Server& server : config_.servers) names << QString::fromStdString(server.name);
  dialog_->SetServers(names, QString());
}

DeskStart::~DeskStart() = default;

void DeskStart::Start(const QString& user, const QString& password) {
  if (saved_servers_) {
    // ResolveSignIn combines the command line, the environment and the config into the server,
    // endpoint and user to show.
    const SignInValues values = ResolveSignIn(sources_, config_);
    QStringList names;
    for (const saved::Server& server : config_.servers) names << QString::fromStdString(server.name);
    dialog_->SetServers(names, QString::fromStdString(values.server));
    // An empty resolved endpoint falls back to the settings' endpoint or its default.
    dialog_->SetValues(QString::fromStdString(values.endpoint.empty() ? settings_.EndpointOrDefault() : values.endpoint),
                       QString::fromStdString(values.user));
    // A resolve error takes precedence over a config read error, and either stops the automatic
    // sign-in attempt.
    const QString error = !values.error.empty() ? QString::fromStdString(values.error) : config_error_;
    if (!error.isEmpty()) {
      dialog_->ShowFailure(error, false);
    } else if (!values.user.empty() && !password.isEmpty()) {
      // Reads back from the dialog the values just set, so the attempt uses exactly what the
      // dialog shows.
      Attempt(dialog_->endpoint(), dialog_->user(), password);
      return;
    }
    // Reached after a shown error, or when no user or password was supplied. The keyring is then
    // asked for the chosen server's password.
    if (!values.server.empty()) OfferStoredPassword(QString::fromStdString(values.server));
    dialog_->show();
    return;
  }
  dialog_->SetValues(QString::fromStdString(settings_.EndpointOrDefault()), user);
  if (!user.isEmpty() && !password.isEmpty()) {
    // Without saved servers, a sign-in attempt starts only when both user and password came from
    // the environment.
    Attempt(QString::fromStdString(settings_.EndpointOrDefault()), user, password);
    return;
  }
  dialog_->show();
}

void DeskStart::ServerChosen(const QString& name) {
  const saved::Server* server = config_.Find(name.toStdString());
  // Names that are not in the config are ignored.
  if (!server) return;
  // A saved server without a user of its own takes TRACKDESK_USER.
  dialog_->SetValues(QString::fromStdString(server->endpoint),
                     QString::fromStdString(!server->user.empty() ? server->user : sources_.env_user));
  OfferStoredPassword(name);
}

void DeskStart::OfferStoredPassword(const QString& server) {
  const std::string name = server.toStdString();
  calls_.Post<std::optional<std::string>>(
      "secret",
      [name]() -> std::optional<std::string> {
        // Runs on the worker; no Secret Service means no offer.
        if (!saved::SecretStore::Available()) return std::nullopt;
        return saved::SecretStore::Lookup(name);
      },
      [this, server](Outcome<std::optional<std::string>> outcome) {
        // A keyring that fails or is locked: the user types the password.
        if (outcome.error || !outcome.value || dialog_->server() != server) return;
        dialog_->OfferPassword(QString::fromStdString(*outcome.value));
      });
}

void DeskStart::Attempt(const QString& endpoint, const QString& user, const QString& password) {
  dialog_->SetChecking(true);
  // A copy, so the default settings stay unchanged for later attempts.
  Settings settings = settings_;
  settings.endpoint = endpoint.toStdString();
  // A saved server's own limits, where its endpoint is the one signed in to.
  if (const saved::Server* server = config_.Find(dialog_->server().toStdString())) {
    // The saved server's limits apply only when its endpoint matches the one typed. An edited
    // endpoint signs in with the default limits.
    if (server->endpoint == settings.endpoint) settings.limits = LimitsFor(*server, settings_.limits);
  }
  Credentials credentials{user.toStdString(), password.toStdString()};
  const Session session(settings, {}, credentials);
  // Empty unless in saved-server mode, and then nothing is saved.
  const std::string save_as = saved_servers_ ? dialog_->saveAs().toStdString() : std::string();
  const std::string config_path = config_.path;
  // The first saved server becomes the default only when the config has none.
  const bool make_default = config_.default_server.empty();
  calls_.Post<SignedIn>(
      "sign-in",
      [session, save_as, config_path, make_default] {
        SignedIn result;
        result.port = session.OpenPort();
        result.data = SignIn(*result.port, session.credentials());
        if (!save_as.empty()) {
          result.note = SaveSignedInServer(config_path, make_default, save_as, session.settings().endpoint,
                                           session.credentials());
        }
        return result;
      },
      [this, settings, credentials](Outcome<SignedIn> outcome) {
        if (outcome.error) {
          bool refused = false;
          QString text;
          try {
            std::rethrow_exception(outcome.error);
          } catch (const soap::SoapFault& fault) {
            // Only a SOAP fault counts as the service refusing. Network and other errors are
            // reported without `refused`.
            refused = true;
            text = tr("The service refused to sign in: %1").arg(QString::fromStdString(ErrorMessage(fault)));
          } catch (const std::exception& e) {
            text = QString::fromStdString(ErrorMessage(e));
          } catch (...) {
            text = tr("Signing in failed.");
          }
          // Whatever said it, a password written into the endpoint is not shown.
          const std::string masked = soap::MaskedUrl(settings.endpoint);
          // The masked form replaces every occurrence of the raw endpoint in the message.
          if (masked != settings.endpoint) {
            text.replace(QString::fromStdString(settings.endpoint), QString::fromStdString(masked));
          }
          dialog_->ShowFailure(text, refused);
          if (!dialog_->isVisible()) dialog_->show();
          return;
        }
        // Every call of the desk goes through this one port.
        auto port = outcome.value.port;
        // The new session's port factory always returns the port that signed in, so the window
        // reuses that connection.
        Session session(settings, [port] { return port; }, credentials);
        window_ = std::make_unique<DeskWindow>(std::move(session), std::move(outcome.value.data));
        window_->show();
        if (!outcome.value.note.empty()) window_->ShowNotice(QString::fromStdString(outcome.value.note));
        dialog_->hide();
        emit signedIn();
      });
}

}  // namespace trackdesk::desk

namespace trackdesk {

namespace saved = trackdesk::settings;

int RunDesk() {
  Settings settings;
  try {
    // Settings that cannot be read from the environment end the program with 1 before any window
    // appears.
    settings = Settings::FromEnvironment();
  } catch (const std::exception& e) {
    ShowError(e);
    return 1;
  }
  desk::DeskStart start(settings);
  saved::Config config;
  QString config_error;
  try {
    config = saved::ReadConfig(saved::DefaultConfigPath());
  } catch (const std::exception& e) {
    config.path = saved::DefaultConfigPath();
    config_error = QString::fromStdString(e.what());
  }
  std::vector<std::string> arguments;
  for (const QString& argument : QCoreApplication::arguments()) arguments.push_back(argument.toStdString());
  start.UseSavedServers(std::move(config), desk::SignInSources::FromProcess(arguments), config_error);
  // Closing the dialog without signing in exits the event loop with 1.
  QObject::connect(&start, &desk::DeskStart::cancelled, qApp, [] { QApplication::exit(1); });
  const char* user = std::getenv("TRACKDESK_USER");
  const char* password = std::getenv("TRACKDESK_PASSWORD");
  // Unset variables become empty strings, and then no automatic sign-in is tried.
  start.Start(QString::fromLocal8Bit(user ? user : ""), QString::fromLocal8Bit(password ? password : ""));
  return QApplication::exec();
}

}  // namespace trackdesk
