// The small box that tells the user the window is on its way while the
// start-up calls take their time: where it is connecting to, a busy bar and
// a "Cancel" button.
#pragma once

#include <QDialog>
#include <QString>

namespace trackdesk {

class StartupProgress : public QDialog {
  Q_OBJECT

 public:
  // Not shown yet; `address` is the service endpoint being asked.
  explicit StartupProgress(const QString& address, QWidget* parent = nullptr);

  // How long the start-up calls may take before the box appears.
  static constexpr int kDelayMs = 500;
};

}  // namespace trackdesk
