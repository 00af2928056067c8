// The xsd:dateTime text form: read, kept, written back.
#include <gtest/gtest.h>

#include "soap/Errors.h"
#include "soap/model/XSDateTime.h"

namespace {

struct RoundTrip {
  const char* text;
  const char* written;
};

TEST(XSDateTime, ReadsAndWritesTheTextForm) {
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
    ASSERT_TRUE(date.Parse(c.text));
    EXPECT_EQ(date.ToString(), c.written);
  }
}

TEST(XSDateTime, RejectsMalformedText) {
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
    date.set_date(1999, 9, 9);
    EXPECT_FALSE(date.Parse(text));
    EXPECT_EQ(date.year(), 1999);  // unchanged
    EXPECT_THROW(soap::XSDateTime{text}, soap::DecodeError);
  }
}

}  // namespace
