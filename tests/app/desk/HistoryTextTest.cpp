// How the History tab words the service's raw change log: ids by the names
// the desk knows, events by what happened, and an event it does not know
// with nothing of what the service sent dropped.
#include <gtest/gtest.h>

#include <string>

#include "desk/HistoryPanel.h"

namespace trackdesk::desk {
namespace {

TEST(HistoryText, RawValuesReadAsNamesAndUnknownEventsKeepWhatWasSent) {
  IssueVocabulary v;
  v.statuses = NameTable({{10, "new"}, {50, "assigned"}});
  v.priorities = NameTable({{30, "normal"}, {40, "high"}});
  v.users = NameTable({{2, "username"}, {3, "pellow"}});

  const struct {
    HistoryEntry entry;
    const char* what;
    const char* change;
  } cases[] = {
      {{0, 1, "tarnwick", "status", 0, "10", "50"}, "Status", "new \u2192 assigned"},
      {{0, 1, "tarnwick", "priority", 0, "30", "40"}, "Priority", "normal \u2192 high"},
      {{0, 1, "tarnwick", "handler_id", 0, "0", "3"}, "Handler", "nobody \u2192 pellow"},
      // A status the lists do not have, and a custom field's free text.
      {{0, 1, "tarnwick", "status", 0, "10", "77"}, "Status", "new \u2192 #77"},
      {{0, 1, "tarnwick", "Browser", 0, "Firefox 126", "Firefox 127"}, "Browser", "Firefox 126 \u2192 Firefox 127"},
      {{0, 1, "tarnwick", "target_version", 0, "", "1.2.0"}, "Target version", "(none) \u2192 1.2.0"},
      {{0, 2, "username", "", 1, "", ""}, "New issue", ""},
      {{0, 2, "username", "", 2, "", "0000007"}, "Note added", "note 7"},
      {{0, 2, "username", "", 4, "0000007", ""}, "Note deleted", "note 7"},
      {{0, 2, "username", "", 12, "", "2"}, "Monitor added", "username"},
      {{0, 2, "username", "", 18, "1", "12931"}, "Relationship added", "issue 12931"},
      {{0, 2, "username", "", 25, "", "regression"}, "Tag attached", "regression"},
      {{0, 2, "username", "eta", 99, "a", "b"}, "Event 99 (Eta)", "a \u2192 b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const HistoryText text = DescribeHistory(c.entry, v);
    EXPECT_EQ(text.what.toStdString(), c.what);
    EXPECT_EQ(text.change.toStdString(), c.change);
  }
}

}  // namespace
}  // namespace trackdesk::desk
