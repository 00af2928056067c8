#include "desk/DeskStart.h"

#include <cstdlib>
#include <utility>

#include <QApplication>

#include "Runner.h"
#include "common/Session.h"
#include "common/ShowError.h"
#include "desk/DeskActions.h"
#include "desk/DeskWindow.h"
#include "desk/SignInDialog.h"
#include "soap/Errors.h"

namespace trackdesk::desk {

namespace {

struct SignedIn {
  std::shared_ptr<NS_mantisconnect::MantisConnectPortType> port;
  SignInData data;
};

}  // namespace

DeskStart::DeskStart(Settings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), dialog_(std::make_unique<SignInDialog>()), calls_(this) {
  connect(dialog_.get(), &SignInDialog::signInRequested, this,
          [this] { Attempt(dialog_->endpoint(), dialog_->user(), dialog_->password()); });
  connect(dialog_.get(), &QDialog::rejected, this, &DeskStart::cancelled);
}

DeskStart::~DeskStart() = default;

void DeskStart::Start(const QString& user, const QString& password) {
  dialog_->SetValues(QString::fromStdString(settings_.EndpointOrDefault()), user);
  if (!user.isEmpty() && !password.isEmpty()) {
    Attempt(QString::fromStdString(settings_.EndpointOrDefault()), user, password);
    return;
  }
  dialog_->show();
}

void DeskStart::Attempt(const QString& endpoint, const QString& user, const QString& password) {
  dialog_->SetChecking(true);
  Settings settings = settings_;
  settings.endpoint = endpoint.toStdString();
  Credentials credentials{user.toStdString(), password.toStdString()};
  const Session session(settings, {}, credentials);
  calls_.Post<SignedIn>(
      "sign-in",
      [session] {
        SignedIn result;
        result.port = session.OpenPort();
        result.data = SignIn(*result.port, session.credentials());
        return result;
      },
      [this, settings, credentials](Outcome<SignedIn> outcome) {
        if (outcome.error) {
          bool refused = false;
          QString text;
          try {
            std::rethrow_exception(outcome.error);
          } catch (const soap::SoapFault& fault) {
            refused = true;
            text = tr("The service refused to sign in: %1").arg(QString::fromStdString(ErrorMessage(fault)));
          } catch (const std::exception& e) {
            text = QString::fromStdString(ErrorMessage(e));
          } catch (...) {
            text = tr("Signing in failed.");
          }
          dialog_->ShowFailure(text, refused);
          if (!dialog_->isVisible()) dialog_->show();
          return;
        }
        // Every call of the desk goes through this one port.
        auto port = outcome.value.port;
        Session session(settings, [port] { return port; }, credentials);
        window_ = std::make_unique<DeskWindow>(std::move(session), std::move(outcome.value.data));
        window_->show();
        dialog_->hide();
        emit signedIn();
      });
}

}  // namespace trackdesk::desk

namespace trackdesk {

int RunDesk() {
  Settings settings;
  try {
    settings = Settings::FromEnvironment();
  } catch (const std::exception& e) {
    ShowError(e);
    return 1;
  }
  desk::DeskStart start(settings);
  QObject::connect(&start, &desk::DeskStart::cancelled, qApp, [] { QApplication::exit(1); });
  const char* user = std::getenv("TRACKDESK_USER");
  const char* password = std::getenv("TRACKDESK_PASSWORD");
  start.Start(QString::fromLocal8Bit(user ? user : ""), QString::fromLocal8Bit(password ? password : ""));
  return QApplication::exec();
}

}  // namespace trackdesk
