// The desk's sign-in: endpoint, user and password. The dialog only asks; the
// caller checks the credentials (off the GUI thread) and either closes the
// dialog or shows why it failed, in one line, with the fields kept for
// another try.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace trackdesk::desk {

class SignInDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SignInDialog(QWidget* parent = nullptr);

  void SetValues(const QString& endpoint, const QString& user);
  QString endpoint() const;
  QString user() const;
  QString password() const;

  // While a check runs, the fields and "Sign in" are disabled.
  void SetChecking(bool checking);
  // Shows why signing in failed (one line; the whole text as its tooltip),
  // enables the fields again and focuses the one most likely wrong.
  void ShowFailure(const QString& message, bool credentials_refused);
  QString failure() const;

 signals:
  // The user pressed "Sign in" with an endpoint and a user.
  void signInRequested();

 private:
  void Request();

  QLineEdit* endpoint_;
  QLineEdit* user_;
  QLineEdit* password_;
  QLabel* message_;
  QPushButton* sign_in_;
  QPushButton* cancel_;
};

}  // namespace trackdesk::desk
