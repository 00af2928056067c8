// One xsd:dateTime value, kept field by field so that it goes back to the
// service exactly as it came: the fractional seconds are kept as the text
// that was received.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace soap {

class XSDateTime {
 public:
  XSDateTime() = default;
  // Parses the xsd:dateTime text form; a text without "T" is a date at
  // 00:00:00 UTC. Throws soap::DecodeError when the text is malformed.
  explicit XSDateTime(std::string_view text);
  ~XSDateTime();
  XSDateTime(const XSDateTime&) = default;
  XSDateTime& operator=(const XSDateTime&) = default;

  // Parses like the constructor; false (and *this unchanged) when malformed.
  bool Parse(std::string_view text) noexcept;
  // The text form: [-]YYYY-MM-DDThh:mm:ss[.fff](Z|+hh:mm|-hh:mm).
  std::string ToString() const;

  std::int64_t year() const noexcept { return year_; }  // negative: before the common era
  int month() const noexcept { return month_; }
  int day() const noexcept { return day_; }
  int hour() const noexcept { return hour_; }
  int minute() const noexcept { return minute_; }
  int second() const noexcept { return second_; }
  // Fractional seconds as received, including the leading '.', or empty.
  const std::string& fraction() const noexcept { return fraction_; }
  // Zone offset; both zero means UTC ("Z"). Sign applies to both.
  int offset_hours() const noexcept { return offset_hours_; }
  int offset_minutes() const noexcept { return offset_minutes_; }
  bool offset_negative() const noexcept { return offset_negative_; }

  // The setters keep the value one that the text form can carry and that
  // Parse reads back: each throws soap::Error naming the field that is out
  // of range, and leaves the date unchanged.
  //   year: at most 18 digits either side of zero; month 1 to 12; day 1 to
  //   the month's last (29 February in leap years only);
  //   hour 0 to 23, or 24 with 00:00 and no fraction; minute and second 0 to
  //   59; fraction empty or '.' followed by one or more digits;
  //   offset 00:00 to 14:00, minutes 0 to 59.
  void set_date(std::int64_t year, int month, int day);
  void set_time(int hour, int minute, int second, std::string fraction = {});
  void set_offset(bool negative, int hours, int minutes);

  static constexpr std::int64_t kMaxYear = 999'999'999'999'999'999;

  friend bool operator==(const XSDateTime&, const XSDateTime&) = default;

 private:
  std::int64_t year_ = 1;
  int month_ = 1;
  int day_ = 1;
  int hour_ = 0;
  int minute_ = 0;
  int second_ = 0;
  std::string fraction_;
  int offset_hours_ = 0;
  int offset_minutes_ = 0;
  bool offset_negative_ = false;
};

}  // namespace soap
