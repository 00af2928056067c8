// The lookups: version, the twelve enumerations, the enumeration text form,
// configuration values and user preferences, as the service answers them.
#include <functional>
#include <optional>
#include <string>

#include "support/E2eFixture.h"

namespace e2e {
namespace {

using NS_mantisconnect::MantisConnectPortType;
using NS_mantisconnect::ObjectRefArray;

// Adds nothing to E2eTest, so these tests get port(), endpoint() and the seeded accounts from the
// shared fixture unchanged.
class LookupTest : public E2eTest {};

TEST_F(LookupTest, VersionNeedsNoAccount) {
  // The version call takes no account, so it answers before any credentials are used; the expected
  // text is the seeded service's version string.
  EXPECT_EQ(port().mc_version(), "1.2.19");
  // The same through a port that makes its own invoker.
  const auto own = NS_mantisconnect::GetServicePort(false, endpoint());
  // Stops the test if no port could be built, because the next line dereferences it.
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->mc_version(), "1.2.19");
}

// Each list against the service's own text form of the same enumeration,
// which travels as one string: ids, names (with '<', '>' and quotes) and
// order must all survive the record decoding.
TEST_F(LookupTest, EnumerationListsAgreeWithTheirTextForm) {
  using List = ObjectRefArray (MantisConnectPortType::*)(const std::string&, const std::string&);
  // One enumeration per row: the member-function pointer that lists it, the name mc_enum_get knows
  // it by (often the singular, as "priority" for "priorities"), the expected entry count and the
  // first entry.
  struct Row {
    const char* name;
    List list;
    const char* text_name;
    std::size_t size;
    std::int64_t first_id;
    const char* first_name;
  };
  // Every list starts at id 10 except custom_field_types, whose first entry is 0 "String".
  const Row rows[] = {
      {"status", &MantisConnectPortType::mc_enum_status, "status", 7, 10, "new"},
      {"priorities", &MantisConnectPortType::mc_enum_priorities, "priority", 6, 10, "none"},
      {"severities", &MantisConnectPortType::mc_enum_severities, "severity", 8, 10, "feature"},
      {"reproducibilities", &MantisConnectPortType::mc_enum_reproducibilities, "reproducibility", 6,
       10, "always"},
      {"projections", &MantisConnectPortType::mc_enum_projections, "projection", 5, 10, "none"},
      {"etas", &MantisConnectPortType::mc_enum_etas, "eta", 6, 10, "none"},
      {"resolutions", &MantisConnectPortType::mc_enum_resolutions, "resolution", 9, 10, "open"},
      {"access_levels", &MantisConnectPortType::mc_enum_access_levels, "access_levels", 6, 10,
       "viewer"},
      {"project_status", &MantisConnectPortType::mc_enum_project_status, "project_status", 4, 10,
       "development"},
      {"project_view_states", &MantisConnectPortType::mc_enum_project_view_states,
       "project_view_state", 2, 10, "public"},
      {"view_states", &MantisConnectPortType::mc_enum_view_states, "view_state", 2, 10, "public"},
      {"custom_field_types", &MantisConnectPortType::mc_enum_custom_field_types,
       "custom_field_type", 11, 0, "String"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The pointer-to-member call picks this row's list operation on the fixture's port, always
    // with the developer's credentials.
    const auto list = Adopt((port().*row.list)(kDeveloper.user, kDeveloper.password));
    // ASSERT rather than EXPECT, so list[0] below is never read from a list of the wrong size; a
    // failure ends the whole test, not just this row.
    ASSERT_EQ(list.size(), row.size);
    EXPECT_EQ(list[0]->id(), row.first_id);
    EXPECT_EQ(list[0]->name(), row.first_name);
    std::string joined;
    // Builds "id:name" pairs joined by commas, the shape of the text form, so for etas it begins
    // "10:none,20:< 1 day".
    for (const auto* ref : list) {
      ASSERT_NE(ref, nullptr);
      // Both members must have come in the answer, not merely default to empty values.
      EXPECT_TRUE(ref->id_stored() && ref->name_stored());
      if (!joined.empty()) joined += ',';
      joined += std::to_string(ref->id()) + ":" + ref->name();
    }
    EXPECT_EQ(joined, port().mc_enum_get(kDeveloper.user, kDeveloper.password, row.text_name));
  }
}

TEST_F(LookupTest, TextLookupsAndTheirFaults) {
  using Lookup = std::function<std::string(MantisConnectPortType&)>;
  // A row either expects a value or, when value is nullopt, expects a fault whose text is fault;
  // fault stays empty on value rows.
  struct Row {
    const char* name;
    Lookup lookup;
    std::optional<std::string> value;  // nullopt: a fault with `fault`
    const char* fault;
  };
  // A reference, so the [&] lambdas below reach the account through it.
  const auto& u = kDeveloper;
  // The preference rows read a global value (project 0), the developer's own value for project 1
  // (60), the default that project 5 gives back (30) and another account's own value, then an
  // unknown project and an unknown name.
  const Row rows[] = {
      {"enum_text", [&](auto& p) { return p.mc_enum_get(u.user, u.password, "eta"); },
       "10:none,20:< 1 day,30:2-3 days,40:< 1 week,50:< 1 month,60:> 1 month", ""},
      {"enum_unknown", [&](auto& p) { return p.mc_enum_get(u.user, u.password, "colours"); },
       std::nullopt, "Enumeration 'colours' does not exist."},
      {"config", [&](auto& p) { return p.mc_config_get_string(u.user, u.password, "window_title"); },
       "Trackdesk Demo Tracker", ""},
      {"config_one_char", [&](auto& p) { return p.mc_config_get_string(u.user, u.password, "csv_separator"); },
       ",", ""},
      {"config_unknown", [&](auto& p) { return p.mc_config_get_string(u.user, u.password, "db_password"); },
       std::nullopt, "Config option 'db_password' does not exist."},
      {"pref_own_global", [&](auto& p) { return p.mc_user_pref_get_pref(u.user, u.password, 0, "default_project"); },
       "1", ""},
      {"pref_own_project", [&](auto& p) { return p.mc_user_pref_get_pref(u.user, u.password, 1, "refresh_delay"); },
       "60", ""},
      {"pref_default_elsewhere",
       [&](auto& p) { return p.mc_user_pref_get_pref(u.user, u.password, 5, "refresh_delay"); },
       "30", ""},
      {"pref_other_user",
       [&](auto& p) { return p.mc_user_pref_get_pref(kAdmin.user, kAdmin.password, 0, "default_project"); },
       "0", ""},
      {"pref_unknown_project", [&](auto& p) { return p.mc_user_pref_get_pref(u.user, u.password, 77, "language"); },
       std::nullopt, "Project '77' does not exist."},
      {"pref_unknown_name", [&](auto& p) { return p.mc_user_pref_get_pref(u.user, u.password, 0, "colour"); },
       std::nullopt, "Preference 'colour' does not exist."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A value row calls the lookup once and compares; a fault row hands it to FaultsWith, which
    // checks the fault text and drops any result.
    if (row.value) {
      EXPECT_EQ(row.lookup(port()), *row.value);
    } else {
      EXPECT_TRUE(FaultsWith([&] { row.lookup(port()); }, row.fault));
    }
  }
}

}  // namespace
}  // namespace e2e
