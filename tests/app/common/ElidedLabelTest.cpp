// The status lines' label: what it shows of a text too long for it.
#include <functional>
#include <string>
#include <vector>

#include <QFontMetrics>
#include <gtest/gtest.h>

#include "common/ElidedLabel.h"

namespace windowtest {
namespace {

// Each row sets the text through one setFullText overload, names what fullText() must then report,
// and checks the text actually shown.
TEST(ElidedLabelTest, ShortensOnlyWhatDoesNotFitAndKeepsTheWholeInTheTooltip) {
  trackdesk::ElidedLabel label;
  // The label gets a fixed size and is shown, so contentsRect() has the real width that every
  // later check measures against.
  label.resize(200, 20);
  label.show();
  const QFontMetrics metrics = label.fontMetrics();
  const QString fits = "Issue 1 updated.";
  const QString long_text = QString("word ").repeated(40);
  const QString head = "12938 - ";
  const QString tail = " - assigned / open";
  // Precondition for the rows that expect "fits" unchanged: with this font it must be no wider
  // than the label, or those rows would fail for the wrong reason.
  ASSERT_LE(metrics.horizontalAdvance(fits), label.contentsRect().width());

  struct Row {
    const char* name;
    std::function<void()> set;
    QString full;
    std::function<void(const QString& shown)> check;
  };
  // In the two- and three-argument rows fullText() still reports the long text, even when a
  // shorter wording is what shows.
  const std::vector<Row> rows = {
      {"fits", [&] { label.setFullText(fits); }, fits,
       [&](const QString& shown) { EXPECT_EQ(shown, fits); }},
      {"too long", [&] { label.setFullText(long_text); }, long_text,
       [&](const QString& shown) {
         // Elision cuts from the right: the shown text ends with an ellipsis and, without it, is a
         // prefix of the full text.
         EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
         EXPECT_TRUE(long_text.startsWith(shown.chopped(1)));
       }},
      {"shorter wording that fits", [&] { label.setFullText(long_text, fits); }, long_text,
       [&](const QString& shown) { EXPECT_EQ(shown, fits); }},
      {"shorter wording too long as well", [&] { label.setFullText(long_text, long_text + "x"); },
       long_text, [&](const QString& shown) { EXPECT_TRUE(shown.endsWith(QChar(0x2026))); }},
      {"middle gives way", [&] { label.setFullText(head, long_text, tail); },
       head + long_text + tail,
       [&](const QString& shown) {
         // With three parts, head and tail stay whole and only the middle is shortened.
         EXPECT_TRUE(shown.startsWith(head)) << shown.toStdString();
         EXPECT_TRUE(shown.endsWith(QChar(0x2026) + tail)) << shown.toStdString();
       }},
      {"head and tail alone too long", [&] { label.setFullText(long_text, "x", tail); },
       long_text + "x" + tail,
       [&](const QString& shown) { EXPECT_TRUE(shown.endsWith(QChar(0x2026))); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    row.set();
    EXPECT_EQ(label.fullText(), row.full);
    row.check(label.text());
    EXPECT_LE(metrics.horizontalAdvance(label.text()), label.contentsRect().width());
    // A tooltip appears exactly when something differs from the full text; the "shorter wording
    // that fits" row shows fits, not full, so it still gets one.
    if (label.text() == row.full) {
      EXPECT_TRUE(label.toolTip().isEmpty());
    } else {
      // The full text is HTML-escaped inside <qt> tags, so the tooltip is read as rich text while
      // any markup in the text shows literally.
      EXPECT_EQ(label.toolTip(), "<qt>" + row.full.toHtmlEscaped() + "</qt>");
    }
  }

  // Markup from the service is shown as text, in the line and in the tooltip.
  label.setFullText("<b>bold</b> " + long_text);
  EXPECT_EQ(label.textFormat(), Qt::PlainText);
  EXPECT_TRUE(label.toolTip().contains("&lt;b&gt;bold&lt;/b&gt;"));

  // A wider label shows more.
  label.setFullText(long_text);
  const int shown_before = label.text().size();
  // Resizing elides again: at 400 pixels more characters of the same text show.
  label.resize(400, 20);
  EXPECT_GT(label.text().size(), shown_before);
}

}  // namespace
}  // namespace windowtest
