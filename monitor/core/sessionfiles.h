#pragma once
// The session statistics: each minute the current session's line in
// session_stats.csv; when a session closes, its line moved to the end of
// all_stats.csv, the file the analyser reads. Every byte the counters
// count goes into exactly one session line: a closing line carries the
// figures up to the close, and no session spans two calendar days.
#include "common/regionaltext.h"
#include "monitor/core/clock.h"
#include "monitor/core/filefailures.h"
#include "monitor/core/trafficcounters.h"

#include <QString>
#include <QStringList>

namespace tavo::monitor {

class SessionFiles {
 public:
  // What session_stats.csv holds, as this run knows it. In memory the
  // run keeps what the file should hold: the closed sessions' lines that
  // all_stats.csv lacks (closed_, oldest first), then the current
  // session's latest line (current_, once it has one).
  //
  //   state     session_stats.csv holds
  //   Empty     nothing of ours (no closed line waits, no current line yet)
  //   Current   exactly current_
  //   Waiting   closed_ then current_: all_stats.csv could not take closed_
  //   InMemory  nothing of ours, and it cannot be written (a folder in its
  //             place, a full disk): the lines live in memory, and closed
  //             ones go to all_stats.csv straight
  //   Stale     an older line of ours, and it can be neither written nor
  //             removed: nothing moves to all_stats.csv, where that line
  //             would later be counted twice
  //   Unread    lines of an earlier run that could not be read: never
  //             written over, all else waits in memory behind them
  //
  // Moves. Each minute write and each close first empties closed_ into
  // all_stats.csv (not from Stale or Unread), then writes closed_ +
  // current_ in one replacement:
  //
  //   from      replaced                      replacement fails
  //   Empty     Current, or Waiting if        InMemory
  //             closed_ could not move
  //   Current   Current, or Waiting           Stale (InMemory when no file
  //                                           of ours stands there any more)
  //   Waiting   Current, or Waiting           Stale / InMemory
  //   InMemory  Current, or Waiting           InMemory
  //   Stale     Current, or Waiting           Stale (replaced before any
  //                                           line moves)
  //   Unread    read again at each minute write and close: its lines join
  //             the front of closed_, then as Waiting; still unreadable:
  //             Unread, the session's line in memory
  //
  // closed_ and current_ both empty write nothing and remove our file:
  // Empty. The start-up move reads what an earlier run left: Waiting (its
  // lines in closed_), InMemory when it was kept aside as no session file
  // of ours, Unread when it cannot be read.
  enum class FileState { Empty, Current, Waiting, InMemory, Stale, Unread };

  // The session's figures are the counters' daily ones; a new day starts
  // them afresh.
  SessionFiles(const QString& folder, TrafficCounters& counters, const Clock& clock, const RegionalFormat& regional);

  QString SessionStatsPath() const;
  QString AllStatsPath() const;
  FileState fileState() const { return state_; }

  // The once-a-minute write: the closed lines that wait move first, then
  // session_stats.csv holds the current session's line as of now. False
  // when a write failed (told to the failures, once).
  [[nodiscard]] bool WriteSessionStats();
  // Start-up: what a run that ended without its quit left in
  // session_stats.csv moves into all_stats.csv. False when a line could
  // not be moved: it waits in session_stats.csv, and each minute write
  // tries again.
  [[nodiscard]] bool FlushSessionStats();
  // Closes the current session (a change of interface, the quit, a new
  // day): when it counted a tick, its line with the figures up to its last
  // tick joins the closed ones, which move to all_stats.csv. False when a
  // closed line could not reach all_stats.csv.
  [[nodiscard]] bool closeSession();
  // A new session: fresh figures from now (one that counted ticks and was
  // not closed closes first).
  void beginSession();
  // A tick's bytes were added to the session's figures at this moment.
  void tickCounted(qint64 utcMsecs);
  // True when this moment lies outside the session's calendar day (a new
  // day, or the clock set back across midnight).
  bool dayChanged(qint64 utcMsecs) const { return utcMsecs < dayBeginMs_ || utcMsecs >= dayEndMs_; }

  // True while closed lines wait for all_stats.csv (or lines of an earlier
  // run could not be read).
  bool sessionLineWaiting() const { return !closed_.isEmpty() || state_ == FileState::Unread; }
  // True while closed lines have no place but memory.
  bool sessionLineHeld() const;

  // Where failures are told; none by default.
  void setFailures(FileFailures* failures) { failures_ = failures; }

  // Removes what a kill left of the whole-file replacement of
  // session_stats.csv (its temporaries, by their exact name pattern).
  // Run under the folder's lock, before anything writes there.
  void removeLeftOverTemporaries();

 private:
  QString sessionLine(const QDateTime& end) const;
  struct SessionFile {
    bool readable = false;
    QString error;         // when not readable
    QStringList records;   // its whole SessionRecord lines, in file order
    bool foreign = false;  // it holds lines that are no SessionRecord
  };
  SessionFile readSessionFile() const;
  // Takes what an earlier run left in session_stats.csv into closed_.
  bool takeLeftOver();
  // Brings the files to what memory holds: closed_ into all_stats.csv,
  // then closed_ + current_ into session_stats.csv.
  bool settle();
  bool moveClosed();
  bool persist();
  // Renames what stands at session_stats.csv to a new name beside it;
  // true when the name is free now.
  bool keepAside(const QString& why);
  void failed(FileFailure::Action action, const QString& path, const QString& reason, const QString& newPath = {});
  void succeeded(const QString& path);

  QString folder_;
  TrafficCounters& counters_;
  const Clock& clock_;
  const RegionalFormat& regional_;
  FileState state_ = FileState::Empty;
  QStringList closed_;
  QString current_;
  // The session's last counted tick (none yet: -1) and its calendar day.
  qint64 lastTickMs_ = -1;
  qint64 dayBeginMs_ = 0, dayEndMs_ = 0;
  FileFailures* failures_ = nullptr;
};

}  // namespace tavo::monitor
