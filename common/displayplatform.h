#pragma once
// Which of the desktop's display servers a program of the suite talks to.
// The monitor places its own window, keeps it above the others and moves
// it under the pointer; a Wayland compositor allows a client none of this.
// So where an X server is reachable (DISPLAY set, as XWayland is on a
// Wayland desktop) the programs are X clients, unless the user chose a
// platform (QT_QPA_PLATFORM); with Wayland alone they are Wayland clients.
#include <QByteArray>

namespace tavo {

// The platform for a given environment, or empty to leave Qt's choice:
// the user's QT_QPA_PLATFORM is kept; DISPLAY gives "xcb" (with Wayland
// as the fallback where WAYLAND_DISPLAY is set too, should the X server
// not answer); WAYLAND_DISPLAY alone gives "wayland".
QByteArray displayPlatformFor(const QByteArray& qpaPlatform, const QByteArray& display,
                              const QByteArray& waylandDisplay);

// Before the QApplication is made: sets QT_QPA_PLATFORM for this process
// as displayPlatformFor says. Returns whether it set it.
bool chooseDisplayPlatform();

// After the QApplication is made: the programs it starts choose again for
// themselves, so a choice made here is taken back from the environment.
void forgetDisplayPlatformChoice(bool chosen);

}  // namespace tavo
