#pragma once
// The suite's icon: the picture of Tavo.png, which the installer lays beside
// the programs for the menu, the desktop and the autostart entries, and
// which every window of the suite carries in the taskbar and the switcher.
#include <QImage>

namespace tavo {

// The icon drawn `side` pixels square on a transparent ground: a rate
// graph of download and upload bars on a dark blue card. At 128 it is
// Tavo.png itself.
inline constexpr int kSuiteIconSide = 128;
QImage suiteIcon(int side = kSuiteIconSide);

// Gives the application the suite's icon, at the sizes desktops ask for,
// so every window it shows carries it. After the QApplication is made.
void setSuiteWindowIcon();

}  // namespace tavo
