// The window's controls: parents, places, texts, tab order and settings.
#include <set>
#include <vector>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "WindowFixture.h"

namespace windowtest {
namespace {

// Adds nothing to WindowFixture; each test gets `service`, `Build()` and `Settle()` from it.
class LayoutTest : public WindowFixture {};

// Returns the caption or content for the five widget kinds the table names. Anything else, such as
// a QComboBox, gives an empty string, which is why the combo box rows expect "".
QString TextOf(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<const QPushButton*>(w)) return b->text();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  if (auto* m = qobject_cast<const QPlainTextEdit*>(w)) return m->toPlainText();
  return {};
}

// The lists and the version are emptied before building, so no text from the fake service reaches
// the controls: Edit1 must stay "" and the combo boxes stay empty.
TEST_F(LayoutTest, ControlsSitWhereTheFormPutsThem) {
  service.statuses = {};
  service.resolutions = {};
  service.version = "";
  auto& form = Build();

  EXPECT_EQ(form.windowTitle(), "Form1");
  // The width is exact, but the height is only a range, because the status lines add a
  // font-dependent amount.
  EXPECT_EQ(form.width(), 410);
  // Taller by the status lines only: the memo stays out of view.
  EXPECT_GT(form.height(), 225);
  // The upper bound is Memo1's designed top (280), so at this height the memo lies wholly below
  // the visible area.
  EXPECT_LT(form.height(), 280);
  EXPECT_EQ(form.pos(), QPoint(0, 0));
  // A minimum below 410 and a maximum above it show that the user can both shrink and grow the
  // window.
  EXPECT_LT(form.minimumWidth(), 410);
  EXPECT_GT(form.maximumWidth(), 410) << "the window must stay resizable";
  EXPECT_FALSE(form.isVisible()) << "the constructor must not show the window";

  // For every control except labels, `rect` gives the exact position and size. For labels only the
  // top-left is exact, and the size is a lower bound.
  struct Row {
    const char* name;
    const char* metaclass;
    const char* parent;
    QRect rect;  // labels size themselves to their text, at least this big
    QString text;
  };
  const std::vector<Row> rows = {
      {"Edit1", "QLineEdit", "Form1", {136, 8, 100, 22}, ""},
      {"Memo1", "QPlainTextEdit", "Form1", {24, 280, 377, 121}, ""},
      {"Label1", "QLabel", "Form1", {24, 8, 80, 14}, "Mantis version:"},
      {"GroupBox1", "QGroupBox", "Form1", {16, 32, 377, 185}, "Update Issue"},
      {"Button1", "QPushButton", "GroupBox1", {280, 152, 80, 22}, "Update"},
      {"Edit2", "QLineEdit", "GroupBox1", {128, 24, 100, 22}, "12938"},
      {"Label2", "QLabel", "GroupBox1", {16, 24, 49, 14}, "Issue ID:"},
      {"Edit3", "QLineEdit", "GroupBox1", {128, 56, 100, 22}, "username"},
      {"Label3", "QLabel", "GroupBox1", {16, 56, 62, 14}, "User Name:"},
      {"Edit4", "QLineEdit", "GroupBox1", {128, 88, 100, 22}, "kelpmint"},
      {"Label4", "QLabel", "GroupBox1", {16, 88, 82, 14}, "User Password:"},
      {"ComboBox1", "QComboBox", "GroupBox1", {128, 120, 100, 22}, ""},
      {"ComboBox2", "QComboBox", "GroupBox1", {128, 152, 100, 22}, ""},
      {"Label5", "QLabel", "GroupBox1", {16, 120, 38, 14}, "Status:"},
      {"Label6", "QLabel", "GroupBox1", {16, 152, 61, 14}, "Resolution:"},
  };
  // SCOPED_TRACE tags every failure below with the row's name. The class name is compared as an
  // exact string, so a subclass of the listed class fails.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto* w = form.findChild<QWidget*>(row.name);
    // ASSERT ends the whole test body, not just this iteration, so a missing control is never
    // dereferenced.
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->metaObject()->className(), row.metaclass);
    ASSERT_NE(w->parentWidget(), nullptr);
    EXPECT_EQ(w->parentWidget()->objectName(), row.parent);
    EXPECT_EQ(TextOf(w), row.text);
    EXPECT_EQ(w->pos(), row.rect.topLeft());
    // A label must stay on one line and be at least as wide as its size hint. For example, Label4
    // "User Password:" must be at least 82 pixels and at least its hint, so no caption is clipped.
    if (auto* label = qobject_cast<QLabel*>(w)) {
      EXPECT_FALSE(label->wordWrap());
      EXPECT_GE(w->width(), row.rect.width());
      EXPECT_GE(w->height(), row.rect.height());
      EXPECT_GE(w->width(), label->sizeHint().width()) << "caption cut off";
    } else {
      // Non-label controls keep exactly their designed size, e.g. Button1 is 80x22 at (280,152)
      // inside GroupBox1.
      EXPECT_EQ(w->size(), row.rect.size());
    }
  }

  // The members are the named controls.
  const std::vector<std::pair<const char*, QWidget*>> members = {
      {"Edit1", form.Edit1}, {"Memo1", form.Memo1}, {"Label1", form.Label1},
      {"GroupBox1", form.GroupBox1}, {"Button1", form.Button1}, {"Edit2", form.Edit2},
      {"Label2", form.Label2}, {"Edit3", form.Edit3}, {"Label3", form.Label3},
      {"Edit4", form.Edit4}, {"Label4", form.Label4}, {"ComboBox1", form.ComboBox1},
      {"ComboBox2", form.ComboBox2}, {"Label5", form.Label5}, {"Label6", form.Label6}};
  // Each public member must point at the widget whose objectName matches, so `form.Edit2` and
  // `findChild("Edit2")` are the same control.
  for (const auto& [name, widget] : members) EXPECT_EQ(widget->objectName(), name);

  // The status lines: under the group box, inside the window, one above the other.
  const QRect box = form.GroupBox1->geometry();
  // The status lines are not in the table, because their size follows the font. They are checked
  // by placement relative to the group box and the window instead.
  const QRect issue = form.IssueLine->geometry();
  const QRect status = form.StatusLine->geometry();
  EXPECT_EQ(form.IssueLine->parentWidget(), &form);
  EXPECT_EQ(form.StatusLine->parentWidget(), &form);
  // QRect::bottom() is top+height-1, so a strict "greater than" means no shared row of pixels.
  EXPECT_GT(issue.top(), box.bottom());
  EXPECT_GT(status.top(), issue.bottom());
  // A bottom of height-1 is the last pixel row inside the window, so the lines must not be
  // clipped.
  EXPECT_LE(status.bottom(), form.height() - 1);
  EXPECT_LE(issue.right(), form.width() - 1);
  EXPECT_GE(issue.height(), form.IssueLine->fontMetrics().height());
  // NoFocus keeps both lines out of the Tab chain that the tab-order test walks.
  EXPECT_EQ(form.IssueLine->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(form.StatusLine->focusPolicy(), Qt::NoFocus);

  // Only the password box masks its text; the id and user boxes show what is typed.
  EXPECT_EQ(form.Edit4->echoMode(), QLineEdit::Password) << "password shown in clear";
  EXPECT_EQ(form.Edit2->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(form.Edit3->echoMode(), QLineEdit::Normal);
}

// Tab from the version box, as a keyboard user would: it follows the
// designed order, passes by the memo while the memo lies out of view, and
// never types a tab into it.
TEST_F(LayoutTest, TabReachesEveryControlInTheDesignedOrder) {
  // The window must be active for the synthetic Tab presses to move the real focus.
  auto& form = Build();
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  Settle();
  // Sets focus on `from`, then sends Tab to whichever widget holds focus, recording each name. The
  // result has steps+1 entries, starting with `from`.
  const auto walk = [&form](QWidget* from, int steps) {
    from->setFocus(Qt::OtherFocusReason);
    std::vector<QString> order{from->objectName()};
    for (int i = 0; i < steps; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      order.push_back(QApplication::focusWidget()->objectName());
    }
    return order;
  };
  // Seven steps from Edit1 return to Edit1, so the cycle has exactly seven stops while the memo is
  // out of view. Memo1 and the labels are skipped.
  EXPECT_EQ(walk(form.Edit1, 7),
            (std::vector<QString>{"Edit1", "Button1", "Edit2", "Edit3", "Edit4", "ComboBox1",
                                  "ComboBox2", "Edit1"}));
  // The memo text is the statuses block, a blank line, then the resolutions block, one "id: name"
  // per line. It is unchanged, so no tab character was inserted.
  EXPECT_EQ(form.Memo1->toPlainText(), "10: new\n80: resolved\n\n10: open\n20: fixed");

  // Enlarged, the memo is in view and takes its designed place; Tab leaves
  // it again without typing.
  form.resize(430, 420);
  // Memo1 now sits between Edit1 and Button1. The step from Memo1 to Button1 shows that Tab moves
  // focus out of the memo instead of typing.
  EXPECT_EQ(walk(form.Edit1, 3), (std::vector<QString>{"Edit1", "Memo1", "Button1", "Edit2"}));
  EXPECT_EQ(form.Memo1->toPlainText(), "10: new\n80: resolved\n\n10: open\n20: fixed");
  // Labels never take focus, which keeps them out of both walks above.
  for (const char* label : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6"}) {
    EXPECT_EQ(form.findChild<QWidget*>(label)->focusPolicy(), Qt::NoFocus) << label;
  }
  form.close();
}

// A screen reader names each box by its caption.
TEST_F(LayoutTest, EveryControlHasAnAccessibleNameAndEachCaptionItsBuddy) {
  auto& form = Build();
  // `label` is null for controls with no caption beside them; for those, only the accessible name
  // is checked.
  struct Row {
    QLabel* label;
    QWidget* control;
    const char* name;
  };
  const std::vector<Row> rows = {
      {form.Label1, form.Edit1, "Mantis version"}, {form.Label2, form.Edit2, "Issue ID"},
      {form.Label3, form.Edit3, "User Name"},      {form.Label4, form.Edit4, "User Password"},
      {form.Label5, form.ComboBox1, "Status"},     {form.Label6, form.ComboBox2, "Resolution"},
      {nullptr, form.Button1, "Update"},           {nullptr, form.Memo1, "Statuses and resolutions"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each caption's buddy is its control, so the caption's shortcut and a screen reader both lead
    // to the box.
    if (row.label) EXPECT_EQ(row.label->buddy(), row.control);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(row.control);
    ASSERT_NE(accessible, nullptr);
    // The expected name is the caption without its trailing colon, e.g. "Issue ID:" gives "Issue
    // ID".
    EXPECT_EQ(accessible->text(QAccessible::Name), row.name);
  }
  // The status lines are read out by what they say.
  form.StatusLine->setFullText("Issue 12938 updated: status new, resolution open.");
  // Both pointers are cast to QWidget* because a braced list needs a single element type.
  for (QWidget* line : {static_cast<QWidget*>(form.IssueLine), static_cast<QWidget*>(form.StatusLine)}) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(line);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), static_cast<QLabel*>(line)->text());
    EXPECT_FALSE(accessible->text(QAccessible::Description).isEmpty());
  }
}

TEST_F(LayoutTest, ComboBoxesFitTheirLongestEntryAndShowItsId) {
  struct Row {
    const char* name;
    // Each row feeds its own lists to the service. `status_grows` expects ComboBox1 to widen to
    // its hint. ComboBox2 shares y=152 with Button1 at x=280, so it can widen only up to the
    // button.
    std::vector<FakeRef> statuses, resolutions;
    bool status_grows;
    bool resolution_meets_button;  // the button in its row stops it
  };
  const std::vector<Row> rows = {
      {"short names", {{10, "new"}}, {{20, "fixed"}}, false, false},
      {"long status", {{10, "new"}, {30, "acknowledged by the maintainers"}}, {{20, "fixed"}},
       true, false},
      {"long resolution", {{10, "new"}}, {{40, "unable to reproduce on any machine at all"}},
       false, true},
      {"empty lists", {}, {}, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh FakeService and a rebuilt form for each row keep one row's lists from leaking into
    // the next.
    service = FakeService{};
    service.statuses = row.statuses;
    service.resolutions = row.resolutions;
    auto& form = Build();
    const QRect button = form.Button1->geometry();
    struct Expect {
      QComboBox* combo;
      QPoint pos;
      bool grows, meets_button;
    };
    // ComboBox1 never meets the button, because its row has none; ComboBox2 is never expected to
    // grow freely.
    for (const Expect& e : {Expect{form.ComboBox1, {128, 120}, row.status_grows, false},
                            Expect{form.ComboBox2, {128, 152}, false, row.resolution_meets_button}}) {
      SCOPED_TRACE(e.combo->objectName().toStdString());
      const int needed = e.combo->sizeHint().width();
      EXPECT_EQ(e.combo->pos(), e.pos);
      EXPECT_EQ(e.combo->height(), 22);
      // Capped case: the combo box is wider than 100 but narrower than its hint, and its right
      // edge lies within 4 pixels of the button. With x=128 and button x=280, right=128+w-1 must
      // be at least 276, so w is at least 149; not intersecting the button means w is at most 152.
      if (e.meets_button) {
        EXPECT_GT(e.combo->width(), 100);
        EXPECT_LT(e.combo->width(), needed);
        EXPECT_GE(e.combo->geometry().right(), button.x() - 4);
      } else {
        // Otherwise the width is exactly the hint when growing, or the designed 100. The growing
        // case also checks the hint exceeds 100, so the row really exercises growth.
        EXPECT_EQ(e.combo->width(), e.grows ? needed : 100);
        if (e.grows) EXPECT_GT(needed, 100);
      }
      EXPECT_FALSE(e.combo->geometry().intersects(button));
      EXPECT_LT(e.combo->geometry().right(), form.GroupBox1->width());
      // The drop-down list is never narrower than the longest entry, even when the box itself is
      // capped by the button.
      EXPECT_GE(e.combo->view()->minimumWidth(), needed) << "the list must show whole entries";
      // Each entry's tooltip is "id N", where N is the entry's item data read as quint64. With
      // empty lists the loop runs zero times.
      for (int i = 0; i < e.combo->count(); ++i) {
        EXPECT_EQ(e.combo->itemData(i, Qt::ToolTipRole).toString(),
                  QStringLiteral("id %1").arg(e.combo->itemData(i).value<quint64>()));
      }
    }
    // After building, no entry is selected, so both boxes show the fixed "nothing chosen"
    // tooltips.
    EXPECT_EQ(form.ComboBox1->toolTip(), "No status chosen");
    EXPECT_EQ(form.ComboBox2->toolTip(), "No resolution chosen");
  }

  // The chosen entry's name and id, never read as markup.
  service = FakeService{};
  service.statuses = {{80, "<b>resolved</b>"}};
  auto& form = Build();
  form.ComboBox1->setCurrentIndex(0);
  EXPECT_EQ(form.ComboBox1->toolTip(), "<qt>&lt;b&gt;resolved&lt;/b&gt; (id 80)</qt>");
}

TEST_F(LayoutTest, MemoComesIntoViewOnlyWhenTheWindowIsEnlarged) {
  auto& form = Build();
  form.show();
  // At the designed size the window is shorter than the memo's top at 280, so none of the memo is
  // painted.
  EXPECT_TRUE(form.Memo1->visibleRegion().isEmpty()) << "memo visible at the designed size";
  form.resize(430, 420);
  EXPECT_FALSE(form.Memo1->visibleRegion().isEmpty());
  // After enlarging, the whole 377x121 memo is visible. The region is in the memo's own
  // coordinates, hence the origin at (0,0).
  EXPECT_EQ(form.Memo1->visibleRegion().boundingRect(), QRect(0, 0, 377, 121));
  form.close();
}

}  // namespace
}  // namespace windowtest
