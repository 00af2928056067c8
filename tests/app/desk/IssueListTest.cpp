// The issue list without a window or a service: which rows the filter lets
// through, how the model takes pages, and how the proxy sorts.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "desk/IssueFilter.h"
#include "desk/IssueSortFilterModel.h"
#include "desk/IssueTableModel.h"
#include "mantisconnect/records/IssueHeaderData.h"
#include "soap/model/XSDateTime.h"

namespace trackdesk::desk {
namespace {

// Id of the signed-in user in these tests; in Vocabulary it is named "username".
constexpr std::int64_t kMe = 2;

// Status ids run 10 < 50 < 80 < 90, the order the status column sorts by; any id missing from a
// table shows as "#id".
std::shared_ptr<IssueVocabulary> Vocabulary() {
  auto v = std::make_shared<IssueVocabulary>();
  v->statuses = NameTable({{10, "new"}, {50, "assigned"}, {80, "resolved"}, {90, "closed"}});
  v->resolutions = NameTable({{10, "open"}, {20, "fixed"}});
  v->priorities = NameTable({{30, "normal"}, {40, "high"}});
  v->severities = NameTable({{50, "minor"}, {60, "major"}});
  v->users = NameTable({{1, "tarnwick"}, {2, "username"}, {3, "pellow"}});
  return v;
}

// Builds a row by hand, including the case-folded summary that ToHeaderRow also fills; fields not
// set keep their defaults, and updated defaults to 0.
HeaderRow Row(std::int64_t id, const char* summary, std::int32_t status, std::int64_t handler,
              std::int64_t reporter, const char* category, std::int64_t updated = 0) {
  HeaderRow r;
  r.row.id = id;
  r.row.summary = QString::fromUtf8(summary);
  r.row.folded_summary = r.row.summary.toCaseFolded();
  r.row.status = status;
  r.row.handler = handler;
  r.row.reporter = reporter;
  r.row.last_updated = updated;
  r.category = QString::fromUtf8(category);
  return r;
}

// Six issues that tell the fields apart: a word found in one field only
// matches through that field.
std::vector<HeaderRow> Fixture() {
  // Fields overlap only where a case needs it: "pellow" is 12931's handler and a word in 101's
  // summary, 12940 is the only closed issue, and 12939 is the only unassigned one.
  return {
      Row(12938, "Status combo box loses selection after refresh", 50, 2, 3, "UI", 300),
      Row(12939, "Engine ignores daylight saving change", 10, 0, 2, "Backend", 100),
      Row(12940, "Question about berth limits", 90, 1, 2, "General", 200),
      Row(12931, "Écran de connexion vide", 80, 3, 1, "UI", 400),
      Row(101, "Crash when pellow opens a report", 10, 2, 2, "Backend", 50),
      Row(7, "Newline handling", 50, 1, 3, "Docs", 250),
  };
}

// Ids in the proxy's current order, after filtering and sorting.
std::vector<std::int64_t> Shown(const IssueSortFilterModel& proxy) {
  std::vector<std::int64_t> ids;
  for (int r = 0; r < proxy.rowCount(); ++r) ids.push_back(proxy.IssueAt(r));
  return ids;
}

class IssueListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model.SetVocabulary(Vocabulary());
    model.Append(Fixture());
    // Sorting by id first makes every filter expectation an ascending list of ids.
    proxy.sort(IssueTableModel::kId, Qt::AscendingOrder);
  }
  void Filter(const FilterChoice& choice) {
    // The filter is rebuilt from the model's current vocabulary and categories on each call, so it
    // also sees categories that later pages added.
    proxy.SetFilter(IssueFilter(choice, model.vocabulary(), model.categories()));
  }

  IssueTableModel model;
  // Declared after the model, the proxy is built after it and destroyed before it.
  IssueSortFilterModel proxy{&model};
};

TEST_F(IssueListTest, FilterNarrowsByEveryWordInAnyOfItsFields) {
  struct Case {
    const char* name;
    FilterChoice choice;
    std::vector<std::int64_t> expected;  // ascending ids
  };
  const auto text = [](const char* t) { return FilterChoice{QString::fromUtf8(t)}; };
  // The positional fields are the text, the three quick choices in the order the case names use
  // them (assigned to me, reported by me, not closed), and the own user id.
  FilterChoice mine{QString(), true, false, false, kMe};
  FilterChoice reported{QString(), false, true, false, kMe};
  FilterChoice open{QString(), false, false, true, kMe};
  // With the own id 0, "assigned to me" matches nothing even though 12939's handler is 0: an
  // unassigned issue counts as nobody's.
  FilterChoice mine_unknown{QString(), true, false, false, 0};
  FilterChoice open_crash{QStringLiteral("crash"), false, false, true, kMe};
  // Worked examples: "293" is found in 12931, 12938 and 12939 but not in 12940; "#12938" matches
  // that one id while a lone "#" matches nothing; "ui assigned" needs both words, found in 12938's
  // category and status.
  const Case cases[] = {
      {"empty text lets all through", text(""), {7, 101, 12931, 12938, 12939, 12940}},
      {"blanks only", text(" \t "), {7, 101, 12931, 12938, 12939, 12940}},
      {"summary, any case", text("COMBO"), {12938}},
      {"summary, folded accents", text("écran"), {12931}},
      {"upper-case accented word", text("ÉCRAN"), {12931}},
      {"status name", text("resolv"), {12931}},
      {"handler name, also in a summary", text("pellow"), {101, 12931}},
      {"category name", text("backend"), {101, 12939}},
      {"digits in the id", text("293"), {12931, 12938, 12939}},
      {"an id written with #", text("#12938"), {12938}},
      {"a lone # is a word of its own", text("#"), {}},
      {"digits found in no id nor text", text("555"), {}},
      {"every word must match, each anywhere", text("ui assigned"), {12938}},
      {"two words, one matches nothing", text("ui nothing-like-this"), {}},
      {"words separated by tabs and newlines", text("ui\n\tassigned"), {12938}},
      {"assigned to me", mine, {101, 12938}},
      {"reported by me", reported, {101, 12939, 12940}},
      {"not closed", open, {7, 101, 12931, 12938, 12939}},
      {"assigned to me while me is unknown", mine_unknown, {}},
      {"words and a quick choice together", open_crash, {101}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Filter(c.choice);
    EXPECT_EQ(Shown(proxy), c.expected);
  }
}

TEST_F(IssueListTest, PagesAppendAndAnIssueSeenAgainReplacesItsRow) {
  Filter(FilterChoice{QStringLiteral("limits")});
  ASSERT_EQ(Shown(proxy), std::vector<std::int64_t>({12940}));

  // The next page overlaps the first (an issue was added meanwhile): 12940
  // comes again with a new summary, 12941 is new and matches the filter.
  std::vector<HeaderRow> page;
  page.push_back(Row(12940, "Question about berth sizes", 90, 1, 2, "General", 500));
  page.push_back(Row(12941, "Speed limits in the outer harbour", 10, 0, 1, "Harbour", 600));
  page.push_back(Row(12941, "Speed limits in the outer harbour", 10, 0, 1, "Harbour", 600));
  model.Append(std::move(page));

  // Six rows plus 12941 once: 12940 was replaced in place, and the doubled 12941 within one page
  // also yields a single row.
  EXPECT_EQ(model.rowCount(), 7);
  // 12940's new summary no longer contains "limits", so only 12941 passes.
  EXPECT_EQ(Shown(proxy), std::vector<std::int64_t>({12941})) << "the replaced row is filtered anew";
  const int row = model.RowOfIssue(12940);
  ASSERT_GE(row, 0);
  EXPECT_EQ(model.data(model.index(row, IssueTableModel::kSummary)).toString(),
            QStringLiteral("Question about berth sizes"));
  // UI, Backend, General, Docs and the new Harbour.
  EXPECT_EQ(model.categories().size(), 5u) << "categories are kept once each";

  // After Clear the proxy empties too, and RowOfIssue reports -1 for an id the model no longer
  // holds.
  model.Clear();
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(proxy.rowCount(), 0);
  EXPECT_EQ(model.RowOfIssue(12940), -1);
}

TEST_F(IssueListTest, CellsShowNamesAndTheStatusHasItsColourBesideItsText) {
  // Status 65 and handler 9 are in no table, so they show as "#65" and "#9"; handler 0 shows as an
  // empty cell.
  model.Append({Row(55, "Status the service does not list", 65, 9, 1, "UI")});
  const struct {
    std::int64_t issue;
    int column;
    const char* text;
  } cells[] = {
      {12938, IssueTableModel::kStatus, "assigned"},
      {12938, IssueTableModel::kHandler, "username"},
      {12938, IssueTableModel::kCategory, "UI"},
      {12938, IssueTableModel::kId, "12938"},
      {12939, IssueTableModel::kHandler, ""},  // unassigned
      {55, IssueTableModel::kStatus, "#65"},
      {55, IssueTableModel::kHandler, "#9"},
  };
  for (const auto& cell : cells) {
    SCOPED_TRACE(std::to_string(cell.issue) + " column " + std::to_string(cell.column));
    const QModelIndex index = model.index(model.RowOfIssue(cell.issue), cell.column);
    EXPECT_EQ(model.data(index).toString(), QString::fromUtf8(cell.text));
  }
  const auto colour = [&](std::int64_t issue) {
    // Only the status column has a BackgroundRole colour; the summary column returns an empty
    // QVariant.
    return model.data(model.index(model.RowOfIssue(issue), IssueTableModel::kStatus), Qt::BackgroundRole)
        .value<QColor>();
  };
  EXPECT_TRUE(colour(12938).isValid());
  EXPECT_NE(colour(12938), colour(12939)) << "assigned and new look different";
  EXPECT_NE(colour(12940), colour(12931)) << "closed and resolved look different";
  EXPECT_EQ(model.data(model.index(0, IssueTableModel::kSummary), Qt::BackgroundRole), QVariant());
}

TEST_F(IssueListTest, SortsByTheServiceOrderOfStatusesAndByValueElsewhere) {
  struct Case {
    int column;
    Qt::SortOrder order;
    std::vector<std::int64_t> expected;
  };
  // Status sorts by service id, not by name, which would put assigned before closed and new; ties
  // go by id, so 101 precedes 12939. Handler puts 0 first, then pellow (12931), tarnwick (7,
  // 12940), username (101, 12938); category ties also fall back to id.
  const Case cases[] = {
      // new (10) < assigned (50) < resolved (80) < closed (90), ties by id.
      {IssueTableModel::kStatus, Qt::AscendingOrder, {101, 12939, 7, 12938, 12931, 12940}},
      {IssueTableModel::kUpdated, Qt::DescendingOrder, {12931, 12938, 7, 12940, 12939, 101}},
      // Unassigned first, then pellow, tarnwick, username.
      {IssueTableModel::kHandler, Qt::AscendingOrder, {12939, 12931, 7, 12940, 101, 12938}},
      {IssueTableModel::kSummary, Qt::AscendingOrder, {101, 12939, 7, 12940, 12938, 12931}},
      {IssueTableModel::kCategory, Qt::AscendingOrder, {101, 12939, 7, 12940, 12931, 12938}},
      {IssueTableModel::kId, Qt::DescendingOrder, {12940, 12939, 12938, 12931, 101, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(model.headerData(c.column, Qt::Horizontal).toString().toStdString()));
    proxy.sort(c.column, c.order);
    EXPECT_EQ(Shown(proxy), c.expected);
  }
  // A page that arrives while sorted lands in its place.
  proxy.sort(IssueTableModel::kId, Qt::AscendingOrder);
  // Appended while sorted by id, 500 lands between 101 and 12931 with no further sort call.
  model.Append({Row(500, "Arrives later", 10, 0, 1, "UI")});
  EXPECT_EQ(Shown(proxy), std::vector<std::int64_t>({7, 101, 500, 12931, 12938, 12939, 12940}));
}

TEST(IssueRowTest, HeaderBecomesACompactRowWithUtcSeconds) {
  NS_mantisconnect::IssueHeaderData header;
  header.id = 12938;
  header.summary = "Status combo box";
  header.category = "UI";
  header.status = 50;
  header.handler = 2;
  header.reporter = 3;
  header.notes_count = 3;
  // 2^40 does not fit the row's priority field, so the row holds 0.
  header.priority = std::int64_t{1} << 40;  // more than a row can hold: shown as unknown
  header.last_updated = new soap::XSDateTime("2024-03-01T12:30:00+02:00");
  const HeaderRow row = ToHeaderRow(header);
  EXPECT_EQ(row.row.id, 12938);
  // 12:30 at +02:00 is 10:30 UTC, giving 1709289000 seconds.
  EXPECT_EQ(row.row.last_updated, 1709289000);  // 2024-03-01T10:30:00Z
  EXPECT_EQ(row.row.status, 50);
  EXPECT_EQ(row.row.priority, 0);
  EXPECT_EQ(row.row.notes, 3);
  EXPECT_EQ(row.row.folded_summary, QStringLiteral("status combo box"));
  EXPECT_EQ(row.category, QStringLiteral("UI"));

  // Worked conversions: one second before the epoch is -1; midnight at -05:30 is 05:30 UTC,
  // 951802200; 2147483648 is 2^31, one past the largest 32-bit signed value.
  const struct {
    const char* text;
    std::int64_t seconds;
  } dates[] = {
      {"1970-01-01T00:00:00Z", 0},
      {"1969-12-31T23:59:59Z", -1},
      {"2000-02-29T00:00:00-05:30", 951802200},
      {"2038-01-19T03:14:08Z", 2147483648},
  };
  for (const auto& d : dates) {
    SCOPED_TRACE(d.text);
    const soap::XSDateTime date(d.text);
    EXPECT_EQ(UnixSeconds(&date), d.seconds);
  }
  // A null date gives 0 rather than failing.
  EXPECT_EQ(UnixSeconds(nullptr), 0);
}

}  // namespace
}  // namespace trackdesk::desk
