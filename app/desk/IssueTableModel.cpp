/*
 * Holds the loaded issues as a flat table of compact rows and presents them to Qt views as text,
 * colours and an id role. Append interns category names into categories_ and keeps row_of_id_ in
 * step with rows_, so lookups by id are hash lookups and an issue met again updates its row
 * instead of adding one. Names for ids come from the shared vocabulary, which is never null;
 * replacing it repaints every cell.
 */
#include "desk/IssueTableModel.h"

#include <utility>

#include <QDateTime>

namespace trackdesk::desk {

namespace {

const char* const kHeaders[IssueTableModel::kColumnCount] = {
    "Id", "Summary", "Status", "Resolution", "Priority", "Severity", "Handler", "Category", "Updated"};

}  // namespace

QColor StatusColour(std::int64_t status_id, int rank) {
  // The usual workflow's statuses by their ids; others by their place in
  // the list, around the hue circle.
  switch (status_id) {
    case 10: return QColor(0xf6, 0xc6, 0xc6);  // new
    case 20: return QColor(0xe6, 0xc8, 0xef);  // feedback
    case 30: return QColor(0xf9, 0xd9, 0xab);  // acknowledged
    case 40: return QColor(0xf6, 0xef, 0xa6);  // confirmed
    case 50: return QColor(0xc8, 0xdc, 0xf6);  // assigned
    case 80: return QColor(0xcf, 0xec, 0xbc);  // resolved
    case 90: return QColor(0xd8, 0xd8, 0xd4);  // closed
    // Statuses outside the switch take their hue from the rank: rank 3 gives hue 141, rank 8 gives
    // 376 % 360 = 16, at fixed saturation 140 and lightness 215.
    default: return QColor::fromHsl((rank * 47) % 360, 140, 215);
  }
}

IssueTableModel::IssueTableModel(QObject* parent)
    : QAbstractTableModel(parent), vocabulary_(std::make_shared<IssueVocabulary>()) {}

void IssueTableModel::SetVocabulary(std::shared_ptr<const IssueVocabulary> vocabulary) {
  // A null vocabulary is replaced by an empty one, so vocabulary() can always dereference.
  vocabulary_ = vocabulary ? std::move(vocabulary) : std::make_shared<IssueVocabulary>();
  // Names are looked up at paint time, so signalling every cell is enough to repaint; the rows
  // themselves are unchanged.
  if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
}

void IssueTableModel::Clear() {
  beginResetModel();
  rows_.clear();
  // shrink_to_fit gives back the memory of a large list.
  rows_.shrink_to_fit();
  row_of_id_.clear();
  // Category names go too, so indexes restart at 0 for the next load.
  categories_.clear();
  category_index_.clear();
  endResetModel();
}

// Gives each distinct name the next index in arrival order: "UI", "Core", "UI" intern to 0, 1, 0.
// Names must match exactly, case included.
std::int32_t IssueTableModel::Intern(const QString& category) {
  const auto found = category_index_.constFind(category);
  if (found != category_index_.constEnd()) return *found;
  const auto index = static_cast<std::int32_t>(categories_.size());
  categories_.push_back(category);
  category_index_.insert(category, index);
  return index;
}

void IssueTableModel::Append(std::vector<HeaderRow> rows) {
  std::vector<IssueRow> fresh;
  fresh.reserve(rows.size());
  for (HeaderRow& incoming : rows) {
    // Interning happens before the duplicate checks, so a replaced or dropped row can still add a
    // category name.
    incoming.row.category = Intern(incoming.category);
    const auto known = row_of_id_.constFind(incoming.row.id);
    if (known != row_of_id_.constEnd()) {
      // Replacement keeps the row's place, so no insert is signalled for it and row_of_id_ stays
      // valid.
      rows_[static_cast<std::size_t>(*known)] = std::move(incoming.row);
      emit dataChanged(index(*known, 0), index(*known, kColumnCount - 1));
      continue;
    }
    // An id twice in the same page counts once.
    bool repeated = false;
    // Only the first copy of an id within the page is kept.
    for (const IssueRow& f : fresh) repeated = repeated || f.id == incoming.row.id;
    if (!repeated) fresh.push_back(std::move(incoming.row));
  }
  if (fresh.empty()) return;
  const int first = static_cast<int>(rows_.size());
  // With 100 rows loaded and 50 fresh ones, rows 100 to 149 are announced.
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(fresh.size()) - 1);
  rows_.reserve(rows_.size() + fresh.size());
  for (IssueRow& row : fresh) {
    // The index is taken before push_back, so it equals the row's final position.
    row_of_id_.insert(row.id, static_cast<int>(rows_.size()));
    rows_.push_back(std::move(row));
  }
  endInsertRows();
}

int IssueTableModel::RowOfIssue(std::int64_t id) const { return row_of_id_.value(id, -1); }

QString IssueTableModel::CategoryName(std::int32_t index) const {
  // An index outside the table gives an empty name.
  if (index < 0 || static_cast<std::size_t>(index) >= categories_.size()) return QString();
  return categories_[static_cast<std::size_t>(index)];
}

QString IssueTableModel::Text(const IssueRow& row, int column) const {
  switch (column) {
    case kId: return QString::number(row.id);
    case kSummary: return row.summary;
    case kStatus: return vocabulary_->statuses.Name(row.status);
    case kResolution: return vocabulary_->resolutions.Name(row.resolution);
    case kPriority: return vocabulary_->priorities.Name(row.priority);
    case kSeverity: return vocabulary_->severities.Name(row.severity);
    case kHandler: return vocabulary_->users.Name(row.handler);
    case kCategory: return CategoryName(row.category);
    case kUpdated:
      if (row.last_updated == 0) return QString();
      // Shown in the local time zone, to the minute.
      return QDateTime::fromSecsSinceEpoch(row.last_updated).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    default: return QString();
  }
}

int IssueTableModel::rowCount(const QModelIndex& parent) const {
  // A flat table: no row has children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int IssueTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant IssueTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColumnCount) return {};
  const IssueRow& r = row(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return Text(r, index.column());
    case Qt::ToolTipRole:
      return index.column() == kSummary ? QVariant(r.summary) : QVariant();
    case Qt::BackgroundRole:
      if (index.column() != kStatus) return {};
      // The rank is passed so statuses outside the known ids still get a colour of their own.
      return StatusColour(r.status, vocabulary_->statuses.Rank(r.status));
    case Qt::ForegroundRole:
      // Dark text on the light status colour also under a dark style.
      return index.column() == kStatus ? QVariant(QColor(Qt::black)) : QVariant();
    case Qt::TextAlignmentRole:
      return index.column() == kId ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    case kIssueIdRole:
      return QVariant::fromValue<qint64>(r.id);
    default:
      return {};
  }
}

QVariant IssueTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section < 0 || section >= kColumnCount) return {};
  return QString::fromLatin1(kHeaders[section]);
}

}  // namespace trackdesk::desk
