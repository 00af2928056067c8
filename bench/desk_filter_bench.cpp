// The desk's list over 20,000 loaded issues, with no window and no
// service: a keystroke in the filter (the proxy filtering every row anew,
// and sorting what it lets through), and sorting by a column.
//   desk_filter_bench            full run
//   desk_filter_bench --short    a quick run on 2,000 rows (CI)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <QApplication>

#include "desk/IssueFilter.h"
#include "desk/IssueSortFilterModel.h"
#include "desk/IssueTableModel.h"

namespace {

using trackdesk::desk::FilterChoice;
using trackdesk::desk::HeaderRow;
using trackdesk::desk::IssueFilter;
using trackdesk::desk::IssueSortFilterModel;
using trackdesk::desk::IssueTableModel;
using trackdesk::desk::IssueVocabulary;
using trackdesk::desk::NameTable;

// Rows in every fixture. main sets this to 2,000 for --short before any benchmark runs, and both
// Rows and Fixture read it.
int g_rows = 20000;

// Words that summaries are drawn from. The filter texts in BM_FilterKeystroke ("crane", "tide")
// are among them, so the filters match some rows.
const char* const kWords[] = {"status", "combo", "box", "loses", "selection", "after", "refresh", "engine",
                              "ignores", "daylight", "saving", "change", "question", "about", "berth",
                              "limits", "crash", "report", "harbour", "pilot", "tide", "table", "export",
                              "import", "slow", "window", "printer", "dock", "crane", "schedule"};

// Names for the codes that Rows draws: the seven status codes, the five priorities, and users 1 to
// 40. Handler 0, which Rows can also draw, is not in the user table.
std::shared_ptr<IssueVocabulary> Vocabulary() {
  auto v = std::make_shared<IssueVocabulary>();
  v->statuses = NameTable({{10, "new"}, {20, "feedback"}, {30, "acknowledged"}, {40, "confirmed"},
                           {50, "assigned"}, {80, "resolved"}, {90, "closed"}});
  v->priorities = NameTable({{10, "none"}, {20, "low"}, {30, "normal"}, {40, "high"}, {50, "urgent"}});
  std::vector<std::pair<std::int64_t, QString>> users;
  for (int i = 1; i <= 40; ++i) users.emplace_back(i, QStringLiteral("user%1").arg(i));
  v->users = NameTable(std::move(users));
  return v;
}

// Issues like the generated large project's: summaries of five to nine
// words, 12 categories, 40 accounts.
std::vector<HeaderRow> Rows(int count) {
  // The fixed seed gives the same rows on every run and to every benchmark, so their figures can
  // be compared.
  std::mt19937 random(7);
  std::vector<HeaderRow> rows;
  rows.reserve(static_cast<std::size_t>(count));
  const std::int32_t statuses[] = {10, 20, 30, 40, 50, 80, 90};
  for (int i = 0; i < count; ++i) {
    HeaderRow r;
    r.row.id = 100000 + i;
    // random() % 7 picks one of the seven status codes, the same codes the vocabulary names.
    r.row.status = statuses[random() % 7];
    r.row.handler = static_cast<std::int64_t>(random() % 41);
    r.row.reporter = 1 + static_cast<std::int64_t>(random() % 40);
    // random() % 5 == 2 gives 10 * 3 = 30, which is "normal"; values range from 10 to 50.
    r.row.priority = 10 * (1 + static_cast<std::int32_t>(random() % 5));
    // Timestamps spread over 10,000,000 seconds from a fixed base, so a sort by last update sees
    // mostly distinct keys.
    r.row.last_updated = 1700000000 + static_cast<std::int64_t>(random() % 10000000);
    QString summary;
    // Five plus 0 to 4, so five to nine words per summary.
    const int words = 5 + static_cast<int>(random() % 5);
    for (int w = 0; w < words; ++w) {
      if (w) summary += QChar(' ');
      summary += QString::fromLatin1(kWords[random() % std::size(kWords)]);
    }
    r.row.summary = summary;
    // The case-folded summary is computed once per row here, when the rows are built, outside
    // every timed loop.
    r.row.folded_summary = summary.toCaseFolded();
    // "Category 0" to "Category 11", which gives the 12 categories.
    r.category = QStringLiteral("Category %1").arg(random() % 12);
    rows.push_back(std::move(r));
  }
  return rows;
}

// The proxy is declared after the model, so it is built after the model and destroyed before it.
struct Fixture {
  IssueTableModel model;
  IssueSortFilterModel proxy{&model};
  Fixture() {
    model.SetVocabulary(Vocabulary());
    model.Append(Rows(g_rows));
  }
};

// One keystroke after another: "c", "cr", "cra", "cran", "crane", then a
// second word, and back.
void BM_FilterKeystroke(benchmark::State& state) {
  Fixture f;
  // The proxy is sorted once before the loop, so each keystroke measures filtering and then
  // sorting only the rows that pass.
  f.proxy.sort(static_cast<int>(state.range(0)), Qt::AscendingOrder);
  const char* const texts[] = {"c", "cr", "cra", "cran", "crane", "crane ", "crane t", "crane ti",
                               "crane tid", "crane tide", "crane", "cra", ""};
  // Cycles through the 13 texts: the last one, "", clears the filter, and the next turn starts
  // again at "c".
  std::size_t next = 0;
  for (auto _ : state) {
    FilterChoice choice;
    choice.text = QString::fromLatin1(texts[next]);
    next = (next + 1) % std::size(texts);
    // A new IssueFilter is built every iteration from the text, the model's vocabulary and its
    // categories, as a keystroke would build one.
    f.proxy.SetFilter(IssueFilter(choice, f.model.vocabulary(), f.model.categories()));
    benchmark::DoNotOptimize(f.proxy.rowCount());
  }
  state.SetLabel(std::to_string(g_rows) + " rows, sorted by column " + std::to_string(state.range(0)));
}
// Run twice: sorted by id, and sorted by summary.
BENCHMARK(BM_FilterKeystroke)->Arg(IssueTableModel::kId)->Arg(IssueTableModel::kSummary)->Unit(benchmark::kMillisecond);

void BM_Sort(benchmark::State& state) {
  Fixture f;
  int turn = 0;
  for (auto _ : state) {
    // Turn 0 sorts descending, turn 1 ascending, and so on, so each sort reverses the order left
    // by the one before.
    f.proxy.sort(static_cast<int>(state.range(0)), (turn++ % 2) ? Qt::AscendingOrder : Qt::DescendingOrder);
    benchmark::DoNotOptimize(f.proxy.rowCount());
  }
  state.SetLabel(std::to_string(g_rows) + " rows");
}
BENCHMARK(BM_Sort)->Arg(IssueTableModel::kSummary)->Arg(IssueTableModel::kStatus)->Unit(benchmark::kMillisecond);

// Taking the 20,000 rows in pages of 500 while sorted by last update, as
// the desk does while it loads in the background: the cost of one page on
// the GUI thread.
void BM_AppendPage(benchmark::State& state) {
  // All rows are generated once, outside the timing, and copied page by page in each iteration.
  const std::vector<HeaderRow> all = Rows(g_rows);
  for (auto _ : state) {
    // Each iteration builds a fresh model and proxy with timing paused, so the appends start from
    // an empty list.
    state.PauseTiming();
    auto f = std::make_unique<IssueTableModel>();
    IssueSortFilterModel proxy(f.get());
    f->SetVocabulary(Vocabulary());
    // The sort is set before any row arrives, so each page is sorted into the rows already there.
    proxy.sort(IssueTableModel::kUpdated, Qt::DescendingOrder);
    state.ResumeTiming();
    // at = 0, 500, ..., 19,500 gives 40 pages for 20,000 rows, or 4 pages with --short. std::min
    // keeps the last page within the rows.
    for (std::size_t at = 0; at < all.size(); at += 500) {
      std::vector<HeaderRow> page(all.begin() + static_cast<std::ptrdiff_t>(at),
                                  all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), at + 500)));
      f->Append(std::move(page));
    }
    benchmark::DoNotOptimize(proxy.rowCount());
  }
  state.SetLabel(std::to_string(g_rows) + " rows in pages of 500 (all pages per iteration)");
}
BENCHMARK(BM_AppendPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    // --short is swapped in place for a minimum-time flag, which benchmark::Initialize then reads
    // like any other argument.
    if (std::strcmp(argv[i], "--short") == 0) {
      g_rows = 2000;
      // Static, so the pointer pushed into args stays valid after the loop.
      static char min_time[] = "--benchmark_min_time=0.01";
      args.push_back(min_time);
    } else {
      args.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(args.size());
  // Falls back to the offscreen platform unless one is set, so the benchmark runs without a
  // display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The QApplication must exist before any model is made. It gets the same count and array first
  // and may remove its own options, and benchmark::Initialize reads what is left.
  QApplication app(count, args.data());
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Returns 0 whatever the benchmarks report.
  return 0;
}
