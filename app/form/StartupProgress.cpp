/*
 * Builds the start-up busy box: a plain-text label naming the endpoint, a bar with no end, and a
 * Cancel button that rejects the dialog. Showing and hiding the box are left to the caller.
 */
#include "form/StartupProgress.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace trackdesk {

StartupProgress::StartupProgress(const QString& address, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("StartupProgress"));
  setWindowTitle(QStringLiteral("Connecting"));

  auto* text = new QLabel(QStringLiteral("Asking the service for its version and lists at\n") +
                              address,
                          this);
  // Plain text keeps an endpoint containing markup characters exactly as typed.
  text->setTextFormat(Qt::PlainText);
  auto* bar = new QProgressBar(this);
  bar->setRange(0, 0);  // no end known: a busy bar
  bar->setTextVisible(false);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(bar);
  layout->addWidget(buttons);
}

}  // namespace trackdesk
