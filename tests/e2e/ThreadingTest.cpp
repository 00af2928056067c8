// One port shared by several threads: every call gets its own answer.
// Run under ThreadSanitizer as well (see README, "Threads").
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/E2eFixture.h"

namespace e2e {
namespace {

using NS_mantisconnect::IssueData;

// What one issue looks like when fetched alone.
struct Expected {
  std::int64_t id;
  std::string summary;
  std::size_t notes;
};

TEST(ThreadingTest, ThreadsSharingOnePortGetTheirOwnAnswers) {
  E2E_REQUIRE_SERVICE();
  const auto port = NS_mantisconnect::GetServicePort(false, ServiceEnvironment::service()->endpoint());
  ASSERT_NE(port, nullptr);

  const std::string version = port->mc_version();
  const std::size_t statuses = soap::Adopt(port->mc_enum_status(kAdmin.user, kAdmin.password)).size();
  std::vector<Expected> issues;
  for (std::int64_t id = 12925; id <= 12940; ++id) {
    const std::unique_ptr<IssueData> issue(port->mc_issue_get(kDeveloper.user, kDeveloper.password, id));
    ASSERT_NE(issue, nullptr);
    issues.push_back({id, issue->summary(), issue->notes().length()});
  }

  constexpr int kThreads = 6;
  constexpr int kRounds = 8;
  std::atomic<int> wrong{0};
  std::vector<std::string> failures(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      try {
        for (int round = 0; round < kRounds; ++round) {
          // Each thread walks the issues from its own starting point, so
          // different requests are in flight at once.
          const Expected& want = issues[(t * 5 + round) % issues.size()];
          const std::unique_ptr<IssueData> got(
              port->mc_issue_get(kDeveloper.user, kDeveloper.password, want.id));
          if (!got || got->id() != want.id || got->summary() != want.summary ||
              got->notes().length() != want.notes) {
            ++wrong;
            failures[t] = "issue " + std::to_string(want.id) + " came back wrong";
          }
          if (round % 3 == 0 && port->mc_version() != version) {
            ++wrong;
            failures[t] = "version came back wrong";
          }
          if (round % 4 == 1 &&
              soap::Adopt(port->mc_enum_status(kAdmin.user, kAdmin.password)).size() != statuses) {
            ++wrong;
            failures[t] = "statuses came back wrong";
          }
        }
      } catch (const std::exception& e) {
        ++wrong;
        failures[t] = e.what();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(failures[t], "") << "thread " << t;
  }
}

}  // namespace
}  // namespace e2e
