// The names behind the ids of the short form of an issue: the service's
// statuses, resolutions, priorities and severities, and the accounts of a
// project. Each list keeps the service's order, which is also the order the
// desk sorts by (the workflow's order for statuses, rising weight for
// priorities and severities).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <QHash>
#include <QString>

namespace trackdesk::desk {

class NameTable {
 public:
  struct Entry {
    std::int64_t id = 0;
    QString name;
    QString folded;  // name.toCaseFolded()
  };

  NameTable() = default;
  explicit NameTable(std::vector<std::pair<std::int64_t, QString>> entries);

  // The name of `id`; "#id" for an id the list does not have; empty for 0.
  QString Name(std::int64_t id) const;
  // Position of `id` in the list; ids the list does not have come after
  // every listed one.
  int Rank(std::int64_t id) const;
  // The id whose name is `name` (case ignored), or `fallback`.
  std::int64_t IdOf(const QString& name, std::int64_t fallback) const;
  // The ids whose folded name contains `folded_word`.
  std::vector<std::int64_t> IdsContaining(const QString& folded_word) const;

  const std::vector<Entry>& entries() const noexcept { return entries_; }
  bool empty() const noexcept { return entries_.empty(); }

 private:
  std::vector<Entry> entries_;
  QHash<std::int64_t, int> index_;
};

struct IssueVocabulary {
  NameTable statuses;
  NameTable resolutions;
  NameTable priorities;
  NameTable severities;
  NameTable users;  // the accounts of the shown project

  // The status that "not closed" leaves out: the one named "closed", else 90.
  std::int64_t ClosedStatus() const { return statuses.IdOf(QStringLiteral("closed"), 90); }
};

}  // namespace trackdesk::desk
