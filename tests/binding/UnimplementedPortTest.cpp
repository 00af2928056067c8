// A fake built on UnimplementedPort answers what it overrides; every other
// operation throws an error that names the operation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mantisconnect/binding/mantisconnect.h"

namespace {

using namespace NS_mantisconnect;

// VersionOnly overrides only mc_version of UnimplementedPort. The test calls through a
// MantisConnectPortType reference, so virtual dispatch reaches the override, which answers. Each
// other listed operation must throw soap::NotImplementedError, whose operation() equals the
// operation's name and whose message contains it.
class VersionOnly : public UnimplementedPort {
 public:
  std::string mc_version() override { return "1.2.3"; }
};

TEST(UnimplementedPort, OverriddenOperationAnswersOthersNameThemselvesWhenThrowing) {
  VersionOnly port;
  MantisConnectPortType& as_interface = port;
  EXPECT_EQ(as_interface.mc_version(), "1.2.3");

  struct Row {
    std::string op;
    std::function<void(MantisConnectPortType&)> call;
  };
  // Value-returning calls go through soap::Adopt and void ones are called bare; either way, the
  // throw must come before any result exists.
  const std::vector<Row> rows = {
      {"mc_enum_status", [](MantisConnectPortType& p) { soap::Adopt(p.mc_enum_status("u", "p")); }},
      {"mc_issue_get", [](MantisConnectPortType& p) { soap::Adopt(p.mc_issue_get("u", "p", 1)); }},
      {"mc_issue_update", [](MantisConnectPortType& p) { p.mc_issue_update("u", "p", 1, nullptr); }},
      {"mc_tag_delete", [](MantisConnectPortType& p) { p.mc_tag_delete("u", "p", 1); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.op);
    try {
      row.call(as_interface);
      ADD_FAILURE() << "no exception";
    } catch (const soap::NotImplementedError& e) {
      // The exception carries the name both as a field and inside its text.
      EXPECT_EQ(e.operation(), row.op);
      EXPECT_NE(std::string(e.what()).find(row.op), std::string::npos) << e.what();
    }
  }
}

}  // namespace
