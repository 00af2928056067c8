// The tool against one reference service per run of this program, started
// before the first test and stopped after the last.
#include <gtest/gtest.h>

#include "support/ServiceEnvironment.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  e2e::ServiceEnvironment::Install();
  return RUN_ALL_TESTS();
}
