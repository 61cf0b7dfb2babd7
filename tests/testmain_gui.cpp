#include "tests/support/sessionbus.h"
#include "tests/support/testfonts.h"

#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
  tavo::testing::PrivateSessionBus bus;
  tavo::testing::usePrivateSessionBus(bus);
  tavo::testing::PrivateFontConfig fonts;
  tavo::testing::usePrivateFontConfig(fonts);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
