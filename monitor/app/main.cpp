// The monitor Tavo: one instance per program folder, measuring once a
// second in its skinned window until the user quits from its menu or the
// session ends.
#include "common/desktopseam.h"
#include "common/platform/net/procnetdevsource.h"
#include "common/programlog.h"
#include "common/suiteapplication.h"
#include "monitor/app/endsignals.h"
#include "monitor/core/monitorengine.h"
#include "monitor/core/monitorlog.h"
#include "monitor/ui/monitorwindows.h"

#include <QApplication>
#include <QSessionManager>

#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
  // A file-size limit (ulimit -f) then makes a write fail, which the
  // writers handle, instead of ending the monitor in the middle of a line.
  std::signal(SIGXFSZ, SIG_IGN);
  tavo::setProgramLog(tavo::monitor::monitorLog());
  // Under X the window is too small to gain from shared-memory images, and
  // each shared-memory flush waits for the server's word that it is done:
  // a wake-up more every time a figure changes. Qt reads the choice once,
  // when it connects; the programs the monitor starts do not inherit it.
  const bool shmChosen = qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
  if (!shmChosen) qputenv("QT_XCB_NO_MITSHM", "1");
  tavo::SuiteApplication app(argc, argv);
  if (!shmChosen) qunsetenv("QT_XCB_NO_MITSHM");
  // Every window is only hidden while the monitor runs; the quit ends it.
  QApplication::setQuitOnLastWindowClosed(false);
  const QString folder = QCoreApplication::applicationDirPath();

  tavo::net::ProcNetDevSource source;
  tavo::monitor::SystemClock clock;
  tavo::monitor::MonitorEngine engine({folder, &source, &clock, /*runTimer=*/true});
  // The boxes' buttons follow the language the settings chose.
  tavo::RealDesktop desktop([&engine] { return engine.IsFrench; });
  tavo::monitor::MonitorWindows windows(engine, desktop);

  if (!engine.Main(windows)) {
    using Refusal = tavo::monitor::MonitorEngine::StartRefusal;
    if (engine.startRefusal() == Refusal::AnotherMonitor) return 0;  // silently, as a second start must
    const QString text = engine.startRefusalText();
    std::fprintf(stderr, "%s: %s\n", qPrintable(engine.errorTitle()), qPrintable(text.simplified()));
    // In the language of the settings file that refused, read apart.
    const bool french = engine.startRefusalIsFrench();
    tavo::RealDesktop refusal([french] { return french; });
    refusal.critical(nullptr, engine.errorTitle(), text);
    return 1;
  }
  // Logout and shutdown end a program with a signal: the session is saved
  // as the quit saves it, without asking.
  tavo::monitor::EndSignals endSignals;
  QObject::connect(&endSignals, &tavo::monitor::EndSignals::endRequested, &windows,
                   &tavo::monitor::MonitorWindows::endSession);
#ifndef QT_NO_SESSIONMANAGER
  // A session manager first asks for the data, which must not end the
  // program (the logout may be cancelled, or it is only a checkpoint);
  // when it does end the session, the application is told to quit.
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &engine,
                   [&engine](QSessionManager&) { engine.commitSave(); });
#endif
  // Whatever ends the event loop other than the quit (the session
  // manager's end above all) saves as the quit does; after the quit it
  // does nothing more.
  QObject::connect(&app, &QCoreApplication::aboutToQuit, &windows, &tavo::monitor::MonitorWindows::endSession);
  return app.exec();
}
