#include "desk/SignInDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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

  auto* form = new QFormLayout;
  const auto add = [&](const QString& caption, QLineEdit* edit) {
    auto* label = new QLabel(caption, this);
    label->setBuddy(edit);
    form->addRow(label, edit);
  };
  add(tr("&Endpoint:"), endpoint_);
  add(tr("&User:"), user_);
  add(tr("&Password:"), password_);

  message_ = new QLabel(this);
  message_->setAccessibleName(tr("Sign-in message"));
  message_->setTextFormat(Qt::PlainText);
  message_->setWordWrap(false);
  message_->setMinimumWidth(1);

  auto* buttons = new QDialogButtonBox(this);
  sign_in_ = buttons->addButton(tr("Sign in"), QDialogButtonBox::AcceptRole);
  cancel_ = buttons->addButton(QDialogButtonBox::Cancel);
  sign_in_->setDefault(true);
  connect(sign_in_, &QPushButton::clicked, this, &SignInDialog::Request);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(message_);
  layout->addWidget(buttons);
  setTabOrder(endpoint_, user_);
  setTabOrder(user_, password_);
  setTabOrder(password_, sign_in_);
  setTabOrder(sign_in_, cancel_);
}

void SignInDialog::SetValues(const QString& endpoint, const QString& user) {
  endpoint_->setText(endpoint);
  user_->setText(user);
  (endpoint.isEmpty() ? endpoint_ : user.isEmpty() ? user_ : password_)->setFocus();
}

QString SignInDialog::endpoint() const { return endpoint_->text().trimmed(); }
QString SignInDialog::user() const { return user_->text(); }
QString SignInDialog::password() const { return password_->text(); }
QString SignInDialog::failure() const { return message_->toolTip(); }

void SignInDialog::Request() {
  if (endpoint().isEmpty()) {
    ShowFailure(tr("Type the endpoint of the service."), false);
    return;
  }
  if (user().isEmpty()) {
    ShowFailure(tr("Type your user name."), true);
    return;
  }
  emit signInRequested();
}

void SignInDialog::SetChecking(bool checking) {
  endpoint_->setEnabled(!checking);
  user_->setEnabled(!checking);
  password_->setEnabled(!checking);
  sign_in_->setEnabled(!checking);
  if (checking) {
    message_->setText(tr("Signing in..."));
    message_->setToolTip(QString());
  }
}

void SignInDialog::ShowFailure(const QString& message, bool credentials_refused) {
  SetChecking(false);
  // One line: the first line of the text, cut to the width; the whole text
  // as the tooltip and for a screen reader.
  const QString line = message.section(QChar('\n'), 0, 0);
  message_->setText(message_->fontMetrics().elidedText(line, Qt::ElideRight, std::max(200, width() - 30)));
  message_->setToolTip(message);
  message_->setAccessibleDescription(message);
  if (credentials_refused) {
    password_->setFocus();
    password_->selectAll();
  } else {
    endpoint_->setFocus();
  }
}

}  // namespace trackdesk::desk
