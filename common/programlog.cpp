/*
 * Keeps the category given to setProgramLog in an atomic pointer; programLog returns that
 * category, or a fixed "tavo.common" one until any is set.
 */
#include "common/programlog.h"

#include <atomic>

namespace tavo {

namespace {

const QLoggingCategory& unnamedProgramLog() {
  static const QLoggingCategory category("tavo.common");
  return category;
}

std::atomic<const QLoggingCategory*> current{nullptr};

}  // namespace

void setProgramLog(const QLoggingCategory& category) { current.store(&category); }

const QLoggingCategory& programLog() {
  const QLoggingCategory* category = current.load();
  return category ? *category : unnamedProgramLog();
}

}  // namespace tavo
