// The real Tavo program against what an earlier run or the machine may
// leave: a lock file of every kind that no live monitor holds (taken over,
// the monitor starts), a live monitor (the start ends silently with 0), a
// folder it cannot write in and a full disk (a message box, then a
// non-zero status), named pipes in its files' places; and the session's
// end by a signal, and a kill while all_stats.csv cannot be written. Tavo
// runs as an unprivileged user where the tests run as root, since root
// writes anywhere.
#include "tests/common/foldersnapshot.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using tavo::testing::folderSnapshot;
using tavo::testing::waitUntil;

constexpr uid_t kNobody = 65534;
const QByteArray kBaseLine = "01/12/2026 10:00:00;01/12/2026 11:00:00;1;2;3;4\r\n";
const QByteArray kSessionLine = "07/12/2026 10:00:00;07/12/2026 12:00:00;10;20;30;40\r\n";

bool isRoot() { return ::geteuid() == 0; }

// An X server of its own for the message box, on a display it picks itself.
class PrivateX {
 public:
  PrivateX() {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty()) return;
    const QString file = dir_.filePath("display");
    server_.start("bash", {"-c", "exec Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>\"$0\"", file});
    if (!server_.waitForStarted(30000)) return;
    waitUntil(
        [&] {
          QFile f(file);
          if (!f.open(QIODevice::ReadOnly)) return false;
          const QByteArray n = f.readAll().trimmed();
          if (!n.isEmpty()) display_ = ":" + QString::fromLatin1(n);
          return !n.isEmpty();
        },
        60000);
  }
  ~PrivateX() {
    if (server_.state() == QProcess::NotRunning) return;
    server_.terminate();
    if (!server_.waitForFinished(5000)) server_.kill();
    server_.waitForFinished(5000);
  }
  QString display() const { return display_; }
  // The windows shown with exactly this title.
  QStringList windows(const QString& title) const {
    QProcess p;
    p.setProcessEnvironment(env());
    p.start("xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"});
    p.waitForFinished(5000);
    return QString::fromLatin1(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  }
  // xdotool's answer to these arguments, on this display.
  QString xdotool(const QStringList& args) const {
    QProcess p;
    p.setProcessEnvironment(env());
    p.start("xdotool", args);
    p.waitForFinished(5000);
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
  }
  void pressReturn(const QString& window) const {
    QProcess p;
    p.setProcessEnvironment(env());
    p.start("xdotool", {"key", "--window", window, "Return"});
    p.waitForFinished(5000);
  }

 private:
  QProcessEnvironment env() const {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("DISPLAY", display_);
    return e;
  }
  QTemporaryDir dir_;
  QProcess server_;
  QString display_;
};

class TavoFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    if (isRoot() && QStandardPaths::findExecutable("setpriv").isEmpty())
      GTEST_SKIP() << "running as root without setpriv: Tavo cannot be started as an unprivileged user";
    const QString suite = QString::fromLocal8Bit(qgetenv("TAVO_SUITE_DIR"));
    ASSERT_TRUE(QFileInfo::exists(suite + "/Tavo")) << "no Tavo in " << suite.toStdString();
    ::chmod(QFile::encodeName(root.path()).constData(), 0755);
    for (const char* sub : {"prog", "home", "run"}) {
      ASSERT_TRUE(QDir(root.path()).mkdir(sub));
      own(root.filePath(sub));
    }
    ::chmod(QFile::encodeName(root.filePath("run")).constData(), 0700);
    ASSERT_TRUE(QFile::copy(suite + "/Tavo", program()));
    ::chmod(QFile::encodeName(program()).constData(), 0755);
    writeFile("all_stats.csv", kBaseLine);
    writeFile("session_stats.csv", kSessionLine);
    if (isRoot()) {
      QProcess probe;
      probe.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", "--", "test", "-x", program()});
      if (!probe.waitForFinished(10000) || probe.exitCode() != 0)
        GTEST_SKIP() << "the unprivileged user cannot reach " << root.path().toStdString();
    }
  }
  void TearDown() override {
    for (QProcess* p : {&tavo, &first}) {
      if (p->state() == QProcess::NotRunning) continue;
      p->kill();
      p->waitForFinished(5000);
    }
    ::chmod(QFile::encodeName(folder()).constData(), 0755);  // so that the folder can go
  }

  QString folder() const { return root.filePath("prog"); }
  QString program() const { return folder() + "/Tavo"; }
  QString file(const QString& name) const { return folder() + "/" + name; }
  // What Tavo writes must belong to the user it runs as.
  void own(const QString& path) const {
    if (isRoot()) (void)!::chown(QFile::encodeName(path).constData(), kNobody, kNobody);
  }
  void writeFile(const QString& name, const QByteArray& bytes) {
    QFile f(file(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    own(file(name));
  }
  QByteArray read(const QString& name) const {
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Starts Tavo as the unprivileged user, on the given display or offscreen;
  // with a file-size limit of 0 bytes when diskFull; in a network namespace
  // of its own (only lo, down) when privateNet.
  void start(QProcess& p, const QString& display = {}, bool diskFull = false, bool privateNet = false) {
    QStringList command;
    if (privateNet)
      command << "unshare"
              << "--net"
              << "--";
    if (diskFull)
      command << "prlimit"
              << "--fsize=0:unlimited"
              << "--";
    if (isRoot())
      command << "setpriv"
              << "--reuid=65534"
              << "--regid=65534"
              << "--clear-groups"
              << "--";
    command << program();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = root.filePath("home");
    env.insert("HOME", home);
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
      env.insert(var, home + "/" + var);
    env.insert("XDG_RUNTIME_DIR", root.filePath("run"));
    env.insert("QT_QPA_PLATFORM", display.isEmpty() ? "offscreen" : "xcb");
    if (!display.isEmpty()) env.insert("DISPLAY", display);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder());
    p.start(command.takeFirst(), command);
    ASSERT_TRUE(p.waitForStarted(10000));
  }
  // Answers Tavo's box with Return until Tavo has ended: a key that comes
  // before the box takes input is lost, so it is sent again.
  bool answeredAndEnded(const PrivateX& x, const QString& box) {
    return waitUntil(
        [&] {
          x.pressReturn(box);
          return tavo.waitForFinished(1000);
        },
        120000);
  }
  // Started and through its start-up: the waiting session line has moved.
  void expectRunning(QProcess& p) {
    EXPECT_TRUE(waitUntil(
        [&] { return !QFile::exists(file("session_stats.csv")) || p.state() == QProcess::NotRunning; }, 120000));
    EXPECT_EQ(p.state(), QProcess::Running) << "Tavo ended: " << p.readAllStandardError().toStdString();
    EXPECT_EQ(read("all_stats.csv"), kBaseLine + kSessionLine);
  }

  QTemporaryDir root;
  QProcess tavo, first;
};

// ---------------------------------------------------------------- locks

struct LockCase {
  const char* name;
  QByteArray lock;    // Tavo.lock as left; null: none
  QByteArray rmlock;  // Tavo.lock.rmlock as left; null: none
};
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

// A live process of another program: this test itself.
QByteArray liveLock(const char* program) {
  return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + program + '\n' +
         QSysInfo::machineHostName().toUtf8() + '\n';
}

class LeftOverLock : public TavoFolder, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LeftOverLock, IsTakenOverAndTavoRuns) {
  const LockCase& c = GetParam();
  if (!c.lock.isNull()) writeFile("Tavo.lock", c.lock);
  if (!c.rmlock.isNull()) writeFile("Tavo.lock.rmlock", c.rmlock);
  start(tavo);
  expectRunning(tavo);
}

INSTANTIATE_TEST_SUITE_P(Tavo, LeftOverLock,
                         ::testing::Values(LockCase{"Empty", "", QByteArray()},
                                           LockCase{"Garbage", "\x01\xfe\r\nnot a lock\n", QByteArray()},
                                           LockCase{"LiveProcessOfAnotherProgram", liveLock("bash"), QByteArray()},
                                           LockCase{"LiveTavoOfAnotherFolder", liveLock("Tavo"), QByteArray()},
                                           LockCase{"EmptyRemovalMark", QByteArray(), ""},
                                           LockCase{"EmptyLockAndRemovalMark", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TavoFolder, LiveMonitorEndsTheSecondStartSilently) {
  start(first);
  expectRunning(first);
  QThread::msleep(300);
  const QStringList before = folderSnapshot(folder());
  start(tavo);
  ASSERT_TRUE(tavo.waitForFinished(60000)) << "the second Tavo kept running";
  EXPECT_EQ(tavo.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(tavo.exitCode(), 0);
  EXPECT_TRUE(tavo.readAllStandardError().isEmpty());
  EXPECT_EQ(first.state(), QProcess::Running);
  EXPECT_EQ(folderSnapshot(folder()), before);
}

// ------------------------------------------------------ unwritable folder

struct UnwritableCase {
  const char* name;
  const char* lang;      // the Lang line of Tavo.ini; nullptr: no Tavo.ini at all
  bool readOnly;         // the folder is r-x for the user Tavo runs as
  bool diskFull;         // no file may grow
  const char* expected;  // in the message
};
void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

class UnwritableFolder : public TavoFolder, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableFolder, ShowsTheMessageAndEndsWithAnError) {
  const UnwritableCase& c = GetParam();
  PrivateX x;
  if (x.display().isEmpty()) GTEST_SKIP() << "no Xvfb and xdotool to show and close the message box";
  if (c.diskFull && QStandardPaths::findExecutable("prlimit").isEmpty()) GTEST_SKIP() << "no prlimit";
  if (c.lang) writeFile("Tavo.ini", QByteArray("Lang=") + c.lang + "\r\n");
  if (c.readOnly) {
    // Root's, and not writable for anyone else.
    if (isRoot()) (void)!::chown(QFile::encodeName(folder()).constData(), 0, 0);
    ::chmod(QFile::encodeName(folder()).constData(), 0555);
  }
  const QStringList before = folderSnapshot(folder());
  start(tavo, x.display(), c.diskFull);
  QStringList boxes;
  ASSERT_TRUE(waitUntil(
      [&] { return !(boxes = x.windows("Tavo error")).isEmpty() || tavo.state() == QProcess::NotRunning; }, 120000));
  ASSERT_FALSE(boxes.isEmpty()) << "Tavo ended without its message: " << tavo.readAllStandardError().toStdString();
  EXPECT_EQ(tavo.state(), QProcess::Running) << "the box is modal: Tavo waits for it";
  ASSERT_TRUE(answeredAndEnded(x, boxes.first())) << "the box's button did not end Tavo";
  EXPECT_EQ(tavo.exitStatus(), QProcess::NormalExit);
  EXPECT_NE(tavo.exitCode(), 0);
  const QString err = QString::fromLocal8Bit(tavo.readAllStandardError());
  EXPECT_TRUE(err.contains(folder())) << err.toStdString();
  EXPECT_TRUE(err.contains(QString::fromUtf8(c.expected))) << err.toStdString();
  EXPECT_EQ(folderSnapshot(folder()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Tavo, UnwritableFolder,
    ::testing::Values(UnwritableCase{"ReadOnlyFolder", "EN", true, false, "Tavo cannot write in its folder"},
                      UnwritableCase{"ReadOnlyFolderFrench", "FR", true, false, "Tavo ne peut pas \u00e9crire"},
                      UnwritableCase{"DiskFull", "EN", false, true, "Tavo cannot write in its folder"},
                      // Without Tavo.ini (an installation that stopped before
                      // writing it) the monitor's language is French.
                      UnwritableCase{"ReadOnlyFolderNoSettings", nullptr, true, false, "Tavo ne peut pas \u00e9crire"},
                      UnwritableCase{"DiskFullNoSettings", nullptr, false, true, "Tavo ne peut pas \u00e9crire"}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------ unusable lock file

// A Tavo.lock the monitor cannot use in a folder it can write in: the
// message names the lock file and the true reason, never the folder; a
// named pipe is refused at once, not waited on.
struct UnusableLockCase {
  const char* name;
  void (*make)(const QString& path);
  const char* reason;  // in the message
};
void PrintTo(const UnusableLockCase& c, std::ostream* os) { *os << c.name; }

class UnusableLock : public TavoFolder, public ::testing::WithParamInterface<UnusableLockCase> {};

TEST_P(UnusableLock, ShowsTheLockFileAndItsReason) {
  const UnusableLockCase& c = GetParam();
  PrivateX x;
  if (x.display().isEmpty()) GTEST_SKIP() << "no Xvfb and xdotool to show and close the message box";
  writeFile("Tavo.ini", "Lang=EN\r\n");
  c.make(file("Tavo.lock"));
  const QStringList before = folderSnapshot(folder());
  start(tavo, x.display());
  QStringList boxes;
  ASSERT_TRUE(waitUntil(
      [&] { return !(boxes = x.windows("Tavo error")).isEmpty() || tavo.state() == QProcess::NotRunning; }, 120000));
  ASSERT_FALSE(boxes.isEmpty()) << "Tavo ended without its message: " << tavo.readAllStandardError().toStdString();
  ASSERT_TRUE(answeredAndEnded(x, boxes.first())) << "the box's button did not end Tavo";
  EXPECT_NE(tavo.exitCode(), 0);
  const QString err = QString::fromLocal8Bit(tavo.readAllStandardError());
  EXPECT_TRUE(err.contains("Tavo cannot use its lock file")) << err.toStdString();
  EXPECT_TRUE(err.contains(file("Tavo.lock"))) << err.toStdString();
  EXPECT_TRUE(err.contains(QString::fromUtf8(c.reason))) << err.toStdString();
  EXPECT_FALSE(err.contains("cannot write in its folder")) << err.toStdString();
  EXPECT_EQ(folderSnapshot(folder()), before);  // what stands there is not ours to remove
  EXPECT_EQ(read("session_stats.csv"), kSessionLine);
}

INSTANTIATE_TEST_SUITE_P(
    Tavo, UnusableLock,
    ::testing::Values(UnusableLockCase{"LeftByRoot",
                                       [](const QString& path) {
                                         QFile f(path);
                                         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                                         f.close();
                                         // Root's with 0600 when the tests run as root, for
                                         // the unprivileged user Tavo then runs as; 000 else.
                                         ::chmod(QFile::encodeName(path).constData(), isRoot() ? 0600 : 0);
                                       },
                                       "open: Permission denied"},
                      UnusableLockCase{"Folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); },
                                       "Is a directory; it is a folder"},
                      UnusableLockCase{"DanglingLink",
                                       [](const QString& path) {
                                         ASSERT_EQ(::symlink("gone-away", QFile::encodeName(path).constData()), 0);
                                       },
                                       "open: No such file or directory; it is a link to a missing file"},
                      UnusableLockCase{"Fifo",
                                       [](const QString& path) {
                                         ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
                                       },
                                       "it is a named pipe (FIFO), not a file"}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------- unusable session file

// A session_stats.csv that holds no session lines of ours: Tavo starts,
// keeps it aside under a new name beside it (never deletes it) and says so
// in a box that names the file and the reason, and on stderr.
struct ForeignSessionFileCase {
  const char* name;
  const char* lang;
  void (*make)(const QString& path);
  const char* reason;  // in the message
  const char* keptAs;  // in the message, before the new name
};
void PrintTo(const ForeignSessionFileCase& c, std::ostream* os) { *os << c.name; }

class ForeignSessionFile : public TavoFolder, public ::testing::WithParamInterface<ForeignSessionFileCase> {};

TEST_P(ForeignSessionFile, IsKeptAsideAndTheUserTold) {
  const ForeignSessionFileCase& c = GetParam();
  PrivateX x;
  if (x.display().isEmpty()) GTEST_SKIP() << "no Xvfb and xdotool to show and close the message box";
  writeFile("Tavo.ini", QByteArray("Lang=") + c.lang + "\r\n");
  ASSERT_TRUE(QFile::remove(file("session_stats.csv")));
  c.make(file("session_stats.csv"));
  own(file("session_stats.csv"));
  start(tavo, x.display());
  QStringList boxes;
  ASSERT_TRUE(waitUntil(
      [&] { return !(boxes = x.windows("Tavo error")).isEmpty() || tavo.state() == QProcess::NotRunning; }, 120000));
  ASSERT_FALSE(boxes.isEmpty()) << "no message: " << tavo.readAllStandardError().toStdString();
  EXPECT_EQ(tavo.state(), QProcess::Running) << "the monitor goes on while the box is up";
  QStringList aside;
  EXPECT_TRUE(waitUntil(
      [&] {
        return !(aside = QDir(folder()).entryList({"session_stats.csv.bad-*"}, QDir::AllEntries | QDir::System))
                    .isEmpty();
      },
      10000));
  ASSERT_EQ(aside.size(), 1) << aside.join(' ').toStdString();
  x.pressReturn(boxes.first());
  // What was there is kept whole under its new name, and the lines that
  // were already safe stay as they were.
  const QFileInfo kept(file(aside.first()));
  EXPECT_TRUE(kept.exists() || kept.isSymLink());
  EXPECT_EQ(read("all_stats.csv"), kBaseLine);
  tavo.kill();
  tavo.waitForFinished(5000);
  const QString err = QString::fromLocal8Bit(tavo.readAllStandardError());
  EXPECT_TRUE(err.contains(file("session_stats.csv"))) << err.toStdString();
  EXPECT_TRUE(err.contains(QString::fromUtf8(c.reason))) << err.toStdString();
  EXPECT_TRUE(err.contains(QString::fromUtf8(c.keptAs) + " " + file(aside.first()))) << err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Tavo, ForeignSessionFile,
    ::testing::Values(ForeignSessionFileCase{"Folder", "EN",
                                             [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); },
                                             "(Is a directory)", "Tavo kept it under the name:"},
                      ForeignSessionFileCase{"Fifo", "EN",
                                             [](const QString& path) {
                                               ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
                                             },
                                             "(it is a named pipe (FIFO), not a file)", "Tavo kept it under the name:"},
                      ForeignSessionFileCase{"GarbageFrench", "FR",
                                             [](const QString& path) {
                                               QFile f(path);
                                               ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                                               f.write(
                                                   "\x7f"
                                                   "ELF not a session\r\nsecond line of something else\r\n");
                                             },
                                             "(pas des lignes de session)", "Tavo l'a gard\u00e9 sous le nom :"}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------- named pipes in the way

// A named pipe in the place of a file the monitor reads at its start: it
// starts all the same, never waiting on the pipe, and says which file and
// why in a box that does not block, and on stderr.
struct PipeCase {
  const char* name;
  const char* fifo;    // the file a named pipe stands in for
  const char* ini;     // Tavo.ini's content when it is a file
  const char* saying;  // in the message
  const char* reason;  // in the message
};
void PrintTo(const PipeCase& c, std::ostream* os) { *os << c.name; }

class PipeInPlace : public TavoFolder, public ::testing::WithParamInterface<PipeCase> {};

TEST_P(PipeInPlace, TavoStartsAndSaysWhy) {
  const PipeCase& c = GetParam();
  PrivateX x;
  if (x.display().isEmpty()) GTEST_SKIP() << "no Xvfb and xdotool to show the message box";
  if (c.ini) writeFile("Tavo.ini", c.ini);
  if (QString(c.fifo) == "all_stats.csv") {
    ASSERT_TRUE(QFile::remove(file(c.fifo)));
  }
  ASSERT_EQ(::mkfifo(QFile::encodeName(file(c.fifo)).constData(), 0666), 0);
  own(file(c.fifo));
  start(tavo, x.display());
  QStringList boxes;
  ASSERT_TRUE(waitUntil(
      [&] { return !(boxes = x.windows("Tavo error")).isEmpty() || tavo.state() == QProcess::NotRunning; }, 30000));
  ASSERT_FALSE(boxes.isEmpty()) << "no message: " << tavo.readAllStandardError().toStdString();
  EXPECT_EQ(tavo.state(), QProcess::Running) << "the monitor goes on while the box is up";
  // A second start finds this one running: the start was not held in an open.
  start(first, x.display());
  ASSERT_TRUE(first.waitForFinished(20000));
  EXPECT_EQ(first.exitCode(), 0);
  x.pressReturn(boxes.first());
  tavo.kill();
  tavo.waitForFinished(5000);
  const QString err = QString::fromLocal8Bit(tavo.readAllStandardError());
  EXPECT_TRUE(err.contains(file(c.fifo))) << err.toStdString();
  EXPECT_TRUE(err.contains(QString::fromUtf8(c.saying))) << err.toStdString();
  EXPECT_TRUE(err.contains(QString::fromUtf8(c.reason))) << err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Tavo, PipeInPlace,
    ::testing::Values(PipeCase{"AllStats", "all_stats.csv", "Lang=EN\r\n",
                               "Tavo cannot add the closed sessions to:", "(it is a named pipe (FIFO), not a file)"},
                      // Without a readable Tavo.ini the language is the default, French.
                      PipeCase{"Settings", "Tavo.ini", nullptr, "Tavo ne peut pas lire ses r\u00e9glages dans :",
                               "(c'est un tube nomm\u00e9 (FIFO), pas un fichier)"}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------ the session's end

// The received bytes of lo, read from a process's own network namespace.
std::uint64_t loReceived(qint64 pid) {
  QFile f(QString("/proc/%1/net/dev").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n')) {
    const QByteArray t = line.trimmed();
    if (t.startsWith("lo:")) return t.mid(3).simplified().split(' ').value(0).toULongLong();
  }
  return 0;
}

// Sends `bytes` over TCP on lo inside the network namespace of `pid`
// (bringing lo up there first); false on any error.
bool sendInNamespaceOf(qint64 pid, std::size_t bytes) {
  bool ok = false;
  std::thread worker([&] {
    // A thread of its own: setns moves only the calling thread.
    const int ns = ::open(QFile::encodeName(QString("/proc/%1/ns/net").arg(pid)).constData(), O_RDONLY | O_CLOEXEC);
    if (ns < 0 || ::setns(ns, CLONE_NEWNET) != 0) return;
    ::close(ns);
    const int ctl = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq ifr{};
    std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
    if (ctl < 0 || ::ioctl(ctl, SIOCGIFFLAGS, &ifr) != 0) return;
    ifr.ifr_flags = short(ifr.ifr_flags | IFF_UP);
    if (::ioctl(ctl, SIOCSIFFLAGS, &ifr) != 0) return;
    ::close(ctl);
    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(server, 1) != 0 ||
        ::getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      return;
    std::size_t received = 0;
    std::thread reader([&] {
      const int conn = ::accept(server, nullptr, nullptr);
      if (conn < 0) return;
      std::vector<char> buf(1 << 16);
      for (ssize_t n; (n = ::recv(conn, buf.data(), buf.size(), 0)) > 0;) received += std::size_t(n);
      ::close(conn);
    });
    const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool sent = ::connect(client, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    std::vector<char> chunk(1 << 16, 'x');
    for (std::size_t done = 0; sent && done < bytes;) {
      const ssize_t n = ::send(client, chunk.data(), std::min(chunk.size(), bytes - done), MSG_NOSIGNAL);
      if (n <= 0) sent = false;
      else done += std::size_t(n);
    }
    ::close(client);
    reader.join();
    ::close(server);
    ok = sent && received == bytes;
  });
  worker.join();
  return ok;
}

// Logout and shutdown end the monitor with a signal: it does what the quit
// does after its Yes, without asking, and ends with 0. The session's line
// holds the traffic up to the signal, Tavo.ini the place the window was
// moved to.
struct EndSignalCase {
  const char* name;
  int signal;
};
void PrintTo(const EndSignalCase& c, std::ostream* os) { *os << c.name; }

class EndSignal : public TavoFolder, public ::testing::WithParamInterface<EndSignalCase> {};

TEST_P(EndSignal, SavesTheSessionAndTheSettings) {
  if (!isRoot()) GTEST_SKIP() << "a network namespace of its own needs root";
  PrivateX x;
  if (x.display().isEmpty()) GTEST_SKIP() << "no Xvfb and xdotool to move the window";
  writeFile("Tavo.ini", "Lang=EN\r\nWindowPositionX=10\r\nWindowPositionY=20\r\n");
  start(tavo, x.display(), /*diskFull=*/false, /*privateNet=*/true);
  expectRunning(tavo);
  const qint64 pid = tavo.processId();
  QString window;
  ASSERT_TRUE(waitUntil(
      [&] {
        return !(window = x.xdotool({"search", "--onlyvisible", "--pid", QString::number(pid)}).section('\n', 0, 0))
                    .isEmpty();
      },
      30000));
  x.xdotool({"windowmove", "--sync", window, "321", "123"});
  ASSERT_TRUE(waitUntil([&] { return x.xdotool({"getwindowgeometry", window}).contains("Position: 321,123"); }, 10000));
  const std::uint64_t before = loReceived(pid);
  ASSERT_TRUE(sendInNamespaceOf(pid, std::size_t(48) << 20));
  const std::uint64_t received = loReceived(pid) - before;
  ASSERT_GE(received, std::uint64_t(48) << 20);
  ::kill(pid_t(pid), GetParam().signal);
  ASSERT_TRUE(tavo.waitForFinished(20000)) << "the signal did not end Tavo";
  EXPECT_EQ(tavo.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(tavo.exitCode(), 0);
  const QStringList all = QString::fromLatin1(read("all_stats.csv")).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(all.size(), 3) << read("all_stats.csv").toStdString();
  const QStringList fields = all.last().split(';');
  ASSERT_EQ(fields.size(), 6);
  // Every byte lo received in the namespace, to the megabyte.
  EXPECT_EQ(fields[4].toULongLong(), received / 1048576) << all.last().toStdString();
  EXPECT_FALSE(QFile::exists(file("session_stats.csv")));
  const QStringList ini = QString::fromLatin1(read("Tavo.ini")).split("\r\n", Qt::SkipEmptyParts);
  EXPECT_TRUE(ini.contains("WindowPositionX=321")) << ini.join(' ').toStdString();
  EXPECT_TRUE(ini.contains("WindowPositionY=123")) << ini.join(' ').toStdString();
  EXPECT_EQ(ini.size(), 18);
}

INSTANTIATE_TEST_SUITE_P(Tavo, EndSignal,
                         ::testing::Values(EndSignalCase{"Sigterm", SIGTERM}, EndSignalCase{"Sighup", SIGHUP},
                                           EndSignalCase{"Sigint", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------- a kill while all_stats.csv fails

// all_stats.csv cannot be written (a folder in its place) while a line
// waits: the session's latest line stands on disk beside the waiting one,
// so a kill loses a minute at most, and once the file can be written every
// line reaches it exactly once. Takes a minute: the first minute write.
TEST_F(TavoFolder, KillWhileAllStatsCannotBeWrittenKeepsTheSession) {
  ASSERT_TRUE(QFile::rename(file("all_stats.csv"), file("aside.csv")));
  ASSERT_TRUE(QDir().mkdir(file("all_stats.csv")));
  start(tavo);
  QStringList waiting;
  ASSERT_TRUE(waitUntil(
      [&] {
        waiting = QString::fromLatin1(read("session_stats.csv")).split("\r\n", Qt::SkipEmptyParts);
        return waiting.size() == 2 || tavo.state() == QProcess::NotRunning;
      },
      120000))
      << "no minute write within two minutes";
  ASSERT_EQ(waiting.size(), 2) << tavo.readAllStandardError().toStdString();
  EXPECT_EQ(waiting.first() + "\r\n", QString::fromLatin1(kSessionLine));
  tavo.kill();
  ASSERT_TRUE(tavo.waitForFinished(5000));
  ASSERT_TRUE(QDir().rmdir(file("all_stats.csv")));
  ASSERT_TRUE(QFile::rename(file("aside.csv"), file("all_stats.csv")));
  start(first);
  ASSERT_TRUE(waitUntil([&] { return !QFile::exists(file("session_stats.csv")); }, 30000));
  EXPECT_EQ(read("all_stats.csv"), kBaseLine + kSessionLine + waiting.last().toLatin1() + "\r\n");
}

}  // namespace
