// Faults reach the caller as soap::SoapFault with the service's own text
// and fault code, and the port stays usable after one.
#include <climits>
#include <cstdint>
#include <functional>
#include <string>

#include "support/E2eFixture.h"

namespace e2e {
namespace {

using NS_mantisconnect::MantisConnectPortType;
using NS_mantisconnect::ProjectData;

// E2eTest supplies port(), endpoint() and the account constants that these tests use.
class FaultTest : public E2eTest {};

// Every operation is tried with every refused account, 3 × 5 pairs. Each pair must end in a fault
// whose text is "Access denied".
TEST_F(FaultTest, RefusedAccountsGetAccessDenied) {
  using Call = std::function<void(MantisConnectPortType&, const Account&)>;
  const struct {
    const char* name;
    Call call;
  } operations[] = {
      {"enumeration", [](auto& p, const Account& a) { Adopt(p.mc_enum_status(a.user, a.password)); }},
      {"issue", [](auto& p, const Account& a) { Adopt(p.mc_issue_get(a.user, a.password, 12938)); }},
      {"tag_search", [](auto& p, const Account& a) { Adopt(p.mc_tag_get_all(a.user, a.password, 1, 10)); }},
  };
  // The refusals cover a wrong password that ends in a space, another user's password, an unknown
  // user, a disabled account and empty credentials.
  const struct {
    const char* name;
    Account account;
  } accounts[] = {
      {"wrong_password", {kDeveloper.user, "kelpmint "}},
      {"password_of_another_user", {kDeveloper.user, kAdmin.password}},
      {"unknown_user", {"nobody", "quom"}},
      {"disabled_account", kDisabled},
      {"empty_credentials", {"", ""}},
  };
  for (const auto& op : operations) {
    for (const auto& account : accounts) {
      SCOPED_TRACE(std::string(op.name) + " / " + account.name);
      // FaultsWith is checked separately for each pair, so one pair that passes cannot hide a
      // failing one.
      EXPECT_TRUE(FaultsWith([&] { op.call(port(), account.account); }, "Access denied"));
    }
  }
  // The port is still usable.
  EXPECT_EQ(port().mc_version(), "1.2.19");
}

TEST_F(FaultTest, AccessLevelTooLowGetsAccessDenied) {
  ProjectData project;
  project.set_name("Not allowed");
  const struct {
    const char* name;
    std::function<void(MantisConnectPortType&)> call;
  } rows[] = {
      {"reporter_deletes_issue", [](auto& p) { p.mc_issue_delete(kReporter.user, kReporter.password, 12925); }},
      {"reporter_sets_tags", [](auto& p) { p.mc_issue_set_tags(kReporter.user, kReporter.password, 12925, {}); }},
      {"developer_adds_project", [&](auto& p) { p.mc_project_add(kDeveloper.user, kDeveloper.password, &project); }},
      {"manager_deletes_project", [](auto& p) { p.mc_project_delete(kManager.user, kManager.password, 5); }},
      {"developer_deletes_category",
       [](auto& p) { p.mc_project_delete_category(kDeveloper.user, kDeveloper.password, 1, "UI"); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(FaultsWith([&] { row.call(port()); }, "Access denied"));
  }
  // Nothing was changed by the refused calls.
  EXPECT_TRUE(port().mc_issue_exists(kDeveloper.user, kDeveloper.password, 12925));
  EXPECT_EQ(port().mc_project_get_id_from_name(kDeveloper.user, kDeveloper.password, "Not allowed"), 0);
}

TEST_F(FaultTest, UnknownIdsGetTheServicesText) {
  const Account& a = kAdmin;
  // 12938 + 4294967296 = 4294980234. Its low 32 bits are 12938, the issue the other tests fetch.
  // An id narrowed to 32 bits on the way would find that issue instead of faulting.
  const std::int64_t beyond_32_bits = 12938 + (std::int64_t{1} << 32);
  const struct {
    const char* name;
    std::function<void(MantisConnectPortType&)> call;
    std::string text;
  } rows[] = {
      {"issue", [&](auto& p) { Adopt(p.mc_issue_get(a.user, a.password, 999)); }, "Issue '999' does not exist."},
      {"issue_beyond_32_bits", [&](auto& p) { Adopt(p.mc_issue_get(a.user, a.password, beyond_32_bits)); },
       "Issue '" + std::to_string(beyond_32_bits) + "' does not exist."},
      {"largest_id", [&](auto& p) { Adopt(p.mc_issue_get(a.user, a.password, INT64_MAX)); },
       "Issue '9223372036854775807' does not exist."},
      {"smallest_id", [&](auto& p) { p.mc_issue_delete(a.user, a.password, INT64_MIN); },
       "Issue '-9223372036854775808' does not exist."},
      {"negative_issue", [&](auto& p) { p.mc_issue_delete(a.user, a.password, -7); }, "Issue '-7' does not exist."},
      {"project", [&](auto& p) { Adopt(p.mc_project_get_versions(a.user, a.password, 77)); },
       "Project '77' does not exist."},
      {"note", [&](auto& p) { p.mc_issue_note_delete(a.user, a.password, 5555); }, "Issue note '5555' does not exist."},
      {"issue_attachment", [&](auto& p) { p.mc_issue_attachment_get(a.user, a.password, 999); },
       "Issue attachment '999' does not exist."},
      {"project_attachment", [&](auto& p) { p.mc_project_attachment_get(a.user, a.password, 999); },
       "Project attachment '999' does not exist."},
      {"filter", [&](auto& p) { Adopt(p.mc_filter_get_issue_headers(a.user, a.password, 1, 99, 1, 10)); },
       "Filter '99' does not exist."},
      {"version", [&](auto& p) { p.mc_project_version_delete(a.user, a.password, 999); },
       "Version '999' does not exist."},
      {"tag", [&](auto& p) { p.mc_tag_delete(a.user, a.password, 999); }, "Tag '999' does not exist."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each fault must carry the service's own text, including the full 64-bit decimal form of the
    // extreme ids.
    EXPECT_TRUE(FaultsWith([&] { row.call(port()); }, row.text));
  }
}

// A null record travels as xsi:nil and the service answers with its own
// text; nothing is created.
TEST_F(FaultTest, NullRecordsGetTheServicesText) {
  const Account& a = kAdmin;
  const struct {
    const char* name;
    std::function<void(MantisConnectPortType&)> call;
    const char* text;
  } rows[] = {
      {"issue_add", [&](auto& p) { p.mc_issue_add(a.user, a.password, nullptr); }, "Issue data is missing."},
      {"issue_update", [&](auto& p) { p.mc_issue_update(a.user, a.password, 12938, nullptr); },
       "Issue data is missing."},
      {"note_add", [&](auto& p) { p.mc_issue_note_add(a.user, a.password, 12938, nullptr); }, "Note data is missing."},
      {"note_update", [&](auto& p) { p.mc_issue_note_update(a.user, a.password, nullptr); }, "Note data is missing."},
      {"relationship_add", [&](auto& p) { p.mc_issue_relationship_add(a.user, a.password, 12938, nullptr); },
       "Relationship data is missing."},
      {"project_add", [&](auto& p) { p.mc_project_add(a.user, a.password, nullptr); }, "Project data is missing."},
      {"project_update", [&](auto& p) { p.mc_project_update(a.user, a.password, 5, nullptr); },
       "Project data is missing."},
      {"version_add", [&](auto& p) { p.mc_project_version_add(a.user, a.password, nullptr); },
       "Version data is missing."},
      {"tag_add", [&](auto& p) { p.mc_tag_add(a.user, a.password, nullptr); }, "Tag data is missing."},
  };
  // The largest issue id is compared before and after the refused calls, to show that none of them
  // created an issue.
  const std::int64_t biggest = port().mc_issue_get_biggest_id(a.user, a.password, 0);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(FaultsWith([&] { row.call(port()); }, row.text));
  }
  EXPECT_EQ(port().mc_issue_get_biggest_id(a.user, a.password, 0), biggest);
}

// The service neither takes an oversized request nor sends a large input
// back whole in a fault.
TEST_F(FaultTest, OversizedInputIsNeitherTakenNorEchoed) {
  const Account& a = kDeveloper;
  try {
    // A 200,000-byte name leads to a fault. Its text starts with the name but is cut to at most
    // 1000 bytes and ends in "...".
    port().mc_enum_get(a.user, a.password, std::string(200'000, 'x'));
    ADD_FAILURE() << "no fault";
  } catch (const soap::SoapFault& fault) {
    const std::string text = fault.what();
    EXPECT_TRUE(text.starts_with("Enumeration 'xxx")) << text.substr(0, 80);
    EXPECT_LE(text.size(), 1000u);
    EXPECT_TRUE(text.ends_with("...")) << text.substr(text.size() - 40);
  }

  try {
    // 17 << 20 is 17,825,792 bytes, above the 16,777,216-byte limit. The answer is HTTP 413
    // instead of a SOAP fault, and the excerpt of the error holds the service's body text.
    port().mc_enum_get(a.user, a.password, std::string(17 << 20, 'x'));
    ADD_FAILURE() << "no error";
  } catch (const soap::HttpError& e) {
    EXPECT_EQ(e.status(), 413);
    EXPECT_EQ(e.response_context().excerpt,
              "SOAP-ENV:Client Request too large: the limit is 16777216 bytes.");
  }
  // A further call must still succeed after the rejected request.
  EXPECT_EQ(port().mc_version(), "1.2.19");  // and it goes on serving
}

// A long fault text is cut at a character boundary, whichever byte of a
// multi-byte character the 1000-byte limit falls on, and keeps its text.
TEST_F(FaultTest, LongFaultTextIsCutBetweenCharacters) {
  const Account& a = kDeveloper;
  const std::string kStart = "Enumeration '";
  struct Row {
    const char* name;
    std::string lead;       // ASCII before the repeated character: moves the cut across each of its bytes
    std::string character;  // UTF-8 bytes of one character
  };
  const Row rows[] = {
      {"two_bytes_shift_0", "", "\xC3\xA9"},              // é
      {"two_bytes_shift_1", "x", "\xC3\xA9"},
      {"three_bytes_shift_0", "", "\xE2\x9C\x93"},        // ✓
      {"three_bytes_shift_1", "x", "\xE2\x9C\x93"},
      {"three_bytes_shift_2", "xx", "\xE2\x9C\x93"},
      {"four_bytes_shift_0", "", "\xF0\x9F\x98\x80"},    // U+1F600
      {"four_bytes_shift_1", "x", "\xF0\x9F\x98\x80"},
      {"four_bytes_shift_2", "xx", "\xF0\x9F\x98\x80"},
      {"four_bytes_shift_3", "xxx", "\xF0\x9F\x98\x80"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The input grows to at least 3000 bytes, well past the limit on the fault text, so every row
    // gets cut.
    std::string input = row.lead;
    while (input.size() < 3000) input += row.character;
    // full is the fault text before any cut. A valid cut keeps a prefix of it.
    const std::string full = kStart + input;
    try {
      port().mc_enum_get(a.user, a.password, input);
      ADD_FAILURE() << "no fault";
    } catch (const soap::SoapFault& fault) {
      const std::string text = fault.what();
      ASSERT_TRUE(text.ends_with("...")) << text.substr(0, 80);
      const std::string kept = text.substr(0, text.size() - 3);
      EXPECT_LE(text.size(), 1000u);
      // Whole characters only, and as many as fit.
      EXPECT_EQ(full.compare(0, kept.size(), kept), 0) << "not the start of the text: " << kept.substr(0, 80);
      // The bytes kept after the prefix and the lead must be a whole number of characters. A
      // remainder would mean a character split in two.
      EXPECT_EQ((kept.size() - kStart.size() - row.lead.size()) % row.character.size(), 0u) << kept.size();
      // One more character must not fit in 997 bytes, which is 1000 less the "...". For example,
      // with a three-byte character and lead "x", 14 bytes of prefix leave room for 327
      // characters, so 995 bytes are kept, and 995 + 3 = 998 exceeds 997.
      EXPECT_GT(kept.size() + row.character.size(), 997u) << kept.size();
    }
  }
}

}  // namespace
}  // namespace e2e
