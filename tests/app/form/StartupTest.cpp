// Building the window: the version, the two lookup lists in the memo and the
// combo boxes, the account used for them, and failures on the way.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "Runner.h"
#include "WindowFixture.h"

namespace windowtest {
namespace {

// One combo item as read back: its visible text and the value stored as item data, taken as an
// unsigned 64-bit number.
struct Entry {
  QString text;
  quint64 data;
};

// Reads every item in index order and converts each item's data with value<quint64>(), so
// ExpectEntries can compare whole lists.
std::vector<Entry> EntriesOf(const QComboBox* combo) {
  std::vector<Entry> out;
  for (int i = 0; i < combo->count(); ++i) {
    out.push_back({combo->itemText(i), combo->itemData(i).value<quint64>()});
  }
  return out;
}

// The count is compared with ASSERT_EQ first, so a length mismatch stops the helper before it
// indexes past either vector. SCOPED_TRACE(i) tags each item's failure with its index.
void ExpectEntries(const QComboBox* combo, const std::vector<Entry>& expected) {
  const auto actual = EntriesOf(combo);
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(actual[i].text, expected[i].text);
    EXPECT_EQ(actual[i].data, expected[i].data);
  }
}

// These are the extremes of a signed 64-bit id. The table below expects them back as unsigned item
// data: kMax as 0x7FFFFFFFFFFFFFFF and kMin as 0x8000000000000000.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Each scenario gives the two lists the fake service returns, the memo text expected from them,
// and the items expected in each combo.
struct ListCase {
  const char* name;
  std::vector<FakeRef> statuses;
  std::vector<FakeRef> resolutions;
  QString memo;
  std::vector<Entry> status_entries;
  std::vector<Entry> resolution_entries;
};

class LookupListTest : public WindowFixture {};

// The expected memo writes each list as "id: name" lines joined by newlines, with one empty line
// between the lists. So an empty status list leaves a leading "\n", and two empty lists give "". A
// negative id keeps its bit pattern as combo data: -5 becomes 0xFFFFFFFFFFFFFFFB. A missing name
// shows as empty, and duplicates stay in the order received.
TEST_F(LookupListTest, FillsMemoAndComboBoxesInServiceOrder) {
  const std::vector<ListCase> cases = {
      {"two lists", {{10, "new"}, {80, "resolved"}}, {{10, "open"}, {20, "fixed"}},
       "10: new\n80: resolved\n\n10: open\n20: fixed",
       {{"new", 10}, {"resolved", 80}}, {{"open", 10}, {"fixed", 20}}},
      {"empty status list", {}, {{20, "fixed"}}, "\n20: fixed", {}, {{"fixed", 20}}},
      {"empty resolution list", {{10, "new"}}, {}, "10: new\n", {{"new", 10}}, {}},
      {"both lists empty", {}, {}, "", {}, {}},
      {"negative and wide ids", {{-5, "x"}, {4294967296, "big"}}, {{kMax, "max"}, {kMin, "min"}},
       "-5: x\n4294967296: big\n\n9223372036854775807: max\n-9223372036854775808: min",
       {{"x", 0xFFFFFFFFFFFFFFFBu}, {"big", 0x100000000u}},
       {{"max", 0x7FFFFFFFFFFFFFFFu}, {"min", 0x8000000000000000u}}},
      {"missing and empty names", {{30, std::nullopt}, {40, ""}}, {{0, std::nullopt}},
       "30: \n40: \n\n0: ", {{"", 30}, {"", 40}}, {{"", 0}}},
      {"duplicates kept unsorted", {{80, "b"}, {10, "a"}, {80, "b"}}, {{20, "z"}},
       "80: b\n10: a\n80: b\n\n20: z", {{"b", 80}, {"a", 10}, {"b", 80}}, {{"z", 20}}},
      {"non-ASCII names", {{50, "zugewiesen \xE2\x80\x93 \xC3\xBC"}}, {{60, "\xE8\xA7\xA3\xE6\xB1\xBA"}},
       QString::fromUtf8("50: zugewiesen \xE2\x80\x93 \xC3\xBC\n\n60: \xE8\xA7\xA3\xE6\xB1\xBA"),
       {{QString::fromUtf8("zugewiesen \xE2\x80\x93 \xC3\xBC"), 50}},
       {{QString::fromUtf8("\xE8\xA7\xA3\xE6\xB1\xBA"), 60}}},
  };
  // Each row resets the fake service before Build(), and Build() drops the previous window first,
  // so rows share no state.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    service = FakeService{};
    service.statuses = row.statuses;
    service.resolutions = row.resolutions;
    auto& form = Build();

    EXPECT_EQ(form.Memo1->toPlainText(), row.memo);
    ExpectEntries(form.ComboBox1, row.status_entries);
    ExpectEntries(form.ComboBox2, row.resolution_entries);
    // Neither combo may have an item selected after start-up.
    EXPECT_EQ(form.ComboBox1->currentIndex(), -1);
    EXPECT_EQ(form.ComboBox2->currentIndex(), -1);
    // Zero live records means every record in the returned lists was destroyed once the window had
    // copied what it needed.
    EXPECT_EQ(LiveRecords::count(), 0u) << "records of the returned lists were not destroyed";
  }
}

// The version text must reach Edit1 byte for byte, including an empty string and a non-ASCII one.
TEST_F(LookupListTest, ShowsVersionAndCallsInOrderThroughOnePortThatIsReleased) {
  const std::vector<std::pair<const char*, std::string>> versions = {
      {"version text", "1.2.19"}, {"empty version", ""}, {"non-ASCII", "2.0 \xCE\xB2"}};
  for (const auto& [name, version] : versions) {
    SCOPED_TRACE(name);
    service = FakeService{};
    service.version = version;
    auto& form = Build();

    EXPECT_EQ(form.Edit1->text().toStdString(), version);
    // The three start-up calls must come in this order and all share a single port, which is
    // released by the time the constructor returns.
    EXPECT_EQ(service.Ops(),
              (std::vector<std::string>{"mc_version", "mc_enum_status", "mc_enum_resolutions"}));
    EXPECT_EQ(service.ports.size(), 1u);
    EXPECT_TRUE(service.AllPortsReleased()) << "the window kept its start-up port";
    EXPECT_EQ(form.Memo1->toPlainText(), "10: new\n80: resolved\n\n10: open\n20: fixed");
  }
}

// An unset variable and an empty one both fall back to the built-in account. A non-empty value is
// sent exactly as given, including spaces and non-ASCII bytes.
TEST_F(LookupListTest, LookupAccountComesFromSettingsWithBuiltInDefault) {
  struct Row {
    const char* name;
    std::optional<std::string> user, password;
    std::string sent_user, sent_password;
  };
  const std::vector<Row> rows = {
      {"unset", std::nullopt, std::nullopt, "tarnwick", "quom"},
      {"empty", "", "", "tarnwick", "quom"},
      {"configured", "reader", "pa ss\xC3\xBC", "reader", "pa ss\xC3\xBC"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The variables are set before Build(), since the account is used by the calls made during
    // construction.
    ScopedEnv user("TRACKDESK_LOOKUP_USER", row.user);
    ScopedEnv password("TRACKDESK_LOOKUP_PASSWORD", row.password);
    service = FakeService{};
    Build();
    // The first call is the version call, so the loop starts at index 1 and checks only the two
    // list calls.
    ASSERT_EQ(service.calls.size(), 3u);
    for (std::size_t i = 1; i < 3; ++i) {
      EXPECT_EQ(service.calls[i].username, row.sent_user);
      EXPECT_EQ(service.calls[i].password, row.sent_password);
    }
  }
}

class SlowStartTest : public WindowFixture {
 protected:
  // Holds the start-up at `op` until the progress box appears, then lets
  // the test act on the box.
  void HoldAt(const char* op, std::function<void(QWidget*)> on_progress) {
    // Matching on the operation name holds just that one call; every other call passes straight
    // through.
    service.on_call = [this, op](const std::string& called) {
      if (called == op) gate.Pass();
    };
    // Windows other than the progress box are ignored. The override cursor is sampled at the
    // moment the box is shown.
    spy.on_window_shown = [this, on_progress](QWidget* window) {
      if (window->objectName() != "StartupProgress") return;
      const QCursor* cursor = QApplication::overrideCursor();
      busy_while_shown = cursor && cursor->shape() == Qt::BusyCursor;
      on_progress(window);
    };
  }

  Gate gate;
  ScreenSpy spy;
  // Stays false if the progress box never appears.
  bool busy_while_shown = false;
};

// Holding the version call forces the progress box to appear. Opening the gate from the box's
// callback lets start-up finish, after which the box must be gone and the window not yet shown.
TEST_F(SlowStartTest, ProgressBoxWhileTheServiceTakesItsTime) {
  HoldAt("mc_version", [this](QWidget*) { gate.Open(); });
  auto& form = Build();
  EXPECT_EQ(spy.windows, std::vector<QString>{"StartupProgress"});
  EXPECT_TRUE(busy_while_shown);
  EXPECT_FALSE(form.isVisible()) << "the window appears only once the service has answered";
  EXPECT_EQ(form.Edit1->text(), "1.2.19");
  EXPECT_EQ(form.ComboBox2->count(), 2);
  // Every top-level widget is checked, so a progress box that is still visible is caught wherever
  // it lives.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(window->objectName() == "StartupProgress" && window->isVisible());
  }
}

TEST_F(SlowStartTest, CancelEndsTheStartWithoutAWindowOrMessage) {
  HoldAt("mc_enum_status", [](QWidget* box) {
    // The zero-delay timer defers the click to the event loop instead of clicking inside the show
    // notification.
    QTimer::singleShot(0, box, [box] {
      box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
  });
  // A cancelled start makes RunMainWindow return nonzero, and no message box is recorded.
  EXPECT_NE(trackdesk::RunMainWindow(service.Factory()), 0);
  EXPECT_EQ(spy.windows, std::vector<QString>{"StartupProgress"});
  EXPECT_TRUE(spy.boxes.empty());
  // The call still runs; when it ends, its answer goes nowhere.
  EXPECT_EQ(trackdesk::CallQueue::Unfinished(), 1);
  // Opening the gate lets the held status call end. The resolution call is still expected
  // afterwards, and the port and records must still be released.
  gate.Open();
  EXPECT_TRUE(WorkersFinished());
  EXPECT_EQ(service.Ops(), (std::vector<std::string>{"mc_version", "mc_enum_status",
                                                     "mc_enum_resolutions"}));
  EXPECT_TRUE(service.AllPortsReleased());
  EXPECT_EQ(LiveRecords::count(), 0u);
}

// A fault from any of the three calls leaves the constructor unchanged. ops_made shows that no
// later call is made, and the port, the records and the override cursor must all be cleaned up.
TEST_F(LookupListTest, FailureLeavesConstructorAndFreesEverything) {
  struct Row {
    const char* name;
    const char* failing_op;
    std::vector<std::string> ops_made;
  };
  const std::vector<Row> rows = {
      {"version", "mc_version", {"mc_version"}},
      {"statuses", "mc_enum_status", {"mc_version", "mc_enum_status"}},
      {"resolutions", "mc_enum_resolutions", {"mc_version", "mc_enum_status", "mc_enum_resolutions"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    service = FakeService{};
    service.failures[row.failing_op] =
        std::make_exception_ptr(soap::SoapFault("SOAP-ENV:Client", "Access denied", "", ""));
    try {
      Build();
      ADD_FAILURE() << "constructor returned";
    } catch (const soap::SoapFault& fault) {
      EXPECT_STREQ(fault.what(), "Access denied");
    }
    EXPECT_EQ(service.Ops(), row.ops_made);
    EXPECT_TRUE(service.AllPortsReleased());
    EXPECT_EQ(LiveRecords::count(), 0u);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

// The middle entry, built with the extra true flag, is the null entry. The constructor must throw
// a message naming the status list and still free the other two records.
TEST_F(LookupListTest, NullEntryInAListIsAClearError) {
  service.statuses = {{10, "new"}, {0, std::nullopt, true}, {80, "resolved"}};
  try {
    Build();
    ADD_FAILURE() << "constructor returned";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "The service sent an empty entry in the status list");
  }
  EXPECT_EQ(LiveRecords::count(), 0u);
}

TEST_F(LookupListTest, FactoryWithoutPortIsAClearError) {
  try {
    // A factory that returns an empty shared_ptr must make the constructor throw this
    // runtime_error rather than return.
    trackdesk::TForm1 form(nullptr, [] { return std::shared_ptr<MantisConnectPortType>(); });
    ADD_FAILURE() << "constructor returned";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "No connection to the service could be set up");
  }
}

}  // namespace
}  // namespace windowtest
