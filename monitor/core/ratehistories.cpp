/*
 * Keeps the rate history in four 600-slot rings: upload and download, per second and per minute.
 * Upload slots are labelled with the local time of day. The file sums each tick's bytes and real
 * time so that the minute's mean can go into the per-minute rings. It also scales the newest 60
 * slots of one ring into mini-graph bar heights. The minute sums and the cached UTC offset persist
 * between calls: minuteRates and ClearHistories reset the sums.
 */
#include "monitor/core/ratehistories.h"

#include <QDateTime>
#include <algorithm>
#include <limits>

#include "common/units.h"
#include "monitor/core/trafficcounters.h"

namespace tavo::monitor {

namespace {

constexpr qint64 kMsPerMinute = 60000;

// The slot's whole kbit/s, held in 32 bits.
std::int32_t ringValue(std::int64_t kbit) {
  // Negative rates become 0 and anything above the 32-bit range is capped; for example,
  // 3,000,000,000 becomes 2147483647.
  return std::int32_t(std::clamp<std::int64_t>(kbit, 0, std::numeric_limits<std::int32_t>::max()));
}

void writeSlot(RateRing& ring, std::int64_t kbit, std::array<QTime, kRingSlots>* labels, QTime timeOfDay) {
  // The index advances before the write, so writeIndex always names the newest slot; after a
  // clear, slot 0 stays 0 as the oldest.
  ring.writeIndex = (ring.writeIndex + 1) % kRingSlots;
  ring.values[ring.writeIndex] = ringValue(kbit);
  if (labels) (*labels)[ring.writeIndex] = timeOfDay;
}

// Caps the unsigned value at INT64_MAX so the conversion can never turn negative.
std::int64_t toInt64(std::uint64_t v) { return std::int64_t(std::min<std::uint64_t>(v, std::uint64_t(INT64_MAX))); }

}  // namespace

void RateHistories::ClearHistories() {
  for (RateRing* r : {&history_.ulPerSecond, &history_.dlPerSecond, &history_.ulPerMinute, &history_.dlPerMinute}) {
    r->values.fill(0);
    r->writeIndex = 0;
  }
  labels_.perSecond.fill(QTime());
  labels_.perMinute.fill(QTime());
  minuteUl_ = 0;
  minuteDl_ = 0;
  minuteMs_ = 0;
}

void RateHistories::RingWrite(Ring ring, std::int64_t kbitPerSecond, QTime timeOfDay) {
  // Both directions share the upload ring's labels: one tick, one time.
  switch (ring) {
    case Ring::UlPerSecond: return writeSlot(history_.ulPerSecond, kbitPerSecond, &labels_.perSecond, timeOfDay);
    case Ring::DlPerSecond: return writeSlot(history_.dlPerSecond, kbitPerSecond, nullptr, timeOfDay);
    case Ring::UlPerMinute: return writeSlot(history_.ulPerMinute, kbitPerSecond, &labels_.perMinute, timeOfDay);
    case Ring::DlPerMinute: return writeSlot(history_.dlPerMinute, kbitPerSecond, nullptr, timeOfDay);
  }
}

void RateHistories::countTick(std::uint64_t ulBytes, std::uint64_t dlBytes, std::int64_t ms) {
  minuteUl_ += ulBytes;
  minuteDl_ += dlBytes;
  // A negative duration (the clock set back) adds no time.
  minuteMs_ += std::max<std::int64_t>(ms, 0);
}

RateHistories::MinuteRates RateHistories::minuteRates() {
  MinuteRates r;
  // Only a minute with neither time nor bytes skips the rate calculation; its rates stay 0.
  if (minuteMs_ > 0 || minuteUl_ > 0 || minuteDl_ > 0) {
    r.ul = toInt64(wholeKbitPerSecondOver(minuteUl_, minuteMs_));
    r.dl = toInt64(wholeKbitPerSecondOver(minuteDl_, minuteMs_));
  }
  minuteUl_ = 0;
  minuteDl_ = 0;
  minuteMs_ = 0;
  return r;
}

QTime RateHistories::timeOfDay(qint64 utcMsecs) {
  // The initial range (from 1, until 0) matches no moment, so the first call always looks the
  // offset up.
  if (utcMsecs < offsetFrom_ || utcMsecs >= offsetUntil_) {
    // Offsets change on whole minutes (daylight saving, zone changes); a
    // look at the time-zone rules every tick would cost more than the tick.
    offsetMs_ = qint64(QDateTime::fromMSecsSinceEpoch(utcMsecs).offsetFromUtc()) * 1000;
    // Floors to the minute's start even before the epoch: -1 gives (-1 % 60000 + 60000) % 60000 =
    // 59999, so the range starts at -60000.
    offsetFrom_ = utcMsecs - ((utcMsecs % kMsPerMinute) + kMsPerMinute) % kMsPerMinute;
    offsetUntil_ = offsetFrom_ + kMsPerMinute;
  }
  const qint64 local = utcMsecs + offsetMs_;
  // Local 3,725,000 ms is 3725 s, giving 01:02:05; the double modulo keeps negative times within
  // 0..86399.
  const qint64 secOfDay = ((local / 1000) % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
  return QTime(int(secOfDay / 3600), int(secOfDay / 60 % 60), int(secOfDay % 60));
}

const MiniGraphBars& RateHistories::UpdateMiniGraph(bool download, std::int16_t graphRefresh, std::int16_t dlLimit) {
  const RateRing* ring = nullptr;
  // Any other graphRefresh leaves ring null, and every bar reads 0.
  if (graphRefresh == kGraphPerSecond) ring = download ? &history_.dlPerSecond : &history_.ulPerSecond;
  if (graphRefresh == kGraphPerMinute) ring = download ? &history_.dlPerMinute : &history_.ulPerMinute;
  // A limit of 0 or below (a hand-edited Tavo.ini) draws every bar full.
  const float limit = float(dlLimit);
  for (int i = GraphWidth - 1; i >= 0; --i) {
    const float v = ring ? float(ring->at(i)) : 0.0f;
    // With limit 1000, v 250 gives 12.5 px; a limit of 0 or below sends every bar to the full
    // branch, so nothing is divided by it.
    miniGraph_[std::size_t(i)] = v >= limit ? float(GraphHeight) : v / limit * float(GraphHeight);
  }
  return miniGraph_;
}

const MiniGraphBars& RateHistories::clearMiniGraph() {
  miniGraph_.fill(0.0f);
  return miniGraph_;
}

}  // namespace tavo::monitor
