/*
 * Shows the projects as a one-column tree whose items carry their project ids. Each change of the
 * current item is reported through projectChosen. SetProjects rebuilds the tree silently, while
 * Select and current() find items by the id stored under kIdRole.
 */
#include "desk/ProjectTree.h"

#include <QHeaderView>

namespace trackdesk::desk {

namespace {
// The role under which each item stores its project id, separate from the display text.
constexpr int kIdRole = Qt::UserRole + 1;
}

ProjectTree::ProjectTree(QWidget* parent) : QTreeWidget(parent) {
  setAccessibleName(tr("Projects"));
  setColumnCount(1);
  setHeaderLabel(tr("Projects"));
  setUniformRowHeights(true);
  // Long names of deep subprojects scroll rather than being cut.
  header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  header()->setStretchLastSection(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // The current item becomes null while the tree is cleared; that case emits nothing.
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item) emit projectChosen(item->data(0, kIdRole).toLongLong(), item->text(0));
  });
}

void ProjectTree::Add(QTreeWidgetItem* parent, const ProjectNode& node) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
  item->setText(0, QString::fromStdString(node.name));
  item->setData(0, kIdRole, QVariant::fromValue<qint64>(node.id));
  item->setToolTip(0, QStringLiteral("%1 (project %2)").arg(item->text(0)).arg(node.id));
  for (const ProjectNode& child : node.children) Add(item, child);
}

void ProjectTree::SetProjects(const std::vector<ProjectNode>& projects) {
  // Rebuilding emits no projectChosen; a project is reported only when one is chosen later, by the
  // user or by Select.
  const QSignalBlocker quiet(this);
  clear();
  for (const ProjectNode& node : projects) Add(nullptr, node);
  expandAll();
}

bool ProjectTree::Select(std::int64_t id) {
  // Visits every item, subprojects included, and takes the first one with the id. Qt emits
  // currentItemChanged only when the current item actually changes, so selecting the project
  // already current emits nothing.
  for (QTreeWidgetItemIterator it(this); *it; ++it) {
    if ((*it)->data(0, kIdRole).toLongLong() == id) {
      setCurrentItem(*it);
      return true;
    }
  }
  return false;
}

std::int64_t ProjectTree::current() const {
  const QTreeWidgetItem* item = currentItem();
  // With nothing selected the result is 0.
  return item ? item->data(0, kIdRole).toLongLong() : 0;
}

}  // namespace trackdesk::desk
