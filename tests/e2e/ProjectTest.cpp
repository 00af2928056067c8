// Projects and what belongs to them: the tree, issue lists and their pages,
// users, categories, versions, documents and custom fields.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/Describe.h"
#include "support/E2eFixture.h"

namespace e2e {
namespace {

using e2e::Join;
using e2e::RefText;

using NS_mantisconnect::AccountData;
using NS_mantisconnect::CustomFieldDefinitionData;
using NS_mantisconnect::CustomFieldValueForIssueData;
using NS_mantisconnect::CustomFieldValueForIssueDataArray;
using NS_mantisconnect::IssueData;
using NS_mantisconnect::IssueHeaderData;
using NS_mantisconnect::MantisConnectPortType;
using NS_mantisconnect::ProjectAttachmentData;
using NS_mantisconnect::ProjectData;
using NS_mantisconnect::ProjectDataArray;
using NS_mantisconnect::ProjectVersionData;
using NS_mantisconnect::ProjectVersionDataArray;
using soap::TextArray;
using soap::XSDateTime;

// Id of the seeded Sandbox project; the tests below expect it to start with only the "General"
// category, no versions, no custom fields and no issues of their own left behind.
constexpr std::int64_t kSandbox = 5;

// Copies the texts into a std::vector so they can be compared with vector literals.
std::vector<std::string> Texts(const TextArray& texts) { return {texts.begin(), texts.end()}; }

// "A,B(C(D),E)": names of a project tree, leaving out projects that other
// tests of the same run create (named "E2E ...").
std::string Tree(const ProjectDataArray& projects) {
  // Recurses into each project's subprojects, so nesting shows as brackets: Tidewater with
  // children Core and Docs gives "Tidewater(Tidewater Core,Tidewater Docs)". Null entries and "E2E
  // " projects are skipped at every level; a project whose subprojects are all skipped still gets
  // "()".
  std::string out;
  for (const ProjectData* p : projects) {
    if (!p || p->name().starts_with("E2E ")) continue;
    if (!out.empty()) out += ',';
    out += p->name();
    if (p->subprojects().length() > 0) out += "(" + Tree(p->subprojects()) + ")";
  }
  return out;
}

class ProjectTest : public E2eTest {
 protected:
  // The projects the account can reach, as a tree whose top level holds only projects without a
  // parent.
  OwnedArray<ProjectData> Accessible(const Account& a) {
    return Adopt(port().mc_projects_get_user_accessible(a.user, a.password));
  }
  // Always read as the manager, whichever account changed the categories.
  std::vector<std::string> Categories(std::int64_t project) {
    return Texts(port().mc_project_get_categories(kManager.user, kManager.password, project));
  }
  // "(no issue)" when the issue can't be read, so a missing issue is told apart from an issue with
  // an empty category.
  std::string CategoryOf(std::int64_t issue_id) {
    const auto issue = Adopt(port().mc_issue_get(kDeveloper.user, kDeveloper.password, issue_id));
    return issue ? issue->category() : "(no issue)";
  }
};

TEST_F(ProjectTest, SeededTreeAsEachAccountSeesIt) {
  struct Row {
    const char* name;
    const Account& account;
    std::string tree;
  };
  // The part of the tree every account sees; only the private Harbor Internal depends on the
  // account.
  const std::string rest = "Lantern Works(Lantern Mobile),Sandbox,Tidewater(Tidewater Core(Tidewater Core Plugins),Tidewater Docs)";
  // The reporter is not a member of Harbor Internal and so does not see it; the administrator and
  // the member do.
  const Row rows[] = {
      {"administrator", kAdmin, "Ferry Booking,Harbor Internal," + rest},
      {"member_of_private", kDeveloper, "Ferry Booking,Harbor Internal," + rest},
      {"not_a_member", kReporter, "Ferry Booking," + rest},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Tree(Accessible(row.account).get()), row.tree);
  }
  const auto projects = Accessible(kDeveloper);
  // Id 1 is Tidewater; its fields are checked as the developer sees them.
  const ProjectData* tidewater = Find(projects.get(), [](const ProjectData& p) { return p.id() == 1; });
  ASSERT_NE(tidewater, nullptr);
  // RefText writes a reference as "id name", here "30 release".
  EXPECT_EQ(RefText(tidewater->status()), "30 release");
  EXPECT_EQ(RefText(tidewater->view_state()), "10 public");
  EXPECT_EQ(tidewater->description(), "Harbour scheduling suite.");
  EXPECT_EQ(tidewater->file_path(), "/srv/trackdesk/files/1/");
  EXPECT_TRUE(tidewater->enabled_stored() && tidewater->enabled());

  // Three ids for Tidewater's three descendants, so the nested Tidewater Core Plugins is included,
  // not only direct children; ids come back as text.
  EXPECT_EQ(Texts(port().mc_project_get_all_subprojects(kDeveloper.user, kDeveloper.password, 1)),
            (std::vector<std::string>{"2", "3", "4"}));
  EXPECT_EQ(port().mc_project_get_id_from_name(kDeveloper.user, kDeveloper.password, "Tidewater Docs"), 4);
  // The name lookup is case-sensitive, and 0 means no project has that name.
  EXPECT_EQ(port().mc_project_get_id_from_name(kDeveloper.user, kDeveloper.password, "tidewater docs"), 0);
}

TEST_F(ProjectTest, TreeAddUpdateDelete) {
  const Account& a = kAdmin;
  ProjectData parent;
  parent.set_name("E2E Harbour");
  parent.set_description("Made by the end-to-end test.");
  // Status is given by name and view state by id, so both forms of reference are accepted on add.
  parent.set_status(RefName("release"));
  parent.set_view_state(RefId(10));
  parent.set_enabled(true);
  parent.set_inherit_global(false);
  const std::int64_t parent_id = port().mc_project_add(a.user, a.password, &parent);
  ASSERT_GT(parent_id, 6);
  ProjectData child;
  child.set_name("E2E Harbour Child");
  const std::int64_t child_id = port().mc_project_add(a.user, a.password, &child);
  // The child, added later, gets a larger id than the parent.
  ASSERT_GT(child_id, parent_id);
  EXPECT_EQ(port().mc_project_get_id_from_name(a.user, a.password, "E2E Harbour"), parent_id);

  // Subprojects are named by id.
  ProjectData link;
  auto* sub = new ProjectData;
  sub->set_id(child_id);
  // link carries nothing but the subproject list, so the update changes only the tree, as the
  // unchanged description and status below show.
  link.set_subprojects(ProjectDataArray{sub});
  EXPECT_TRUE(port().mc_project_update(a.user, a.password, parent_id, &link));
  EXPECT_EQ(Texts(port().mc_project_get_all_subprojects(a.user, a.password, parent_id)),
            std::vector<std::string>{std::to_string(child_id)});
  {
    const auto projects = Accessible(a);
    const ProjectData* p = Find(projects.get(), [&](const ProjectData& x) { return x.id() == parent_id; });
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->name(), "E2E Harbour");
    EXPECT_EQ(p->description(), parent.description());
    EXPECT_EQ(RefText(p->status()), "30 release");
    EXPECT_FALSE(p->inherit_global());
    EXPECT_EQ(Join(p->subprojects(), [](const ProjectData& s) { return s.name(); }), "E2E Harbour Child");
    EXPECT_EQ(Find(projects.get(), [&](const ProjectData& x) { return x.id() == child_id; }), nullptr)
        << "a subproject is not listed at the top";
  }

  // An update without subprojects keeps them.
  ProjectData rename;
  rename.set_name("E2E Harbour Renamed");
  // Status by id this time; it reads back as "50 stable".
  rename.set_status(RefId(50));
  EXPECT_TRUE(port().mc_project_update(a.user, a.password, parent_id, &rename));
  EXPECT_EQ(port().mc_project_get_id_from_name(a.user, a.password, "E2E Harbour"), 0);
  EXPECT_EQ(port().mc_project_get_id_from_name(a.user, a.password, "E2E Harbour Renamed"), parent_id);
  {
    const auto projects = Accessible(a);
    const ProjectData* p = Find(projects.get(), [&](const ProjectData& x) { return x.id() == parent_id; });
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(RefText(p->status()), "50 stable");
    // The description was not sent in this update, so it stays as added.
    EXPECT_EQ(p->description(), parent.description());
    EXPECT_EQ(Ids(p->subprojects()), std::vector<std::int64_t>{child_id});
  }

  // Deleting the parent lifts the child to the top.
  EXPECT_TRUE(port().mc_project_delete(a.user, a.password, parent_id));
  EXPECT_EQ(port().mc_project_get_id_from_name(a.user, a.password, "E2E Harbour Renamed"), 0);
  {
    const auto projects = Accessible(a);
    EXPECT_NE(Find(projects.get(), [&](const ProjectData& x) { return x.id() == child_id; }), nullptr);
  }
  EXPECT_TRUE(Texts(port().mc_project_get_all_subprojects(a.user, a.password, child_id)).empty());
  EXPECT_TRUE(port().mc_project_delete(a.user, a.password, child_id));
  // A second delete of the same id faults, with the id in the text.
  EXPECT_TRUE(FaultsWith([&] { port().mc_project_delete(a.user, a.password, child_id); },
                         "Project '" + std::to_string(child_id) + "' does not exist."));

  ProjectData taken;
  taken.set_name("Sandbox");
  // Names must be unique: adding another "Sandbox" faults.
  EXPECT_TRUE(FaultsWith([&] { port().mc_project_add(a.user, a.password, &taken); },
                         "Project name 'Sandbox' is already in use."));
  // The developer may not add projects at all.
  EXPECT_TRUE(FaultsWith([&] { port().mc_project_add(kDeveloper.user, kDeveloper.password, &child); },
                         "Access denied"));
}

// Every page is the matching slice of the whole list, for full issues and
// for headers, and a header agrees with its issue.
TEST_F(ProjectTest, IssuesAndHeadersPageLikeTheWholeList) {
  const Account& u = kDeveloper;
  // Project 1 alone and project 0, which covers every project: issue 12936 belongs to the sandbox,
  // so it shows up only in the second pass.
  for (const std::int64_t project : {std::int64_t{1}, std::int64_t{0}}) {
    SCOPED_TRACE("project " + std::to_string(project));
    // Page 1 with 0 per page returns the whole list, the reference for every slice below.
    const auto all = Adopt(port().mc_project_get_issues(u.user, u.password, project, 1, 0));
    const std::vector<std::int64_t> ids = Ids(all);
    // At least 15 issues, so the paging rows below reach past the end of the list.
    ASSERT_GE(ids.size(), 15u);
    EXPECT_TRUE(std::is_sorted(ids.rbegin(), ids.rend())) << "newest first";
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 12936), project == 0 ? 1 : 0) << "12936 is in the sandbox";

    const auto headers = Adopt(port().mc_project_get_issue_headers(u.user, u.password, project, 1, 0));
    ASSERT_EQ(Ids(headers), ids);
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const IssueData& issue = *all[i];
      const IssueHeaderData& h = *headers[i];
      SCOPED_TRACE("issue " + std::to_string(issue.id()));
      // Maps a null reference to 0, so a header's 0 stands for an unset member such as an issue
      // with no handler.
      const auto id_of = [](const auto* r) { return r ? r->id() : std::int64_t{0}; };
      EXPECT_EQ(h.summary, issue.summary());
      EXPECT_EQ(h.category, issue.category());
      // The ten numeric header fields are compared as one vector, so a single failure shows all of
      // them at once.
      EXPECT_EQ((std::vector<std::int64_t>{h.view_state, h.project, h.priority, h.severity, h.status, h.reporter,
                                           h.handler, h.resolution, h.attachments_count, h.notes_count}),
                (std::vector<std::int64_t>{
                    id_of(issue.view_state()), id_of(issue.project()), id_of(issue.priority()),
                    id_of(issue.severity()), id_of(issue.status()), id_of(issue.reporter()), id_of(issue.handler()),
                    id_of(issue.resolution()), static_cast<std::int64_t>(issue.attachments().length()),
                    static_cast<std::int64_t>(issue.notes().length())}));
      ASSERT_TRUE(h.last_updated && issue.last_updated());
      EXPECT_EQ(h.last_updated->ToString(), issue.last_updated()->ToString());
    }

    const struct {
      std::int64_t page, per_page;
    } pages[] = {{1, 4}, {2, 4}, {4, 4}, {0, 4}, {9, 4}, {1, 0}, {3, -1}, {2, 1}};
    for (const auto& row : pages) {
      SCOPED_TRACE("page " + std::to_string(row.page) + " per " + std::to_string(row.per_page));
      std::size_t from = 0, to = ids.size();
      if (row.per_page > 0) {
        // Pages below 1 count as page 1, and the start is clamped to the list size so a page past
        // the end yields an empty range instead of an out-of-range iterator.
        from = std::min(ids.size(), static_cast<std::size_t>((std::max<std::int64_t>(row.page, 1) - 1) * row.per_page));
        to = std::min(ids.size(), from + static_cast<std::size_t>(row.per_page));
      }
      const std::vector<std::int64_t> expected(ids.begin() + from, ids.begin() + to);
      const auto page = Adopt(port().mc_project_get_issues(u.user, u.password, project, row.page, row.per_page));
      EXPECT_EQ(Ids(page), expected);
      // Bounded by both the page's length and the expected end, so a page longer than expected
      // never reads past all.
      for (std::size_t i = 0; i < page.size() && from + i < to; ++i) {
        // Each paged issue must equal the matching whole-list issue member for member.
        EXPECT_EQ(DiffRecords(page[i], all[from + i]), std::vector<std::string>{});
      }
      EXPECT_EQ(Ids(Adopt(port().mc_project_get_issue_headers(u.user, u.password, project, row.page, row.per_page))),
                expected);
    }
  }
}

TEST_F(ProjectTest, UsersByAccessLevel) {
  const struct {
    const char* name;
    std::int64_t project, access;
    const char* users;
  } rows[] = {
      {"developers", 1, 55, "ossian,tarnwick,username"},
      {"administrators", 1, 90, "tarnwick"},
      {"project_grant_counts", 4, 40, "ossian,pellow,tarnwick,username"},
      {"everyone_enabled", 6, 10, "ossian,pellow,tarnwick,username"},
      {"nobody", 1, 100, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto users = Adopt(port().mc_project_get_users(kDeveloper.user, kDeveloper.password, row.project, row.access));
    EXPECT_EQ(Join(users.get(), [](const AccountData& a) { return a.name(); }), row.users);
  }
  // Level 70 on project 1; the first user returned is checked down to real name and e-mail.
  const auto managers = Adopt(port().mc_project_get_users(kDeveloper.user, kDeveloper.password, 1, 70));
  ASSERT_GE(managers.size(), 1u);
  EXPECT_EQ(managers[0]->id(), 4);
  EXPECT_EQ(managers[0]->real_name(), "Ossian Brae");
  EXPECT_EQ(managers[0]->email(), "ossian@trackdesk.invalid");
  // An unknown project faults instead of returning an empty list.
  EXPECT_TRUE(FaultsWith([&] { Adopt(port().mc_project_get_users(kDeveloper.user, kDeveloper.password, 77, 10)); },
                         "Project '77' does not exist."));
}

TEST_F(ProjectTest, CategoriesAddRenameDelete) {
  const Account& m = kManager;
  // Categories come back in name order; the sandbox starts with "General" only.
  EXPECT_EQ(Categories(1), (std::vector<std::string>{"Backend", "General", "UI"}));

  // Returns the new category's id, which rename and delete below must report back.
  const std::int64_t category_id = port().mc_project_add_category(m.user, m.password, kSandbox, "E2E Cat");
  ASSERT_GT(category_id, 0);
  EXPECT_EQ(Categories(kSandbox), (std::vector<std::string>{"E2E Cat", "General"}));
  IssueData draft;
  draft.set_project(RefId(kSandbox));
  draft.set_category("E2E Cat");
  draft.set_summary("In a category that moves");
  const std::int64_t issue_id = port().mc_issue_add(kDeveloper.user, kDeveloper.password, &draft);

  // The last argument names a user by id; an unknown id such as 99 faults, as checked further
  // down.
  EXPECT_EQ(port().mc_project_rename_category_by_name(m.user, m.password, kSandbox, "E2E Cat", "E2E Renamed", 2),
            category_id);
  EXPECT_EQ(Categories(kSandbox), (std::vector<std::string>{"E2E Renamed", "General"}));
  EXPECT_EQ(CategoryOf(issue_id), "E2E Renamed") << "the issue follows the new name";

  // Deleting returns the deleted category's id.
  EXPECT_EQ(port().mc_project_delete_category(m.user, m.password, kSandbox, "E2E Renamed"), category_id);
  EXPECT_EQ(Categories(kSandbox), std::vector<std::string>{"General"});
  EXPECT_EQ(CategoryOf(issue_id), "") << "the issue is left without a category";

  // A second delete of the same name faults.
  EXPECT_TRUE(FaultsWith([&] { port().mc_project_delete_category(m.user, m.password, kSandbox, "E2E Renamed"); },
                         "Category 'E2E Renamed' does not exist."));
  // A duplicate name within the project faults, with the project id in the text.
  EXPECT_TRUE(FaultsWith([&] { port().mc_project_add_category(m.user, m.password, kSandbox, "General"); },
                         "Category 'General' already exists in project '5'."));
  EXPECT_TRUE(FaultsWith(
      [&] { port().mc_project_rename_category_by_name(m.user, m.password, kSandbox, "General", "Other", 99); },
      "User '99' does not exist."));
  // The developer may not add categories.
  EXPECT_TRUE(FaultsWith(
      [&] { port().mc_project_add_category(kDeveloper.user, kDeveloper.password, kSandbox, "Nope"); },
      "Access denied"));
}

TEST_F(ProjectTest, VersionsAddUpdateDelete) {
  const Account& m = kManager;
  using List = ProjectVersionDataArray (MantisConnectPortType::*)(const std::string&, const std::string&,
                                                                 std::int64_t);
  // Calls the given list operation as the manager and joins the version names with commas, giving
  // "" for an empty list.
  const auto names = [&](List list, std::int64_t project) {
    return Join(Adopt((port().*list)(m.user, m.password, project)).get(),
                [](const ProjectVersionData& v) { return v.name(); });
  };
  const struct {
    const char* name;
    List list;
    const char* versions;
  } seeded[] = {
      {"all", &MantisConnectPortType::mc_project_get_versions, "2.0.0,1.2.0,1.1.0,1.0.0"},
      {"released", &MantisConnectPortType::mc_project_get_released_versions, "1.1.0,1.0.0"},
      {"unreleased", &MantisConnectPortType::mc_project_get_unreleased_versions, "2.0.0,1.2.0"},
  };
  for (const auto& row : seeded) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(names(row.list, 1), row.versions);
  }
  {
    const auto versions = Adopt(port().mc_project_get_versions(m.user, m.password, 1));
    ASSERT_EQ(versions.size(), 4u);
    // Index 3 is the last in that order, 1.0.0.
    const ProjectVersionData& first = *versions[3];
    EXPECT_EQ(first.project_id(), 1);
    EXPECT_EQ(first.description(), "First public release.");
    ASSERT_NE(first.date_order(), nullptr);
    EXPECT_EQ(first.date_order()->ToString(), "2023-06-01T12:00:00Z");
    EXPECT_TRUE(first.released_stored() && first.released());
    // 1.0.0 is both released and obsolete, and both flags must have come in the answer.
    EXPECT_TRUE(first.obsolete_stored() && first.obsolete());
  }

  ProjectVersionData draft;
  draft.set_name("e2e-1.0");
  draft.set_project_id(kSandbox);
  // Given with a +02:00 offset: 10:00 at +02:00 is 08:00 UTC, which is what the read-back below
  // expects.
  draft.set_date_order(new XSDateTime("2030-05-01T10:00:00+02:00"));
  draft.set_description("First sandbox version.");
  draft.set_released(false);
  const std::int64_t version_id = port().mc_project_version_add(m.user, m.password, &draft);
  ASSERT_GT(version_id, 0);
  EXPECT_EQ(names(&MantisConnectPortType::mc_project_get_unreleased_versions, kSandbox), "e2e-1.0");
  // The draft is not released, so only the unreleased list holds it.
  EXPECT_EQ(names(&MantisConnectPortType::mc_project_get_released_versions, kSandbox), "");
  {
    const auto versions = Adopt(port().mc_project_get_versions(m.user, m.password, kSandbox));
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0]->id(), version_id);
    ASSERT_NE(versions[0]->date_order(), nullptr);
    EXPECT_EQ(versions[0]->date_order()->ToString(), "2030-05-01T08:00:00Z") << "stored in UTC";
  }

  ProjectVersionData release;
  // Only released and description are set, so the update must leave the name and date untouched.
  release.set_released(true);
  release.set_description("Shipped.");
  EXPECT_TRUE(port().mc_project_version_update(m.user, m.password, version_id, &release));
  EXPECT_EQ(names(&MantisConnectPortType::mc_project_get_released_versions, kSandbox), "e2e-1.0");
  EXPECT_EQ(names(&MantisConnectPortType::mc_project_get_unreleased_versions, kSandbox), "");
  {
    const auto versions = Adopt(port().mc_project_get_versions(m.user, m.password, kSandbox));
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0]->description(), "Shipped.");
    EXPECT_EQ(versions[0]->name(), "e2e-1.0") << "members not sent stay";
  }

  EXPECT_TRUE(port().mc_project_version_delete(m.user, m.password, version_id));
  EXPECT_EQ(names(&MantisConnectPortType::mc_project_get_versions, kSandbox), "");
  // The same fault text is expected from delete and from update once the version is gone.
  const std::string gone = "Version '" + std::to_string(version_id) + "' does not exist.";
  EXPECT_TRUE(FaultsWith([&] { port().mc_project_version_delete(m.user, m.password, version_id); }, gone));
  EXPECT_TRUE(FaultsWith([&] { port().mc_project_version_update(m.user, m.password, version_id, &release); }, gone));
}

TEST_F(ProjectTest, DocumentsAddGetDelete) {
  const Account& m = kManager;
  constexpr std::string_view kRoadmap =
      "Tidewater roadmap\n\n1.2.0: tide tables import\n2.0.0: new scheduling engine\n";
  // The download address is the endpoint cut before "api/soap/" plus the download page and its
  // query; if "api/soap/" were absent, find gives npos and substr keeps the whole endpoint.
  const std::string downloads = endpoint().substr(0, endpoint().find("api/soap/")) + "download.php?kind=document&id=";
  {
    const auto documents = Adopt(port().mc_project_get_attachments(m.user, m.password, 1));
    // One "id filename 'title' type size by user" text per document, so all six members are
    // checked in one comparison.
    EXPECT_EQ(Join(documents.get(), [](const ProjectAttachmentData& d) {
                return std::to_string(d.id()) + " " + d.filename() + " '" + d.title() + "' " + d.content_type() +
                       " " + std::to_string(d.size()) + " by " + std::to_string(d.user_id());
              }),
              "1 roadmap.txt 'Roadmap' text/plain " + std::to_string(kRoadmap.size()) +
                  " by 1,2 logo.png 'Logo' image/png 264 by 4");
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[1]->download_url(), downloads + "2");
    ASSERT_NE(documents[1]->date_submitted(), nullptr);
    EXPECT_EQ(documents[1]->date_submitted()->ToString(), "2024-02-02T11:30:00Z");
  }
  // The 8-byte PNG signature followed by every byte value 0..255: 8 + 256 = 264 bytes, the size
  // shown for logo.png above.
  std::vector<std::uint8_t> logo = ToVector(Bytes("\x89PNG\r\n\x1a\n"));
  for (int i = 0; i < 256; ++i) logo.push_back(static_cast<std::uint8_t>(i));
  EXPECT_EQ(ToVector(port().mc_project_attachment_get(m.user, m.password, 2)), logo);
  EXPECT_EQ(ToVector(port().mc_project_attachment_get(m.user, m.password, 1)), ToVector(Bytes(kRoadmap)));

  // 256 bytes running 255 down to 0, so every byte value has to survive the upload unchanged.
  soap::ByteArray reversed(256);
  for (int i = 0; i < 256; ++i) reversed[i] = static_cast<std::uint8_t>(255 - i);
  // The title holds '<' and '>', which must come back unchanged.
  const std::int64_t id = port().mc_project_attachment_add(m.user, m.password, kSandbox, "e2e.bin", "E2E <title>",
                                                           "Every byte, reversed.", "application/octet-stream",
                                                           reversed);
  ASSERT_GT(id, 2);
  {
    const auto documents = Adopt(port().mc_project_get_attachments(m.user, m.password, kSandbox));
    const auto* d = Find(documents.get(), [&](const ProjectAttachmentData& x) { return x.id() == id; });
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->filename(), "e2e.bin");
    EXPECT_EQ(d->title(), "E2E <title>");
    EXPECT_EQ(d->description(), "Every byte, reversed.");
    EXPECT_EQ(d->size(), 256);
    EXPECT_EQ(d->user_id(), 4);
  }
  // The downloaded bytes must equal the uploaded ones exactly.
  EXPECT_EQ(ToVector(port().mc_project_attachment_get(m.user, m.password, id)), ToVector(reversed));
  EXPECT_TRUE(port().mc_project_attachment_delete(m.user, m.password, id));
  // After delete, reading the document faults with its id in the text.
  EXPECT_TRUE(FaultsWith([&] { port().mc_project_attachment_get(m.user, m.password, id); },
                         "Project attachment '" + std::to_string(id) + "' does not exist."));
  // The developer may not add project documents.
  EXPECT_TRUE(FaultsWith(
      [&] {
        port().mc_project_attachment_add(kDeveloper.user, kDeveloper.password, kSandbox, "x", "", "", "", reversed);
      },
      "Access denied"));
}

TEST_F(ProjectTest, CustomFieldsDefinedAndSetOnAnIssue) {
  // Writes a definition as "id:name:type:possible:default:regexp:min-max:advanced:required"; a
  // null field gives "0:" and unset flags leave their slot empty.
  const auto text = [](const CustomFieldDefinitionData& d) {
    return std::to_string(d.field() ? d.field()->id() : 0) + ":" + (d.field() ? d.field()->name() : "") + ":" +
           std::to_string(d.type()) + ":" + d.possible_values() + ":" + d.default_value() + ":" + d.valid_regexp() +
           ":" + std::to_string(d.length_min()) + "-" + std::to_string(d.length_max()) + ":" +
           (d.advanced() ? "advanced" : "") + ":" + (d.require_report() ? "required" : "");
  };
  const struct {
    const char* name;
    std::int64_t project;
    const char* fields;
  } rows[] = {
      {"three_fields", 1,
       "1:Browser:6:Firefox|Chromium|Safari|Other:::0-0::required,2:Customer:0::::0-64::,"
       "3:Estimate:1::0:^[0-9]+$:1-4:advanced:"},
      {"one_field", 2, "2:Customer:0::::0-64::"},
      {"none", kSandbox, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto fields = Adopt(port().mc_project_get_custom_fields(kDeveloper.user, kDeveloper.password, row.project));
    EXPECT_EQ(Join(fields.get(), text), row.fields);
    for (const CustomFieldDefinitionData* d : fields) {
      // Every member of each definition must have come in the answer, counted against the type's
      // member list.
      EXPECT_EQ(StoredMembers(*d).size(), CustomFieldDefinitionData::kType.members.size());
    }
  }

  // Values set through an issue update, one field named by name, one by id.
  IssueData draft;
  draft.set_project(RefId(1));
  draft.set_category("UI");
  draft.set_summary("Custom field values");
  const std::int64_t issue_id = port().mc_issue_add(kDeveloper.user, kDeveloper.password, &draft);
  IssueData change;
  auto* estimate = new CustomFieldValueForIssueData;
  // Named by name: Estimate, which accepts only digits and 1 to 4 characters, so "8" is valid.
  estimate->set_field(RefName("Estimate"));
  estimate->set_value("8");
  auto* browser = new CustomFieldValueForIssueData;
  // Named by id: field 1 is Browser, and "Chromium" is one of its possible values.
  browser->set_field(RefId(1));
  browser->set_value("Chromium");
  change.set_custom_fields(CustomFieldValueForIssueDataArray{estimate, browser});
  EXPECT_TRUE(port().mc_issue_update(kDeveloper.user, kDeveloper.password, issue_id, &change));
  const auto issue = Adopt(port().mc_issue_get(kDeveloper.user, kDeveloper.password, issue_id));
  ASSERT_NE(issue, nullptr);
  EXPECT_EQ(Join(issue->custom_fields(),
                 [](const CustomFieldValueForIssueData& c) {
                   return (c.field() ? c.field()->name() : "(null)") + "=" + c.value();
                 }),
            "Browser=Chromium,Customer=,Estimate=8");
  // Deletes the issue so later runs see the project as before.
  EXPECT_TRUE(port().mc_issue_delete(kDeveloper.user, kDeveloper.password, issue_id));
}

}  // namespace
}  // namespace e2e
