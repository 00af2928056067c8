// The xsd:dateTime text form: read, kept, written back.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "soap/Errors.h"
#include "soap/model/XSDateTime.h"

namespace {

// A text to parse and the text that ToString must give back for it.
struct RoundTrip {
  const char* text;
  const char* written;
};

TEST(XSDateTime, ReadsAndWritesTheTextForm) {
  // The written forms show the rules. +00:00 becomes Z while other offsets stay as they are. A
  // fraction keeps its digits as written, trailing zero included. A time with no offset gains Z,
  // and a bare date gains midnight and Z. Surrounding whitespace is dropped, and 24:00:00 is kept.
  const RoundTrip cases[] = {
      {"2026-12-12T21:42:40Z", "2026-12-12T21:42:40Z"},
      {"2026-12-12T21:42:40+00:00", "2026-12-12T21:42:40Z"},
      {"2026-12-12T21:42:40-05:00", "2026-12-12T21:42:40-05:00"},
      {"2026-12-12T21:42:40.120+05:30", "2026-12-12T21:42:40.120+05:30"},
      {"2026-12-12T21:42:40.5", "2026-12-12T21:42:40.5Z"},
      {"2026-02-03", "2026-02-03T00:00:00Z"},
      {"-0044-03-15T12:00:00Z", "-0044-03-15T12:00:00Z"},
      {"12026-01-01T00:00:00Z", "12026-01-01T00:00:00Z"},
      {"2024-02-29T00:00:00Z", "2024-02-29T00:00:00Z"},
      {" 2026-01-01T00:00:00Z\n", "2026-01-01T00:00:00Z"},
      {"2026-01-01T24:00:00Z", "2026-01-01T24:00:00Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    soap::XSDateTime date;
    // ASSERT stops the row here, so ToString is never compared on a date that failed to read.
    ASSERT_TRUE(date.Parse(c.text));
    EXPECT_EQ(date.ToString(), c.written);
  }
}

TEST(XSDateTime, RejectsMalformedText) {
  // The refusals cover a two-digit year and a five-digit year with a leading zero. They also cover
  // month 13, 29 February in a non-leap year, hour 25 and minute 60. The rest are missing seconds,
  // a point with no digits, a one-digit offset hour, an offset past 14 hours, trailing text and a
  // space in place of T.
  const char* cases[] = {"",
                         "yesterday",
                         "26-01-01T00:00:00Z",
                         "02026-01-01T00:00:00Z",
                         "2026-13-01T00:00:00Z",
                         "2025-02-29T00:00:00Z",
                         "2026-01-01T25:00:00Z",
                         "2026-01-01T10:60:00Z",
                         "2026-01-01T10:00Z",
                         "2026-01-01T10:00:00.Z",
                         "2026-01-01T10:00:00+5:00",
                         "2026-01-01T10:00:00+15:00",
                         "2026-01-01T10:00:00Zjunk",
                         "2026-01-01 10:00:00"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    soap::XSDateTime date;
    // A known year set first shows that a failed Parse leaves the object as it was.
    date.set_date(1999, 9, 9);
    EXPECT_FALSE(date.Parse(text));
    EXPECT_EQ(date.year(), 1999);  // unchanged
    // Parse reports failure by returning false, while the constructor taking text throws
    // DecodeError for the same input.
    EXPECT_THROW(soap::XSDateTime{text}, soap::DecodeError);
  }
}

// Every value the setters take is written in a form that reads back to the
// same value, up to the largest years.
TEST(XSDateTime, WhatTheSettersTakeReadsBack) {
  struct Fields {
    const char* name;
    std::int64_t year;
    int month, day, hour, minute, second;
    const char* fraction;
    bool negative;
    int offset_hours, offset_minutes;
  };
  // Each row pushes a limit: the leap day with the widest offset (-14:00), the end-of-day hour 24
  // and kMaxYear with its negative. Year 0 takes 29 February, so it counts as a leap year.
  const Fields cases[] = {
      {"leap_day", 2024, 2, 29, 23, 59, 59, ".999999", true, 14, 0},
      {"end_of_day", 2026, 12, 31, 24, 0, 0, "", false, 0, 0},
      {"largest_year", soap::XSDateTime::kMaxYear, 1, 1, 0, 0, 0, ".5", false, 5, 30},
      {"smallest_year", -soap::XSDateTime::kMaxYear, 12, 31, 12, 0, 0, "", true, 0, 59},
      {"year_zero_is_leap", 0, 2, 29, 0, 0, 0, "", false, 0, 0},
  };
  for (const Fields& f : cases) {
    SCOPED_TRACE(f.name);
    soap::XSDateTime date;
    date.set_date(f.year, f.month, f.day);
    date.set_time(f.hour, f.minute, f.second, f.fraction);
    date.set_offset(f.negative, f.offset_hours, f.offset_minutes);
    soap::XSDateTime read;
    // The written text goes into the failure message, so a form that cannot be read back is shown
    // as it was.
    ASSERT_TRUE(read.Parse(date.ToString())) << date.ToString();
    EXPECT_EQ(read.ToString(), date.ToString());
    // The year is checked on its own because equal texts alone do not show that very large years
    // come back exactly.
    EXPECT_EQ(read.year(), f.year);
  }
}

// A value the text form cannot carry, or that would change the request
// around it, is refused where it is set and leaves the date as it was.
TEST(XSDateTime, SettersRefuseOutOfRangeFieldsAndForeignFractions) {
  // set applies one setter to a date, and field is the word the error message must contain.
  struct Refusal {
    const char* name;
    std::function<void(soap::XSDateTime&)> set;
    const char* field;  // named in the message
  };
  // A fraction must be a point followed by characters the tests accept, so markup, a control byte,
  // a missing point and a point alone are all refused. At 14 offset hours only 0 minutes are
  // allowed, so 14:30 is blamed on the minutes. 24:00:01 is blamed on the hour. Both int64
  // extremes lie past kMaxYear.
  const Refusal cases[] = {
      {"markup_in_fraction",
       [](soap::XSDateTime& d) {
         d.set_time(1, 2, 3, ".5</due_date><handler><id>1</id></handler><due_date>");
       },
       "fraction"},
      {"control_character_in_fraction", [](soap::XSDateTime& d) { d.set_time(1, 2, 3, ".5\x01"); },
       "fraction"},
      {"fraction_without_point", [](soap::XSDateTime& d) { d.set_time(1, 2, 3, "5"); }, "fraction"},
      {"point_alone", [](soap::XSDateTime& d) { d.set_time(1, 2, 3, "."); }, "fraction"},
      {"month_13", [](soap::XSDateTime& d) { d.set_date(2026, 13, 1); }, "month"},
      {"month_0", [](soap::XSDateTime& d) { d.set_date(2026, 0, 1); }, "month"},
      {"day_40", [](soap::XSDateTime& d) { d.set_date(2026, 1, 40); }, "day"},
      {"no_29_february", [](soap::XSDateTime& d) { d.set_date(2025, 2, 29); }, "day"},
      {"hour_25", [](soap::XSDateTime& d) { d.set_time(25, 0, 0); }, "hour"},
      {"minute_61", [](soap::XSDateTime& d) { d.set_time(23, 61, 0); }, "minute"},
      {"second_61", [](soap::XSDateTime& d) { d.set_time(23, 0, 61); }, "second"},
      {"past_24", [](soap::XSDateTime& d) { d.set_time(24, 0, 1); }, "hour"},
      {"negative_minute", [](soap::XSDateTime& d) { d.set_time(1, -1, 0); }, "minute"},
      {"offset_15_hours", [](soap::XSDateTime& d) { d.set_offset(false, 15, 0); }, "offset hours"},
      {"offset_past_14", [](soap::XSDateTime& d) { d.set_offset(true, 14, 30); }, "offset minutes"},
      {"year_int64_min",
       [](soap::XSDateTime& d) { d.set_date(std::numeric_limits<std::int64_t>::min(), 1, 1); },
       "year"},
      {"year_int64_max",
       [](soap::XSDateTime& d) { d.set_date(std::numeric_limits<std::int64_t>::max(), 1, 1); },
       "year"},
  };
  for (const Refusal& row : cases) {
    SCOPED_TRACE(row.name);
    // Every field starts set, fraction and offset included, so a setter that wrote part of its
    // input before refusing would show in the comparison below.
    soap::XSDateTime date("2026-05-06T07:08:09.1+02:00");
    const soap::XSDateTime before = date;
    try {
      row.set(date);
      ADD_FAILURE() << "accepted: " << date.ToString();
    } catch (const soap::Error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(row.field), std::string::npos) << message;
      // The message must not carry the control byte, so the refused text is not echoed into it
      // raw.
      EXPECT_EQ(message.find('\x01'), std::string::npos) << message;
    }
    EXPECT_EQ(date, before);
  }
}

}  // namespace
