/*
 * Picks the Qt platform from the environment: displayPlatformFor decides, chooseDisplayPlatform
 * writes its answer into QT_QPA_PLATFORM, and forgetDisplayPlatformChoice removes that variable
 * only when the earlier call set it.
 */
#include "common/displayplatform.h"

#include <QtGlobal>

namespace tavo {

QByteArray displayPlatformFor(const QByteArray& qpaPlatform, const QByteArray& display,
                              const QByteArray& waylandDisplay) {
  if (!qpaPlatform.isEmpty()) return {};
  // With both DISPLAY and WAYLAND_DISPLAY set, "xcb;wayland" makes Qt try xcb first.
  if (!display.isEmpty()) return waylandDisplay.isEmpty() ? QByteArray("xcb") : QByteArray("xcb;wayland");
  if (!waylandDisplay.isEmpty()) return QByteArray("wayland");
  return {};
}

bool chooseDisplayPlatform() {
  const QByteArray platform =
      displayPlatformFor(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"));
  if (platform.isEmpty()) return false;
  qputenv("QT_QPA_PLATFORM", platform);
  return true;
}

void forgetDisplayPlatformChoice(bool chosen) {
  if (chosen) qunsetenv("QT_QPA_PLATFORM");
}

}  // namespace tavo
