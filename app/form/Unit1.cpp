#include "form/Unit1.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include <QAbstractItemView>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include "common/ElidedLabel.h"
#include "common/IssueId.h"
#include "common/Settings.h"
#include "common/ShowError.h"
#include "form/StartupProgress.h"
#include "form/StatusText.h"

namespace trackdesk {

namespace {

constexpr int kEditWidth = 100;
constexpr int kEditHeight = 22;
// Room kept between a combo box grown for its entries and the button in
// its row, and around the controls inside the group box and the window.
constexpr int kGap = 2;
constexpr int kMargin = 8;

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
  return Place(new QLineEdit(QString::fromUtf8(text), parent), name, x, y, kEditWidth,
               kEditHeight);
}

// A tooltip that shows `text` as it is, never as markup.
QString PlainTip(const QString& text) {
  return QStringLiteral("<qt>") + text.toHtmlEscaped() + QStringLiteral("</qt>");
}

QString IdTip(std::int64_t id) { return QStringLiteral("id %1").arg(id); }

// One memo line and one combo entry per list entry. The combo entry carries
// the id as an unsigned 64-bit value so that it reads back bit for bit, and
// shows it as its tooltip.
void AddEntries(const std::vector<ListEntry>& entries, QStringList& lines, QComboBox* combo) {
  for (const ListEntry& entry : entries) {
    lines << QString::fromStdString(std::to_string(entry.id) + ": " + entry.name);
    combo->addItem(QString::fromStdString(entry.name),
                   QVariant::fromValue<quint64>(static_cast<quint64>(entry.id)));
    combo->setItemData(combo->count() - 1, IdTip(entry.id), Qt::ToolTipRole);
  }
}

std::int64_t SelectedId(const QComboBox* combo) {
  return static_cast<std::int64_t>(combo->itemData(combo->currentIndex()).value<quint64>());
}

// The combo box's tooltip names the chosen entry and its id.
void ShowChoice(QComboBox* combo, const QString& nothing_chosen) {
  const int index = combo->currentIndex();
  combo->setToolTip(index < 0 ? nothing_chosen
                              : PlainTip(combo->itemText(index) + QStringLiteral(" (") +
                                         IdTip(SelectedId(combo)) + QStringLiteral(")")));
}

// The issue at a glance; a long summary gives way to the id, status and
// resolution.
void ShowGlance(ElidedLabel* line, const IssueGlance& issue) {
  const TextParts text = GlanceText(issue);
  line->setFullText(QString::fromStdString(text.head), QString::fromStdString(text.middle),
                    QString::fromStdString(text.tail));
}

// Runs `report` with the exception held in `error`; an object that is not a
// std::exception is reported as one without a message.
template <class Report>
void WithException(const std::exception_ptr& error, Report&& report) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    report(e);
  } catch (...) {
    report(std::runtime_error(std::string()));
  }
}

}  // namespace

TForm1::TForm1(Session session, QWidget* parent)
    : QWidget(parent), session_(std::move(session)), calls_(this) {
  BuildLayout();
  LoadStartupData();
}

TForm1::TForm1(QWidget* parent, PortFactory factory)
    : TForm1(Session::FromEnvironment(std::move(factory)), parent) {}

TForm1::~TForm1() = default;

bool TForm1::busy() const noexcept { return calls_.running() > 0 || lookup_waiting_; }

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
  ComboBox1 = Place(new QComboBox(GroupBox1), "ComboBox1", 128, 120, kEditWidth, kEditHeight);
  ComboBox2 = Place(new QComboBox(GroupBox1), "ComboBox2", 128, 152, kEditWidth, kEditHeight);
  Label5 = Caption(GroupBox1, "Label5", "Status:", 16, 120, 38, 14);
  Label6 = Caption(GroupBox1, "Label6", "Resolution:", 16, 152, 61, 14);
  IssueLine = new ElidedLabel(this);
  IssueLine->setObjectName(QStringLiteral("IssueLine"));
  StatusLine = new ElidedLabel(this);
  StatusLine->setObjectName(QStringLiteral("StatusLine"));
  PlaceStatusLines();

  // Each caption names its control, for the keyboard and for screen readers.
  for (const auto& [label, control] : {std::pair{Label1, static_cast<QWidget*>(Edit1)},
                                       {Label2, Edit2},
                                       {Label3, Edit3},
                                       {Label4, Edit4},
                                       {Label5, ComboBox1},
                                       {Label6, ComboBox2}}) {
    label->setBuddy(control);
    control->setAccessibleName(label->text().remove(QLatin1Char(':')));
  }
  Memo1->setAccessibleName(QStringLiteral("Statuses and resolutions"));
  Button1->setAccessibleName(Button1->text());
  // The two lines are read out by their text; this says what they are.
  IssueLine->setAccessibleDescription(QStringLiteral("The issue in the Issue ID box"));
  StatusLine->setAccessibleDescription(QStringLiteral("What the last update did"));
  // Tab moves on from the memo and never types into it; while the memo
  // lies out of view, Tab passes it by (FitMemoFocus).
  Memo1->setTabChangesFocus(true);
  FitMemoFocus();

  setTabOrder(Edit1, Memo1);
  setTabOrder(Memo1, Button1);
  setTabOrder(Button1, Edit2);
  setTabOrder(Edit2, Edit3);
  setTabOrder(Edit3, Edit4);
  setTabOrder(Edit4, ComboBox1);
  setTabOrder(ComboBox1, ComboBox2);

  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

  const QString no_status = QStringLiteral("No status chosen");
  const QString no_resolution = QStringLiteral("No resolution chosen");
  ComboBox1->setToolTip(no_status);
  ComboBox2->setToolTip(no_resolution);
  connect(ComboBox1, &QComboBox::currentIndexChanged, this,
          [this, no_status] { ShowChoice(ComboBox1, no_status); });
  connect(ComboBox2, &QComboBox::currentIndexChanged, this,
          [this, no_resolution] { ShowChoice(ComboBox2, no_resolution); });

  // The issue in Edit2 is looked up when the user leaves the box, presses
  // Return (which asks again), or pauses while typing.
  typing_pause_ = new QTimer(this);
  typing_pause_->setSingleShot(true);
  typing_pause_->setInterval(kTypingPauseMs);
  connect(typing_pause_, &QTimer::timeout, this, [this] { RequestLookup(false); });
  connect(Edit2, &QLineEdit::textEdited, typing_pause_, qOverload<>(&QTimer::start));
  connect(Edit2, &QLineEdit::returnPressed, this, [this] { RequestLookup(true); });
  connect(Edit2, &QLineEdit::editingFinished, this, [this] { RequestLookup(false); });

  // Choices belong to the issue they were made for: when the box names
  // another issue, both lists go back to no selection.
  named_issue_ = ParseIssueId(Edit2->text().toStdString());
  connect(Edit2, &QLineEdit::textChanged, this, [this](const QString& text) {
    const std::int64_t named = ParseIssueId(text.toStdString());
    if (named == named_issue_) return;
    named_issue_ = named;
    ComboBox1->setCurrentIndex(-1);
    ComboBox2->setCurrentIndex(-1);
  });

  calls_.SetIdleHandler([this] { busy_cursor_.reset(); });
}

// The memo takes the focus from Tab only while its first line is in view.
void TForm1::FitMemoFocus() {
  const QPoint first_line =
      Memo1->geometry().topLeft() + QPoint(kMargin, Memo1->fontMetrics().height());
  Memo1->setFocusPolicy(rect().contains(first_line) ? Qt::StrongFocus : Qt::ClickFocus);
}

// The two status lines sit under the group box and span the window; the
// window grows by their height and no more, so the memo stays out of view.
void TForm1::PlaceStatusLines() {
  const int line = fontMetrics().height() + 2;
  const QRect box = GroupBox1->geometry();
  IssueLine->setGeometry(box.x(), box.bottom() + 1 + kGap * 2, StatusLineWidth(), line);
  StatusLine->setGeometry(box.x(), IssueLine->geometry().bottom() + 1 + kGap, StatusLineWidth(),
                          line);
  resize(width(), StatusLine->geometry().bottom() + 1 + kGap * 3);
}

int TForm1::StatusLineWidth() const { return std::max(0, width() - GroupBox1->x() - kMargin); }

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!IssueLine) return;
  FitMemoFocus();
  for (ElidedLabel* line : {IssueLine, StatusLine}) {
    line->resize(StatusLineWidth(), line->height());
  }
}

void TForm1::LoadStartupData() {
  const BusyCursor busy;

  // The calls run on a worker while this thread keeps the screen alive; the
  // window is shown only after they have answered.
  auto outcome = std::make_shared<std::optional<Outcome<StartupData>>>();
  QEventLoop loop;
  calls_.Post<StartupData>(
      "startup", [lookup = session_.WithLookupAccount()] { return FetchStartupData(lookup); },
      [outcome, &loop](Outcome<StartupData> answer) {
        *outcome = std::move(answer);
        loop.quit();
      });

  StartupProgress progress(QString::fromStdString(session_.settings().EndpointOrDefault()));
  bool cancelled = false;
  connect(&progress, &QDialog::rejected, &loop, [&] {
    cancelled = true;
    loop.quit();
  });
  QTimer reveal;
  reveal.setSingleShot(true);
  connect(&reveal, &QTimer::timeout, &progress, &QWidget::show);
  reveal.start(StartupProgress::kDelayMs);
  if (!*outcome) loop.exec();
  reveal.stop();
  progress.hide();

  if (cancelled) throw StartupCancelled();
  if ((*outcome)->error) std::rethrow_exception((*outcome)->error);
  FillLists((*outcome)->value);
}

void TForm1::FillLists(const StartupData& data) {
  Edit1->setText(QString::fromStdString(data.version));
  QStringList lines;
  AddEntries(data.statuses, lines, ComboBox1);
  lines << QString();
  AddEntries(data.resolutions, lines, ComboBox2);
  Memo1->setPlainText(lines.join(QLatin1Char('\n')));
  // A combo box selects its first entry by itself; the user must choose.
  ComboBox1->setCurrentIndex(-1);
  ComboBox2->setCurrentIndex(-1);

  FitComboBox(ComboBox1);
  FitComboBox(ComboBox2);
  // Keep whatever grew inside the group box, and the group box in the window.
  int right = 0;
  for (const QWidget* child : GroupBox1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    right = std::max(right, child->geometry().right() + 1);
  }
  GroupBox1->resize(std::max(GroupBox1->width(), right + kMargin), GroupBox1->height());
  PlaceStatusLines();
  resize(std::max(width(), GroupBox1->geometry().right() + 1 + kMargin * 2), height());
}

// Wide enough for the longest entry, growing to the right like the
// captions do, but never into the button of the same row; the list that
// drops down is always wide enough.
void TForm1::FitComboBox(QComboBox* combo) {
  combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  const int wanted = std::max(kEditWidth, combo->sizeHint().width());
  QRect rect(combo->pos(), QSize(wanted, combo->height()));
  const QRect button = Button1->geometry();
  if (combo->x() < button.x() && rect.intersects(button.adjusted(-kGap, 0, 0, 0))) {
    rect.setRight(std::max(combo->x() + kEditWidth, button.x() - kGap) - 1);
  }
  combo->resize(rect.width(), combo->height());
  combo->view()->setMinimumWidth(wanted);
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!shown_before_) {
    shown_before_ = true;
    RequestLookup(false);
  }
}

// "Update" stays enabled throughout: disabling it would move the focus
// away from under the user (into the id box, selecting its text).
void TForm1::CallStarted() {
  if (!busy_cursor_) busy_cursor_.emplace();
}

void TForm1::Button1Click() {
  // Qt must never see an exception: report it here and keep the window.
  try {
    StartUpdate();
  } catch (const std::exception& e) {
    ShowError(e);
  } catch (...) {
    ShowError(std::runtime_error(std::string()));
  }
}

void TForm1::StartUpdate() {
  if (calls_.Waiting("update")) return;  // one update at a time
  const std::int64_t issue_id = ParseIssueId(Edit2->text().toStdString());
  const std::string user = Edit3->text().toStdString();
  const std::string password = Edit4->text().toStdString();
  const bool have_id = issue_id > 0;
  const bool have_status = ComboBox1->currentIndex() >= 0;
  const bool have_resolution = ComboBox2->currentIndex() >= 0;
  if (!have_id || !have_status || !have_resolution) {
    StatusLine->setFullText(
        QString::fromStdString(MissingChoiceText(have_id, have_status, have_resolution)));
    return;
  }
  const std::int64_t status_id = SelectedId(ComboBox1);
  const std::int64_t resolution_id = SelectedId(ComboBox2);
  // The update checks against the issue as the window shows it. A look-up
  // still on its way is abandoned: the update reads the issue itself.
  IssueSnapshot shown;
  if (shown_.read && shown_.id == issue_id && !calls_.Waiting("lookup")) shown = shown_.read;
  calls_.Drop("lookup");

  calls_.Post<UpdateResult>(
      "update",
      [session = session_.WithCredentials({user, password}), issue_id, status_id, resolution_id,
       shown = std::move(shown)]() mutable {
        UpdateResult result =
            SetStatusAndResolution(session, issue_id, status_id, resolution_id, shown);
        shown.reset();  // the copy ends on this thread
        return result;
      },
      [this, issue_id](Outcome<UpdateResult> outcome) {
        if (outcome.error) {
          // The message box gives the reason; the line only says what
          // became of the update.
          StatusLine->setFullText(QString::fromStdString(NotUpdatedText(issue_id)));
          StartWaitingLookup();
          WithException(outcome.error, [&](const std::exception& e) { ShowError(e); });
          return;
        }
        asked_issue_ = issue_id;
        if (!outcome.value.sent) {
          StatusLine->setFullText(
              QString::fromStdString(ChangedMeanwhileText(issue_id, outcome.value.changed)),
              QString::fromStdString(ChangedMeanwhileShortText(issue_id)));
          Show(outcome.value.issue);
        } else if (outcome.value.read_back_error) {
          WithException(outcome.value.read_back_error, [&](const std::exception& e) {
            StatusLine->setFullText(QString::fromStdString(UpdatedNotReadText(issue_id, e)));
          });
        } else {
          StatusLine->setFullText(QString::fromStdString(UpdatedText(outcome.value.issue)),
                                  QString::fromStdString(UpdatedShortText(outcome.value.issue)));
          Show(outcome.value.issue);
        }
        StartWaitingLookup();
      });
  CallStarted();
  StatusLine->setFullText(QString::fromStdString(UpdatingText(issue_id)));
}

void TForm1::Show(const IssueGlance& issue) {
  shown_ = issue;
  ShowGlance(IssueLine, issue);
}

void TForm1::RequestLookup(bool again) {
  typing_pause_->stop();
  // A look-up waits for a running update, whose answer it might overtake;
  // a newer look-up replaces one still running.
  if (calls_.Waiting("update")) {
    lookup_waiting_ = true;
    lookup_waiting_again_ = lookup_waiting_again_ || again;
    return;
  }
  StartLookup(again);
}

void TForm1::StartWaitingLookup() {
  if (!lookup_waiting_ || calls_.Waiting("update")) return;
  const bool again = lookup_waiting_again_;
  lookup_waiting_ = false;
  lookup_waiting_again_ = false;
  StartLookup(again);
}

void TForm1::StartLookup(bool again) {
  const QString typed = Edit2->text();
  const std::int64_t issue_id = ParseIssueId(typed.toStdString());
  if (issue_id <= 0) {
    asked_issue_ = 0;
    calls_.Drop("lookup");
    shown_ = {};
    IssueLine->setFullText(QString::fromStdString(NotAnIssueIdText(typed.toStdString())));
    return;
  }
  if (!again && issue_id == asked_issue_) return;
  const std::string user = Edit3->text().toStdString();
  const std::string password = Edit4->text().toStdString();
  try {
    calls_.Post<IssueGlance>(
        "lookup",
        [session = session_.WithCredentials({user, password}), issue_id] {
          return LookUpIssue(session, issue_id);
        },
        [this](Outcome<IssueGlance> outcome) {
            if (outcome.error) {
            shown_ = {};
            WithException(outcome.error, [&](const std::exception& e) {
              IssueLine->setFullText(QString::fromStdString(OneLine(e)));
            });
          } else {
            Show(outcome.value);
          }
          StartWaitingLookup();
        });
  } catch (const std::exception& e) {
    IssueLine->setFullText(QString::fromStdString(OneLine(e)));
    return;
  }
  asked_issue_ = issue_id;
  CallStarted();
  IssueLine->setFullText(QString::fromStdString(LookingUpText(issue_id)));
}

}  // namespace trackdesk
