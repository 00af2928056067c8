// The projects the account can see, with their subprojects, as a tree
// (accessible name "Projects"). Choosing one emits projectChosen.
#pragma once

#include <cstdint>
#include <vector>

#include <QTreeWidget>

#include "desk/DeskActions.h"

namespace trackdesk::desk {

class ProjectTree : public QTreeWidget {
  Q_OBJECT

 public:
  explicit ProjectTree(QWidget* parent = nullptr);

  void SetProjects(const std::vector<ProjectNode>& projects);
  // Selects project `id` (emitting projectChosen); false when it is not there.
  bool Select(std::int64_t id);
  std::int64_t current() const;

 signals:
  void projectChosen(std::int64_t id, const QString& name);

 private:
  void Add(QTreeWidgetItem* parent, const ProjectNode& node);
};

}  // namespace trackdesk::desk
