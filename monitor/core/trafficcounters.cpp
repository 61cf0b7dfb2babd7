#include "monitor/core/trafficcounters.h"

#include "common/numbers.h"
#include "common/units.h"
#include "monitor/core/displaytexts.h"
#include "monitor/core/tickstep.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavo::monitor {

namespace {

// The most a line is taken to carry (about 8.6 Gbit/s): a wrap of a
// narrow counter longer than this over the time between two readings is a
// restart, not traffic.
constexpr std::uint64_t kLongestWrapPerSecond = std::uint64_t(1) << 30;

constexpr double kBytesPerMegabyte = 1048576.0;
constexpr std::uint64_t kBytesPerMegabyteInt = 1048576;
constexpr std::uint64_t kBytesPerKbyte = 1024;
// The mean counts from one tick before the reset, so that the first tick
// after it already has a duration.
constexpr qint64 kOneTickMs = 1000;

const QString kNotSupportedText = QStringLiteral("    Your system does not support IP Helper DLL    ");

std::int64_t floorToInt64(double v, bool* ok = nullptr) {
  if (!std::isfinite(v)) {
    if (ok) *ok = false;
    return 0;
  }
  if (ok) *ok = true;
  const double f = std::floor(v);
  if (f >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  if (f <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
  return std::int64_t(f);
}

std::int64_t toInt64(std::uint64_t v) { return std::int64_t(std::min<std::uint64_t>(v, std::uint64_t(INT64_MAX))); }

}  // namespace

std::uint64_t counterDelta(std::uint64_t previous, std::uint64_t current, int counterBits, std::uint64_t longestWrap) {
  if (current >= previous) return current - previous;
  if (counterBits > 0 && counterBits < 64) {
    const std::uint64_t span = std::uint64_t(1) << counterBits;
    if (previous < span && current < span) {
      const std::uint64_t wrapped = span - previous + current;
      if (wrapped <= longestWrap) return wrapped;
    }
  }
  return 0;  // the interface was restarted or re-created
}

std::uint64_t wholePerSecondOver(std::uint64_t bytes, std::int64_t ms, std::uint64_t unitBytes) {
  const std::uint64_t over = std::uint64_t(std::max(ms, kShortestRateMs));
  constexpr std::uint64_t kMsPerSecond = 1000;
  // Exact in integers while bytes x 1000 fits; beyond that (exabytes) the
  // double's 53 bits are closer than any line's count.
  if (bytes <= std::numeric_limits<std::uint64_t>::max() / kMsPerSecond)
    return bytes * kMsPerSecond / (unitBytes * over);
  return std::uint64_t(std::floor(double(bytes) / double(unitBytes) * double(kMsPerSecond) / double(over)));
}

TrafficCounters::TrafficCounters(tavo::net::InterfaceCounterSource& source, const Clock& clock, ErrorBox showError)
    : source_(source), clock_(clock), showError_(std::move(showError)) {
  // Room for a busy machine's interfaces, so a tick allocates nothing.
  rows_.reserve(64);
  prevRows_.reserve(64);
  scratch_.reserve(64);
}

void TrafficCounters::selectInterface(int index) {
  table_.SelectedInterface = index;
  table_.WatchedEntry = index;
  watchedName_ = index > 0 && index < kTableEntries ? table_.entries[index].description : QString();
  watched_ = {};
  for (const PrevRow& p : prevRows_)
    if (!watchedName_.isEmpty() && p.name == watchedName_) watched_ = {p.rx, p.tx, true, true};
  ++watch_;
}

bool TrafficCounters::ReadInterfaceTable() {
  const tavo::net::ReadStatus status = source_.read(rows_);
  if (status == tavo::net::ReadStatus::NotSupported) {
    if (!notSupportedShown_) {
      notSupportedShown_ = true;
      if (showError_) showError_(kNotSupportedText, errorBoxTitle());
    }
    return false;
  }
  if (status != tavo::net::ReadStatus::Ok) {
    if (!failing_) {
      failing_ = true;
      qCWarning(monitorLog) << "the interface counters could not be read; nothing is counted until they can";
    }
    return false;
  }
  if (failing_) {
    failing_ = false;
    qCInfo(monitorLog) << "the interface counters can be read again";
  }
  notSupportedShown_ = false;
  const qint64 now = clock_.monotonicMs();
  const std::int64_t since = haveReadingTime_ ? now - lastReadingMs_ : 0;
  updateEntryCounters(rows_, since);
  sinceLastReadingMs_ = since;
  lastReadingMs_ = now;
  haveReadingTime_ = true;
  return true;
}

void TrafficCounters::updateEntryCounters(const std::vector<tavo::net::InterfaceRow>& rows, std::int64_t sinceLastMs) {
  const int bits = source_.counterBits();
  // What a line carries at most since the previous reading; a second at
  // least, the shortest time a counter is compared over.
  const std::uint64_t longestWrap =
      kLongestWrapPerSecond * std::uint64_t(std::max<std::int64_t>(sinceLastMs, 1000)) / 1000;
  watched_.present = false;
  stepIn_ = 0;
  stepOut_ = 0;
  // Chosen before the table was first read: the name is the row's now.
  const int sel = table_.SelectedInterface;
  if (watchedName_.isEmpty() && sel > 0 && std::size_t(sel) <= rows.size())
    watchedName_ = rows[std::size_t(sel - 1)].name;
  const std::size_t n = rows.size();
  table_.InterfaceCount = int(std::min<std::size_t>(n, 32767));
  std::uint64_t sumIn = 0, sumOut = 0, rawSumIn = 0, rawSumOut = 0;
  scratch_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto& row = rows[i];
    // The same interface is usually at the same place as last time.
    const PrevRow* prev = nullptr;
    if (i < prevRows_.size() && prevRows_[i].name == row.name) {
      prev = &prevRows_[i];
    } else {
      for (const auto& p : prevRows_)
        if (p.name == row.name) {
          prev = &p;
          break;
        }
    }
    const std::uint64_t dIn = prev ? counterDelta(prev->rx, row.rxBytes, bits, longestWrap) : 0;
    const std::uint64_t dOut = prev ? counterDelta(prev->tx, row.txBytes, bits, longestWrap) : 0;
    sumIn += dIn;
    sumOut += dOut;
    if (!watchedName_.isEmpty() && row.name == watchedName_ && !watched_.present) {
      if (watched_.seen) {
        watched_.in += dIn;
        watched_.out += dOut;
        stepIn_ = dIn;
        stepOut_ = dOut;
      } else {
        // First sight of the chosen interface: it counts from here.
        watched_.in = row.rxBytes;
        watched_.out = row.txBytes;
        watched_.seen = true;
      }
      watched_.present = true;
    }
    rawSumIn += row.rxBytes;
    rawSumOut += row.txBytes;

    if (i < std::size_t(kTableEntries - 1)) {
      InterfaceEntry& e = table_.entries[i + 1];
      if (e.description.isEmpty()) {
        // First sight of this entry: it starts at the kernel's reading.
        e.inOctets = row.rxBytes;
        e.outOctets = row.txBytes;
      } else if (e.description == row.name) {
        e.inOctets += dIn;
        e.outOctets += dOut;
      }  // else another interface took this place: no step, it counts on from here
      if (e.description != row.name) e.description = row.name;
      e.present = true;
    }
    PrevRow& s = scratch_[i];
    if (s.name != row.name) s.name = row.name;
    s.rx = row.rxBytes;
    s.tx = row.txBytes;
  }
  for (std::size_t i = n; i < std::size_t(kTableEntries - 1); ++i) table_.entries[i + 1].present = false;
  InterfaceEntry& all = table_.entries[0];
  if (!haveReading_) {
    all.inOctets = rawSumIn;
    all.outOctets = rawSumOut;
    haveReading_ = true;
  } else {
    all.inOctets += sumIn;
    all.outOctets += sumOut;
    if (index0Watched()) {
      stepIn_ = sumIn;
      stepOut_ = sumOut;
    }
  }
  all.present = true;
  prevRows_.swap(scratch_);
  table_.WatchedEntry = index0Watched() ? 0 : -1;
  for (int i = 1; i < kTableEntries && !index0Watched(); ++i)
    if (table_.entries[i].present && table_.entries[i].description == watchedName_) table_.WatchedEntry = i;
}

void TrafficCounters::SampleCounters() {
  bool read = false;
  step([&] { read = ReadInterfaceTable(); });
  MonitorCounters& c = counters_;
  c.PrevOut = c.CurOut;
  c.PrevIn = c.CurIn;
  c.DeltaDL = 0;
  c.DeltaUL = 0;
  if (!read) return;  // nothing new: the bytes wait for the next reading, which has their time
  const int sel = table_.SelectedInterface;
  if (index0Watched()) {
    c.CurIn = table_.entries[0].inOctets;
    c.CurOut = table_.entries[0].outOctets;
  } else if (sel < kTableEntries) {
    c.CurIn = watched_.in;
    c.CurOut = watched_.out;
  }
  // The step of a reading belongs to the watch it was read for: the first
  // sample after a change of interface counts nothing.
  if (watch_ == sampledWatch_) {
    c.DeltaDL = stepIn_;
    c.DeltaUL = stepOut_;
  }
  sampledWatch_ = watch_;
  c.TickMs = sinceLastReadingMs_;
  c.MBytesDL += double(c.DeltaDL) / kBytesPerMegabyte;
  c.MBytesUL += double(c.DeltaUL) / kBytesPerMegabyte;
  c.DailyBytesDL += c.DeltaDL;
  c.DailyBytesUL += c.DeltaUL;
  c.DailyMBytesDL += double(c.DeltaDL) / kBytesPerMegabyte;
  c.DailyMBytesUL += double(c.DeltaUL) / kBytesPerMegabyte;
}

void TrafficCounters::ComputeRates() {
  MonitorCounters& c = counters_;
  // Over the real time the bytes took: a late tick's bytes count whole in
  // the volumes, but its rate is theirs over the time they really took.
  c.KbitUL = toInt64(wholeKbitPerSecondOver(c.DeltaUL, c.TickMs));
  c.KbitDL = toInt64(wholeKbitPerSecondOver(c.DeltaDL, c.TickMs));
  c.KbyteUL = toInt64(wholePerSecondOver(c.DeltaUL, c.TickMs, kBytesPerKbyte));
  c.KbyteDL = toInt64(wholePerSecondOver(c.DeltaDL, c.TickMs, kBytesPerKbyte));
  c.MBytesShownUL = roundHalfEven(c.MBytesUL * 10.0) / 10.0;
  c.MBytesShownDL = roundHalfEven(c.MBytesDL * 10.0) / 10.0;
  if (c.KbitUL > c.MaxUL) c.MaxUL = c.KbitUL;
  if (c.KbitDL > c.MaxDL) c.MaxDL = c.KbitDL;
  // The session's figures do not wait for the mean below.
  c.DailyWholeMBUL = toInt64(c.DailyBytesUL / kBytesPerMegabyteInt);
  c.DailyWholeMBDL = toInt64(c.DailyBytesDL / kBytesPerMegabyteInt);
  if (c.KbitUL > c.DailyMaxUL) c.DailyMaxUL = c.KbitUL;
  if (c.KbitDL > c.DailyMaxDL) c.DailyMaxDL = c.KbitDL;
  const double elapsed = double(clock_.nowMsecs() - countStartMs_) / 1000.0;
  bool okUL = false, okDL = false;
  const std::int64_t meanUL = floorToInt64(c.MBytesUL * kKbitPerMegabyte / elapsed, &okUL);
  const std::int64_t meanDL = floorToInt64(c.MBytesDL * kKbitPerMegabyte / elapsed, &okDL);
  // A zero duration (the clock set back onto CountStart) has no mean: the
  // rest of the computation waits for the next tick.
  if (elapsed == 0.0 || !okUL || !okDL) return;
  c.MeanUL = meanUL;
  c.MeanDL = meanDL;
  c.ElapsedText = FormatElapsed(elapsed);
}

void TrafficCounters::ResetCounters() {
  MonitorCounters& c = counters_;
  c.MBytesDL = 0;
  c.MBytesUL = 0;
  c.MaxUL = 0;
  c.MaxDL = 0;
  countStartMs_ = clock_.nowMsecs() - kOneTickMs;
  c.CountStart = QDateTime::fromMSecsSinceEpoch(countStartMs_);
}

void TrafficCounters::ResetDailyStats() {
  MonitorCounters& c = counters_;
  c.DailyStart = clock_.now();
  c.DailyBytesDL = 0;
  c.DailyBytesUL = 0;
  c.DailyMBytesDL = 0;
  c.DailyMBytesUL = 0;
  c.DailyWholeMBDL = 0;
  c.DailyWholeMBUL = 0;
  c.DailyMaxUL = 0;
  c.DailyMaxDL = 0;
}

}  // namespace tavo::monitor
