#pragma once
// The monitor's sense of "now", injected so tests can run a day of ticks
// in milliseconds: the time of day, which the user may set and which jumps
// at daylight saving, and a monotonic clock for how long something took.
#include <QDateTime>

#include <chrono>

namespace tavo::monitor {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDateTime now() const = 0;  // local date and time
  // The same instant as milliseconds since the epoch (UTC). Cheap: the
  // tick asks it every second, where a local-time conversion would cost a
  // look at the time-zone file.
  virtual qint64 nowMsecs() const { return now().toMSecsSinceEpoch(); }
  // Milliseconds on a clock that never goes back and does not follow the
  // time of day: the real time between two readings of the counters.
  virtual qint64 monotonicMs() const = 0;
};

class SystemClock : public Clock {
 public:
  QDateTime now() const override { return QDateTime::currentDateTime(); }
  qint64 nowMsecs() const override { return QDateTime::currentMSecsSinceEpoch(); }
  qint64 monotonicMs() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

// A clock that only moves when told to. Moving it forward moves both
// clocks; setting it, or moving it back, changes only the time of day, as
// the user's clock setting does.
class ManualClock : public Clock {
 public:
  explicit ManualClock(const QDateTime& start = QDateTime(QDate(2026, 12, 8), QTime(14, 5, 30)))
      : ms_(start.toMSecsSinceEpoch()) {}
  QDateTime now() const override { return QDateTime::fromMSecsSinceEpoch(ms_); }
  qint64 nowMsecs() const override { return ms_; }
  qint64 monotonicMs() const override { return monotonicMs_; }
  void set(const QDateTime& t) { ms_ = t.toMSecsSinceEpoch(); }
  void advanceSeconds(qint64 s) { advanceMs(s * 1000); }
  void advanceMs(qint64 ms) {
    ms_ += ms;
    if (ms > 0) monotonicMs_ += ms;
  }

 private:
  qint64 ms_;
  qint64 monotonicMs_ = 1000000;
};

}  // namespace tavo::monitor
