// A one-line label that shortens a text too long for it and shows the whole
// text as its tooltip. It shows, in this order of preference: the text; a
// shorter wording of it, when one is given; the text with "..." in place
// of what does not fit. A text given in three parts keeps its head and tail
// and shortens only the middle.
#pragma once

#include <QLabel>
#include <QString>

namespace trackdesk {

class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

  void setFullText(const QString& text, const QString& shorter = QString());
  void setFullText(const QString& head, const QString& middle, const QString& tail);
  QString fullText() const { return head_ + middle_ + tail_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Elide();

  QString head_;
  QString middle_;
  QString tail_;
  QString shorter_;
};

}  // namespace trackdesk
