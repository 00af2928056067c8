// The reference service shared by all tests of one run of a test program:
// started before the first test, stopped after the last. A start failure
// does not abort the run; every test then fails with the reason (see
// RequireService).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/ServiceProcess.h"

namespace e2e {

class ServiceEnvironment : public ::testing::Environment {
 public:
  // Registers the environment with GoogleTest; call once from main.
  static void Install();

  // The running service, or null when it could not be started.
  static ServiceProcess* service();
  // Why the service is not running (empty when it is).
  static const std::string& start_error();

  // Starts another service of the bundled kind for the caller alone, for
  // example one that behaves as an older server. Throws std::runtime_error
  // when it cannot be started (see ServiceProcess::Start).
  static std::unique_ptr<ServiceProcess> StartSeparate(const ServiceProcess::Options& options);

  void SetUp() override;
  void TearDown() override;

 private:
  std::unique_ptr<ServiceProcess> service_;
  std::string error_;
};

}  // namespace e2e

// Fails the current test (fatally) unless the service is running.
#define E2E_REQUIRE_SERVICE()                                                   \
  ASSERT_NE(::e2e::ServiceEnvironment::service(), nullptr)                     \
      << "the reference service is not running: " << ::e2e::ServiceEnvironment::start_error()
