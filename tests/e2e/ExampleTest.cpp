// The example program of examples/ against the service: it lists the
// projects, fetches an issue, adds a note and prints the notes, and exits
// cleanly (in sanitizer builds LeakSanitizer fails the run on any leak).
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/E2eFixture.h"

namespace e2e {
namespace {

class ExampleTest : public E2eTest {};

TEST_F(ExampleTest, NotesExampleAddsANoteAndPrintsIt) {
  const std::string command = std::string(TRACKDESK_NOTES_EXAMPLE) + " " +
                              ServiceEnvironment::service()->endpoint() + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;

  for (const char* expected : {"Service version ", "Projects:\n", "Issue 12938: ", "Added note ",
                               "Notes:\n", ": Seen by the notes example.\n"}) {
    EXPECT_NE(output.find(expected), std::string::npos) << expected << " not in:\n" << output;
  }
  EXPECT_LT(output.find("Added note "), output.find(": Seen by the notes example."));
}

}  // namespace
}  // namespace e2e
