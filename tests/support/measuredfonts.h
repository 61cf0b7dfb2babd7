#pragma once
// The sans fonts of users' desktops that the window tests measure their
// texts with. The tests' own fontconfig file (testfonts.h) holds each and
// build.sh installs them, so a missing one fails the test that needs it
// instead of letting it pass unmeasured.
#include <array>

namespace tavo::testing {

inline constexpr std::array<const char*, 4> kMeasuredFamilies{"DejaVu Sans", "Noto Sans", "Cantarell",
                                                              "Liberation Sans"};

}  // namespace tavo::testing
