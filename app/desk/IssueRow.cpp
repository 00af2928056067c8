/*
 * Turns the service's short issue form into the compact row the list keeps, converting the update
 * time to seconds since 1970 in UTC and narrowing enumeration ids to 32 bits. The summary is
 * folded once here, so the filter can search it without folding per row; the category stays a name
 * for the model to intern.
 */
#include "desk/IssueRow.h"

#include <limits>

#include "mantisconnect/records/IssueHeaderData.h"
#include "soap/model/XSDateTime.h"

namespace trackdesk::desk {

namespace {

// Any value outside the int32 range becomes 0 rather than a truncated number.
std::int32_t Narrow(std::int64_t value) noexcept {
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    return 0;
  }
  return static_cast<std::int32_t>(value);
}

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) noexcept {
  // Months are counted from March, so January and February belong to the previous year and a leap
  // day falls at the end of the counted year. For 1970-03-01: era 4, year of era 370, day of year
  // 0, giving 584388 + 135139 - 719468 = 59.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t year_of_era = year - era * 400;
  const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

}  // namespace

std::int64_t UnixSeconds(const soap::XSDateTime* date) noexcept {
  if (!date) return 0;
  const std::int64_t days = DaysFromCivil(date->year(), date->month(), date->day());
  std::int64_t seconds = days * 86400 + date->hour() * 3600 + date->minute() * 60 + date->second();
  const std::int64_t offset = date->offset_hours() * 3600 + date->offset_minutes() * 60;
  // The offset is taken away to reach UTC: 12:00 at +02:00 becomes 10:00, 12:00 at -05:00 becomes
  // 17:00.
  seconds += date->offset_negative() ? offset : -offset;
  return seconds;
}

HeaderRow ToHeaderRow(const NS_mantisconnect::IssueHeaderData& header) {
  HeaderRow out;
  IssueRow& row = out.row;
  row.id = header.id;
  row.last_updated = UnixSeconds(header.last_updated);
  row.project = header.project;
  row.handler = header.handler;
  row.reporter = header.reporter;
  row.status = Narrow(header.status);
  row.resolution = Narrow(header.resolution);
  row.priority = Narrow(header.priority);
  row.severity = Narrow(header.severity);
  row.notes = Narrow(header.notes_count);
  row.attachments = Narrow(header.attachments_count);
  row.summary = QString::fromStdString(header.summary);
  row.folded_summary = row.summary.toCaseFolded();
  out.category = QString::fromStdString(header.category);
  return out;
}

}  // namespace trackdesk::desk
