/*
 * Holds the one reference service of a test run behind a file-level pointer set by Install.
 * GoogleTest then calls SetUp before the first test and TearDown after the last. The static
 * accessors read through that pointer, so they answer null or a fixed message until Install has
 * run. A failed start is caught in SetUp and kept as text, so the run goes on and each test can
 * report the reason.
 */
#include "support/ServiceEnvironment.h"

#include <cstdio>
#include <exception>
#include <string_view>

namespace e2e {

namespace {

ServiceEnvironment* g_environment = nullptr;

// The end of the server log without the per-connection lines of php -S.
std::string InterestingTail(const std::string& log, std::size_t limit) {
  std::string kept;
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    const std::string_view line(log.data() + start, end - start);
    // Drops the lines php -S writes for each connection, recognised by their endings, and keeps
    // every other line.
    if (!line.ends_with(" Accepted") && !line.ends_with(" Closing")) {
      kept.append(line).push_back('\n');
    }
    start = end + 1;
  }
  // Keeps the last limit bytes, so the most recent errors survive, with "..." in front when
  // anything was cut.
  return kept.size() <= limit ? kept : "..." + kept.substr(kept.size() - limit);
}

}  // namespace

void ServiceEnvironment::Install() {
  // A second call does nothing, so only one environment is ever registered.
  if (g_environment) return;
  // GoogleTest owns and deletes the environment.
  g_environment = new ServiceEnvironment;
  ::testing::AddGlobalTestEnvironment(g_environment);
}

ServiceProcess* ServiceEnvironment::service() {
  return g_environment ? g_environment->service_.get() : nullptr;
}

const std::string& ServiceEnvironment::start_error() {
  static const std::string kNotInstalled = "ServiceEnvironment::Install() was not called";
  return g_environment ? g_environment->error_ : kNotInstalled;
}

std::unique_ptr<ServiceProcess> ServiceEnvironment::StartSeparate(const ServiceProcess::Options& options) {
  return ServiceProcess::Start(TRACKDESK_SERVICE_DIR, options);
}

void ServiceEnvironment::SetUp() {
  try {
    service_ = ServiceProcess::Start(TRACKDESK_SERVICE_DIR);
  } catch (const std::exception& e) {
    error_ = e.what();
  }
}

void ServiceEnvironment::TearDown() {
  // The log is printed only when some test failed; a passing run stays quiet.
  if (service_ && ::testing::UnitTest::GetInstance()->failed_test_count() > 0) {
    // The service's side of a failure: PHP warnings and errors land here.
    std::fprintf(stderr, "---- reference service log (%s) ----\n%s\n---- end of log ----\n",
                 service_->endpoint().c_str(), InterestingTail(service_->Log(), 8000).c_str());
  }
  // Stops the server and removes its directory before the program ends, not at static destruction.
  service_.reset();
}

}  // namespace e2e
