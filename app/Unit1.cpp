#include "Unit1.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVariant>

#include "BusyCursor.h"
#include "IssueId.h"
#include "Settings.h"
#include "ShowError.h"

namespace trackdesk {

namespace {

using NS_mantisconnect::IssueData;
using NS_mantisconnect::MantisConnectPortType;
using NS_mantisconnect::ObjectRef;
using NS_mantisconnect::ObjectRefArray;

// The records of a returned array belong to the caller; this destroys them
// when the list has been read, also when reading it fails.
class OwnedRefs {
 public:
  explicit OwnedRefs(ObjectRefArray refs) noexcept : refs_(std::move(refs)) {}
  ~OwnedRefs() {
    for (ObjectRef* ref : refs_) delete ref;
  }
  OwnedRefs(const OwnedRefs&) = delete;
  OwnedRefs& operator=(const OwnedRefs&) = delete;
  const ObjectRefArray& refs() const noexcept { return refs_; }

 private:
  ObjectRefArray refs_;
};

template <class W>
W* Place(W* widget, const char* name, int x, int y, int width, int height) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(x, y, width, height);
  return widget;
}

// A caption sized to its text: the designed size, grown when the text needs
// more room in the current font.
QLabel* Caption(QWidget* parent, const char* name, const char* text, int x, int y, int width,
                int height) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setWordWrap(false);
  const QSize fit = label->sizeHint();
  return Place(label, name, x, y, std::max(width, fit.width()), std::max(height, fit.height()));
}

QLineEdit* Edit(QWidget* parent, const char* name, const char* text, int x, int y) {
  return Place(new QLineEdit(QString::fromUtf8(text), parent), name, x, y, 100, 22);
}

// One memo line and one combo entry per record. The entry carries the id as
// an unsigned 64-bit value so that it reads back bit for bit.
void AddEntries(const ObjectRefArray& refs, const char* list, QStringList& lines,
                QComboBox* combo) {
  for (const ObjectRef* ref : refs) {
    if (!ref) {
      throw std::runtime_error(std::string("The service sent an empty entry in the ") + list +
                               " list");
    }
    lines << QString::fromStdString(std::to_string(ref->id()) + ": " + ref->name());
    combo->addItem(QString::fromStdString(ref->name()),
                   QVariant::fromValue<quint64>(static_cast<quint64>(ref->id())));
  }
}

std::int64_t SelectedId(const QComboBox* combo) {
  return static_cast<std::int64_t>(combo->itemData(combo->currentIndex()).value<quint64>());
}

}  // namespace

TForm1::PortFactory TForm1::DefaultPortFactory() {
  return [] {
    return NS_mantisconnect::GetServicePort(false, Settings::FromEnvironment().endpoint, nullptr);
  };
}

TForm1::TForm1(QWidget* parent, PortFactory factory)
    : QWidget(parent), factory_(factory ? std::move(factory) : DefaultPortFactory()) {
  BuildLayout();
  LoadStartupData();
}

void TForm1::BuildLayout() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Form1"));
  move(0, 0);
  resize(410, 225);

  Edit1 = Edit(this, "Edit1", "", 136, 8);
  // Placed on the form below the designed client area: it comes into view
  // when the window is enlarged.
  Memo1 = Place(new QPlainTextEdit(this), "Memo1", 24, 280, 377, 121);
  Label1 = Caption(this, "Label1", "Mantis version:", 24, 8, 80, 14);
  GroupBox1 = Place(new QGroupBox(QStringLiteral("Update Issue"), this), "GroupBox1", 16, 32, 377, 185);
  Button1 = Place(new QPushButton(QStringLiteral("Update"), GroupBox1), "Button1", 280, 152, 80, 22);
  Edit2 = Edit(GroupBox1, "Edit2", "12938", 128, 24);
  Label2 = Caption(GroupBox1, "Label2", "Issue ID:", 16, 24, 49, 14);
  Edit3 = Edit(GroupBox1, "Edit3", "username", 128, 56);
  Label3 = Caption(GroupBox1, "Label3", "User Name:", 16, 56, 62, 14);
  Edit4 = Edit(GroupBox1, "Edit4", "kelpmint", 128, 88);
  Edit4->setEchoMode(QLineEdit::Password);
  Label4 = Caption(GroupBox1, "Label4", "User Password:", 16, 88, 82, 14);
  ComboBox1 = Place(new QComboBox(GroupBox1), "ComboBox1", 128, 120, 100, 22);
  ComboBox2 = Place(new QComboBox(GroupBox1), "ComboBox2", 128, 152, 100, 22);
  Label5 = Caption(GroupBox1, "Label5", "Status:", 16, 120, 38, 14);
  Label6 = Caption(GroupBox1, "Label6", "Resolution:", 16, 152, 61, 14);

  setTabOrder(Edit1, Memo1);
  setTabOrder(Memo1, Button1);
  setTabOrder(Button1, Edit2);
  setTabOrder(Edit2, Edit3);
  setTabOrder(Edit3, Edit4);
  setTabOrder(Edit4, ComboBox1);
  setTabOrder(ComboBox1, ComboBox2);

  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
}

std::shared_ptr<MantisConnectPortType> TForm1::MakePort() const {
  auto port = factory_();
  if (!port) throw std::runtime_error("No connection to the service could be set up");
  return port;
}

void TForm1::LoadStartupData() {
  const Settings settings = Settings::FromEnvironment();
  BusyCursor busy;
  const auto port = MakePort();

  Edit1->setText(QString::fromStdString(port->mc_version()));

  QStringList lines;
  const OwnedRefs statuses(port->mc_enum_status(settings.lookup_user, settings.lookup_password));
  AddEntries(statuses.refs(), "status", lines, ComboBox1);
  lines << QString();
  const OwnedRefs resolutions(
      port->mc_enum_resolutions(settings.lookup_user, settings.lookup_password));
  AddEntries(resolutions.refs(), "resolution", lines, ComboBox2);

  Memo1->setPlainText(lines.join(QLatin1Char('\n')));
  // A combo box selects its first entry by itself; the user must choose.
  ComboBox1->setCurrentIndex(-1);
  ComboBox2->setCurrentIndex(-1);
}

void TForm1::Button1Click() {
  // Qt must never see an exception: report it here and keep the window.
  try {
    UpdateIssue();
  } catch (const std::exception& e) {
    ShowError(e);
  } catch (...) {
    ShowError(std::runtime_error(std::string()));
  }
}

void TForm1::UpdateIssue() {
  const std::int64_t issue_id = ParseIssueId(Edit2->text().toStdString());
  const std::string user = Edit3->text().toStdString();
  const std::string password = Edit4->text().toStdString();
  if (issue_id <= 0 || ComboBox1->currentIndex() < 0 || ComboBox2->currentIndex() < 0) return;
  const std::int64_t status_id = SelectedId(ComboBox1);
  const std::int64_t resolution_id = SelectedId(ComboBox2);

  BusyCursor busy;
  const auto port = MakePort();
  std::unique_ptr<IssueData> issue(port->mc_issue_get(user, password, issue_id));
  if (!issue) {
    throw std::runtime_error("Issue " + std::to_string(issue_id) +
                             " was not returned by the service");
  }
  // An issue sent without these references still gets the chosen values.
  if (!issue->status()) issue->set_status(new ObjectRef);
  issue->status()->set_id(status_id);
  if (!issue->resolution()) issue->set_resolution(new ObjectRef);
  issue->resolution()->set_id(resolution_id);

  port->mc_issue_update(user, password, issue_id, issue.get());
}

}  // namespace trackdesk
