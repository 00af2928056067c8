/*
 * Implements the name table's lookups: each entry keeps its name folded once, and index_ maps an
 * id to its position in the list, which is also its rank.
 */
#include "desk/IssueVocabulary.h"

namespace trackdesk::desk {

NameTable::NameTable(std::vector<std::pair<std::int64_t, QString>> entries) {
  entries_.reserve(entries.size());
  for (auto& [id, name] : entries) {
    if (index_.contains(id)) continue;  // the first of a repeated id wins
    // The position stored here is what Rank returns, so the order of `entries` is the sort order.
    index_.insert(id, static_cast<int>(entries_.size()));
    QString folded = name.toCaseFolded();
    entries_.push_back(Entry{id, std::move(name), std::move(folded)});
  }
}

QString NameTable::Name(std::int64_t id) const {
  const auto found = index_.constFind(id);
  if (found != index_.constEnd()) return entries_[static_cast<std::size_t>(*found)].name;
  if (id == 0) return QString();
  // An id the table lacks shows as "#" and the number, so 70 shows as "#70"; 0 shows as empty
  // unless listed.
  return QStringLiteral("#%1").arg(id);
}

int NameTable::Rank(std::int64_t id) const {
  const auto found = index_.constFind(id);
  return found != index_.constEnd() ? *found : static_cast<int>(entries_.size());
}

std::int64_t NameTable::IdOf(const QString& name, std::int64_t fallback) const {
  const QString folded = name.toCaseFolded();
  for (const Entry& entry : entries_) {
    // Searches in list order, so of two entries with the same folded name the earlier wins.
    if (entry.folded == folded) return entry.id;
  }
  return fallback;
}

std::vector<std::int64_t> NameTable::IdsContaining(const QString& folded_word) const {
  std::vector<std::int64_t> ids;
  for (const Entry& entry : entries_) {
    // A substring match on folded text: "conf" finds an entry named "Confirmed".
    if (entry.folded.contains(folded_word)) ids.push_back(entry.id);
  }
  return ids;
}

}  // namespace trackdesk::desk
