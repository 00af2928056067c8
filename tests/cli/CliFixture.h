// A test of the tool against the reference service: the service's endpoint
// and a developer's credentials in the tool's environment, and a port of
// the library on the same service to compare with.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CliRun.h"
#include "RecordJson.h"
#include "support/E2eFixture.h"

namespace clitest {

class CliTest : public e2e::E2eTest {
 protected:
  CliOptions Options(const e2e::Account& account = e2e::kDeveloper) const {
    CliOptions options;
    options.env = {{"TRACKDESK_ENDPOINT", endpoint()},
                   {"TRACKDESK_USER", account.user},
                   {"TRACKDESK_PASSWORD", account.password}};
    return options;
  }

  // Runs the tool, expects success, and returns its output as JSON.
  nlohmann::ordered_json Json(const std::vector<std::string>& args, CliOptions options) {
    const CliResult r = RunCli(args, options);
    EXPECT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.err, "") << r;
    return nlohmann::ordered_json::parse(r.out, nullptr, false);
  }
  nlohmann::ordered_json Json(const std::vector<std::string>& args) { return Json(args, Options()); }
};

// What the library returns, as the tool prints it; destroys the records.
inline nlohmann::ordered_json AsJson(const soap::RecordBase* record) {
  nlohmann::ordered_json out = trackdesk::cli::RecordToJson(record);
  delete record;
  return out;
}
template <class T>
nlohmann::ordered_json AsJson(const soap::RecordArray<T>& items) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (T* record : items) out.push_back(AsJson(record));
  return out;
}

}  // namespace clitest
