// --all-pages: page after page until a short page, every issue exactly once,
// in one JSON array like the one a single call for everything returns.
#include <algorithm>
#include <string>
#include <vector>

#include "CliFixture.h"

namespace {

using nlohmann::ordered_json;

class AllPagesTest : public clitest::CliTest {};

std::vector<std::int64_t> IdsOf(const ordered_json& issues) {
  std::vector<std::int64_t> ids;
  for (const auto& issue : issues) ids.push_back(issue.at("id").get<std::int64_t>());
  return ids;
}

TEST_F(AllPagesTest, EveryIssueExactlyOnce) {
  struct Case {
    const char* name;
    std::vector<std::string> scope;  // the operation and what it pages over
    const char* per_page;
  } cases[] = {
      {"issues of all projects, last page short", {"mc_project_get_issues", "--project_id", "0"}, "5"},
      {"headers, pages that divide evenly", {"mc_project_get_issue_headers", "--project_id", "0"}, "4"},
      {"a filter's issues, one per page", {"mc_filter_get_issues", "--project_id", "1", "--filter_id", "1"}, "1"},
      {"a filter's headers, all on the first page",
       {"mc_filter_get_issue_headers", "--project_id", "0", "--filter_id", "3"}, "50"},
      {"a search's headers", {"mc_filter_search_issue_headers", "--filter", "{}"}, "4"},
      {"a search's issues, one project", {"mc_filter_search_issues", "--filter", R"({"project_id": [1]})"}, "3"},
      {"issues a user reported",
       {"mc_project_get_issues_for_user", "--project_id", "0", "--filter_type", "reported", "--target_user",
        R"({"name": "username"})"},
       "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> everything = c.scope;
    everything.insert(everything.end(), {"--page_number", "1", "--per_page", "0"});
    const clitest::CliResult whole = clitest::RunCli(everything, Options());
    ASSERT_EQ(whole.status, 0) << whole;
    const std::vector<std::int64_t> all = IdsOf(ordered_json::parse(whole.out));
    ASSERT_FALSE(all.empty());

    std::vector<std::string> paged = c.scope;
    paged.insert(paged.end(), {"--all-pages", "--per_page", c.per_page});
    const clitest::CliResult r = clitest::RunCli(paged, Options());
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.err, "");  // no progress line: stderr is not a terminal
    EXPECT_EQ(IdsOf(ordered_json::parse(r.out)), all);
    // Byte for byte what a single call prints.
    EXPECT_EQ(r.out, whole.out);
  }
  // The second case really spans pages: more issues than one page holds.
  EXPECT_GT(IdsOf(Json({"mc_project_get_issue_headers", "--project_id", "0", "--page_number", "1",
                        "--per_page", "0"})).size(), 4u);
}

TEST_F(AllPagesTest, StartsAtTheGivenPage) {
  const ordered_json all = Json({"mc_project_get_issue_headers", "--project_id", "0", "--page_number", "1",
                                 "--per_page", "0"});
  const ordered_json rest = Json({"mc_project_get_issue_headers", "--project_id", "0", "--all-pages",
                                  "--page_number", "3", "--per_page", "5"});
  const std::vector<std::int64_t> ids = IdsOf(all);
  ASSERT_GT(ids.size(), 10u);
  EXPECT_EQ(IdsOf(rest), std::vector<std::int64_t>(ids.begin() + 10, ids.end()));
  EXPECT_EQ(Json({"mc_project_get_issues", "--project_id", "0", "--all-pages", "--page_number", "99"}),
            ordered_json::array());
}

}  // namespace
