// The main window: the service version, the status and resolution lists,
// and the "Update" command that sets an issue's status and resolution.
#pragma once

#include <functional>
#include <memory>

#include <QWidget>

#include "mantisconnect/binding/mantisconnect.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace trackdesk {

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Makes the port for one action. The window calls it once while it is
  // built and once per "Update" click, and drops the port when the action
  // ends.
  using PortFactory = std::function<std::shared_ptr<NS_mantisconnect::MantisConnectPortType>()>;

  // The default factory: a port on TRACKDESK_ENDPOINT, or on the binding's
  // default endpoint when that is not set.
  static PortFactory DefaultPortFactory();

  // Builds the controls, then asks the service for its version and for the
  // status and resolution lists. Throws whatever the factory or the service
  // throws; the window is then unusable and must not be shown.
  explicit TForm1(QWidget* parent = nullptr, PortFactory factory = {});

  // The controls, owned by the window.
  QLineEdit* Edit1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QLabel* Label1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QPushButton* Button1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLabel* Label4 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;

 public slots:
  // "Update": fetches the issue named in Edit2 under the account in Edit3
  // and Edit4, gives it the selected status and resolution, and sends it
  // back. Errors are shown in a message box; none leaves this slot.
  void Button1Click();

 private:
  void BuildLayout();
  void LoadStartupData();
  void UpdateIssue();
  std::shared_ptr<NS_mantisconnect::MantisConnectPortType> MakePort() const;

  PortFactory factory_;
};

}  // namespace trackdesk
