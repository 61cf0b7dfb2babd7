#pragma once
// What the main of every test binary sets up before Qt starts: GoogleTest,
// then a session bus and fonts of the test's own, so that the run neither
// meets the user's desktop nor follows the fonts a machine happens to have.
#include "tests/support/sessionbus.h"
#include "tests/support/testfonts.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavo::testing {

class TestProcess {
 public:
  TestProcess(int& argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // ctest lists the cases to register them: a listing runs none, so it
    // starts no bus and writes no fonts configuration.
    if (GTEST_FLAG_GET(list_tests)) return;
    usePrivateSessionBus(bus_.emplace());
    usePrivateFontConfig(fonts_.emplace());
  }

 private:
  std::optional<PrivateSessionBus> bus_;
  std::optional<PrivateFontConfig> fonts_;
};

}  // namespace tavo::testing
