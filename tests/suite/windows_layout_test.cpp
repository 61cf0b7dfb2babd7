// Every window of the suite laid out whole: one table of windows (the
// monitor's, the analyser's, the log viewer's, the setup tools' pages and
// windows), in
// French and in English, with each sans font a desktop may give as the
// application's font, on a 1280 x 1024 screen at scale 1 and at scale 2.
// Each visible control lies inside its window and inside its parent's
// visible area, no text is wider than the control that shows it, no two
// controls of one parent overlap, and at scale 1 no window scrolls.
//
// The scale and the screen are fixed when Qt starts, so the test runs this
// binary again once per scale, as its own child, and reads what it found.
#include "Chooser/ui/chooserprogram.h"
#include "Chooser/ui/frmchooser.h"
#include "LogViewer/ui/frmgraphe.h"
#include "LogViewer/ui/frmmain.h"
#include "LogViewer/ui/logviewerprogram.h"
#include "Stats/ui/statsprogram.h"
#include "UnInstaller_FR/core/uninstallerwindowtexts.h"
#include "UnInstaller_FR/ui/dummy.h"
#include "Update/core/updaterwindowtexts.h"
#include "Update/ui/form1.h"
#include "common/languagetexts.h"
#include "common/platform/desktop/desktop.h"
#include "installer/core/setuptexts.h"
#include "installer/ui/pages.h"
#include "installer/ui/setupprogram.h"
#include "monitor/core/clock.h"
#include "monitor/ui/monitorwindows.h"
#include "tests/LogViewer/logviewer_test_util.h"
#include "tests/Stats/stats_fixtures.h"
#include "tests/support/fakedesktop.h"
#include "tests/support/fakeinterfacesource.h"
#include "tests/support/measuredfonts.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTemporaryDir>

#include <functional>

namespace {

constexpr char kChildScale[] = "TAVO_LAYOUT_SCALE";
const QSize kScreen(1280, 1024);

// A control of the design: a named widget, not one of Qt's own parts.
bool isControl(const QWidget* w) {
  const QString name = w->objectName();
  return !name.isEmpty() && !name.startsWith(u"qt_") && !w->isWindow();
}

// The room a control's text needs, or 0 when it shows none of its own.
int textNeed(const QWidget* w) {
  const QFontMetrics fm(w->font());
  const QStyle* style = w->style();
  if (const auto* l = qobject_cast<const QLabel*>(w)) {
    if (l->text().isEmpty() || l->wordWrap() || l->textFormat() == Qt::RichText) return 0;
    return fm.horizontalAdvance(l->text()) + 2 * l->frameWidth() + 2 * std::max(0, l->margin()) +
           std::max(0, l->indent());
  }
  if (const auto* r = qobject_cast<const QRadioButton*>(w)) {
    if (r->text().isEmpty()) return 0;
    return fm.horizontalAdvance(r->text()) + style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
           style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
  }
  if (const auto* c = qobject_cast<const QCheckBox*>(w)) {
    if (c->text().isEmpty()) return 0;
    return fm.horizontalAdvance(c->text()) + style->pixelMetric(QStyle::PM_IndicatorWidth) +
           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
  }
  if (const auto* b = qobject_cast<const QPushButton*>(w)) {
    if (b->text().isEmpty()) return 0;
    int picture = 0;  // a picture laid over the button's left side
    for (const QWidget* p : b->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      picture = std::max(picture, p->geometry().right() + 1);
    return fm.horizontalAdvance(b->text()) + 2 * picture + 8;
  }
  if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
    if (g->title().isEmpty()) return 0;
    return fm.horizontalAdvance(g->title()) + 16;
  }
  return 0;
}

QString where(const QRect& r) { return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// What is wrong with the window as shown: one line per fault.
QStringList layoutFaults(QWidget* window, bool noScrolling) {
  QStringList faults;
  const QString title = window->objectName();
  QList<QWidget*> controls;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (isControl(w) && w->isVisibleTo(window)) controls << w;
  for (QWidget* w : controls) {
    const QString name = title + "/" + w->objectName();
    // Inside each widget around it, up to the window; where scrolling is
    // allowed, a scroll area's content may lie beyond its viewport.
    for (QWidget* inner = w; inner != window && inner->parentWidget(); inner = inner->parentWidget()) {
      QWidget* outer = inner->parentWidget();
      if (!noScrolling && qobject_cast<QScrollArea*>(outer->parentWidget())) break;  // the viewport
      const QRect inOuter(w->mapTo(outer, QPoint(0, 0)), w->size());
      if (!outer->rect().contains(inOuter)) {
        faults << name + " at " + where(inOuter) + " outside " + (outer == window ? "its window" : outer->objectName());
        break;
      }
    }
    if (const auto* tabs = qobject_cast<QTabBar*>(w)) {
      for (int i = 0; i < tabs->count(); ++i)
        if (!tabs->rect().contains(tabs->tabRect(i))) faults << name + QString(" cuts its tab %1").arg(i);
    }
    if (const int need = textNeed(w); need > w->width())
      faults << name + QString(" text needs %1, has %2").arg(need).arg(w->width());
  }
  // No two controls of one parent overlap, but for the pictures laid over
  // buttons.
  for (int i = 0; i < controls.size(); ++i)
    for (int j = i + 1; j < controls.size(); ++j) {
      QWidget* a = controls[i];
      QWidget* b = controls[j];
      if (a->parentWidget() != b->parentWidget()) continue;
      if (!a->geometry().intersects(b->geometry())) continue;
      // A picture laid over a button's left side, as the design has it.
      auto laidOver = [](QWidget* picture, QWidget* button) {
        const auto* label = qobject_cast<QLabel*>(picture);
        return label && label->text().isEmpty() && qobject_cast<QAbstractButton*>(button) &&
               button->geometry().contains(picture->geometry());
      };
      if (laidOver(a, b) || laidOver(b, a)) continue;
      faults << title + "/" + a->objectName() + " overlaps " + b->objectName();
    }
  if (noScrolling) {
    for (QScrollArea* area : window->findChildren<QScrollArea*>()) {
      for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
        if (bar->isVisible()) faults << title + " scrolls (" + area->objectName() + ")";
      // A window that scrolls only on a screen too small for it: any other
      // size than its content's shows empty room or scrolls, and a window
      // the user may resize gets a resize handle from the window manager.
      if (window->size() != window->sizeHint())
        faults << title + " " + where(window->rect()) + " not at the size of its content " +
                      where(QRect(QPoint(), window->sizeHint()));
      if (window->minimumSize() != window->maximumSize()) faults << title + " can be resized";
    }
    const QRect screen = window->screen()->availableGeometry();
    if (window->width() > screen.width() || window->height() > screen.height())
      faults << title + " " + where(window->rect()) + " larger than the screen";
  }
  return faults;
}

// Shows a window as its program does (placed on the screen at the size of
// its content) and gives it time to settle.
void showPlaced(QWidget* window) {
  if (!window->isVisible()) {
    tavo::desktop::placeOnScreenOf(window, nullptr);
    window->show();
  }
  QApplication::processEvents();
  QApplication::processEvents();
}

// The monitor's settings file of one language, beside the program.
void writeMonitorSettings(const QString& folder, bool french) {
  QFile ini(folder + "/Tavo.ini");
  if (ini.open(QIODevice::WriteOnly))
    ini.write(french ? "Lang=FR\r\nWindowPositionX=0\r\nWindowPositionY=0\r\n"
                     : "Lang=EN\r\nWindowPositionX=0\r\nWindowPositionY=0\r\n");
}

// One program's windows, made in one language; each is looked at while
// the program lives.
struct Program {
  const char* name;
  std::function<QStringList(bool french, bool noScrolling)> faults;
};

std::vector<Program> programs() {
  using namespace tavo;
  return {
      {"monitor",
       [](bool french, bool noScrolling) {
         QTemporaryDir dir;
         QStringList faults;
         writeMonitorSettings(dir.path(), french);
         tavo::net::FakeInterfaceSource source;
         source.set("eth0", 1000, 1000);
         monitor::ManualClock clock;
         monitor::MonitorEngine engine(monitor::EngineConfig{dir.path(), &source, &clock, false});
         tavo::test::FakeDesktop desktop;
         monitor::MonitorWindows windows(engine, desktop);
         if (!engine.Main(windows)) return QStringList{"the monitor did not start"};
         monitor::frmSettings& settings = windows.settingsDialog();
         windows.mnuSettings_Click();
         for (int page : {0, 1}) {
           settings.tabOptions_Click(page);
           showPlaced(&settings);
           faults << layoutFaults(&settings, noScrolling);
         }
         windows.DrawHoursGraph();
         showPlaced(&windows.big());
         faults << layoutFaults(&windows.big(), noScrolling);
         showPlaced(&windows.bubble());
         faults << layoutFaults(&windows.bubble(), noScrolling);
         showPlaced(&windows.chooser());
         faults << layoutFaults(&windows.chooser(), noScrolling);
         return faults;
       }},
      {"analyser",
       [](bool french, bool noScrolling) {
         QTemporaryDir dir;
         const RegionalFormat format(QLocale(QLocale::English, QLocale::UnitedKingdom));
         QStringList lines;
         for (int m = 1; m <= 5; ++m)
           lines << stats::testing::sessionLine(
               format, {QDateTime(QDate(2026, m, 3), QTime(10, 0)), 600, 9765625, 9765625, 9999999, 9999999});
         stats::testing::writeFile(dir.filePath("all_stats.csv"), lines);
         tavo::test::FakeDesktop desktop;
         desktop.onAsk = [](const BoxRequest&) { return QMessageBox::Ok; };
         stats::StatsProgram p(dir.path(), desktop, QLocale(QLocale::English, QLocale::UnitedKingdom));
         if (!p.Main({"TavoStat", french ? "FR" : "EN"})) return QStringList{"the analyser did not start"};
         QStringList faults;
         std::vector<QWidget*> windows{p.mainWindow(),
                                       p.picker(stats::PeriodKind::Day),
                                       p.picker(stats::PeriodKind::Month),
                                       p.graphWindow(stats::PeriodKind::Day),
                                       p.graphWindow(stats::PeriodKind::Month),
                                       p.rawDataWindow()};
         for (QWidget* w : windows) {
           if (!w) continue;
           w->setWindowModality(Qt::NonModal);  // looked at one after another
           showPlaced(w);
           faults << layoutFaults(w, noScrolling);
           if (w != p.mainWindow()) w->hide();
         }
         return faults;
       }},
      {"log viewer",
       [](bool french, bool noScrolling) {
         QTemporaryDir dir;
         QDir(dir.path()).mkdir("logs");
         const RegionalFormat format(logv::testing::frenchLocale());
         logv::testing::writeLog(dir.filePath("logs/log.csv"),
                                 logv::testing::sampleLines(
                                     format, QDateTime(QDate(2026, 12, 9), QTime(14, 7)), 700,
                                     [](int i) { return 9765625 - i; }, [](int) { return 9765625; }));
         tavo::test::FakeDesktop desktop;
         logv::LogViewerProgram p(dir.path(), desktop, logv::testing::frenchLocale());
         if (!p.start({"TavoLogV", french ? "FR" : "EN"})) return QStringList{"the log viewer did not start"};
         QStringList faults;
         showPlaced(&p.mainWindow());
         faults << layoutFaults(&p.mainWindow(), noScrolling);
         showPlaced(&p.graphWindow());
         faults << layoutFaults(&p.graphWindow(), noScrolling);
         return faults;
       }},
      {"installer",
       [](bool french, bool noScrolling) {
         // The build of each language, started in an empty setup folder.
         QTemporaryDir dir;
         const QString before = QDir::currentPath();
         QDir::setCurrent(dir.path());
         tavo::test::FakeDesktop desktop;
         desktop.onAsk = [](const BoxRequest&) { return QMessageBox::Ok; };
         QStringList faults;
         {
           setup::SetupProgram p(french ? setup::frenchInstallerTexts() : setup::englishInstallerTexts(), desktop);
           p.SetupMain();
           for (QWidget* page :
                std::initializer_list<QWidget*>{&p.folderPage(), &p.optionsPage(), &p.progressPage(), &p.endPage()}) {
             showPlaced(page);
             faults << layoutFaults(page, noScrolling);
             page->hide();
           }
         }
         QDir::setCurrent(before);
         return faults;
       }},
      {"updater",
       [](bool french, bool noScrolling) {
         update::Form1 window;
         window.applyTexts(update::updaterWindowTexts(french, "Tavo"));
         window.setCurrentVersion("3.05");
         window.setPublishedVersion("3.06");
         showPlaced(&window);
         return layoutFaults(&window, noScrolling);
       }},
      {"uninstaller",
       [](bool, bool noScrolling) {
         uninstall::Dummy window;
         tavo::applyWindowTexts(&window, uninstall::uninstallerWindowTexts());
         showPlaced(&window);
         return layoutFaults(&window, noScrolling);
       }},
      {"language chooser",
       [](bool, bool noScrolling) {
         QTemporaryDir dir;
         tavo::test::FakeDesktop desktop;
         chooser::ChooserProgram p(dir.path(), desktop);
         p.show();
         showPlaced(&p.window());
         return layoutFaults(&p.window(), noScrolling);
       }},
  };
}

}  // namespace

// The child's part: the whole table at the scale it was started with.
TEST(WindowsLayoutAtOneScale, EveryWindowWithEachFontInBothLanguages) {
  if (!qEnvironmentVariableIsSet(kChildScale)) GTEST_SKIP() << "run by EveryWindowOfTheSuiteIsWhole";
  const bool scale1 = qEnvironmentVariable(kChildScale) == "1";
  ASSERT_EQ(QGuiApplication::primaryScreen()->size() * QGuiApplication::primaryScreen()->devicePixelRatio(), kScreen);
  const QFont before = QApplication::font();
  for (const char* family : tavo::testing::kMeasuredFamilies) {
    ASSERT_TRUE(QFontDatabase::hasFamily(family)) << family << " is not installed (./build.sh installs it)";
    QApplication::setFont(QFont(family, 10));
    ASSERT_EQ(QFontInfo(QApplication::font()).family(), family);
    for (const bool french : {true, false})
      for (const Program& program : programs()) {
        const QStringList faults = program.faults(french, scale1);
        EXPECT_EQ(faults, QStringList()) << family << (french ? " FR " : " EN ") << program.name;
      }
  }
  QApplication::setFont(before);
}

// Runs the table at scale 1 and 2 on a 1280 x 1024 screen.
TEST(WindowsLayout, EveryWindowOfTheSuiteIsWhole) {
  if (qEnvironmentVariableIsSet(kChildScale)) GTEST_SKIP() << "the child runs the table itself";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile screens(dir.filePath("screen.json"));
  ASSERT_TRUE(screens.open(QIODevice::WriteOnly));
  ASSERT_GT(screens.write(QString(R"({"screens": [{"name": "layout", "x": 0, "y": 0, "width": %1, "height": %2,
                                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                              .arg(kScreen.width())
                              .arg(kScreen.height())
                              .toUtf8()),
            0);
  screens.close();
  for (const char* scale : {"1", "2"}) {
    SCOPED_TRACE(std::string("scale ") + scale);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName());
    env.insert("QT_SCALE_FACTOR", scale);
    env.insert(kChildScale, scale);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=WindowsLayoutAtOneScale.*"});
    ASSERT_TRUE(child.waitForStarted(10000));
    ASSERT_TRUE(child.waitForFinished(300000)) << "the child did not end";
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
  }
}
