/*
 * Tests the text-file helpers: splitting at any line end, replacing a whole file, appending lines
 * durably, reading with a size cap, and checking a file's last lines. A full disk is imitated by a
 * file-size limit set inside inChild, and the failed write must leave the file as it was. Paths
 * that are no regular file (a named pipe, a dangling link, a folder) are refused at once with a
 * reason that also exists in French. Leftovers of a replacement are removed only by their exact
 * name shape.
 */
#include "common/textfile.h"
#include "tests/common/inchild.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// A file that cannot be opened reads as an empty array.
QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// ASSERT_TRUE in a void helper ends only this helper, not the calling test.
void writeBytes(const QString& path, const QByteArray& b) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b);
}
}  // namespace

TEST(TextFile, SplitsAtEveryKindOfLineEnd) {
  bool ended = false;
  // CR LF, a lone CR and a lone LF each end a line; "d" has no end, so ended is false.
  EXPECT_EQ(tavo::splitLines("a\r\nb\rc\nd", &ended), QStringList({"a", "b", "c", "d"}));
  EXPECT_FALSE(ended);
  // A final CR LF makes no empty last line, but sets ended; the blank line between stays.
  EXPECT_EQ(tavo::splitLines("a\r\n\r\nb\r\n", &ended), QStringList({"a", "", "b"}));
  EXPECT_TRUE(ended);
  EXPECT_TRUE(tavo::splitLines("", &ended).isEmpty());
}

TEST(TextFile, WritesCrLfAtomically) {
  QTemporaryDir dir;
  const QString path = dir.filePath("f.txt");
  ASSERT_TRUE(tavo::writeLinesAtomically(path, {"a=1", "é=2"}));
  // Every line, the last included, ends with CR LF.
  EXPECT_EQ(bytesOf(path), QByteArray("a=1\r\n\xc3\xa9=2\r\n"));
  // A missing folder is not created; the write just fails.
  EXPECT_FALSE(tavo::writeLinesAtomically(dir.filePath("missing/f.txt"), {"x"}));
}

TEST(TextFile, AppendStartsANewLineAfterACutShortWrite) {
  QTemporaryDir dir;
  const QString path = dir.filePath("all.csv");
  ASSERT_TRUE(tavo::appendLineDurably(path, "one"));
  EXPECT_EQ(bytesOf(path), QByteArray("one\r\n"));
  // Leaves a fragment "tw" without a line end, as a cut-short write would.
  writeBytes(path, "one\r\ntw");
  ASSERT_TRUE(tavo::appendLineDurably(path, "three"));
  // The append puts CR LF before its line because the file did not end with one, so the fragment
  // stays on a line of its own.
  EXPECT_EQ(bytesOf(path), QByteArray("one\r\ntw\r\nthree\r\n"));
  EXPECT_FALSE(tavo::appendLineDurably(dir.filePath("missing/all.csv"), "x"));
}

TEST(TextFile, ReadReportsMissingAndRefusesHugeFiles) {
  QTemporaryDir dir;
  EXPECT_FALSE(tavo::readTextLines(dir.filePath("none")).ok);
  const QString path = dir.filePath("big");
  writeBytes(path, QByteArray(1000, 'x'));
  // The second argument caps the size in bytes; 1000 bytes exceed a cap of 100.
  EXPECT_FALSE(tavo::readTextLines(path, 100).ok);
  const auto r = tavo::readTextLines(path);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.lines.size(), 1);
  EXPECT_FALSE(r.endsWithLineEnd);
}

// ------------------------------------------------ appends on a full disk

namespace {

using tavo::testing::fileSizeLimit;
using tavo::testing::inChild;

struct CutShortCase {
  const char* name;
  QByteArray before;  // the file before the append; null: no file
  QStringList lines;  // appended in one go
  qint64 room;        // bytes the disk takes beyond the file's size
};
void PrintTo(const CutShortCase& c, std::ostream* os) { *os << c.name; }

class CutShortAppend : public ::testing::TestWithParam<CutShortCase> {};

// The write that crosses the limit fails part-way or at once; either way the
// file must end exactly as it was, and a later append (once there is room
// again) must stand whole on its own line.
TEST_P(CutShortAppend, LeavesTheFileAsItWasAndTheNextAppendWhole) {
  const CutShortCase& c = GetParam();
  QTemporaryDir dir;
  const QString path = dir.filePath("all_stats.csv");
  if (!c.before.isNull()) writeBytes(path, c.before);
  // The limit is the old size plus room, so the append can write at most room bytes. For
  // FragmentCutBack that is 49 + 10, against a 52-byte new line.
  inChild([&] {
    fileSizeLimit(rlim_t(c.before.size() + c.room));
    EXPECT_FALSE(tavo::appendLinesDurably(path, c.lines));
  });
  // When no file was there, the failed append removes the file it created.
  if (c.before.isNull()) {
    EXPECT_FALSE(QFile::exists(path)) << "a file the failed append created stays behind";
  } else {
    EXPECT_EQ(bytesOf(path), c.before);
  }
  ASSERT_TRUE(tavo::appendLineDurably(path, "later"));
  const QByteArray kept = c.before.isNull() ? QByteArray() : c.before;
  // The later line needs a CR LF before it only after a fragment, as in OlderFragmentKept:
  // fragment, CR LF, "later", CR LF.
  const QByteArray glue = kept.isEmpty() || kept.endsWith('\n') ? QByteArray() : QByteArray("\r\n");
  EXPECT_EQ(bytesOf(path), kept + glue + "later\r\n");
}

// 49 bytes, ending with CR LF.
const QByteArray kOneLine = "01/12/2026 10:00:00;01/12/2026 11:00:00;1;2;3;4\r\n";

INSTANTIATE_TEST_SUITE_P(
    TextFile, CutShortAppend,
    ::testing::Values(
        CutShortCase{"FragmentCutBack", kOneLine, {"10 Dec 2026 10:00:00;10 Dec 2026 11:00:00;1;2;3;4"}, 10},
        CutShortCase{"NoRoomAtAll", kOneLine, {"10 Dec 2026 10:00:00;10 Dec 2026 11:00:00;1;2;3;4"}, 0},
        CutShortCase{"LineEndOfTheLineCut", kOneLine, {"0123456789"}, 11},
        CutShortCase{"SecondOfTwoLinesCut", kOneLine, {"first", "second"}, 9},
        CutShortCase{"NewFileRemovedAgain", QByteArray(), {"first"}, 2},
        CutShortCase{"OlderFragmentKept", "01/12/2026 10:00:00;01/12/20", {"whole"}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// A whole-file replacement that does not fit leaves the old file whole.
TEST(TextFile, ReplacementOnAFullDiskKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Tavo.ini");
  writeBytes(path, "Lang=EN\r\n");
  inChild([&] {
    fileSizeLimit(20);
    // The three lines need 9 + 13 + 18 = 40 bytes, over the limit of 20; "Lang=FR" with its CR LF
    // takes 9 and fits.
    EXPECT_FALSE(tavo::writeLinesAtomically(path, {"Lang=FR", "Interface=2", "Transparency=255"}));
    EXPECT_TRUE(tavo::writeLinesAtomically(path, {"Lang=FR"}));
  });
  EXPECT_EQ(bytesOf(path), QByteArray("Lang=FR\r\n"));
  // Hidden files are listed too, so no temporary file of the replacement remains.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Tavo.ini"});
}

TEST(TextFile, AppendReachesTheDiskWholeWhenThereIsRoom) {
  QTemporaryDir dir;
  const QString path = dir.filePath("log.csv");
  inChild([&] {
    // sizeof counts the closing NUL, so minus 1 gives the 7 bytes written.
    fileSizeLimit(rlim_t(sizeof "a\r\nbb\r\n" - 1));  // exactly the room needed
    EXPECT_TRUE(tavo::appendLinesDurably(path, {"a", "bb"}));
  });
  EXPECT_EQ(bytesOf(path), QByteArray("a\r\nbb\r\n"));
  EXPECT_FALSE(tavo::appendLineDurably(dir.path(), "x")) << "a folder is not a file to append to";
}

TEST(TextFile, EndsWithLinesComparesWholeLines) {
  QTemporaryDir dir;
  const QString path = dir.filePath("all.csv");
  writeBytes(path, "one\r\ntwo\r\nthree\r\n");
  struct {
    QStringList lines;
    bool expected;
  } const cases[] = {
      {{"three"}, true}, {{"two", "three"}, true}, {{"one", "two", "three"}, true},
      {{"hree"}, false}, {{"two"}, false},         {{"zero", "one", "two", "three"}, false},
  };
  // Only whole trailing lines match: "hree" ends the file's bytes but is no whole line, "two" is
  // not last, and more lines than the file holds never match.
  for (const auto& c : cases)
    EXPECT_EQ(tavo::endsWithLines(path, c.lines), c.expected) << c.lines.join('|').toStdString();
  EXPECT_FALSE(tavo::endsWithLines(dir.filePath("none"), {"one"}));
}

TEST(TextFile, CanWriteInTellsAFullDiskAndAMissingFolder) {
  QTemporaryDir dir;
  EXPECT_TRUE(tavo::canWriteIn(dir.path()));
  QString why;
  EXPECT_FALSE(tavo::canWriteIn(dir.filePath("missing"), &why));
  EXPECT_FALSE(why.isEmpty());
  inChild([&] {
    // With a limit of 0 the probe write fails, and a reason is still given.
    fileSizeLimit(0);
    QString reason;
    EXPECT_FALSE(tavo::canWriteIn(dir.path(), &reason));
    EXPECT_FALSE(reason.isEmpty());
  });
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList())
      << "the probe leaves nothing behind";
}

TEST(TextFile, CanWriteInRefusesAFolderOfSomeoneElse) {
  QTemporaryDir dir;
  const QString folder = dir.filePath("program");
  ASSERT_TRUE(QDir().mkdir(folder));
  // In Qt's flags 0x7755 gives the owner all rights and group and others read and enter.
  QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7755));
  QFile::setPermissions(folder, QFileDevice::Permissions(0x5555));  // r-x for everyone
  inChild([&] {
    // A privileged user writes regardless of the folder's rights, so the check is skipped without
    // an unprivileged user.
    if (!tavo::testing::becomeUnprivileged()) GTEST_SKIP() << "cannot run as an unprivileged user";
    EXPECT_FALSE(tavo::canWriteIn(folder));
  });
  QFile::setPermissions(folder, QFileDevice::Permissions(0x7755));
}

// What is no regular file at a file's name: never waited on (a named pipe
// with no writer would hold an open for ever), refused with what it is;
// nothing is created through a link whose target is gone.
TEST(TextFile, WhatIsNoFileIsRefusedWithoutWaitingAndSaidForWhatItIs) {
  struct Case {
    const char* name;
    std::function<void(const QString&)> make;
    tavo::PathKind kind;
    QString reason;  // of the read and of the append
  };
  // A folder's reason is the system's text for EISDIR; a pipe and a dangling link get their own
  // wording.
  const Case cases[] = {
      {"named pipe", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0666), 0); },
       tavo::PathKind::Pipe, "it is a named pipe (FIFO), not a file"},
      {"link to a missing file",
       [](const QString& p) { ASSERT_EQ(::symlink("gone-away", QFile::encodeName(p).constData()), 0); },
       tavo::PathKind::DanglingLink, "it is a link to a missing file"},
      {"folder", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }, tavo::PathKind::Folder,
       QString::fromLocal8Bit(std::strerror(EISDIR))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString path = dir.filePath("all_stats.csv");
    c.make(path);
    EXPECT_EQ(tavo::pathKind(path), c.kind);
    QString error;
    // The call returns at once on a pipe instead of waiting for a writer.
    EXPECT_FALSE(tavo::appendLineDurably(path, "a line", &error));
    EXPECT_EQ(error, c.reason);
    EXPECT_EQ(tavo::pathKind(path), c.kind) << "what stood there is left as it was";
    // The dangling link's target is not created by the append.
    EXPECT_FALSE(QFile::exists(dir.filePath("gone-away")));
    const tavo::TextReadResult read = tavo::readTextLines(path);
    EXPECT_FALSE(read.ok);
    // For a dangling link the read is checked only for failing, not for its reason.
    if (c.kind != tavo::PathKind::DanglingLink) {
      EXPECT_EQ(read.error, c.reason);
    }
    EXPECT_FALSE(tavo::endsWithLines(path, {"a line"}));
  }
  // true selects the French wording of a reason.
  EXPECT_EQ(tavo::pathKindReason(tavo::PathKind::Pipe, true), "c'est un tube nomm\u00e9 (FIFO), pas un fichier");
  EXPECT_EQ(tavo::translatedPathKindReason("it is a link to a missing file", true),
            "c'est un lien vers un fichier absent");
  // A reason that is not one of the path-kind texts comes back unchanged.
  EXPECT_EQ(tavo::translatedPathKindReason("Permission denied", true), "Permission denied");
}

// What a kill left of a replacement goes; nothing else of that look does.
TEST(TextFile, ReplacementLeftOversAreRemovedByTheirExactName) {
  QTemporaryDir dir;
  // A leftover is the name, a dot and exactly six letters or digits. Seven or three characters, a
  // prefix before the name or a hyphen do not match.
  const QStringList leftOvers = {"Tavo.ini.AbCdEf", "Tavo.ini.123456"};
  const QStringList others = {"Tavo.ini", "Tavo.ini.abcdefg", "Tavo.ini.abc", "xTavo.ini.AbCdEf", "Tavo.ini.ab-def"};
  for (const QString& name : leftOvers + others) writeBytes(dir.filePath(name), "Lang=EN\r\n");
  // A folder of the leftover shape is not removed.
  ASSERT_TRUE(QDir(dir.path()).mkdir("Tavo.ini.FoLdEr"));
  // An empty list means nothing failed to go.
  EXPECT_TRUE(tavo::removeReplacementLeftOvers(dir.path(), "Tavo.ini").isEmpty());
  for (const QString& name : leftOvers) EXPECT_FALSE(QFile::exists(dir.filePath(name))) << name.toStdString();
  for (const QString& name : others) EXPECT_TRUE(QFile::exists(dir.filePath(name))) << name.toStdString();
  EXPECT_TRUE(QFileInfo(dir.filePath("Tavo.ini.FoLdEr")).isDir());
}

}  // namespace
