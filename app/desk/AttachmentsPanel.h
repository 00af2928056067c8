// The files attached to the shown issue (accessible name "Attachments":
// name, size, who, when), with "Attach file..." (files can also be dropped
// on the panel) and "Download...". The panel only asks; the window does
// the calls and tells it when a transfer starts and ends.
#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "desk/IssueVocabulary.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace NS_mantisconnect {
class IssueData;
}

namespace trackdesk::desk {

class AttachmentsPanel : public QWidget {
  Q_OBJECT

 public:
  explicit AttachmentsPanel(QWidget* parent = nullptr);

  void ShowAttachments(const NS_mantisconnect::IssueData& issue, const NameTable& users);
  void Clear();
  // While a file goes up or down: what is happening, a busy bar, "Cancel".
  void SetTransfer(const QString& what);
  // How far it has come: `done` of `total` bytes; a busy bar while the
  // total is not known (0).
  void SetTransferProgress(std::uint64_t done, std::uint64_t total);
  void EndTransfer();

  QTreeWidget* list() const noexcept { return list_; }
  QPushButton* attachButton() const noexcept { return attach_; }
  QPushButton* downloadButton() const noexcept { return download_; }
  QPushButton* cancelButton() const noexcept { return cancel_; }

 signals:
  void attachRequested(const QStringList& paths);
  // Attachment `id` named `name` is to be saved.
  void downloadRequested(std::int64_t id, const QString& name);
  void cancelRequested();

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void UpdateButtons();

  QTreeWidget* list_;
  QPushButton* attach_;
  QPushButton* download_;
  QPushButton* cancel_;
  QProgressBar* progress_;
  QLabel* state_;
  bool have_issue_ = false;
  bool busy_ = false;
};

}  // namespace trackdesk::desk
