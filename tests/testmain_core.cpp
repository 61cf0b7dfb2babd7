/*
 * Runs the tests under a core Qt application, created only after TestProcess has prepared the
 * process.
 */
#include "tests/support/testprocess.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
  tavo::testing::TestProcess process(argc, argv);
  QCoreApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
