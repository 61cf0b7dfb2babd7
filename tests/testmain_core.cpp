#include "tests/support/sessionbus.h"
#include "tests/support/testfonts.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

#include <optional>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // ctest lists the cases to register them: a listing runs none, so it
  // starts no bus and writes no fonts configuration.
  std::optional<tavo::testing::PrivateSessionBus> bus;
  std::optional<tavo::testing::PrivateFontConfig> fonts;
  if (!GTEST_FLAG_GET(list_tests)) {
    tavo::testing::usePrivateSessionBus(bus.emplace());
    tavo::testing::usePrivateFontConfig(fonts.emplace());
  }
  QCoreApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
