/*
 * Asks for the endpoint, user and password, optionally picking a saved server and naming one to
 * save. It emits signInRequested once the fields pass its checks; the owner reads them back
 * through the getters. The owner then drives SetChecking and ShowFailure. A password inside the
 * endpoint URL is masked in the field but still returned by endpoint() while the text is unedited.
 * Failure text appears as one elided line, with the full text kept in the tooltip, which failure()
 * returns.
 */
#include "desk/SignInDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "desk/SavedServers.h"
#include "soap/UrlText.h"

namespace trackdesk::desk {

namespace {

QLineEdit* Field(const QString& name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setAccessibleName(name);
  return edit;
}

}  // namespace

SignInDialog::SignInDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Sign in - trackdesk"));
  endpoint_ = Field(tr("Endpoint"), this);
  endpoint_->setPlaceholderText(QStringLiteral("http://host/api/soap/mantisconnect.php"));
  endpoint_->setMinimumWidth(420);
  user_ = Field(tr("User"), this);
  password_ = Field(tr("Password"), this);
  password_->setEchoMode(QLineEdit::Password);
  servers_ = new QComboBox(this);
  servers_->setAccessibleName(tr("Saved server"));
  save_as_ = Field(tr("Save as server"), this);
  save_as_->setPlaceholderText(tr("name to keep this server under (optional)"));
  save_as_->setToolTip(tr("Letters, digits, '-' and '_'. The endpoint and user go to the config file; "
                          "the password only to the desktop's keyring."));
  // Fills the server list with its placeholder before layout, so the combo starts disabled.
  SetServers({}, QString());

  auto* form = new QFormLayout;
  const auto add = [&](const QString& caption, QLineEdit* edit) {
    auto* label = new QLabel(caption, this);
    label->setBuddy(edit);
    form->addRow(label, edit);
  };
  auto* server_label = new QLabel(tr("&Server:"), this);
  server_label->setBuddy(servers_);
  form->addRow(server_label, servers_);
  add(tr("&Endpoint:"), endpoint_);
  add(tr("&User:"), user_);
  add(tr("&Password:"), password_);
  add(tr("Save &as:"), save_as_);

  message_ = new QLabel(this);
  message_->setAccessibleName(tr("Sign-in message"));
  message_->setTextFormat(Qt::PlainText);
  // Word wrap is off and the minimum width is tiny, so a long message elides instead of widening
  // the dialog.
  message_->setWordWrap(false);
  message_->setMinimumWidth(1);

  auto* buttons = new QDialogButtonBox(this);
  sign_in_ = buttons->addButton(tr("Sign in"), QDialogButtonBox::AcceptRole);
  cancel_ = buttons->addButton(QDialogButtonBox::Cancel);
  sign_in_->setDefault(true);
  connect(sign_in_, &QPushButton::clicked, this, &SignInDialog::Request);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  // activated fires only on the user's own choice, not when SetServers sets the index.
  connect(servers_, &QComboBox::activated, this, [this] { emit serverChosen(server()); });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(message_);
  layout->addWidget(buttons);
  setTabOrder(servers_, endpoint_);
  setTabOrder(endpoint_, user_);
  setTabOrder(user_, password_);
  setTabOrder(password_, save_as_);
  setTabOrder(save_as_, sign_in_);
  setTabOrder(sign_in_, cancel_);
}

void SignInDialog::SetValues(const QString& endpoint, const QString& user) {
  const QString masked = QString::fromStdString(soap::MaskedUrl(endpoint.toStdString()));
  // The real endpoint is kept only when masking changed it; otherwise the field text is the
  // endpoint itself.
  hidden_endpoint_ = masked != endpoint ? endpoint : QString();
  shown_endpoint_ = masked;
  endpoint_->setText(masked);
  endpoint_->setToolTip(hidden_endpoint_.isEmpty()
                            ? QString()
                            : tr("The password in this address is hidden; it is used as long as "
                                 "the address is left as it is."));
  user_->setText(user);
  password_->clear();
  (endpoint.isEmpty() ? endpoint_ : user.isEmpty() ? user_ : password_)->setFocus();
}

void SignInDialog::SetServers(const QStringList& names, const QString& selected) {
  servers_->clear();
  // The first item carries an empty name, so server() gives "" for typing an endpoint by hand.
  servers_->addItem(names.isEmpty() ? tr("(none saved)") : tr("(none: type the endpoint)"), QString());
  for (const QString& name : names) servers_->addItem(name, name);
  const int index = servers_->findData(selected);
  servers_->setCurrentIndex(index < 0 ? 0 : index);
  // The combo stays disabled when there are no saved servers to pick.
  servers_->setEnabled(!names.isEmpty());
}

QString SignInDialog::server() const { return servers_->currentData().toString(); }

void SignInDialog::OfferPassword(const QString& password) {
  // A password the user already typed is not replaced by an offered one.
  if (password_->text().isEmpty()) password_->setText(password);
}

QString SignInDialog::saveAs() const { return save_as_->text().trimmed(); }

QString SignInDialog::endpoint() const {
  // The hidden endpoint is used only while the field still shows exactly the masked text; any edit
  // makes the typed text count instead.
  if (!hidden_endpoint_.isEmpty() && endpoint_->text() == shown_endpoint_) {
    return hidden_endpoint_.trimmed();
  }
  return endpoint_->text().trimmed();
}
QString SignInDialog::user() const { return user_->text(); }
QString SignInDialog::password() const { return password_->text(); }
// The full failure text is kept in the tooltip; SetChecking clears it, so this is empty while a
// check runs.
QString SignInDialog::failure() const { return message_->toolTip(); }

// Checks in order endpoint, user, then the save name, and reports only the first problem. Passing
// true for a missing user puts focus in the password field.
void SignInDialog::Request() {
  if (endpoint().isEmpty()) {
    ShowFailure(tr("Type the endpoint of the service."), false);
    return;
  }
  if (user().isEmpty()) {
    ShowFailure(tr("Type your user name."), true);
    return;
  }
  if (!saveAs().isEmpty() && !IsServerName(saveAs().toStdString())) {
    ShowFailure(tr("A server's name has letters, digits, '-' and '_' only."), false);
    save_as_->setFocus();
    return;
  }
  emit signInRequested();
}

void SignInDialog::SetChecking(bool checking) {
  endpoint_->setEnabled(!checking);
  user_->setEnabled(!checking);
  password_->setEnabled(!checking);
  // More than one item means at least one saved server besides the placeholder.
  servers_->setEnabled(!checking && servers_->count() > 1);
  save_as_->setEnabled(!checking);
  sign_in_->setEnabled(!checking);
  if (checking) {
    // A password written into the endpoint is never shown.
    const QString where = QString::fromStdString(soap::MaskedUrl(endpoint().toStdString()));
    // The message is elided in the middle, so both ends of a long address stay visible. The width
    // is at least 200 pixels.
    message_->setText(message_->fontMetrics().elidedText(tr("Signing in to %1...").arg(where), Qt::ElideMiddle,
                                                         std::max(200, width() - 30)));
    message_->setToolTip(QString());
  }
}

void SignInDialog::ShowFailure(const QString& message, bool credentials_refused) {
  // Re-enables the fields first, so focus can move into them.
  SetChecking(false);
  // One line: the first line of the text, cut to the width; the whole text
  // as the tooltip and for a screen reader.
  const QString line = message.section(QChar('\n'), 0, 0);
  message_->setText(message_->fontMetrics().elidedText(line, Qt::ElideRight, std::max(200, width() - 30)));
  message_->setToolTip(message);
  message_->setAccessibleDescription(message);
  // A refused login selects the password so it can be retyped at once; any other failure focuses
  // the endpoint.
  if (credentials_refused) {
    password_->setFocus();
    password_->selectAll();
  } else {
    endpoint_->setFocus();
  }
}

}  // namespace trackdesk::desk
