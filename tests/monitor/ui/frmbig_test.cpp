/*
 * Drives the detailed graph window through a MonitorWindows built on the fixture's engine and
 * desktop, and checks what it shows: scale labels, bar heights read back pixel by pixel, column
 * tooltips, counter labels, the log frame, the buttons and both languages. Bars are drawn when the
 * window is opened with DrawHoursGraph() or DrawMinutesGraph() or switched between views. A later
 * tick updates only the counter labels. The bar readers below depend on fixed pixel positions:
 * column c at x = 61 + c, download bars rising from row 384 and upload bars falling from row 411,
 * each at most 100 rows.
 */
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <string>

#include "monitor/ui/monitorwindows.h"
#include "tests/monitor/ui/views_fixture.h"
#include "tests/support/controls.h"

using namespace tavo::monitor;
using tavo::monitor::testing::moveOver;
using tavo::monitor::testing::ViewsTest;

namespace {

// The alpha byte is masked off, so an image pixel and a QColor compare on red, green and blue
// alone.
QRgb rgb(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }
QRgb rgb(const QColor& c) { return c.rgb() & 0xFFFFFF; }

// Bar heights counted from the baseline. The dotted half-scale rows lie
// over the bars; the columns checked here fall in the gaps of their dots.
int downloadBar(const QImage& img, int c) {
  // Counts rows of the download colour upward from the baseline at row 384, stopping at 100, the
  // full-scale height. Column 598 is read at x 659.
  int h = 0;
  while (h < 100 && rgb(img, 61 + c, 384 - h) == rgb(kDownloadColour)) ++h;
  return h;
}

// Same count for upload, but downward from row 411, since upload bars hang below their own axis.
int uploadBar(const QImage& img, int c) {
  int h = 0;
  while (h < 100 && rgb(img, 61 + c, 411 + h) == rgb(kUploadColour)) ++h;
  return h;
}

}  // namespace

// Each test gets a started engine from ViewsTest and its own MonitorWindows. Tests that need a
// second set of windows build it locally.
class DetailGraphWindowTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    start();
    bg = std::make_unique<MonitorWindows>(*engine, desktop);
  }
  void TearDown() override {
    // The windows are dropped before ViewsTest tears down the engine and desktop they were built
    // on.
    bg.reset();
    ViewsTest::TearDown();
  }
  frmBig& big() { return bg->big(); }
  // The time scale's label k, lblScaleX(k).
  QLabel* scaleX(int k) { return tavo::test::child<QLabel>(big(), ("lblScaleX(" + std::to_string(k) + ")").c_str()); }
  std::unique_ptr<MonitorWindows> bg;
};

// With no history the scales fall back to 100 and 50 and every checked column is empty.
TEST_F(DetailGraphWindowTest, EmptyHistoriesOpenOnTheHourView) {
  EXPECT_FALSE(big().isVisible());
  bg->DrawHoursGraph();
  EXPECT_TRUE(big().isVisible());
  EXPECT_TRUE(engine->BigGraphVisible);
  EXPECT_TRUE(tavo::test::child<QRadioButton>(big(), "optHour")->isChecked());
  EXPECT_FALSE(tavo::test::child<QRadioButton>(big(), "optMin")->isChecked());
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblD1")->text(), "100");
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblD2")->text(), "50");
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblU1")->text(), "100");
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblU2")->text(), "50");
  for (int c : {0, 300, 598}) {
    EXPECT_EQ(downloadBar(big().graphImage(), c), 0);
    EXPECT_EQ(uploadBar(big().graphImage(), c), 0);
  }
  EXPECT_EQ(big().size(), QSize(692, 543));
  for (int k = 0; k <= 10; ++k) {
    EXPECT_EQ(scaleX(k)->text(), k == 0 ? QString("0") : QString("-%1").arg(k));
    // The time labels stand 60 pixels apart from right to left: k = 0 sits at x 647 and k = 10 at
    // x 47.
    EXPECT_EQ(scaleX(k)->geometry(), QRect(647 - 60 * k, 391, 30, 15));
  }
}

TEST_F(DetailGraphWindowTest, ScalesAndBarHeightsOfTheHourView) {
  auto& h = history();
  // With writeIndex 10, the slot at writeIndex - 1 lands at column 598 and the slot at writeIndex
  // + 1 at column 0, as the comments on the values show.
  h.dlPerMinute.writeIndex = 10;
  h.dlPerMinute.values[9] = 100;  // column 598: the maximum, scale 200, bar 50
  h.dlPerMinute.values[11] = 40;  // column 0: bar 20
  h.ulPerMinute.writeIndex = 10;
  // The peak of 1234 gives a scale of 1300. The bar is 1234 * 100 / 1300 = 94.9, kept as 94, the
  // same truncation that gives 7 for 99.
  h.ulPerMinute.values[9] = 1234;  // scale 1300: bar 94
  h.ulPerMinute.values[8] = 99;    // column 597: 99 * 100 / 1300 = 7
  h.dlPerSecond.values[5] = 5000;  // the minute view's rings are not drawn here
  bg->DrawHoursGraph();
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblD1")->text(), "200");
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblD2")->text(), "100");
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblU1")->text(), "1300");
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblU2")->text(), "650");
  const QImage& img = big().graphImage();
  EXPECT_EQ(downloadBar(img, 598), 50);
  EXPECT_EQ(downloadBar(img, 0), 20);
  EXPECT_EQ(downloadBar(img, 597), 0);
  EXPECT_EQ(uploadBar(img, 598), 94);
  EXPECT_EQ(uploadBar(img, 597), 7);
  // x 659 is column 598 and row 285 is 99 rows above the baseline, so even the tallest bar here
  // stays below it.
  EXPECT_NE(rgb(img, 659, 285), rgb(kDownloadColour));  // never up to the full-scale line
  // What the window shows is that picture, labels on top of it.
  const QImage shown = big().grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), QSize(692, 543));
  // A 50-row download bar covers rows 384 up to 335. A 94-row upload bar covers rows 411 to 504,
  // so row 505 is white.
  EXPECT_EQ(rgb(shown, 659, 384), rgb(kDownloadColour));
  EXPECT_EQ(rgb(shown, 659, 336), rgb(kDownloadColour));
  EXPECT_EQ(rgb(shown, 659, 333), 0xFFFFFFu);
  EXPECT_EQ(rgb(shown, 659, 411 + 93), rgb(kUploadColour));
  EXPECT_EQ(rgb(shown, 659, 411 + 94), 0xFFFFFFu);
}

TEST_F(DetailGraphWindowTest, MinuteViewTwoMinutesAfterStart) {
  bg->DrawHoursGraph();
  // The expected figures are the byte count × 8 / 1024: 12800 gives 100 and 6400 gives 50.
  ticks(120, 12800, 6400);  // 100 and 50 kbit/s; the last tick at 14:07:30
  QTest::mouseClick(tavo::test::child<QRadioButton>(big(), "optMin"), Qt::LeftButton);
  EXPECT_TRUE(tavo::test::child<QRadioButton>(big(), "optMin")->isChecked());
  EXPECT_FALSE(tavo::test::child<QRadioButton>(big(), "optHour")->isChecked());
  // Peaks of 100 and 50 give scales of 200 and 100, so both newest bars are 50 rows, half the
  // range.
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblD1")->text(), "200");
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblU1")->text(), "100");
  const auto& cols = big().columns();
  // In the minute view the newest second is column 599. Column 0 has no data yet after two
  // minutes.
  EXPECT_EQ(cols.download[599], 100);
  EXPECT_EQ(cols.upload[599], 50);
  EXPECT_EQ(cols.download[0], 0);
  EXPECT_EQ(downloadBar(big().graphImage(), 598), 50);
  EXPECT_EQ(uploadBar(big().graphImage(), 598), 50);
  EXPECT_EQ(downloadBar(big().graphImage(), 300), 0);

  moveOver(tavo::test::child<GraphTipArea>(big(), "Label3"), {599, 50});
  EXPECT_EQ(tavo::test::child<GraphTipArea>(big(), "Label3")->toolTip(), "100 kbit/s -- 14:07:30");
  moveOver(tavo::test::child<GraphTipArea>(big(), "Label3"), {598, 50});
  EXPECT_EQ(tavo::test::child<GraphTipArea>(big(), "Label3")->toolTip(), "100 kbit/s -- 14:07:29");
  moveOver(tavo::test::child<GraphTipArea>(big(), "Label3"), {100, 50});
  // A column without data gets the placeholder " ---- " instead of a rate and a time.
  EXPECT_EQ(tavo::test::child<GraphTipArea>(big(), "Label3")->toolTip(), " ---- ");
  moveOver(tavo::test::child<GraphTipArea>(big(), "Label4"), {599, 10});
  EXPECT_EQ(tavo::test::child<GraphTipArea>(big(), "Label4")->toolTip(), "50 kbit/s -- 14:07:30");
  moveOver(tavo::test::child<GraphTipArea>(big(), "Label4"), {0, 10});
  EXPECT_EQ(tavo::test::child<GraphTipArea>(big(), "Label4")->toolTip(), " ---- ");
  // Only the newest columns carry a time.
  int labelled = 0;
  for (const QString& t : cols.timeLabels) labelled += !t.isEmpty();
  // The bounds allow up to two labelled columns fewer than the 120 ticks.
  EXPECT_GE(labelled, 118);
  EXPECT_LE(labelled, 120);
  // The labelled columns form one block at the right end: the first of them is labelled and the
  // column just before it is empty.
  EXPECT_FALSE(cols.timeLabels[600 - labelled].isEmpty());
  EXPECT_TRUE(cols.timeLabels[599 - labelled].isEmpty());

  // Opening it again from the main window or the tray: back to the hour view.
  bg->DrawHoursGraph();
  // Reopening returns to the hour view even though the minute view was chosen last.
  EXPECT_TRUE(tavo::test::child<QRadioButton>(big(), "optHour")->isChecked());
  EXPECT_FALSE(tavo::test::child<QRadioButton>(big(), "optMin")->isChecked());
}

TEST_F(DetailGraphWindowTest, UploadTooltipTakesTheDownloadColumnsTime) {
  auto& h = history();
  h.dlPerSecond.writeIndex = 20;
  // The two rings' write positions differ by one, so index 20 is download's newest and index 19 is
  // upload's newest.
  h.ulPerSecond.writeIndex = 19;  // one counter stood still once: the upload ring lags
  h.dlPerSecond.values[20] = 300;
  h.ulPerSecond.values[19] = 12;
  timeLabels().perSecond[20] = QTime(9, 10, 11);
  timeLabels().perSecond[19] = QTime(9, 10, 10);
  bg->DrawMinutesGraph();
  moveOver(tavo::test::child<GraphTipArea>(big(), "Label4"), {599, 10});
  // The upload tooltip shows upload's own rate, 12, but the time stored at download's index,
  // 09:10:11, not upload's 09:10:10.
  EXPECT_EQ(tavo::test::child<GraphTipArea>(big(), "Label4")->toolTip(), "12 kbit/s -- 09:10:11");
  moveOver(tavo::test::child<GraphTipArea>(big(), "Label3"), {599, 10});
  EXPECT_EQ(tavo::test::child<GraphTipArea>(big(), "Label3")->toolTip(), "300 kbit/s -- 09:10:11");
}

TEST_F(DetailGraphWindowTest, TickRefreshesTheCountersButNotTheBars) {
  ticks(3, 12800, 6400);
  bg->DrawMinutesGraph();
  // The picture and columns are copied so that after the tick they can be compared whole.
  const QImage before = big().graphImage();
  const auto columnsBefore = big().columns().download;
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblDinst")->text(), "100");
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblStart")->text(), "08/12/26 -- 14:05");
  // 1 << 20 bytes gives 1048576 × 8 / 1024 = 8192, which also becomes the new download maximum.
  // The upload maximum stays at 50 from the earlier ticks.
  tick(1 << 20, 0);
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblDinst")->text(), "8192");
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblUinst")->text(), "0");
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblDmax")->text(), "8192");
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblUmax")->text(), "50");
  // Means, totals and elapsed time are compared with the engine's own counters, shaped as the
  // engine's regional settings shape them, not with fixed figures.
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblDmoy")->text(), QString::number(engine->Counters.MeanDL));
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblUmoy")->text(), QString::number(engine->Counters.MeanUL));
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblDtot")->text(),
            engine->regional().oneDecimal(engine->Counters.MBytesShownDL));
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblUtot")->text(),
            engine->regional().oneDecimal(engine->Counters.MBytesShownUL));
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblDuring")->text(), engine->Counters.ElapsedText);
  // The tick changed the counters but left the bars untouched, pixel for pixel.
  EXPECT_EQ(big().graphImage(), before);
  EXPECT_EQ(big().columns().download, columnsBefore);

  // Hidden by its close box: the tick leaves it alone; reopening draws again.
  big().close();
  EXPECT_FALSE(big().isVisible());
  EXPECT_FALSE(engine->BigGraphVisible);
  // While the window is closed, a tick of 100 kbit/s leaves the label at the earlier 8192.
  tick(12800, 0);
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblDinst")->text(), "8192");
  bg->DrawHoursGraph();
  EXPECT_TRUE(big().isVisible());
  // Reopening refreshes the counters from the last tick, 12800 bytes, which gives 100.
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblDinst")->text(), "100");
}

TEST_F(DetailGraphWindowTest, ButtonsResetCountLogAndStartTheOtherPrograms) {
  ticks(3, 12800, 6400);
  bg->DrawHoursGraph();
  // The clock moves two minutes on, so the reset start differs from the 14:05 of the first ticks.
  clock.advanceSeconds(120);
  QTest::mouseClick(tavo::test::child<QPushButton>(big(), "cmdRAZ"), Qt::LeftButton);
  EXPECT_EQ(engine->Counters.MaxDL, 0);
  EXPECT_EQ(engine->Counters.MBytesDL, 0.0);
  // The count is restarted one second before the current time.
  EXPECT_EQ(engine->Counters.CountStart, clock.now().addSecs(-1));
  tick();
  // The start label is refreshed on the next tick, not by the reset itself.
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblStart")->text(), "08/12/26 -- 14:07");

  const QString before = engine->LogFilePath;
  QTest::mouseClick(tavo::test::child<QPushButton>(big(), "cmdChangeLog"), Qt::LeftButton);
  EXPECT_NE(engine->LogFilePath, before);
  // The label shows the new path through ShortenPath, not the raw path.
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblLogFile")->text(), tavo::monitor::ShortenPath(engine->LogFilePath));

  QSignalSpy stats(&big(), &frmBig::statsRequested);
  QSignalSpy viewer(&big(), &frmBig::logViewerRequested);
  QTest::mouseClick(tavo::test::child<QPushButton>(big(), "cmdStats"), Qt::LeftButton);
  QTest::mouseClick(tavo::test::child<tavo::ClickablePicture>(big(), "picStats"), Qt::LeftButton);
  QTest::mouseClick(tavo::test::child<QPushButton>(big(), "cmdLogViewer"), Qt::LeftButton);
  QTest::mouseClick(tavo::test::child<tavo::ClickablePicture>(big(), "picLogViewer"), Qt::LeftButton);
  // The button and the picture each emit the request once, so two clicks give a count of 2 for
  // each signal.
  EXPECT_EQ(stats.count(), 2);
  EXPECT_EQ(viewer.count(), 2);
}

// The log frame is there from the start, with logging off too: "----" as
// the current file and a "Change" button that names a new file; the log
// box then hides and shows it.
TEST_F(DetailGraphWindowTest, LogFrameShownFromTheStartThenFollowsLogging) {
  // The test depends on logging being off at the start.
  ASSERT_NE(engine->settings().chkLogging(), 1);
  EXPECT_FALSE(tavo::test::child<QGroupBox>(big(), "frameLog")->isHidden());
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblLogFile")->text(), "----");
  EXPECT_TRUE(tavo::test::child<QPushButton>(big(), "cmdChangeLog")->isEnabled());
  QTest::mouseClick(tavo::test::child<QPushButton>(big(), "cmdChangeLog"), Qt::LeftButton);
  // Even with logging off, "Change" replaces the "----" placeholder with a real file path.
  EXPECT_NE(engine->LogFilePath, "----");
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblLogFile")->text(), tavo::monitor::ShortenPath(engine->LogFilePath));

  engine->settings().setChkLogging(1);
  EXPECT_FALSE(tavo::test::child<QGroupBox>(big(), "frameLog")->isHidden());
  EXPECT_EQ(tavo::test::child<QLabel>(big(), "lblLogFile")->text(), tavo::monitor::ShortenPath(engine->LogFilePath));
  engine->settings().setChkLogging(0);
  // Turning logging off hides the frame after it has been shown. Turning it on again brings it
  // back.
  EXPECT_TRUE(tavo::test::child<QGroupBox>(big(), "frameLog")->isHidden());
  engine->settings().setChkLogging(1);
  EXPECT_FALSE(tavo::test::child<QGroupBox>(big(), "frameLog")->isHidden());
  // A window made while logging is on starts with its frame shown.
  MonitorWindows other(*engine, desktop);
  // A second MonitorWindows made after logging is on reads the setting when it is built.
  EXPECT_FALSE(tavo::test::child<QGroupBox>(other.big(), "frameLog")->isHidden());
}

// Both windows are made when first needed: what changed before must show.
TEST_F(DetailGraphWindowTest, WindowsMadeLateShowWhatChangedBefore) {
  // The windows are built first, but the language, the logging and the ticks all change before the
  // graph is first drawn. Drawing must pick all of them up.
  MonitorWindows late(*engine, desktop);
  late.applyTexts(false);
  engine->settings().setChkLogging(1);
  engine->StartNewLogFile(true);
  ticks(2, 12800, 6400);
  late.DrawHoursGraph();
  frmBig& b = late.big();
  EXPECT_TRUE(b.isVisible());
  EXPECT_EQ(tavo::test::child<QPushButton>(b, "cmdRAZ")->text(), "Reset");
  EXPECT_FALSE(tavo::test::child<QGroupBox>(b, "frameLog")->isHidden());
  EXPECT_EQ(tavo::test::child<QLabel>(b, "lblLogFile")->text(), tavo::monitor::ShortenPath(engine->LogFilePath));
  EXPECT_EQ(tavo::test::child<QLabel>(late.bubble(), "Label7")->text(), "Double click on Tavo for detailed graph");
  QTest::mouseClick(tavo::test::child<QPushButton>(b, "cmdStats"), Qt::LeftButton);
  // With MonitorWindows in place, the stats button starts exactly one program: TavoStat in the
  // engine's program folder.
  ASSERT_EQ(desktop.started.size(), 1);
  EXPECT_EQ(desktop.started[0].program, engine->programFolder() + "/TavoStat");
}

TEST_F(DetailGraphWindowTest, FrenchAndEnglishTexts) {
  frmBig& b = big();
  struct Row {
    QString french, english;
    // Each row reads its text through a lambda, so the same rows serve both before and after the
    // language switch.
    std::function<QString()> get;
  };
  const std::vector<Row> rows = {
      {"Tavo - Historique", "Tavo - Detailed Graph", [&] { return b.windowTitle(); }},
      {"Dimension de l'historique", "Graphic X dimension",
       [&] { return tavo::test::child<QGroupBox>(b, "Frame1")->title(); }},
      {"Compteurs", "Counters", [&] { return tavo::test::child<QGroupBox>(b, "Frame2")->title(); }},
      {"Remettre à zéro", "Reset", [&] { return tavo::test::child<QPushButton>(b, "cmdRAZ")->text(); }},
      {"les 10 dernières heures", "10 last hours",
       [&] { return tavo::test::child<QRadioButton>(b, "optHour")->text(); }},
      {"les 10 dernières minutes", "10 last minutes",
       [&] { return tavo::test::child<QRadioButton>(b, "optMin")->text(); }},
      {"Données depuis :", "Statistics since :", [&] { return tavo::test::child<QLabel>(b, "Label10")->text(); }},
      {"C'est à dire depuis :", "That is for :", [&] { return tavo::test::child<QLabel>(b, "Label11")->text(); }},
      {"Débit instantané (kbit/s) :", "Instant rates (kbit/s) :",
       [&] { return tavo::test::child<QLabel>(b, "Label9")->text(); }},
      {"Total transféré (MOctets) :", "Data transferred (MBytes) :",
       [&] { return tavo::test::child<QLabel>(b, "Label6")->text(); }},
      {"Débit moyen (kbit/s) :", "Average rates (kbit/s) :",
       [&] { return tavo::test::child<QLabel>(b, "Label5")->text(); }},
      {"Débit maximum (kbit/s) :", "Maximum rates (kbit/s) :",
       [&] { return tavo::test::child<QLabel>(b, "Label12")->text(); }},
      {" Remettre les compteurs à zéro ", " Reset counters ",
       [&] { return tavo::test::child<QPushButton>(b, "cmdRAZ")->toolTip(); }},
      {"Log détaillé des débits", "Detailed log of instant rates",
       [&] { return tavo::test::child<QGroupBox>(b, "frameLog")->title(); }},
      {"Changer", "Change", [&] { return tavo::test::child<QPushButton>(b, "cmdChangeLog")->text(); }},
      {" Fermer le fichier log courant et en ouvrir un nouveau ", " Close the current log file and open a new one ",
       [&] { return tavo::test::child<QPushButton>(b, "cmdChangeLog")->toolTip(); }},
      {"Actuellement :", "Currently :", [&] { return tavo::test::child<QLabel>(b, "label13")->text(); }},
      {"Statistiques >>", "Statistics >>", [&] { return tavo::test::child<QPushButton>(b, "cmdStats")->text(); }},
      {" Ouvrir la fenêtre d'analyse statistique ", " Open the statistics analysis window ",
       [&] { return tavo::test::child<QPushButton>(b, "cmdStats")->toolTip(); }},
      {" Ouvrir le Log Viewer ", " Open the Log Viewer window ",
       [&] { return tavo::test::child<QPushButton>(b, "cmdLogViewer")->toolTip(); }},
      {"Log Viewer >>", "Log Viewer >>", [&] { return tavo::test::child<QPushButton>(b, "cmdLogViewer")->text(); }},
      {"Download (kbit/s)", "Download (kbit/s)", [&] { return tavo::test::child<QLabel>(b, "Label1")->text(); }},
      {"Upload (kbit/s)", "Upload (kbit/s)", [&] { return tavo::test::child<QLabel>(b, "Label2")->text(); }},
      {"Download", "Download", [&] { return tavo::test::child<QLabel>(b, "Label7")->text(); }},
      {"Upload", "Upload", [&] { return tavo::test::child<QLabel>(b, "Label8")->text(); }},
  };
  // Before any applyTexts call the window already shows the French texts.
  for (const auto& r : rows) EXPECT_EQ(r.get(), r.french);
  bg->applyTexts(false);
  for (const auto& r : rows) EXPECT_EQ(r.get(), r.english);
  // Switching back checks that the French texts are put back, not just set once at construction.
  bg->applyTexts(true);
  for (const auto& r : rows) EXPECT_EQ(r.get(), r.french);
}

namespace {

// The columns of a label that hold its text (pixels of its text colour,
// as the antialiased edge leaves some lighter).
std::pair<int, int> textColumns(QLabel* label) {
  // The label is grabbed as drawn. Each column counts as text when any of its pixels looks like
  // text.
  const QImage img = label->grab().toImage();
  const QColor text = label->palette().color(QPalette::WindowText);
  const QColor ground = label->palette().color(QPalette::Window);
  int first = -1, last = -1;
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y) {
      const QColor c = img.pixelColor(x, y);
      const int fromGround =
          std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) + std::abs(c.blue() - ground.blue());
      const int fromText =
          std::abs(c.red() - text.red()) + std::abs(c.green() - text.green()) + std::abs(c.blue() - text.blue());
      // A pixel counts when it is more than 40 away from the ground (sum of channel differences)
      // and at least a quarter as far from the ground as from the text colour. On white with black
      // text, a grey of 128 gives 381 against 384 / 4 = 96, so it counts.
      if (fromGround > 40 && fromGround >= fromText / 4) {
        if (first < 0) first = x;
        last = x;
        // One matching pixel settles the column, so the scan moves on to the next x.
        break;
      }
    }
  // Both ends stay -1 when no column held text.
  return {first, last};
}

// The same text drawn by the label's font on the label's ground with room
// all around: its width in columns (an antialiased edge may take a column
// more or less, a lost digit takes five).
int wholeTextWidth(QLabel* label) {
  // A copy of the label carries its text, font, palette, alignment and indent, so only its width
  // differs.
  QLabel free(label->text());
  free.setFont(label->font());
  free.setPalette(label->palette());
  free.setAutoFillBackground(true);
  free.setAlignment(label->alignment());
  free.setIndent(label->indent());
  // 600 pixels leaves room for eight digits. The height is kept so the text sits at the same rows.
  free.resize(600, label->height());
  const auto [first, last] = textColumns(&free);
  return last - first;
}

}  // namespace

// At 10 Gbit/s the scales have seven and eight digits: each label draws its
// whole text beside its axis, as wide as the text drawn with room around it.
TEST_F(DetailGraphWindowTest, EachScaleIsDrawnWholeUpTo10Gbits) {
  // The first two pairs are 10 Gbit/s figures in both orders. The last two are short figures, as a
  // check that widening did not break them.
  for (const auto& [download, upload] :
       {std::pair{9765700, 10485800}, std::pair{10485800, 9765700}, std::pair{100, 200}, std::pair{1024, 99999}}) {
    DetailGraphColumns columns;
    columns.downloadScale = download;
    columns.uploadScale = upload;
    big().setGraph(columns);
    big().show();
    for (const char* name : {"lblD1", "lblD2", "lblU1", "lblU2"}) {
      QLabel* label = tavo::test::child<QLabel>(big(), name);
      SCOPED_TRACE(std::string(name) + " " + label->text().toStdString());
      // Characters 3 and 4 of the names pick the axis ('D' or 'U') and full or half scale ('1' or
      // '2'). For 10485800, lblD2 must show 5242900.
      const std::int64_t scale = name[3] == 'D' ? download : upload;
      EXPECT_EQ(label->text(), QString::number(name[4] == '1' ? scale : scale / 2));
      const auto [first, last] = textColumns(label);
      ASSERT_GE(first, 0) << "nothing drawn";
      // The tolerance allows the one column an antialiased edge may add or lose. A lost digit
      // would differ by about five.
      EXPECT_NEAR(last - first, wholeTextWidth(label), 1) << "cut";
      EXPECT_GE(first, 1) << "touches the label's left edge";
      EXPECT_LE(last, label->width() - 2) << "touches the label's right edge";
      // Inside the window and left of the axes (x = 59).
      EXPECT_GE(label->x(), 0);
      // The axes start at x 59, so each label must end by x 58.
      EXPECT_LE(label->geometry().right(), 58);
    }
  }
}

// Counters of a 10 Gbit/s line and of ten million megabytes, in the
// detailed graph window and the bubble: every figure whole, and the two of
// a row apart from each other, never one long number.
TEST_F(DetailGraphWindowTest, EveryFigureIsWholeAndApartFromItsNeighbourUpTo10Gbits) {
  CounterTexts t;
  t.start = "12/12/26 -- 16:40";
  t.during = "9999 j 23 h 59 min";
  t.dInst = t.uInst = t.dMax = t.uMax = t.dMoy = t.uMoy = "9765625";
  // These are the widest totals tested: ten million and nearly a hundred million megabytes, each
  // with one decimal.
  t.dTot = "10000000,0";
  t.uTot = "99999999,9";
  big().setCounters(t);
  big().show();
  frmBulle& bubble = bg->bubble();
  bubble.setFigures(t);
  bubble.show();
  // The same labels are checked in both windows, which share the object names.
  for (QWidget* window : {static_cast<QWidget*>(&big()), static_cast<QWidget*>(&bubble)}) {
    for (const auto& [d, u] : {std::pair{"lblDinst", "lblUinst"}, std::pair{"lblDtot", "lblUtot"},
                               std::pair{"lblDmoy", "lblUmoy"}, std::pair{"lblDmax", "lblUmax"}}) {
      SCOPED_TRACE(window->objectName().toStdString() + " " + d);
      QLabel* down = tavo::test::child<QLabel>(window, d);
      QLabel* up = tavo::test::child<QLabel>(window, u);
      for (QLabel* label : {down, up}) {
        const auto [first, last] = textColumns(label);
        ASSERT_GE(first, 0) << "nothing drawn";
        EXPECT_NEAR(last - first, wholeTextWidth(label), 1) << label->objectName().toStdString() << " cut";
      }
      // The text ends are moved into window coordinates, so the gap is measured between the two
      // drawn figures, not between the label boxes.
      const int downRight = down->x() + textColumns(down).second;
      const int upLeft = up->x() + textColumns(up).first;
      // At least 6 pixels must separate the download figure's last text column from the upload
      // figure's first.
      EXPECT_GE(upLeft - downRight, 6) << "the two figures touch";
    }
  }
}
