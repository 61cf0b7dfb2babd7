// The real monitor on a Wayland desktop: weston's headless compositor, with
// XWayland (as GNOME and Plasma run it) and without. Where an X server is
// reachable the monitor is an X client, whose windows it can place, keep
// on top and move; with Wayland alone it starts as a Wayland client, shows
// its window and ticks.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

namespace {

bool waitFor(const std::function<bool()>& condition, int ms) {
  QDeadlineTimer deadline(ms);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(50);
  }
  return true;
}

void stop(QProcess& p) {
  if (p.state() == QProcess::NotRunning) return;
  p.terminate();
  if (!p.waitForFinished(5000)) {
    p.kill();
    p.waitForFinished(5000);
  }
}

// A headless weston on a private runtime folder; with XWayland, the X
// display it offers.
class Weston {
 public:
  ~Weston() { stop(weston_); }
  bool start(bool xwayland, QString* why) {
    if (QStandardPaths::findExecutable("weston").isEmpty()) {
      *why = "weston is not installed (./build.sh installs it)";
      return false;
    }
    if (!runtime_.isValid() ||
        !QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
      *why = "no private runtime folder";
      return false;
    }
    socket_ = QString("tavo-test-%1").arg(QCoreApplication::applicationPid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime_.path());
    env.remove("WAYLAND_DISPLAY");
    env.remove("DISPLAY");
    weston_.setProcessEnvironment(env);
    weston_.setProcessChannelMode(QProcess::MergedChannels);
    weston_.setStandardOutputFile(runtime_.filePath("weston.log"));
    QStringList args{"--backend=headless-backend.so", "--socket=" + socket_, "--width=1280", "--height=1024",
                     "--idle-time=0"};
    if (xwayland) args << "--xwayland";
    weston_.start("weston", args);
    if (!weston_.waitForStarted(10000)) {
      *why = "weston did not start";
      return false;
    }
    if (!waitFor([&] { return QFile::exists(runtime_.filePath(socket_)); }, 20000)) {
      *why = "weston offers no socket: " + log();
      return false;
    }
    if (xwayland) {
      static const QRegularExpression listening("listening on display (:[0-9]+)");
      if (!waitFor([&] { return listening.match(log()).hasMatch(); }, 20000)) {
        *why = "weston's XWayland offers no display: " + log();
        return false;
      }
      display_ = listening.match(log()).captured(1);
    }
    return true;
  }
  QString log() const {
    QFile f(runtime_.filePath("weston.log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  // A program's environment on this desktop, as a Wayland session gives it.
  QProcessEnvironment environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"})
      env.remove(name);
    env.insert("XDG_RUNTIME_DIR", runtime_.path());
    env.insert("WAYLAND_DISPLAY", socket_);
    env.insert("XDG_SESSION_TYPE", "wayland");
    if (!display_.isEmpty()) env.insert("DISPLAY", display_);
    // Qt's Wayland client tells on stderr every request it makes.
    env.insert("WAYLAND_DEBUG", "1");
    return env;
  }
  QString display() const { return display_; }

 private:
  QTemporaryDir runtime_;
  QString socket_;
  QString display_;
  QProcess weston_;
};

class MonitorOnWayland : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    const QString suite = qEnvironmentVariable("TAVO_SUITE_DIR");
    ASSERT_TRUE(QFile::copy(suite + "/Tavo", folder.filePath("Tavo")));
    ASSERT_TRUE(QDir().mkpath(folder.filePath("skins")));
    QFile ini(folder.filePath("Tavo.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ASSERT_GT(ini.write("Lang=EN\r\nWindowPositionX=100\r\nWindowPositionY=100\r\n"), 0);
  }
  void TearDown() override { stop(monitor); }
  QString stderrText() {
    QFile f(folder.filePath("stderr.log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  // The X windows of the monitor's process that are shown, by xdotool.
  QStringList shownXWindows(const QString& display) {
    QProcess search;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    search.setProcessEnvironment(env);
    search.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(monitor.processId())});
    if (!search.waitForFinished(10000)) return {};
    return QString::fromUtf8(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  }

  QTemporaryDir folder;
  QProcess monitor;
};

}  // namespace

TEST_P(MonitorOnWayland, StartsShowsItsWindowAndTicks) {
  const bool xwayland = GetParam();
  Weston weston;
  QString why;
  ASSERT_TRUE(weston.start(xwayland, &why)) << why.toStdString();
  monitor.setProcessEnvironment(weston.environment());
  monitor.setWorkingDirectory(folder.path());
  monitor.setStandardOutputFile(QProcess::nullDevice());
  monitor.setStandardErrorFile(folder.filePath("stderr.log"));
  monitor.start(folder.filePath("Tavo"), {});
  ASSERT_TRUE(monitor.waitForStarted(10000));
  static const QRegularExpression toplevel("get_toplevel");
  if (xwayland) {
    // An X client of XWayland: its window is an X window, and it asks the
    // compositor for no Wayland window of its own.
    EXPECT_TRUE(waitFor([&] { return !shownXWindows(weston.display()).isEmpty(); }, 30000))
        << "no X window shown; stderr: " << stderrText().left(2000).toStdString();
    EXPECT_FALSE(toplevel.match(stderrText()).hasMatch()) << "a Wayland window was made";
  } else {
    // A Wayland client: its window made and drawn.
    EXPECT_TRUE(waitFor(
        [&] {
          const QString err = stderrText();
          return toplevel.match(err).hasMatch() && err.contains(QRegularExpression("wl_surface@[0-9]+\\.attach"));
        },
        30000))
        << "no Wayland window shown; stderr: " << stderrText().left(2000).toStdString();
  }
  // The tick goes on: the 60th writes the session's line.
  EXPECT_TRUE(waitFor([&] { return QFile::exists(folder.filePath("session_stats.csv")); }, 120000))
      << "no session line after two minutes";
  EXPECT_EQ(monitor.state(), QProcess::Running) << "the monitor ended: " << stderrText().right(2000).toStdString();
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutXWayland, MonitorOnWayland, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("WithXWayland") : std::string("WaylandAlone");
                         });
