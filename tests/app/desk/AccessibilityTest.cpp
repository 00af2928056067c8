// A screen reader can use the desk: every control of the desk, its sign-in
// and its new-issue form says a name, and every field has its caption as
// its buddy. Built with no service: the windows make no call until a
// project is chosen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "common/Session.h"
#include "desk/DeskWindow.h"
#include "desk/NewIssueDialog.h"
#include "desk/SignInDialog.h"

namespace trackdesk::desk {
namespace {

bool IsControl(QWidget* w) {
  if (qobject_cast<QHeaderView*>(w)) return false;  // part of its table
  // The table's corner button lives on its row header, which the list
  // does not show.
  if (w->inherits("QTableCornerButton")) return false;
  // The parts Qt builds inside a control (a combo box's popup list, an
  // editable combo's line edit) are named through the control.
  for (QWidget* up = w->parentWidget(); up; up = up->parentWidget()) {
    if (qobject_cast<QComboBox*>(up)) return false;
  }
  return qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
         qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QAbstractItemView*>(w);
}

// Fields a caption names: what a user types into or chooses from.
bool NeedsCaption(QWidget* w) {
  return (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) && w->isEnabledTo(w->window());
}

void ExpectNamed(QWidget& root) {
  root.show();
  QList<QLabel*> labels = root.findChildren<QLabel*>();
  int controls = 0;
  for (QWidget* w : root.findChildren<QWidget*>()) {
    if (!IsControl(w)) continue;
    ++controls;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(accessible, nullptr);
    const QString name = accessible->text(QAccessible::Name);
    EXPECT_FALSE(name.trimmed().isEmpty()) << w->metaObject()->className() << " " << w->objectName().toStdString()
                                            << " in " << root.metaObject()->className() << " has no name";
    if (!NeedsCaption(w)) continue;
    bool captioned = false;
    for (QLabel* label : labels) captioned = captioned || label->buddy() == w;
    EXPECT_TRUE(captioned) << name.toStdString() << " in " << root.metaObject()->className()
                           << " has no caption for its buddy";
  }
  EXPECT_GT(controls, 5);
}

TEST(DeskAccessibility, EveryControlHasANameAndEveryFieldItsCaption) {
  SignInData data;
  data.priorities = {{30, "normal"}, {40, "high"}};
  data.projects = {};
  DeskWindow desk(Session(), data);
  ExpectNamed(desk);

  desk.ReportNewIssue();
  ASSERT_NE(desk.newIssueDialog(), nullptr);
  ExpectNamed(*desk.newIssueDialog());

  SignInDialog sign_in;
  sign_in.SetServers({"work", "home"}, "work");
  ExpectNamed(sign_in);
}

}  // namespace
}  // namespace trackdesk::desk
