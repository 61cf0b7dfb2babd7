/*
 * Runs the tests under a Qt widget application, after TestProcess has prepared the process.
 */
#include "tests/support/testprocess.h"

#include <QApplication>

int main(int argc, char** argv) {
  tavo::testing::TestProcess process(argc, argv);
  // A platform already named in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
