// The files the monitor cannot use: a waiting queue of any length is
// never lost, what is not ours is kept aside, and every failure is told
// once per file and cause.
#include "tests/monitor/core/engine_fixture.h"

#include "monitor/core/filefailures.h"

#include <QDirIterator>

#include <functional>
#include <vector>

#include <unistd.h>

namespace tavo::monitor::testing {
namespace {

using Action = FileFailure::Action;

const QString kSession = QStringLiteral("session_stats.csv");
const QString kAll = QStringLiteral("all_stats.csv");
// One well-formed six-field line with a CRLF ending, so all_stats.csv starts non-empty and a later
// move can be checked as exactly kBase followed by the moved bytes.
const QByteArray kBase = "01/12/2026 10:00:00;01/12/2026 11:00:00;1;2;3;4\r\n";

class FileFailureTest : public EngineTest {
 protected:
  // Started with every told failure recorded, start-up's included.
  void startWatching() {
    make();
    // The slot is connected before Main, so failures reported during start-up are recorded too;
    // connecting after Main would miss them.
    QObject::connect(engine.get(), &MonitorEngine::fileFailed, [this](const FileFailure& f) { told.append(f); });
    ASSERT_TRUE(engine->Main());
  }
  int toldOf(Action action) const {
    // Counts recorded failures of one action, which lets tests check that a failure retried every
    // minute is reported only once.
    return int(std::count_if(told.begin(), told.end(), [&](const FileFailure& f) { return f.action == action; }));
  }
  // 2,000 waiting lines, about 110 KB: a monitor whose all_stats.csv
  // stayed unwritable for some weeks.
  static QByteArray longQueue(int count = 2000) {
    QByteArray queue;
    // Each line carries its own index in the third field, so every line is distinct and any loss
    // or reordering changes the byte comparison.
    for (int i = 0; i < count; ++i)
      queue += QByteArray("07/12/2026 10:00:00;07/12/2026 12:00:00;") + QByteArray::number(i) + ";20;30;40\r\n";
    return queue;
  }
  QStringList asideNames() const {
    // Matches the session file name followed by .bad-, with folders, hidden and system entries
    // included. Sorting by name keeps first() stable.
    return QDir(dir.path())
        .entryList({kSession + ".bad-*"}, QDir::AllEntries | QDir::System | QDir::Hidden, QDir::Name);
  }
  QList<FileFailure> told;
};

TEST_F(FileFailureTest, LongQueueMovesWholeAtStartUp) {
  writeFile(kAll, kBase);
  writeFile(kSession, longQueue());
  // Guards that the generated queue really is past 64 KiB, so the move under test is a long one.
  ASSERT_GT(QFileInfo(path(kSession)).size(), 64 * 1024);
  startWatching();
  EXPECT_FALSE(exists(kSession));
  // The queue lands after the existing content byte for byte, and the session file is gone once
  // its lines are moved.
  EXPECT_EQ(bytes(kAll), kBase + longQueue());
  EXPECT_TRUE(told.isEmpty());
}

TEST_F(FileFailureTest, LongQueueIsKeptWholeThroughAQuitWhileAllStatsIsUnwritable) {
  // A folder under the all_stats.csv name makes every append fail, and the reported reason is the
  // text for EISDIR.
  ASSERT_TRUE(QDir(dir.path()).mkdir(kAll));  // all_stats.csv cannot take a line
  writeFile(kSession, longQueue());
  startWatching();
  EXPECT_TRUE(engine->sessionLineWaiting());
  EXPECT_EQ(bytes(kSession), longQueue());
  // The clock moves only in ticks, so this is the session's start time as Main saw it.
  const QDateTime begun = clock.now();
  // 1048576 bytes a second is 8192 kbit/s (1048576*8/1024), the line's third field. 300 such
  // seconds make 300 MiB, its fifth field.
  ticks(300, 1048576, 0);  // five minute writes retry the move
  // The queue stays whole and first; the session's latest line stands
  // beside it on disk, not in memory only.
  EXPECT_TRUE(bytes(kSession).startsWith(longQueue()));
  // 2000 queued lines plus the current session's line.
  EXPECT_EQ(lines(kSession).size(), 2001);
  EXPECT_EQ(lines(kSession).last(), engine->regional().dateTimeText(begun) + ";" +
                                        engine->regional().dateTimeText(clock.now()) + ";8192;0;300;0");
  // The move is retried at each minute write, yet the listener hears of it once.
  EXPECT_EQ(toldOf(Action::MoveSessionLines), 1) << "told once, not each minute";
  ASSERT_FALSE(told.isEmpty());
  EXPECT_EQ(told.first().path, path(kAll));
  EXPECT_EQ(told.first().reason, QString::fromLocal8Bit(strerror(EISDIR)));

  // quitSave returns the failures still standing at quit.
  const QList<FileFailure> atQuit = engine->quitSave();
  // The quit says what happened to the lines, though it was told before.
  ASSERT_EQ(atQuit.size(), 1);
  EXPECT_EQ(atQuit.first().action, Action::MoveSessionLines);
  const QStringList queued = lines(kSession);
  ASSERT_EQ(queued.size(), 2001);
  EXPECT_EQ(bytes(kSession).left(longQueue().size()), longQueue());
  EXPECT_TRUE(queued.last().endsWith(";8192;0;300;0"));

  // Once all_stats.csv works again, the next start moves all of them.
  ASSERT_TRUE(QDir(dir.path()).rmdir(kAll));
  // The first engine must be gone before the next Main, since a second engine over a folder
  // already held fails its start (see the last test).
  engine.reset();
  told.clear();
  startWatching();
  EXPECT_FALSE(exists(kSession));
  // All 2001 lines, queue first, now form the whole of all_stats.csv in their old order.
  EXPECT_EQ(lines(kAll), queued);
}

TEST_F(FileFailureTest, FolderInPlaceOfTheSessionFileIsKeptAsideAndTold) {
  // mkpath creates both the folder under the session name and a subfolder, so the aside move has
  // to carry a non-empty tree.
  ASSERT_TRUE(QDir(dir.path()).mkpath(kSession + "/inside"));
  writeFile(kSession + "/inside/note.txt", "mine");
  startWatching();
  // The aside name adds .bad- and the fixture clock's start time, formatted as yyyyMMdd-HHmmss.
  ASSERT_EQ(asideNames(), QStringList{kSession + ".bad-20261208-140530"});
  // The folder is moved whole, and its content is reached under the new name.
  EXPECT_EQ(bytes(asideNames().first() + "/inside/note.txt"), QByteArray("mine"));
  ASSERT_EQ(toldOf(Action::KeptAside), 1);
  EXPECT_EQ(told.first().path, path(kSession));
  EXPECT_EQ(told.first().newPath, path(asideNames().first()));
  // The sessions are kept as usual from then on.
  ticks(60, 1024, 0);
  // After 60 ticks the freed name holds one fresh session line.
  EXPECT_EQ(lines(kSession).size(), 1);
  const QStringList line = lines(kSession);
  EXPECT_TRUE(engine->quitSave().isEmpty());
  // all_stats.csv did not exist before, so after the quit it holds exactly the session's line.
  EXPECT_EQ(lines(kAll), line);
}

TEST_F(FileFailureTest, GarbageIsKeptAsideUnderANewNameAndTold) {
  // Plain text, 100000 bytes with no line end at all, and a line with four fields where six are
  // expected.
  const QByteArray cases[] = {
      "hello\r\nthis is not a session file\r\n", QByteArray(100000, 'a'),
      "07/12/2026 10:00:00;07/12/2026 12:00:00;10;20\r\n",  // four fields
  };
  for (const QByteArray& garbage : cases) {
    SCOPED_TRACE(garbage.left(40).constData());
    // Aside files from the previous case are cleared, so each case sees the same folder.
    for (const QString& name : asideNames()) ASSERT_TRUE(QFile::remove(path(name)));
    writeFile(kAll, kBase);
    // An earlier one of the same second is never written over.
    writeFile(kSession + ".bad-20261208-140530", "earlier");
    writeFile(kSession, garbage);
    told.clear();
    startWatching();
    EXPECT_FALSE(exists(kSession));
    // Nothing from the garbage reaches all_stats.csv.
    EXPECT_EQ(bytes(kAll), kBase);
    EXPECT_EQ(bytes(kSession + ".bad-20261208-140530"), QByteArray("earlier"));
    EXPECT_EQ(bytes(kSession + ".bad-20261208-140530-2"), garbage);
    ASSERT_EQ(toldOf(Action::KeptAside), 1);
    EXPECT_EQ(told.first().newPath, path(kSession + ".bad-20261208-140530-2"));
    // The next case starts its own engine, which cannot run while this one still holds the folder.
    engine.reset();
  }
}

TEST_F(FileFailureTest, WholeLinesBesideForeignOnesMoveAndTheFileIsKeptAside) {
  const QByteArray line = "07/12/2026 10:00:00;07/12/2026 12:00:00;10;20;30;40\r\n";
  writeFile(kAll, kBase);
  writeFile(kSession, line + "a note of the user\r\n");
  startWatching();
  // The valid line is moved even though a foreign line follows it.
  EXPECT_EQ(bytes(kAll), kBase + line);
  ASSERT_EQ(asideNames().size(), 1);
  // The file kept aside is the whole original, the moved line included, not a trimmed copy.
  EXPECT_EQ(bytes(asideNames().first()), line + "a note of the user\r\n");
}

// A failing minute write is told once, its line kept in memory and filed
// by the quit; after the file works again a new failure is told anew.
TEST_F(FileFailureTest, MinuteWriteFailureIsToldOnceAndTheLineStillReachesAllStats) {
  writeFile(kAll, kBase);
  startWatching();
  // The folder is made after start-up, so the failure comes at the first minute write rather than
  // at start.
  ASSERT_TRUE(QDir(dir.path()).mkdir(kSession));
  ticks(300, 1048576, 0);
  // Five minute writes fail, and one failure is reported.
  EXPECT_EQ(toldOf(Action::WriteSessionLine), 1);
  EXPECT_EQ(told.first().path, path(kSession));
  EXPECT_EQ(told.first().reason, QString::fromLocal8Bit(strerror(EISDIR)));
  ASSERT_TRUE(QDir(dir.path()).rmdir(kSession));
  ticks(60, 1048576, 0);  // works again
  EXPECT_EQ(lines(kSession).size(), 1);
  // A working minute write clears the standing failure.
  EXPECT_TRUE(engine->fileFailures().isEmpty());
  ASSERT_TRUE(QFile::remove(path(kSession)));
  // A file is replaced with a folder again, so the next failure is a new one after a recovery.
  ASSERT_TRUE(QDir(dir.path()).mkdir(kSession));
  ticks(60, 1048576, 0);
  EXPECT_EQ(toldOf(Action::WriteSessionLine), 2) << "a failure after a recovery is told again";
  EXPECT_TRUE(engine->quitSave().isEmpty());  // the line went to all_stats.csv straight
  const QStringList all = lines(kAll);
  // kBase plus one line; 420 is the MiB count of 300+60+60 ticks at 1 MiB each.
  ASSERT_EQ(all.size(), 2);
  EXPECT_TRUE(all.last().endsWith(";8192;0;420;0"));
}

TEST_F(FileFailureTest, QuitSaysWhenTheSessionLineHasNoPlace) {
  startWatching();
  ASSERT_TRUE(QDir(dir.path()).mkdir(kSession));
  // With both files blocked, the session line has nowhere to go at quit.
  ASSERT_TRUE(QDir(dir.path()).mkdir(kAll));
  ticks(60, 1024, 0);
  const QList<FileFailure> atQuit = engine->quitSave();
  const bool lost = std::any_of(atQuit.begin(), atQuit.end(),
                                [](const FileFailure& f) { return f.action == Action::SessionLineLost; });
  EXPECT_TRUE(lost);
}

TEST_F(FileFailureTest, SettingsSaveFailureIsToldWithFileAndReason) {
  startWatching();
  // Passes whether or not start-up wrote the settings file.
  ASSERT_TRUE(QFile::remove(path("Tavo.ini")) || !exists("Tavo.ini"));
  ASSERT_TRUE(QDir(dir.path()).mkdir("Tavo.ini"));
  engine->SaveSettings();
  EXPECT_FALSE(engine->fileFailures().isEmpty());
  engine->SaveSettings();
  // The failure stays listed after a second failing save, yet the listener hears of it once.
  EXPECT_FALSE(engine->fileFailures().isEmpty());
  ASSERT_EQ(toldOf(Action::SaveSettings), 1);
  EXPECT_EQ(told.last().path, engine->settingsPath());
  EXPECT_FALSE(told.last().reason.isEmpty());
  const QList<FileFailure> atQuit = engine->quitSave();
  ASSERT_EQ(atQuit.size(), 1);
  EXPECT_EQ(atQuit.first().action, Action::SaveSettings);
}

// all_stats.csv as a link to a missing file: said for what it is, never
// created through the link, and the lines reach it once its target is there.
TEST_F(FileFailureTest, DanglingLinkInPlaceOfAllStatsIsSaidAndRecovers) {
  writeFile(kSession, "07/12/2026 10:00:00;07/12/2026 12:00:00;10;20;30;40\r\n");
  // A relative target resolves inside the temporary folder, where elsewhere.csv does not exist.
  ASSERT_EQ(::symlink("elsewhere.csv", QFile::encodeName(path(kAll)).constData()), 0);
  startWatching();
  ASSERT_EQ(toldOf(Action::MoveSessionLines), 1);
  EXPECT_EQ(told.first().reason, QStringLiteral("it is a link to a missing file"));
  // The French text carries the same reason, translated.
  EXPECT_TRUE(fileFailureText(told.first(), true).contains(QStringLiteral("(c'est un lien vers un fichier absent)")));
  // No file is created through the link.
  EXPECT_FALSE(exists("elsewhere.csv"));
  // While the target is missing, minute writes leave the queued line in the session file.
  ticks(60, 1048576, 0);
  writeFile("elsewhere.csv", kBase);
  ticks(60, 1048576, 0);
  // Once the target exists, the next minute's retry moves the queued line after kBase.
  EXPECT_EQ(lines("elsewhere.csv").size(), 2);
  EXPECT_EQ(lines(kSession).size(), 1) << "the current session's line";
  engine->quitSave();
  const QStringList all = lines("elsewhere.csv");
  ASSERT_EQ(all.size(), 3);
  // 120 ticks at 1 MiB give the final session's 120 in the fifth field.
  EXPECT_TRUE(all.last().endsWith(";8192;0;120;0"));
}

TEST_F(FileFailureTest, RateLogFailuresAreToldOnce) {
  // A plain file holds the name the logs folder needs.
  writeFile("logs", "a file where the folder goes");
  // DetailedLog=1 turns the rate log on, so its folder and lines are written.
  writeIni({QStringLiteral("DetailedLog=1")});
  startWatching();
  EXPECT_EQ(toldOf(Action::MakeLogsFolder), 1);
  ticks(180);
  // Three minutes of failing appends, reported once.
  EXPECT_EQ(toldOf(Action::AppendLogLine), 1);
  EXPECT_TRUE(told.last().path.startsWith(path("logs") + "/"));
  EXPECT_FALSE(told.last().reason.isEmpty());
}

// What each write returns says what it did: a failure is never reported
// to its caller as a success, and a write that works says so.
struct WriteCase {
  const char* name;
  // Put in the way before the write: "name/" a folder under that name,
  // "name!" a plain file; empty: nothing in the way.
  const char* inTheWay;
  // Runs the write under test and returns what that write reported.
  std::function<bool(FileFailureTest&)> write;
};

// Makes gtest print a case by its name instead of its bytes.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

// The using-declarations and theEngine make the fixture's protected accessors public, so the case
// lambdas can reach them through a cast.
class WriteResultTest : public FileFailureTest, public ::testing::WithParamInterface<WriteCase> {
 public:
  using FileFailureTest::rateLog;
  using FileFailureTest::sessions;
  MonitorEngine& theEngine() { return *engine; }
};

TEST_P(WriteResultTest, EachWriteSaysWhetherItWorked) {
  const WriteCase& c = GetParam();
  startWatching();
  const QString inTheWay = QString::fromLatin1(c.inTheWay);
  if (inTheWay.endsWith(u'!')) {
    writeFile(inTheWay.chopped(1), "in the way");
  } else if (inTheWay.endsWith(u'/')) {
    // Start-up may already have written a file under that name; the result is ignored because it
    // may not exist.
    QFile::remove(path(inTheWay.chopped(1)));
    ASSERT_TRUE(QDir(dir.path()).mkdir(inTheWay.chopped(1)));
  }
  const bool failing = !inTheWay.isEmpty();
  // Every case with something in the way must fail, and every case with nothing in the way must
  // succeed.
  EXPECT_EQ(c.write(*this), !failing);
  EXPECT_EQ(told.isEmpty(), !failing) << "a failure is told, a success is not";
}

INSTANTIATE_TEST_SUITE_P(
    Writes, WriteResultTest,
    ::testing::Values(
        WriteCase{"logs_folder", "",
                  [](FileFailureTest& t) { return static_cast<WriteResultTest&>(t).rateLog().EnsureLogsFolder(); }},
        WriteCase{"logs_folder_over_a_file", "logs!",
                  [](FileFailureTest& t) { return static_cast<WriteResultTest&>(t).rateLog().EnsureLogsFolder(); }},
        WriteCase{"log_line", "",
                  [](FileFailureTest& t) {
                    RateLog& log = static_cast<WriteResultTest&>(t).rateLog();
                    log.StartNewLogFile(true);
                    // The append runs only after the folder is made, so a failing append is its
                    // own failure.
                    return log.EnsureLogsFolder() && log.AppendLogLine(1, 2);
                  }},
        WriteCase{"log_line_without_its_folder", "logs!",
                  [](FileFailureTest& t) {
                    RateLog& log = static_cast<WriteResultTest&>(t).rateLog();
                    log.StartNewLogFile(true);
                    // With no EnsureLogsFolder call, the file named logs blocks the append itself.
                    return log.AppendLogLine(1, 2);
                  }},
        WriteCase{"minute_write", "",
                  [](FileFailureTest& t) { return static_cast<WriteResultTest&>(t).sessions().WriteSessionStats(); }},
        WriteCase{"minute_write_over_a_folder", "session_stats.csv/",
                  [](FileFailureTest& t) { return static_cast<WriteResultTest&>(t).sessions().WriteSessionStats(); }},
        WriteCase{"settings", "",
                  [](FileFailureTest& t) {
                    MonitorEngine& e = static_cast<WriteResultTest&>(t).theEngine();
                    e.SaveSettings();
                    // SaveSettings gives no result here, so an empty failure list stands for
                    // success.
                    return e.fileFailures().isEmpty();
                  }},
        WriteCase{"settings_over_a_folder", "Tavo.ini/",
                  [](FileFailureTest& t) {
                    MonitorEngine& e = static_cast<WriteResultTest&>(t).theEngine();
                    e.SaveSettings();
                    return e.fileFailures().isEmpty();
                  }}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST(FileFailureText, NamesTheFileAndTheReasonInTheLanguage) {
  // Action, path, reason and an empty new path.
  const FileFailure f{Action::MoveSessionLines, "/opt/tavo/all_stats.csv", "Permission denied", {}};
  const QString en = fileFailureText(f, false);
  const QString fr = fileFailureText(f, true);
  // Both languages carry the path and the reason in parentheses.
  for (const QString& text : {en, fr}) {
    EXPECT_TRUE(text.contains("/opt/tavo/all_stats.csv")) << text.toStdString();
    EXPECT_TRUE(text.contains("(Permission denied)")) << text.toStdString();
  }
  EXPECT_TRUE(en.contains("cannot add the closed sessions"));
  EXPECT_TRUE(fr.contains("ne peut pas ajouter les sessions"));
  const FileFailure aside{Action::KeptAside, "/opt/tavo/session_stats.csv", kNotSessionLines,
                          "/opt/tavo/session_stats.csv.bad-20261208-140530"};
  EXPECT_TRUE(fileFailureText(aside, false).contains("/opt/tavo/session_stats.csv.bad-20261208-140530"));
  EXPECT_TRUE(fileFailureText(aside, true).contains("(pas des lignes de session)"));
}

// What a kill left between the replacement's write and its rename goes at
// the next start; nothing else of that look does.
TEST_F(FileFailureTest, LeftOverTemporariesOfTheReplacementGoAtStartUp) {
  // Left-overs are a six-character letter-or-digit suffix after the session file or Tavo.ini name.
  const QStringList leftOvers = {kSession + ".AbCdEf", kSession + ".qwerty", kSession + ".a1B2c3", "Tavo.ini.XyZ123",
                                 "Tavo.ini.qwerty"};
  // Everything else is kept: five or seven characters, .bad- names, other base names, prefixed
  // names and .bak.
  const QStringList others = {kSession + ".abcdefg", kSession + ".abcde",       kSession + ".bad-20261208-140530",
                              "other.csv.AbCdEf",    "Tavo.ini.abcdefg",        "Tavo.ini.bak",
                              "xTavo.ini.AbCdEf",    "x" + kSession + ".AbCdEf"};
  // Every file gets the same content, so what is removed depends on the name alone.
  for (const QString& name : leftOvers + others) writeFile(name, "07/12/2026 10:00:00;07/12");
  ASSERT_TRUE(QDir(dir.path()).mkdir(kSession + ".FoLdEr"));
  ASSERT_EQ(::symlink("other.csv.AbCdEf", QFile::encodeName(path(kSession + ".LiNkEd")).constData()), 0);
  startWatching();
  for (const QString& name : leftOvers) EXPECT_FALSE(exists(name)) << name.toStdString();
  for (const QString& name : others) EXPECT_TRUE(exists(name)) << name.toStdString();
  EXPECT_TRUE(QFileInfo(path(kSession + ".FoLdEr")).isDir());
  // Only plain files go; a folder or a link of the left-over look stays.
  EXPECT_TRUE(QFileInfo(path(kSession + ".LiNkEd")).isSymLink());
}

TEST_F(FileFailureTest, NothingIsRemovedWhenAnotherMonitorHoldsTheFolder) {
  writeFile(kSession + ".AbCdEf", "a replacement in progress");
  start();
  MonitorEngine second({dir.path(), &src, &clock, /*runTimer=*/false});
  // Written after the first engine started, so it stands for that engine's own replacement in
  // progress.
  writeFile(kSession + ".XyZxYz", "the first monitor's");
  // The second start fails while the first engine holds the folder, and it removes nothing.
  EXPECT_FALSE(second.Main());
  EXPECT_TRUE(exists(kSession + ".XyZxYz"));
}

}  // namespace
}  // namespace tavo::monitor::testing
