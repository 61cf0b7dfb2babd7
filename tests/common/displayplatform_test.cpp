// Which display server a program of the suite asks Qt for, by what the
// session offers and what the user chose.
#include "common/displayplatform.h"

#include <gtest/gtest.h>

TEST(DisplayPlatform, AnXServerWhereOneIsReachableUnlessTheUserChose) {
  const struct {
    const char* why;
    const char* qpa;
    const char* display;
    const char* wayland;
    const char* chosen;  // empty: Qt's own choice
  } cases[] = {
      {"a Wayland session with XWayland", "", ":0", "wayland-0", "xcb;wayland"},
      {"an X session", "", ":0", "", "xcb"},
      {"Wayland alone", "", "", "wayland-0", "wayland"},
      {"no display server named", "", "", "", ""},
      {"the user chose Wayland", "wayland", ":0", "wayland-0", ""},
      {"the user chose offscreen", "offscreen", ":0", "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tavo::displayPlatformFor(c.qpa, c.display, c.wayland), QByteArray(c.chosen)) << c.why;
}
