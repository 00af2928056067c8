/*
 * Shows an issue's attachments and turns button clicks, row activation and file drops into
 * attachRequested, downloadRequested and cancelRequested for the window to act on. SetTransfer and
 * EndTransfer bracket a transfer: they set busy_, show or hide the progress bar and Cancel, and
 * then UpdateButtons locks Attach and Download. Each row carries its attachment id in kIdRole on
 * column 0, next to the file name.
 */
#include "desk/AttachmentsPanel.h"

#include <algorithm>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "desk/DetailsPanel.h"
#include "mantisconnect/binding/mantisconnect.h"

namespace trackdesk::desk {

namespace {
// This role holds the attachment id on column 0 of each row; it is read back with toLongLong when
// a download is requested.
constexpr int kIdRole = Qt::UserRole + 1;
}

AttachmentsPanel::AttachmentsPanel(QWidget* parent) : QWidget(parent) {
  setAcceptDrops(true);
  list_ = new QTreeWidget(this);
  list_->setAccessibleName(tr("Attachments"));
  list_->setHeaderLabels({tr("Name"), tr("Size"), tr("Attached by"), tr("When")});
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  list_->header()->setStretchLastSection(false);
  attach_ = new QPushButton(tr("A&ttach file..."), this);
  attach_->setAccessibleName(tr("Attach file"));
  download_ = new QPushButton(tr("Do&wnload..."), this);
  download_->setAccessibleName(tr("Download"));
  cancel_ = new QPushButton(tr("Cancel"), this);
  cancel_->setAccessibleName(tr("Cancel transfer"));
  progress_ = new QProgressBar(this);
  progress_->setAccessibleName(tr("Transfer"));
  // A range of 0..0 makes the bar an indeterminate busy indicator until SetTransferProgress
  // supplies a total.
  progress_->setRange(0, 0);
  state_ = new QLabel(this);
  state_->setAccessibleName(tr("Transfer state"));
  state_->setTextFormat(Qt::PlainText);

  auto* row = new QHBoxLayout;
  row->addWidget(attach_);
  row->addWidget(download_);
  row->addWidget(state_, 1);
  row->addWidget(progress_);
  row->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_, 1);
  layout->addLayout(row);

  connect(attach_, &QPushButton::clicked, this, [this] {
    const QStringList paths = QFileDialog::getOpenFileNames(this, tr("Attach files"));
    if (!paths.isEmpty()) emit attachRequested(paths);
  });
  connect(download_, &QPushButton::clicked, this, [this] {
    const QTreeWidgetItem* item = list_->currentItem();
    if (item) emit downloadRequested(item->data(0, kIdRole).toLongLong(), item->text(0));
  });
  connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    // Activation by double-click or Enter bypasses the disabled Download button, so busy_ is
    // checked here.
    if (item && !busy_) emit downloadRequested(item->data(0, kIdRole).toLongLong(), item->text(0));
  });
  connect(list_, &QTreeWidget::currentItemChanged, this, &AttachmentsPanel::UpdateButtons);
  connect(cancel_, &QPushButton::clicked, this, &AttachmentsPanel::cancelRequested);
  // This hides the progress bar and Cancel before any transfer starts.
  EndTransfer();
  Clear();
}

void AttachmentsPanel::ShowAttachments(const NS_mantisconnect::IssueData& issue, const NameTable& users) {
  list_->clear();
  for (const auto* file : issue.attachments()) {
    // Null attachment entries are skipped rather than reported.
    if (!file) continue;
    auto* item = new QTreeWidgetItem(list_);
    item->setText(0, QString::fromStdString(file->filename()));
    item->setText(1, SizeText(file->size()));
    item->setText(2, users.Name(file->user_id()));
    item->setText(3, DateText(file->date_submitted()));
    item->setData(0, kIdRole, QVariant::fromValue<qint64>(file->id()));
  }
  // The first row is selected so that Download works without a click.
  if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
  have_issue_ = true;
  UpdateButtons();
}

void AttachmentsPanel::Clear() {
  list_->clear();
  have_issue_ = false;
  UpdateButtons();
}

void AttachmentsPanel::SetTransfer(const QString& what) {
  busy_ = true;
  state_->setText(what);
  progress_->setRange(0, 0);
  progress_->show();
  cancel_->show();
  UpdateButtons();
}

void AttachmentsPanel::SetTransferProgress(std::uint64_t done, std::uint64_t total) {
  if (total == 0) {
    // An unknown total keeps the bar indeterminate.
    progress_->setRange(0, 0);
    return;
  }
  progress_->setRange(0, 1000);
  // For example, done 300 of total 1200 gives 300*1000/1200 = 250 on the 0..1000 scale. Capping
  // done at total keeps the value at or below 1000.
  progress_->setValue(static_cast<int>(std::min(done, total) * 1000 / total));
}

void AttachmentsPanel::EndTransfer() {
  busy_ = false;
  state_->clear();
  progress_->hide();
  cancel_->hide();
  UpdateButtons();
}

void AttachmentsPanel::UpdateButtons() {
  attach_->setEnabled(have_issue_ && !busy_);
  // Download also needs a selected row.
  download_->setEnabled(have_issue_ && !busy_ && list_->currentItem());
}

void AttachmentsPanel::dragEnterEvent(QDragEnterEvent* event) {
  // Drops are refused while busy or with no issue; dropEvent checks the same conditions again.
  if (have_issue_ && !busy_ && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void AttachmentsPanel::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    // Only local files are kept. A drop containing none of them is not accepted and emits nothing.
    if (url.isLocalFile()) paths << url.toLocalFile();
  }
  if (!paths.isEmpty() && have_issue_ && !busy_) {
    event->acceptProposedAction();
    emit attachRequested(paths);
  }
}

}  // namespace trackdesk::desk
