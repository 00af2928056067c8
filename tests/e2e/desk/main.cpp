// The desk against the reference service: one QApplication (offscreen when
// no platform is set) and one service for the whole run.
#include <QApplication>
#include <gtest/gtest.h>

#include "support/ServiceEnvironment.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  e2e::ServiceEnvironment::Install();
  return RUN_ALL_TESTS();
}
