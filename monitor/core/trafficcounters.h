#pragma once
// Where the road of a byte begins: the system's interface table read once
// a tick, the watched entry's byte deltas, and the rates, totals, maxima
// and means made of them since the user's reset and since the session
// began.
#include "common/platform/net/interfacesource.h"
#include "monitor/core/clock.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace tavo::monitor {

inline constexpr int kTableEntries = 11;  // entry 0 = all interfaces, 1..10 = first ten rows

// The monitor's one rule for a rate: the whole kbit/s (1 kbit = 1024 bits)
// that `bytes` counted over `seconds` make, rounded down, exact for any
// count (floor(bytes * 8 / (1024 * seconds)) without the overflow of the
// product).
constexpr std::uint64_t wholeKbitPerSecond(std::uint64_t bytes, std::uint64_t seconds = 1) {
  constexpr std::uint64_t kBytesPerKbit = 1024 / 8;
  return seconds == 0 ? 0 : bytes / (kBytesPerKbit * seconds);
}

// The shortest time a rate is taken over. A tick that comes early after a
// late one, or a driver that refreshes its counters in steps, could
// otherwise turn the bytes of a second into the rate of a fraction of one.
inline constexpr std::int64_t kShortestRateMs = 500;

// The same rule over the real time the bytes took, in milliseconds (never
// less than kShortestRateMs): whole units of `unitBytes` a second, rounded
// down. kbit/s: unitBytes 128; kB/s: 1024.
std::uint64_t wholePerSecondOver(std::uint64_t bytes, std::int64_t ms, std::uint64_t unitBytes);
inline std::uint64_t wholeKbitPerSecondOver(std::uint64_t bytes, std::int64_t ms) {
  return wholePerSecondOver(bytes, ms, 1024 / 8);
}

// One entry of the interface table. The counters are the monitor's own
// running byte counts of the entry: they start at the kernel's reading
// and then grow by the deltas between two readings of the same interface
// (matched by name), so a restarted or renumbered interface never makes
// them jump or step back.
struct InterfaceEntry {
  QString description;          // interface name (entry 0: "All interfaces" text)
  std::uint64_t inOctets = 0;   // received bytes, monotonic
  std::uint64_t outOctets = 0;  // sent bytes, monotonic
  bool present = false;         // seen in the latest reading (entry 0: a reading succeeded once)
};

struct InterfaceTable {
  std::array<InterfaceEntry, kTableEntries> entries;
  int InterfaceCount = 0;     // rows of the last successful reading (may exceed 10)
  int SelectedInterface = 0;  // watched entry, 0..10, as chosen (and saved)
  // The entry that shows the watched interface now: SelectedInterface,
  // unless the interface went (-1) or now stands at another row.
  int WatchedEntry = 0;
};

// UL = sent bytes, DL = received bytes. Deltas and rates in 64 bits.
struct MonitorCounters {
  std::uint64_t CurIn = 0, CurOut = 0, PrevIn = 0, PrevOut = 0;
  std::uint64_t DeltaDL = 0, DeltaUL = 0;  // bytes of the last tick
  // The real time the last tick's bytes took: since the previous reading
  // of the counters, on the monotonic clock. About 1000; far more after
  // the monitor was held up (a stopped process, a paused machine).
  std::int64_t TickMs = 0;
  std::int64_t KbitDL = 0, KbitUL = 0;    // whole kbit/s over TickMs
  std::int64_t KbyteDL = 0, KbyteUL = 0;  // whole kB/s over TickMs
  QDateTime CountStart;
  double MBytesDL = 0, MBytesUL = 0;                 // since CountStart
  double MBytesShownDL = 0, MBytesShownUL = 0;       // one decimal, halves to even
  std::int64_t MaxDL = 0, MaxUL = 0;                 // highest kbit/s since CountStart
  std::int64_t MeanDL = 0, MeanUL = 0;               // kbit/s since CountStart (negative after the clock went back)
  QString ElapsedText;                               // "h h : m m"
  QDateTime DailyStart;                              // start of the current session
  std::uint64_t DailyBytesDL = 0, DailyBytesUL = 0;  // every byte of the session, exactly
  double DailyMBytesDL = 0, DailyMBytesUL = 0;
  std::int64_t DailyWholeMBDL = 0, DailyWholeMBUL = 0;
  std::int64_t DailyMaxDL = 0, DailyMaxUL = 0;
};

// The byte distance between two readings of one kernel counter of
// `counterBits` bits. A reading lower than the one before is the interface
// restarted (or re-created under its name), which counts 0; only a counter
// narrower than 64 bits can wrap, and a wrap counts only when its step is
// at most `longestWrap` bytes, what the line could carry between the two
// readings.
std::uint64_t counterDelta(std::uint64_t previous, std::uint64_t current, int counterBits = 64,
                           std::uint64_t longestWrap = 0);

class TrafficCounters {
 public:
  // showError is told once while the system cannot give its table at all;
  // it must not block, the tick goes on behind it.
  using ErrorBox = std::function<void(const QString& text, const QString& title)>;
  TrafficCounters(tavo::net::InterfaceCounterSource& source, const Clock& clock, ErrorBox showError);

  const InterfaceTable& interfaces() const { return table_; }
  const MonitorCounters& counters() const { return counters_; }

  // True when the system gave a new table.
  bool ReadInterfaceTable();
  // One sample of the watched entry: its step since the previous reading,
  // taken once (in the reading, interface by interface) and added to the
  // totals, with the real time it took.
  void SampleCounters();
  void ComputeRates();
  // The user's reset (the settings dialog, the detailed graph): totals,
  // maxima and means count afresh; the session's figures go on.
  void ResetCounters();
  // A new session's figures: it starts now, with nothing counted.
  void ResetDailyStats();

  // The entry to watch from the next sample on (0 = all interfaces). An
  // interface is watched by its name: when it goes, its rates are 0 and
  // nothing is counted for it, and when it comes back (wherever it then
  // stands in the table) counting goes on from its new reading. The
  // index stays as chosen, so Tavo.ini keeps its Interface line.
  void selectInterface(int index);
  // The name of the watched interface (entry 0: the all-interfaces text).
  const QString& watchedName() const { return index0Watched() ? table_.entries[0].description : watchedName_; }
  // False while the watched interface is not in the system's table.
  bool watchedPresent() const { return index0Watched() || watched_.present; }
  void setAllInterfacesText(const QString& text) { table_.entries[0].description = text; }

 private:
  void updateEntryCounters(const std::vector<tavo::net::InterfaceRow>& rows, std::int64_t sinceLastMs);
  bool index0Watched() const { return table_.SelectedInterface <= 0; }

  tavo::net::InterfaceCounterSource& source_;
  const Clock& clock_;
  ErrorBox showError_;
  InterfaceTable table_;
  MonitorCounters counters_;

  // The previous reading of every row, by name.
  struct PrevRow {
    QString name;
    std::uint64_t rx = 0, tx = 0;
  };
  std::vector<tavo::net::InterfaceRow> rows_;
  std::vector<PrevRow> prevRows_;
  std::vector<PrevRow> scratch_;
  bool haveReading_ = false;
  bool notSupportedShown_ = false;
  bool failing_ = false;  // readings fail in a row: logged once for the streak
  qint64 countStartMs_ = 0;
  // The watched interface's own running count, by its name.
  QString watchedName_;
  struct Watched {
    std::uint64_t in = 0, out = 0;
    bool seen = false;     // counting since it was first seen
    bool present = false;  // in the latest reading
  } watched_;
  // The watched entry's step in the latest reading.
  std::uint64_t stepIn_ = 0, stepOut_ = 0;
  // Each choice of entry is a new watch: a step belongs to the watch whose
  // reading it follows, so the first sample of a new one counts nothing.
  int watch_ = 0, sampledWatch_ = -1;
  // The monotonic time of the latest reading.
  qint64 lastReadingMs_ = 0;
  std::int64_t sinceLastReadingMs_ = 0;  // the latest reading's distance from the one before
  bool haveReadingTime_ = false;
};

}  // namespace tavo::monitor
