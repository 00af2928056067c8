#include "common/ElidedLabel.h"

#include <QFontMetrics>
#include <QResizeEvent>

namespace trackdesk {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  setWordWrap(false);
  setTextFormat(Qt::PlainText);  // service texts are shown as they are, never as markup
}

void ElidedLabel::setFullText(const QString& text, const QString& shorter) {
  setFullText(QString(), text, QString());
  if (!shorter.isEmpty()) {
    shorter_ = shorter;
    Elide();
  }
}

void ElidedLabel::setFullText(const QString& head, const QString& middle, const QString& tail) {
  head_ = head;
  middle_ = middle;
  tail_ = tail;
  shorter_.clear();
  Elide();
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

void ElidedLabel::Elide() {
  const QFontMetrics metrics = fontMetrics();
  const int room = contentsRect().width();
  const QString full = fullText();
  QString shown = full;
  if (metrics.horizontalAdvance(full) <= room) {
    // shown as it is
  } else if (!shorter_.isEmpty() && metrics.horizontalAdvance(shorter_) <= room) {
    shown = shorter_;
  } else {
    const int ends = metrics.horizontalAdvance(head_ + tail_);
    // When even head and tail do not fit, the whole text is cut at the end.
    shown = ends < room
                ? head_ + metrics.elidedText(middle_, Qt::ElideRight, room - ends) + tail_
                : metrics.elidedText(full, Qt::ElideRight, room);
  }
  setText(shown);
  // Escaped, so that a tooltip never reads a service text as markup.
  setToolTip(shown == full ? QString()
                           : QStringLiteral("<qt>") + full.toHtmlEscaped() + QStringLiteral("</qt>"));
}

}  // namespace trackdesk
