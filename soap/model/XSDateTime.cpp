/*
 * Parses, writes and checks xsd:dateTime values kept field by field. Parse trims surrounding
 * whitespace and reads every field into locals. It assigns them to the members only once the whole
 * text is valid, and the constructor throws DecodeError when Parse fails. The setters check their
 * fields against the same ranges Parse accepts, and throw through OutOfRange before any member
 * changes, so ToString writes text that Parse reads back.
 */
#include "soap/model/XSDateTime.h"

#include <algorithm>
#include <charconv>

#include "soap/Errors.h"
#include "soap/Readable.h"
#include "soap/model/RecordBase.h"
#ifdef TRACKDESK_TEST_HOOKS
#include "soap/model/DestroyObserver.h"
#endif

namespace soap {
namespace {

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// Reads exactly `count` digits at `pos`.
bool ReadDigits(std::string_view s, std::size_t& pos, int count, int& out) noexcept {
  // Checked before reading, so a short text fails without indexing past its end; on failure pos
  // and out stay as they were.
  if (pos + count > s.size()) return false;
  int value = 0;
  for (int i = 0; i < count; ++i) {
    const char c = s[pos + i];
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  out = value;
  return true;
}

bool Expect(std::string_view s, std::size_t& pos, char c) noexcept {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

bool IsLeap(std::int64_t year) noexcept {
  // xsd years use the proleptic Gregorian calendar; year 0 is 1 BCE.
  // -(year + 1) cannot overflow, whatever the year.
  const std::int64_t y = year < 0 ? -(year + 1) : year;
  // With that mapping, year -1 tests as 0 and is leap, and -5 tests as 4; 1900 is not leap, while
  // 2000 is.
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(std::int64_t year, int month) noexcept {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // month must already be 1 to 12, because it indexes kDays; Parse and set_date both check the
  // month before they ask for the day count.
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

bool IsSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

[[noreturn]] void OutOfRange(const char* field, long long value, const std::string& range) {
  throw Error(std::string("Invalid xsd:dateTime ") + field + " " + std::to_string(value) +
              ": must be " + range);
}

// Accepts what set_time may store: empty, or '.' and at least one digit, as in ".5". Both "." and
// "5" fail.
bool IsFraction(std::string_view fraction) noexcept {
  if (fraction.empty()) return true;
  if (fraction.size() < 2 || fraction[0] != '.') return false;
  for (std::size_t i = 1; i < fraction.size(); ++i) {
    if (!IsDigit(fraction[i])) return false;
  }
  return true;
}

}  // namespace

XSDateTime::XSDateTime(std::string_view text) {
  if (!Parse(text)) {
    throw DecodeError("Invalid xsd:dateTime value '" + std::string(text.substr(0, 64)) + "'", {},
                      std::string::npos);
  }
}

#ifdef TRACKDESK_TEST_HOOKS
XSDateTime::~XSDateTime() { detail::NotifyDestroyed(this, "XSDateTime"); }
#else
XSDateTime::~XSDateTime() = default;
#endif

bool XSDateTime::Parse(std::string_view s) noexcept {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);

  std::size_t pos = 0;
  const bool bce = Expect(s, pos, '-');
  const std::size_t year_start = pos;
  std::int64_t year = 0;
  while (pos < s.size() && IsDigit(s[pos])) {
    // At most 18 year digits, which keeps year within std::int64_t and within kMaxYear.
    if (pos - year_start >= 18) return false;
    year = year * 10 + (s[pos] - '0');
    ++pos;
  }
  const std::size_t year_digits = pos - year_start;
  // Four digits at least, and no leading zero beyond four: "0001" passes, while "00001" and "123"
  // fail.
  if (year_digits < 4 || (year_digits > 4 && s[year_start] == '0')) return false;

  int month = 0, day = 0;
  if (!Expect(s, pos, '-') || !ReadDigits(s, pos, 2, month) || !Expect(s, pos, '-') ||
      !ReadDigits(s, pos, 2, day)) {
    return false;
  }
  // Negated only now, after the digits are read, so DaysInMonth sees the signed year for the leap
  // test.
  if (bce) year = -year;
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;

  int hour = 0, minute = 0, second = 0;
  std::string fraction;
  // Without 'T' the time stays 00:00:00, and a zone may follow the date directly, as in
  // "0004-02-29Z".
  if (Expect(s, pos, 'T')) {
    if (!ReadDigits(s, pos, 2, hour) || !Expect(s, pos, ':') || !ReadDigits(s, pos, 2, minute) ||
        !Expect(s, pos, ':') || !ReadDigits(s, pos, 2, second)) {
      return false;
    }
    if (pos < s.size() && s[pos] == '.') {
      const std::size_t start = pos++;
      while (pos < s.size() && IsDigit(s[pos])) ++pos;
      // A '.' with no digit after it is rejected rather than kept as an empty fraction.
      if (pos == start + 1) return false;
      fraction.assign(s.substr(start, pos - start));
    }
    if (minute > 59 || second > 59) return false;
    // 24 is allowed only as 24:00:00 with no fraction, the same rule set_time keeps.
    if (hour > 24 || (hour == 24 && (minute != 0 || second != 0 || !fraction.empty()))) return false;
  }

  bool negative = false;
  int offset_hours = 0, offset_minutes = 0;
  if (pos < s.size()) {
    const char zone = s[pos++];
    // 'Z' leaves the offset at zero, the same as +00:00; ToString writes both as Z.
    if (zone == 'Z') {
    } else if (zone == '+' || zone == '-') {
      negative = zone == '-';
      if (!ReadDigits(s, pos, 2, offset_hours) || !Expect(s, pos, ':') ||
          !ReadDigits(s, pos, 2, offset_minutes)) {
        return false;
      }
      // Offsets reach 14:00 at most: 13:59 passes, while 14:30 and 15:00 fail.
      if (offset_hours > 14 || offset_minutes > 59 ||
          (offset_hours == 14 && offset_minutes != 0)) {
        return false;
      }
    } else {
      return false;
    }
  }
  if (pos != s.size()) return false;

  // Members change only here, after every check, so a false return leaves *this as it was.
  year_ = year;
  month_ = month;
  day_ = day;
  hour_ = hour;
  minute_ = minute;
  second_ = second;
  fraction_ = std::move(fraction);
  offset_negative_ = negative;
  offset_hours_ = offset_hours;
  offset_minutes_ = offset_minutes;
  return true;
}

std::string XSDateTime::ToString() const {
  // Written by hand: snprintf took a sixth of the time of writing a request
  // with many dated records. Every field but the year has two digits (the
  // setters keep them so).
  const auto two = [](char* at, int v) {
    at[0] = static_cast<char>('0' + v / 10);
    at[1] = static_cast<char>('0' + v % 10);
  };
  char buf[48];
  char* at = buf;
  if (year_ < 0) *at++ = '-';
  // The magnitude in unsigned arithmetic, which no year can overflow; at
  // least four digits.
  const unsigned long long abs_year =
      year_ < 0 ? 0ULL - static_cast<unsigned long long>(year_) : static_cast<unsigned long long>(year_);
  char digits[24];
  const char* digits_end = std::to_chars(digits, digits + sizeof digits, abs_year).ptr;
  // Pads the magnitude to four digits: year 5 writes 0005, year -5 writes -0005, and year 12345
  // writes all five digits.
  for (auto n = digits_end - digits; n < 4; ++n) *at++ = '0';
  at = std::copy(static_cast<const char*>(digits), digits_end, at);
  *at = '-';
  // Positions count from the '-' after the year: month at 1, day at 4, 'T' at 6, hour at 7, minute
  // at 10 and second at 13, so the 15 bytes end just after the seconds.
  two(at + 1, month_);
  at[3] = '-';
  two(at + 4, day_);
  at[6] = 'T';
  two(at + 7, hour_);
  at[9] = ':';
  two(at + 10, minute_);
  at[12] = ':';
  two(at + 13, second_);
  at += 15;
  std::string out;
  out.reserve(static_cast<std::size_t>(at - buf) + fraction_.size() + 6);
  out.append(buf, at);
  out += fraction_;
  // A zero offset is written as Z whatever its sign, so -00:00 comes back as Z.
  if (offset_hours_ == 0 && offset_minutes_ == 0) {
    out += 'Z';
  } else {
    char offset[6] = {offset_negative_ ? '-' : '+', 0, 0, ':', 0, 0};
    two(offset + 1, offset_hours_);
    two(offset + 4, offset_minutes_);
    out.append(offset, sizeof offset);
  }
  return out;
}

void XSDateTime::set_date(std::int64_t year, int month, int day) {
  if (year < -kMaxYear || year > kMaxYear) {
    OutOfRange("year", year, "at most 18 digits");
  }
  if (month < 1 || month > 12) OutOfRange("month", month, "1 to 12");
  // The day is checked after the month, since DaysInMonth indexes by month; day 29 of month 2
  // passes for year 4 and fails for year 5.
  if (day < 1 || day > DaysInMonth(year, month)) {
    OutOfRange("day", day,
               "1 to " + std::to_string(DaysInMonth(year, month)) + " in month " +
                   std::to_string(month) + " of " + std::to_string(year));
  }
  year_ = year;
  month_ = month;
  day_ = day;
}

void XSDateTime::set_time(int hour, int minute, int second, std::string fraction) {
  if (hour < 0 || hour > 24) OutOfRange("hour", hour, "0 to 24");
  if (minute < 0 || minute > 59) OutOfRange("minute", minute, "0 to 59");
  if (second < 0 || second > 59) OutOfRange("second", second, "0 to 59");
  if (!IsFraction(fraction)) {
    throw Error("Invalid xsd:dateTime fraction of a second '" + Readable(fraction) +
                "': must be empty or '.' followed by digits");
  }
  // 24 passes the range check above, but only as 24:00:00 with no fraction.
  if (hour == 24 && (minute != 0 || second != 0 || !fraction.empty())) {
    OutOfRange("hour", hour, "0 to 23, or 24 at 24:00:00 exactly");
  }
  hour_ = hour;
  minute_ = minute;
  second_ = second;
  // Members are assigned only after every check has passed, so a throw leaves the time unchanged.
  fraction_ = std::move(fraction);
}

void XSDateTime::set_offset(bool negative, int hours, int minutes) {
  if (hours < 0 || hours > 14) OutOfRange("offset hours", hours, "0 to 14");
  if (minutes < 0 || minutes > 59) OutOfRange("offset minutes", minutes, "0 to 59");
  if (hours == 14 && minutes != 0) OutOfRange("offset minutes", minutes, "0 with 14 offset hours");
  offset_negative_ = negative;
  offset_hours_ = hours;
  offset_minutes_ = minutes;
}

}  // namespace soap
