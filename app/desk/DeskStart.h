// How the desk starts: the sign-in dialog, pre-filled from the settings and
// TRACKDESK_USER, checks the account off the GUI thread and opens the desk;
// a failure is said in the dialog, which stays for another try. With
// TRACKDESK_PASSWORD set (and a user), the dialog is skipped unless signing
// in fails. The password lives in memory only: it is never written to a
// file or a log.
#pragma once

#include <memory>

#include <QObject>
#include <QString>

#include "common/CallQueue.h"
#include "common/Settings.h"
#include "desk/SavedServers.h"
#include "settings/ServerConfig.h"

namespace trackdesk::desk {

class DeskWindow;
class SignInDialog;

class DeskStart : public QObject {
  Q_OBJECT

 public:
  // `settings` give the endpoint to offer, the limits of every call and the
  // port factory's endpoint default.
  explicit DeskStart(Settings settings, QObject* parent = nullptr);
  ~DeskStart() override;

  // Offers the saved servers of `config` and lets the user save a new one
  // there; the first values come from `sources` (flags, then environment)
  // and then from the file. `config_error` (a file that cannot be read) is
  // said in the dialog. Call before Start.
  void UseSavedServers(settings::Config config, SignInSources sources, const QString& config_error = QString());

  // Signs in at once when `password` is given with a user, else shows the
  // dialog with `user` (with saved servers: the user they name).
  void Start(const QString& user, const QString& password = QString());

  SignInDialog* dialog() const noexcept { return dialog_.get(); }
  // The desk, once signed in; else null.
  DeskWindow* window() const noexcept { return window_.get(); }
  bool checking() const noexcept { return calls_.running() > 0; }

 signals:
  // The user closed the dialog without signing in.
  void cancelled();
  void signedIn();

 private:
  void Attempt(const QString& endpoint, const QString& user, const QString& password);
  void ServerChosen(const QString& name);
  void OfferStoredPassword(const QString& server);

  Settings settings_;
  std::unique_ptr<SignInDialog> dialog_;
  std::unique_ptr<DeskWindow> window_;
  CallQueue calls_;
  bool saved_servers_ = false;
  settings::Config config_;
  SignInSources sources_;
  QString config_error_;
};

}  // namespace trackdesk::desk
