// One issue of the desk's list in its compact form: numbers for everything
// the service names by id, an index into the model's table of category
// names, and the summary with its case-folded copy for the filter. Built
// from the short form of an issue (IssueHeaderData) on a worker thread.
#pragma once

#include <cstdint>
#include <vector>

#include <QString>

namespace NS_mantisconnect {
class IssueHeaderData;
}
namespace soap {
class XSDateTime;
}

namespace trackdesk::desk {

struct IssueRow {
  std::int64_t id = 0;
  std::int64_t last_updated = 0;  // seconds since 1970-01-01 UTC; 0 when not known
  std::int64_t project = 0;
  std::int64_t handler = 0;   // account id; 0: nobody
  std::int64_t reporter = 0;  // account id
  std::int32_t status = 0;
  std::int32_t resolution = 0;
  std::int32_t priority = 0;
  std::int32_t severity = 0;
  std::int32_t category = 0;  // index into the owning model's category names
  std::int32_t notes = 0;
  std::int32_t attachments = 0;
  QString summary;
  QString folded_summary;  // summary.toCaseFolded(), what the filter searches
};

// A row as it leaves a worker: the category still as its name, to be
// interned by the model on the GUI thread.
struct HeaderRow {
  IssueRow row;
  QString category;
};

// The compact row of one issue header. Values the row cannot hold (an id
// above 2^31 for an enumeration) are kept as 0, which shows as unknown.
HeaderRow ToHeaderRow(const NS_mantisconnect::IssueHeaderData& header);

// Seconds since 1970-01-01 UTC of `date` with its offset applied; 0 for a
// null date.
std::int64_t UnixSeconds(const soap::XSDateTime* date) noexcept;

}  // namespace trackdesk::desk
