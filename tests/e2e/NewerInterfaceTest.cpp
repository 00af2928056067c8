// The operations of the newer interface against the reference service, and
// the fall-backs against it run as an older server.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/E2eFixture.h"

namespace e2e {
namespace {

using namespace NS_mantisconnect;

// Takes the vector by value and sorts that copy, so callers can compare id lists where order is
// not part of the check.
std::vector<std::int64_t> Sorted(std::vector<std::int64_t> v) {
  std::sort(v.begin(), v.end());
  return v;
}

class NewerInterfaceTest : public E2eTest {};

TEST_F(NewerInterfaceTest, LoginSaysWhoTheAccountIs) {
  // The expected access level for each seeded account, as mc_login reports it alongside the
  // account data.
  const struct {
    const Account& account;
    std::int64_t access_level;
  } rows[] = {{kAdmin, 90}, {kDeveloper, 55}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.account.user);
    const auto user = Adopt(port().mc_login(row.account.user, row.account.password));
    // Both the user and its account data must be present, since the next lines dereference them.
    ASSERT_TRUE(user && user->account_data());
    EXPECT_EQ(user->account_data()->name(), row.account.user);
    EXPECT_EQ(user->access_level(), row.access_level);
  }
  // A wrong password faults with "Access denied" instead of returning an empty user.
  EXPECT_TRUE(FaultsWith([&] { (void)port().mc_login(kAdmin.user, "wrong"); }, "Access denied"));
}

TEST_F(NewerInterfaceTest, ManyIssuesAtOnceLeaveOutTheMissingOnes) {
  // 999999 is not a seeded issue and sits between two real ids, to show that it is dropped and
  // that the rest keep the order they were asked in.
  const soap::IntegerArray asked{12939, 999999, 12938};
  const auto issues = Adopt(port().mc_issues_get(kAdmin.user, kAdmin.password, asked));
  EXPECT_EQ(Ids(issues), (std::vector<std::int64_t>{12939, 12938}));
  EXPECT_EQ(MissingIds(asked, issues), std::vector<std::int64_t>{999999});
  // Each issue from the batch must equal the single-issue answer member for member; DiffRecords
  // lists the members that differ, so an empty join means they agree.
  for (IssueData* issue : issues) {
    const auto one = Adopt(port().mc_issue_get(kAdmin.user, kAdmin.password, issue->id()));
    EXPECT_EQ(JoinLines(DiffRecords(one.get(), issue)), "") << issue->id();
  }
  const auto headers = Adopt(port().mc_issues_get_header(kAdmin.user, kAdmin.password, asked));
  EXPECT_EQ(Ids(headers), (std::vector<std::int64_t>{12939, 12938}));
  // Index 1 is issue 12938 in both lists, so the header's summary field must match the full
  // issue's.
  EXPECT_EQ(headers[1]->summary, issues[1]->summary());
  // An empty id list gives an empty result, not a fault.
  EXPECT_TRUE(Adopt(port().mc_issues_get(kAdmin.user, kAdmin.password, {})).empty());
}

TEST_F(NewerInterfaceTest, HistoryOfAnIssue) {
  const auto history = Adopt(port().mc_issue_get_history(kAdmin.user, kAdmin.password, 12938));
  ASSERT_FALSE(history.empty());
  EXPECT_EQ(history[0]->type, 1) << "the first entry is the issue's creation";
  // Starts at 0 so the first entry always passes the ordering check; each later entry is compared
  // with the one before it.
  std::int64_t before = 0;
  for (HistoryData* entry : history) {
    EXPECT_GE(entry->date, before) << "oldest first, dates in Unix seconds";
    EXPECT_GT(entry->date, 946684800) << "after 2000";
    before = entry->date;
  }
  EXPECT_TRUE(FaultsWith([&] { (void)port().mc_issue_get_history(kAdmin.user, kAdmin.password, 999999); },
                         "Issue '999999' does not exist."));
}

TEST_F(NewerInterfaceTest, IssuesOfAUser) {
  // Only the name is set on the target account, so the service has to find the account by name.
  auto target = std::make_unique<AccountData>();
  target->set_name(kDeveloper.user);
  // Upper-case "REPORTED" is accepted just as lower-case "assigned" is below; the loop only checks
  // each reporter, so an empty list also passes.
  const auto reported = Adopt(port().mc_project_get_issues_for_user(kAdmin.user, kAdmin.password, 0,
                                                                    "REPORTED", target.get(), 1, -1));
  for (IssueData* issue : reported) EXPECT_EQ(issue->reporter()->name(), kDeveloper.user) << issue->id();
  const auto assigned = Adopt(port().mc_project_get_issues_for_user(kAdmin.user, kAdmin.password, 0,
                                                                    "assigned", target.get(), 1, -1));
  // A non-empty list is needed, or the paging comparison below would prove nothing.
  ASSERT_FALSE(assigned.empty());
  for (IssueData* issue : assigned) {
    ASSERT_TRUE(issue->handler()) << issue->id();
    EXPECT_EQ(issue->handler()->name(), kDeveloper.user) << issue->id();
  }
  // Every page, two at a time, gives the same issues.
  const auto paged = AllPages<IssueData>(2, [&](std::int64_t page) {
    return port().mc_project_get_issues_for_user(kAdmin.user, kAdmin.password, 0, "assigned",
                                                 target.get(), page, 2);
  });
  EXPECT_EQ(Ids(paged.get()), Ids(assigned));
  // An unknown filter type faults with its name quoted.
  EXPECT_TRUE(FaultsWith([&] { (void)port().mc_project_get_issues_for_user(kAdmin.user, kAdmin.password, 0, "watched", target.get(), 1, -1); },
                         "Unknown filter type 'watched'."));
}

// The three search operations agree with each other and with the project's
// own list; criteria narrow; every page comes once.
TEST_F(NewerInterfaceTest, SearchByCriteria) {
  // The whole of project 1 in one page, to compare the searches against.
  const auto all = Adopt(port().mc_project_get_issues(kAdmin.user, kAdmin.password, 1, 1, -1));
  FilterSearchData filter;
  // A filter that sets only the project ids, so the search should find exactly the project's
  // issues.
  filter.set_project_id(soap::IntegerArray{1});
  const auto issues = Adopt(port().mc_filter_search_issues(kAdmin.user, kAdmin.password, &filter, 1, -1));
  // Only the sets of ids are compared, since the project list and the search need not order issues
  // alike.
  EXPECT_EQ(Sorted(Ids(issues)), Sorted(Ids(all)));
  const auto headers = Adopt(port().mc_filter_search_issue_headers(kAdmin.user, kAdmin.password, &filter, 1, -1));
  // Headers and bare ids must match the full search exactly, order included.
  EXPECT_EQ(Ids(headers), Ids(issues));
  const soap::IntegerArray ids = port().mc_filter_search_issue_ids(kAdmin.user, kAdmin.password, &filter, 1, -1);
  EXPECT_EQ(std::vector<std::int64_t>(ids.begin(), ids.end()), Ids(issues));

  const auto paged = AllPages<IssueHeaderData>(2, [&](std::int64_t page) {
    return port().mc_filter_search_issue_headers(kAdmin.user, kAdmin.password, &filter, page, 2);
  });
  EXPECT_EQ(Ids(paged.get()), Ids(headers));
  // Ids are paged three at a time, a different page size from the headers, so both split points
  // are covered.
  const soap::IntegerArray paged_ids = AllIdPages(3, [&](std::int64_t page) {
    return port().mc_filter_search_issue_ids(kAdmin.user, kAdmin.password, &filter, page, 3);
  });
  EXPECT_EQ(std::vector<std::int64_t>(paged_ids.begin(), paged_ids.end()), Ids(issues));

  // A tag, by its name as one text: every issue found carries it.
  const auto tags = Adopt(port().mc_tag_get_all(kAdmin.user, kAdmin.password, 1, -1));
  // The tag search needs at least one tag; the first tag's name is used.
  ASSERT_TRUE(tags && tags->results().length() > 0);
  const std::string tag = tags->results()[0]->name();
  FilterSearchData by_tag;
  // The tag is named by its text only, not by id.
  by_tag.set_tag_string(tag);
  const auto tagged = Adopt(port().mc_filter_search_issues(kAdmin.user, kAdmin.password, &by_tag, 1, -1));
  ASSERT_FALSE(tagged.empty()) << tag;
  for (IssueData* issue : tagged) {
    // Find returns a pointer to the matching tag or null, so the check fails for any issue that
    // lacks the tag.
    EXPECT_TRUE(Find(issue->tags(), [&](const ObjectRef& t) { return t.name() == tag; })) << issue->id();
  }
}

// Run as an older server, the bundled service has none of the newer
// operations: its description says so, and each call says so too.
TEST(NewerInterfaceOlderServer, EachNewerOperationFallsBackCleanly) {
  std::unique_ptr<ServiceProcess> older;
  // A service process of its own, started outside any fixture, so this test uses TEST and builds
  // its port from that process's endpoint.
  ASSERT_NO_THROW(older = ServiceEnvironment::StartSeparate({.edition = ServiceProcess::Edition::kOlder}));
  const std::string u = kAdmin.user, p = kAdmin.password;
  auto port = GetServicePort(false, older->endpoint());
  // Operations the older server does have still show as supported, and its version still answers.
  EXPECT_EQ(port->Supports("mc_issue_get"), Support::kYes);
  EXPECT_FALSE(port->mc_version().empty());

  // Left empty, since each call is expected to fail as unavailable before these arguments matter.
  FilterSearchData filter;
  AccountData target;
  const struct {
    const char* op;
    std::function<void(MantisConnectPortType&)> call;
  } rows[] = {
      {"mc_login", [&](MantisConnectPortType& s) { (void)s.mc_login(u, p); }},
      {"mc_issues_get", [&](MantisConnectPortType& s) { (void)s.mc_issues_get(u, p, {12938}); }},
      {"mc_issues_get_header", [&](MantisConnectPortType& s) { (void)s.mc_issues_get_header(u, p, {12938}); }},
      {"mc_issue_get_history", [&](MantisConnectPortType& s) { (void)s.mc_issue_get_history(u, p, 12938); }},
      {"mc_project_get_issues_for_user",
       [&](MantisConnectPortType& s) { (void)s.mc_project_get_issues_for_user(u, p, 0, "assigned", &target, 1, 2); }},
      {"mc_filter_search_issues", [&](MantisConnectPortType& s) { (void)s.mc_filter_search_issues(u, p, &filter, 1, 2); }},
      {"mc_filter_search_issue_headers",
       [&](MantisConnectPortType& s) { (void)s.mc_filter_search_issue_headers(u, p, &filter, 1, 2); }},
      {"mc_filter_search_issue_ids", [&](MantisConnectPortType& s) { (void)s.mc_filter_search_issue_ids(u, p, &filter, 1, 2); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.op);
    // The description alone must already mark the operation as missing.
    EXPECT_EQ(port->Supports(row.op), Support::kNo) << "from the description";
    // Only an OperationUnavailableError naming this same operation passes; a normal answer, or any
    // other exception type (reported with its type name and message), is a failure.
    try {
      row.call(*port);
      ADD_FAILURE() << "the older server answered";
    } catch (const soap::OperationUnavailableError& e) {
      EXPECT_EQ(e.operation(), row.op);
    } catch (const std::exception& e) {
      ADD_FAILURE() << typeid(e).name() << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace e2e
