// The desk's sign-in: a saved server to start from, endpoint, user and
// password, and a name to save the server under. The dialog only asks; the
// caller checks the credentials (off the GUI thread) and either closes the
// dialog or shows why it failed, in one line, with the fields kept for
// another try.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace trackdesk::desk {

class SignInDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SignInDialog(QWidget* parent = nullptr);

  // Fills endpoint and user and empties the password. A password in the
  // endpoint is shown as *** and kept aside: endpoint() gives it back as
  // long as the field is left as shown.
  void SetValues(const QString& endpoint, const QString& user);
  // The saved servers to offer, `selected` chosen ("" : none).
  void SetServers(const QStringList& names, const QString& selected);
  // The saved server chosen ("" : none).
  QString server() const;
  // A password from the keyring, put in only while the field is empty.
  void OfferPassword(const QString& password);
  // The name to save the server under once signed in ("" : do not save).
  QString saveAs() const;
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
  // The user chose saved server `name` ("" : none).
  void serverChosen(const QString& name);

 private:
  void Request();

  QComboBox* servers_;
  QLineEdit* save_as_;
  QLineEdit* endpoint_;
  QString hidden_endpoint_;  // the endpoint given, with its password ("" : none)
  QString shown_endpoint_;   // the same as shown, the password as ***
  QLineEdit* user_;
  QLineEdit* password_;
  QLabel* message_;
  QPushButton* sign_in_;
  QPushButton* cancel_;
};

}  // namespace trackdesk::desk
