#pragma once
// The logging category of the program that runs. A shared piece of common/
// that fails where it cannot hand the failure back to its caller says so
// in this category, so the failure shows under the program's own name
// (tavo.monitor, tavo.stats ...). Each program's main names its category
// before anything else; until one is named (a test binary) it is
// "tavo.common".
#include <QLoggingCategory>

namespace tavo {

void setProgramLog(const QLoggingCategory& category);

// For qCWarning(tavo::programLog).
const QLoggingCategory& programLog();

}  // namespace tavo
