#include "monitor/core/sessionfiles.h"

#include "common/textfile.h"
#include "monitor/core/monitorlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <tuple>

namespace tavo::monitor {

namespace {

constexpr int kRecordFields = 6;

bool isWholeNumber(const QString& s) {
  bool ok = false;
  s.toLongLong(&ok);
  return ok;
}

// A complete SessionRecord: six fields, two date-times and four numbers.
bool isCompleteRecord(const QString& line) {
  const QStringList f = line.split(QLatin1Char(';'));
  if (f.size() != kRecordFields || f[0].isEmpty() || f[1].isEmpty()) return false;
  for (int i = 2; i < kRecordFields; ++i)
    if (!isWholeNumber(f[i])) return false;
  return true;
}

// The start of a SessionRecord that a power cut stopped: short, fewer
// fields, each one before the cut as a record has it.
bool isCutRecord(const QString& line) {
  constexpr qsizetype kLongestRecord = 128;
  if (line.size() > kLongestRecord) return false;
  const QStringList f = line.split(QLatin1Char(';'));
  if (f.size() >= kRecordFields) return false;
  for (qsizetype i = 0; i + 1 < f.size(); ++i) {
    if (i < 2 ? f[i].isEmpty() : !isWholeNumber(f[i])) return false;
  }
  return true;
}

QString systemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

}  // namespace

SessionFiles::SessionFiles(const QString& folder, TrafficCounters& counters, const Clock& clock,
                           const RegionalFormat& regional)
    : folder_(folder), counters_(counters), clock_(clock), regional_(regional) {}

QString SessionFiles::SessionStatsPath() const { return folder_ + QStringLiteral("/session_stats.csv"); }
QString SessionFiles::AllStatsPath() const { return folder_ + QStringLiteral("/all_stats.csv"); }

void SessionFiles::failed(FileFailure::Action action, const QString& path, const QString& reason,
                          const QString& newPath) {
  if (failures_) failures_->failed({action, path, reason, newPath});
}

void SessionFiles::succeeded(const QString& path) {
  if (failures_) failures_->succeeded(path);
}

void SessionFiles::beginSession() {
  // A session that counted ticks is never dropped: it closes first.
  if (lastTickMs_ >= 0) std::ignore = closeSession();
  counters_.ResetDailyStats();
  current_.clear();
  lastTickMs_ = -1;
  const QDate day = counters_.counters().DailyStart.date();
  dayBeginMs_ = QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch();
  dayEndMs_ = QDateTime(day.addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
}

void SessionFiles::tickCounted(qint64 utcMsecs) { lastTickMs_ = utcMsecs; }

bool SessionFiles::sessionLineHeld() const {
  return !closed_.isEmpty() &&
         (state_ == FileState::InMemory || state_ == FileState::Stale || state_ == FileState::Unread);
}

QString SessionFiles::sessionLine(const QDateTime& end) const {
  const MonitorCounters& c = counters_.counters();
  const QChar sep(QLatin1Char(';'));
  constexpr std::uint64_t kBytesPerMegabyte = 1048576;
  return regional_.dateTimeText(c.DailyStart) + sep + regional_.dateTimeText(end) + sep +
         QString::number(c.DailyMaxDL) + sep + QString::number(c.DailyMaxUL) + sep +
         QString::number(c.DailyBytesDL / kBytesPerMegabyte) + sep +
         QString::number(c.DailyBytesUL / kBytesPerMegabyte);
}

bool SessionFiles::WriteSessionStats() {
  const QDateTime now = clock_.now();
  current_ = sessionLine(now);
  // Lines an earlier run left and that could not be read go first; until
  // they can, the session's line waits in memory.
  if (state_ == FileState::Unread && !takeLeftOver()) return false;
  return settle();
}

bool SessionFiles::FlushSessionStats() { return takeLeftOver() && settle(); }

bool SessionFiles::closeSession() {
  if (lastTickMs_ >= 0) {
    // Its figures are those up to its last tick. It ends now, unless now
    // is already another day (a close right after midnight, or the day
    // change itself): then at its last tick, so it never spans two days.
    const qint64 nowMs = clock_.nowMsecs();
    closed_ << sessionLine(QDateTime::fromMSecsSinceEpoch(dayChanged(nowMs) ? lastTickMs_ : nowMs));
  }
  current_.clear();
  lastTickMs_ = -1;
  if (state_ == FileState::Unread && !takeLeftOver()) return false;
  return settle();
}

bool SessionFiles::settle() {
  if (state_ == FileState::Unread) return false;
  // The usual minute: nothing to move, the session's line replaced.
  if (closed_.isEmpty()) return persist();
  // Where session_stats.csv holds lines of ours, the lines to move are
  // written there first: a kill between the append and the file's next
  // replacement then finds them last in all_stats.csv and moves nothing
  // twice. (Where it holds nothing of ours, they go straight.)
  if (state_ == FileState::Current || state_ == FileState::Waiting || state_ == FileState::Stale) {
    persist();
    if (state_ == FileState::Stale) return false;
  }
  if (!moveClosed()) return false;
  return persist();
}

bool SessionFiles::moveClosed() {
  if (closed_.isEmpty()) return true;
  if (state_ == FileState::Stale || state_ == FileState::Unread) return false;
  const QString all = AllStatsPath();
  // After a kill between the append and the file's replacement, the lines
  // already stand last in all_stats.csv (all of them, or all but the
  // session line written after them): they are not counted twice.
  qsizetype there = 0;
  if (endsWithLines(all, closed_)) there = closed_.size();
  else if (closed_.size() > 1 && endsWithLines(all, closed_.first(closed_.size() - 1))) there = closed_.size() - 1;
  const QStringList rest = closed_.mid(there);
  QString error;
  if (!rest.isEmpty()) {
    if (!appendLinesDurably(all, rest, &error)) {
      failed(FileFailure::Action::MoveSessionLines, all, error);
      return false;
    }
    succeeded(all);
  }
  closed_.clear();
  return true;
}

bool SessionFiles::persist() {
  const QString path = SessionStatsPath();
  QStringList lines = closed_;
  if (!current_.isEmpty()) lines << current_;
  const bool oursThere = state_ == FileState::Current || state_ == FileState::Waiting || state_ == FileState::Stale;
  if (lines.isEmpty()) {
    // Nothing waits and the session has no line yet: our file goes.
    QFile ours(path);
    if (oursThere && !ours.remove() && QFileInfo(path).isFile()) {
      state_ = FileState::Stale;
      failed(FileFailure::Action::WriteSessionLine, path, ours.errorString());
      return false;
    }
    if (oursThere) succeeded(path);
    state_ = FileState::Empty;
    return true;
  }
  QString error;
  if (writeLinesAtomically(path, lines, &error)) {
    succeeded(path);
    state_ = closed_.isEmpty() ? FileState::Current : FileState::Waiting;
    return true;
  }
  // Kept in memory: each minute tries again, and a close still gets the
  // lines to all_stats.csv.
  failed(FileFailure::Action::WriteSessionLine, path, error);
  state_ = oursThere && QFileInfo(path).isFile() ? FileState::Stale : FileState::InMemory;
  return false;
}

bool SessionFiles::takeLeftOver() {
  const QString path = SessionStatsPath();
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink()) {
    if (state_ == FileState::Unread) state_ = FileState::InMemory;
    return true;
  }
  if (!info.isFile()) {
    // A folder, a pipe or a dangling link in its place: not ours to read
    // or remove; moved aside, the name is free for the session lines.
    // Said for what it is, as every file of the monitor that is no file.
    const QString why = info.isDir() ? systemReason(EISDIR) : pathKindReason(pathKind(path), false);
    if (!keepAside(why)) {
      state_ = FileState::Unread;
      return false;
    }
    if (state_ == FileState::Unread) state_ = FileState::InMemory;
    return true;
  }
  const SessionFile file = readSessionFile();
  if (!file.readable) {
    failed(FileFailure::Action::ReadSessionLines, path, file.error);
    state_ = FileState::Unread;  // kept for the next try
    return false;
  }
  succeeded(path);
  if (file.foreign) {
    // Lines that are no session of ours are nobody's to delete or write
    // over: the file is kept aside, its session lines move.
    if (!keepAside(QString::fromLatin1(kNotSessionLines))) {
      state_ = FileState::Unread;
      return false;
    }
    state_ = FileState::InMemory;
  } else {
    // The file holds exactly these lines until the next replacement.
    state_ = FileState::Waiting;
  }
  closed_ = file.records + closed_;
  return true;
}

SessionFiles::SessionFile SessionFiles::readSessionFile() const {
  SessionFile file;
  // No size limit of its own: lines wait here as long as all_stats.csv
  // cannot take them, a line for each session closed meanwhile.
  const TextReadResult r = readTextLines(SessionStatsPath());
  file.readable = r.ok;
  file.error = r.error;
  for (qsizetype i = 0; i < r.lines.size(); ++i) {
    const QString& line = r.lines[i];
    if (isCompleteRecord(line)) {
      file.records << line;
    } else if (!line.trimmed().isEmpty() && !(i == r.lines.size() - 1 && !r.endsWithLineEnd && isCutRecord(line))) {
      // A last line cut short without its end is a write that a power cut
      // stopped; any other line is not ours.
      file.foreign = true;
    }
  }
  return file;
}

bool SessionFiles::keepAside(const QString& why) {
  const QString path = SessionStatsPath();
  const QString stamp = clock_.now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString aside = path + QStringLiteral(".bad-") + stamp;
  // Never over an earlier one.
  for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
    aside = path + QStringLiteral(".bad-") + stamp + QLatin1Char('-') + QString::number(n);
  if (!QDir(folder_).rename(QFileInfo(path).fileName(), QFileInfo(aside).fileName())) {
    failed(FileFailure::Action::ReadSessionLines, path, why);
    return false;
  }
  failed(FileFailure::Action::KeptAside, path, why, aside);
  return true;
}

void SessionFiles::removeLeftOverTemporaries() {
  for (const QString& kept : removeReplacementLeftOvers(folder_, QStringLiteral("session_stats.csv")))
    qCWarning(monitorLog) << "a left-over of an earlier session file could not be removed:" << kept;
}

}  // namespace tavo::monitor
