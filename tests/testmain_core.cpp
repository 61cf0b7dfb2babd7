#include "tests/support/sessionbus.h"
#include "tests/support/testfonts.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

int main(int argc, char** argv) {
  tavo::testing::PrivateSessionBus bus;
  tavo::testing::usePrivateSessionBus(bus);
  tavo::testing::PrivateFontConfig fonts;
  tavo::testing::usePrivateFontConfig(fonts);
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
