// Stored filters and the issues they select, profiles and tags, with their
// pages and totals.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/Describe.h"
#include "support/E2eFixture.h"

namespace e2e {
namespace {

using e2e::Join;

using NS_mantisconnect::FilterData;
using NS_mantisconnect::IssueData;
using NS_mantisconnect::ProfileData;
using NS_mantisconnect::TagData;
using soap::XSDateTime;

// A missing reference reads as id 0, so comparisons with real ids simply fail instead of
// dereferencing null.
std::int64_t IdOf(const NS_mantisconnect::ObjectRef* ref) { return ref ? ref->id() : 0; }
std::int64_t IdOf(const NS_mantisconnect::AccountData* account) { return account ? account->id() : 0; }

// The slice of `ids` that page `page` of `per_page` holds.
std::vector<std::int64_t> Slice(const std::vector<std::int64_t>& ids, std::int64_t page, std::int64_t per_page) {
  // A per_page of 0 or less means the whole list, as the calls here that pass 0 expect.
  if (per_page <= 0) return ids;
  // Pages below 1 count as page 1, and the start is clamped to the size. With 5 ids, page 2 of 2
  // gives ids[2..3], page 3 of 2 gives ids[4] alone, and page 99 starts at 196, is clamped to 5
  // and gives an empty slice.
  const auto from = std::min(ids.size(), static_cast<std::size_t>((std::max<std::int64_t>(page, 1) - 1) * per_page));
  const auto to = std::min(ids.size(), from + static_cast<std::size_t>(per_page));
  return {ids.begin() + static_cast<std::ptrdiff_t>(from), ids.begin() + static_cast<std::ptrdiff_t>(to)};
}

class FilterTagTest : public E2eTest {};

TEST_F(FilterTagTest, FiltersVisibleToTheCaller) {
  const struct {
    const char* name;
    const Account& account;
    std::int64_t project;
    const char* filters;
  } rows[] = {
      {"own_and_public_of_project", kDeveloper, 1, "Assigned to me,Open issues"},
      {"own_and_public_everywhere", kDeveloper, 0,
       "Assigned to me,Crashes and blockers,Ferry: to verify,Ferry: unassigned,Lantern: open crashes,"
       "My lantern work,Open issues"},
      {"administrator_in_project", kAdmin, 1, "Admin drafts,Open issues"},
      {"administrator_everywhere", kAdmin, 0,
       "Admin drafts,Crashes and blockers,Ferry: to verify,Ferry: unassigned,Lantern: open crashes,Open issues"},
      {"project_without_filters", kAdmin, 5, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto filters = Adopt(port().mc_filter_get(row.account.user, row.account.password, row.project));
    // The visible filters depend on the account and the project, and project 0 covers all
    // projects. The names are compared as one comma-joined string.
    EXPECT_EQ(Join(filters.get(), [](const FilterData& f) { return f.name(); }), row.filters);
  }

  const auto filters = Adopt(port().mc_filter_get(kDeveloper.user, kDeveloper.password, 1));
  // Filter URLs are built on the part of the endpoint before "api/soap/".
  const std::string base = endpoint().substr(0, endpoint().find("api/soap/"));
  const struct {
    std::int64_t id;
    const char* text;
  } details[] = {
      {1, "tarnwick public project 1 'hide_status=80'"},
      {2, "username private project 1 'handler=2&hide_status=90'"},
  };
  for (const auto& d : details) {
    SCOPED_TRACE(d.id);
    const FilterData* f = Find(filters.get(), [&](const FilterData& x) { return x.id() == d.id; });
    ASSERT_NE(f, nullptr);
    // The description joins owner, visibility, project and filter string so that one comparison
    // covers every field.
    EXPECT_EQ((f->owner() ? f->owner()->name() : "(none)") + (f->is_public() ? " public" : " private") +
                  " project " + std::to_string(f->project_id()) + " '" + f->filter_string() + "'",
              d.text);
    // is_public counts as stored for the private filter too, so a false value is sent, not left
    // out.
    EXPECT_TRUE(f->is_public_stored());
    EXPECT_EQ(f->url(), base + "issues.php?filter=" + std::to_string(d.id));
  }
  EXPECT_TRUE(FaultsWith([&] { Adopt(port().mc_filter_get(kAdmin.user, kAdmin.password, 77)); },
                         "Project '77' does not exist."));
}

// What a filter selects, checked against the project's whole issue list with
// the filter's condition applied here.
TEST_F(FilterTagTest, FilterIssuesMatchTheirCondition) {
  using Condition = std::function<bool(const IssueData&)>;
  const auto status = [](const IssueData& i) { return IdOf(i.status()); };
  // Severity ids 70 and 80 are the condition that filter 3 must apply.
  const auto blocking = [](const IssueData& i) { return IdOf(i.severity()) == 70 || IdOf(i.severity()) == 80; };
  const struct {
    const char* name;
    const Account& account;
    std::int64_t project;  // passed to the call; 0: the filter's own project
    std::int64_t filter_id;
    std::int64_t scope;  // project whose whole list the expectation is drawn from
    Condition selects;
  } rows[] = {
      {"hide_status", kDeveloper, 1, 1, 1, [&](const IssueData& i) { return status(i) < 80; }},
      {"any_project_severity", kAdmin, 0, 3, 0, blocking},
      {"project_given_by_caller", kAdmin, 2, 3, 2, blocking},
      {"own_private_filter", kDeveloper, 0, 2, 1,
       [&](const IssueData& i) { return IdOf(i.handler()) == 2 && status(i) < 90; }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Account& a = row.account;
    // Paging 1 and 0 fetch the whole scope, which is the list the condition is applied to here.
    const auto scope = Adopt(port().mc_project_get_issues(a.user, a.password, row.scope, 1, 0));
    std::vector<std::int64_t> expected;
    for (const IssueData* issue : scope) {
      if (row.selects(*issue)) expected.push_back(issue->id());
    }
    // The condition must pick some issues but not all of them. Otherwise a filter that ignores its
    // condition could pass.
    ASSERT_FALSE(expected.empty()) << "the demo data has issues for this filter";
    ASSERT_LT(expected.size(), scope.size()) << "the filter leaves some out";

    const auto issues = Adopt(port().mc_filter_get_issues(a.user, a.password, row.project, row.filter_id, 1, 0));
    // The ids must match in value and in order, the order of the full list.
    EXPECT_EQ(Ids(issues), expected);
    for (const IssueData* issue : issues) {
      const IssueData* same = Find(scope.get(), [&](const IssueData& x) { return x.id() == issue->id(); });
      // Each selected issue must equal field by field the same issue in the full list, with an
      // empty list of differences.
      EXPECT_EQ(DiffRecords(issue, same), std::vector<std::string>{});
    }
    EXPECT_EQ(Ids(Adopt(port().mc_filter_get_issue_headers(a.user, a.password, row.project, row.filter_id, 1, 0))),
              expected);
    // Page 2 with 2 per page must be the matching slice of the expected ids, for both the issue
    // call and the header call.
    EXPECT_EQ(Ids(Adopt(port().mc_filter_get_issues(a.user, a.password, row.project, row.filter_id, 2, 2))),
              Slice(expected, 2, 2));
    EXPECT_EQ(Ids(Adopt(port().mc_filter_get_issue_headers(a.user, a.password, row.project, row.filter_id, 2, 2))),
              Slice(expected, 2, 2));
  }
  // The developer gets a "does not exist" fault for filter 4 through mc_filter_get_issues.
  EXPECT_TRUE(FaultsWith(
      [&] { Adopt(port().mc_filter_get_issues(kDeveloper.user, kDeveloper.password, 1, 4, 1, 0)); },
      "Filter '4' does not exist."));
}

TEST_F(FilterTagTest, ProfilesPageWithTotal) {
  const struct {
    const char* name;
    const Account& account;
    std::int64_t page, per_page;
    const char* descriptions;
    std::int64_t total;
  } rows[] = {
      {"first_page", kAdmin, 1, 2, "Office workstation,Harbour master PC", 3},
      {"last_page", kAdmin, 2, 2, "Laptop", 3},
      {"everything", kAdmin, 1, 0, "Office workstation,Harbour master PC,Laptop", 3},
      {"page_zero_reads_as_one", kAdmin, 0, 1, "Office workstation", 3},
      {"past_the_end", kAdmin, 5, 2, "", 3},
      {"own_profiles_only", kDeveloper, 1, 10, "Build machine,Test box", 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto result =
        Adopt(port().mc_user_profiles_get_all(row.account.user, row.account.password, row.page, row.per_page));
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->results_stored());
    EXPECT_EQ(Join(result->results(), [](const ProfileData& p) { return p.description(); }), row.descriptions);
    EXPECT_TRUE(result->total_results_stored());
    EXPECT_EQ(result->total_results(), row.total);
    // Each profile returned belongs to the calling account.
    for (const ProfileData* p : result->results()) {
      ASSERT_NE(p->user_id(), nullptr);
      EXPECT_EQ(p->user_id()->name(), row.account.user);
    }
  }
  const auto own = Adopt(port().mc_user_profiles_get_all(kDeveloper.user, kDeveloper.password, 1, 1));
  ASSERT_EQ(own->results().length(), 1u);
  const ProfileData& p = *own->results()[0];
  EXPECT_EQ(p.platform() + " " + p.os() + " " + p.os_build(), "x86_64 Debian 12");
}

TEST_F(FilterTagTest, TagsAddPageDelete) {
  const Account& a = kAdmin;
  const auto names_of = [](const auto& result) {
    std::vector<std::string> names;
    for (const TagData* t : result->results()) names.push_back(t->name());
    return names;
  };
  // Page 1 with 0 per page returns every tag, so before holds the full list.
  const auto before = Adopt(port().mc_tag_get_all(a.user, a.password, 1, 0));
  ASSERT_NE(before, nullptr);
  const std::vector<std::string> names = names_of(before);
  EXPECT_EQ(before->total_results(), static_cast<std::int64_t>(names.size()));
  // Tags come back sorted by name, and each seeded name appears exactly once.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  for (const char* seeded : {"crash", "needs-info", "performance", "regression", "security", "ui"}) {
    EXPECT_EQ(std::count(names.begin(), names.end(), seeded), 1) << seeded;
  }
  const TagData* regression = Find(before->results(), [](const TagData& t) { return t.name() == "regression"; });
  ASSERT_NE(regression, nullptr);
  EXPECT_EQ(regression->id(), 1);
  EXPECT_EQ(regression->description(), "Worked in an earlier version.");
  ASSERT_NE(regression->date_created(), nullptr);
  EXPECT_EQ(regression->date_created()->ToString(), "2023-05-01T08:00:00Z");
  ASSERT_NE(regression->user_id(), nullptr);
  EXPECT_EQ(regression->user_id()->name(), "tarnwick");

  // The service keeps its own owner and dates; sending them must not hurt.
  TagData draft;
  // The draft sets an owner id and a creation date, and the service must replace both. Its
  // description holds <, >, " and & so that escaping is tested both ways.
  draft.set_user_id(AccountId(3));
  draft.set_name("e2e-added");
  draft.set_description("Added <by> the \"test\" & more");
  draft.set_date_created(new XSDateTime("2001-02-03T04:05:06Z"));
  const std::int64_t tag_id = port().mc_tag_add(a.user, a.password, &draft);
  // The new id lies above 6.
  ASSERT_GT(tag_id, 6);

  const auto after = Adopt(port().mc_tag_get_all(a.user, a.password, 1, 0));
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->total_results(), before->total_results() + 1);
  const TagData* added = Find(after->results(), [&](const TagData& t) { return t.id() == tag_id; });
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->name(), "e2e-added");
  EXPECT_EQ(added->description(), draft.description());
  ASSERT_NE(added->user_id(), nullptr);
  EXPECT_EQ(added->user_id()->name(), "tarnwick");
  ASSERT_NE(added->date_created(), nullptr);
  EXPECT_NE(added->date_created()->ToString(), "2001-02-03T04:05:06Z");

  const std::vector<std::int64_t> all_ids = Ids(after->results());
  const struct {
    std::int64_t page, per_page;
  } pages[] = {{1, 2}, {2, 2}, {0, 3}, {4, 2}, {99, 2}};
  for (const auto& row : pages) {
    SCOPED_TRACE("page " + std::to_string(row.page) + " per " + std::to_string(row.per_page));
    const auto page = Adopt(port().mc_tag_get_all(a.user, a.password, row.page, row.per_page));
    ASSERT_NE(page, nullptr);
    // Every page is the slice that Slice computes, and each one reports the full total, not the
    // size of the page.
    EXPECT_EQ(Ids(page->results()), Slice(all_ids, row.page, row.per_page));
    EXPECT_EQ(page->total_results(), after->total_results());
  }

  EXPECT_TRUE(port().mc_tag_delete(a.user, a.password, tag_id));
  const auto gone = Adopt(port().mc_tag_get_all(a.user, a.password, 1, 0));
  // After the delete the names are exactly the original list again.
  EXPECT_EQ(names_of(gone), names);
  // Deleting the same tag a second time faults with the service's "does not exist" text.
  EXPECT_TRUE(FaultsWith([&] { port().mc_tag_delete(a.user, a.password, tag_id); },
                         "Tag '" + std::to_string(tag_id) + "' does not exist."));
  TagData taken;
  taken.set_name("crash");
  // A tag name that already exists is refused, and a reporter may not add tags at all.
  EXPECT_TRUE(FaultsWith([&] { port().mc_tag_add(a.user, a.password, &taken); }, "Tag 'crash' already exists."));
  EXPECT_TRUE(FaultsWith([&] { port().mc_tag_add(kReporter.user, kReporter.password, &draft); }, "Access denied"));
}

}  // namespace
}  // namespace e2e
