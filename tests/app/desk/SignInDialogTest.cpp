// The sign-in never shows a password that came inside the endpoint, and
// signs in with it as long as the field is left as shown.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "desk/SignInDialog.h"

namespace trackdesk::desk {
namespace {

QLineEdit* EndpointField(SignInDialog& dialog) {
  for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
    if (edit->accessibleName() == "Endpoint") return edit;
  }
  return nullptr;
}

TEST(SignInDialogTest, PasswordInTheEndpointIsHiddenAndKept) {
  const struct {
    const char* name;
    const char* given;
    const char* typed;  // replaces the field's text; null: left as shown
    const char* shown;
    const char* used;
  } cases[] = {
      {"with a password", "http://alice:s3cret@h/api", nullptr, "http://alice:***@h/api",
       "http://alice:s3cret@h/api"},
      {"without one", "http://h/api", nullptr, "http://h/api", "http://h/api"},
      {"changed by the user", "http://alice:s3cret@h/api", "http://other/api", "http://alice:***@h/api",
       "http://other/api"},
      // Typed by the user: it is theirs to see.
      {"a password typed in", "http://h/api", "http://bob:pw@h/api", "http://h/api", "http://bob:pw@h/api"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    SignInDialog dialog;
    dialog.SetValues(QString::fromUtf8(row.given), "alice");
    QLineEdit* field = EndpointField(dialog);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text().toStdString(), row.shown);
    EXPECT_EQ(field->displayText().contains("s3cret"), false);
    if (row.typed) {
      field->selectAll();
      QTest::keyClicks(field, QString::fromUtf8(row.typed));
    }
    EXPECT_EQ(dialog.endpoint().toStdString(), row.used);
  }
}

}  // namespace
}  // namespace trackdesk::desk
