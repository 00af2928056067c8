// The progress bar's line: what a user reads while a long transfer runs.
#include <gtest/gtest.h>

#include <string>

#include "ProgressBar.h"

namespace {

using trackdesk::cli::BarLine;

TEST(ProgressBarTest, LineForEachStateOfATransfer) {
  struct Case {
    const char* name;
    const char* label;
    std::uint64_t done, total;
    int width;
    std::string line;
  } cases[] = {
      {"nothing yet", "receiving a.pdf", 0, 2048, 80, "receiving a.pdf  [....................]  0%  0 B of 2048 B"},
      {"half", "receiving a.pdf", 1024, 2048, 80, "receiving a.pdf  [##########..........]  50%  1024 B of 2048 B"},
      {"whole", "sending b", 20 << 20, 20 << 20, 80, "sending b  [####################]  100%  20.0 MiB of 20.0 MiB"},
      // A server that says more came than it announced: never over 100%.
      {"more than announced", "x", 30, 20, 80, "x  [####################]  100%  20 B of 20 B"},
      {"no total", "receiving page 2", 15 * 1024, 0, 80, "receiving page 2  15.0 KiB"},
      // A narrow terminal cuts the label, by characters, never the figures.
      {"narrow", "receiving \xC3\xA9t\xC3\xA9.txt", 1, 2, 53, "receiving \xC3\xA9t  [##########..........]  50%  1 B of 2 B"},
      {"too narrow for a label", "receiving", 1, 2, 10, "  [##########..........]  50%  1 B of 2 B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BarLine(c.label, c.done, c.total, c.width), c.line);
  }
}

}  // namespace
