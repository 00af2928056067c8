// A port that takes its endpoint from the service's own description.
#include <string>
#include <vector>

#include "support/E2eFixture.h"

namespace e2e {
namespace {

class WsdlModeTest : public E2eTest {};

TEST_F(WsdlModeTest, CallsGoWhereTheDescriptionSays) {
  const auto wsdl_port = NS_mantisconnect::GetServicePort(true, ServiceEnvironment::service()->wsdl_url());
  ASSERT_NE(wsdl_port, nullptr);
  EXPECT_EQ(wsdl_port->mc_version(), port().mc_version());

  const auto via_wsdl = Adopt(wsdl_port->mc_issue_get(kDeveloper.user, kDeveloper.password, 12938));
  const auto via_url = Adopt(port().mc_issue_get(kDeveloper.user, kDeveloper.password, 12938));
  ASSERT_NE(via_wsdl, nullptr);
  ASSERT_NE(via_url, nullptr);
  EXPECT_EQ(via_wsdl->notes().length(), 3u);
  EXPECT_EQ(DiffRecords(via_wsdl.get(), via_url.get()), std::vector<std::string>{});

  const auto statuses = Adopt(wsdl_port->mc_enum_status(kDeveloper.user, kDeveloper.password));
  EXPECT_EQ(Ids(statuses), (std::vector<std::int64_t>{10, 20, 30, 40, 50, 80, 90}));
  EXPECT_TRUE(FaultsWith([&] { Adopt(wsdl_port->mc_enum_status(kDeveloper.user, "wrong")); }, "Access denied"));
}

}  // namespace
}  // namespace e2e
