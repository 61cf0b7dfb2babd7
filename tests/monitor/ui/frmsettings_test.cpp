/*
 * Tests the settings dialog, the tray menu, the limit-clamping function and the tray picture
 * through widgets looked up by object name and through the signals the dialog emits. The fixture
 * builds a fresh dialog for each test and connects every dialog signal to a lambda that records it
 * in a Calls record. Each test then drives the widgets with QTest key or mouse events, or calls
 * the dialog's slots directly, and compares the recorded calls and widget states. Keyboard tests
 * must first show and activate the dialog and wait for focus, because key events only reach a
 * focused widget in an active window.
 */
#include "monitor/ui/frmsettings.h"
#include "monitor/ui/traymenu.h"
#include "tests/support/controls.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace tavo::monitor;

namespace {

// One field per signal: counters for signals without arguments, vectors in emission order for
// signals with arguments, so a test can check both how often and in what order each signal came.
struct Calls {
  int saves = 0;
  // Each pair holds the limit (an int16 widened to int) and the delay combo's index, not its item
  // data. A choice showing 60 as data is recorded as 1.
  std::vector<std::pair<int, int>> graph;
  std::vector<bool> logs;
  std::vector<QString> skins;
  int defaults = 0, resets = 0, chooser = 0, quits = 0;
  std::vector<bool> underline;
  std::vector<int> opacity;
  std::vector<QUrl> urls;
};

// Google Test constructs the fixture anew for each test, so the dialog and the records never carry
// over between tests.
class FrmSettingsTest : public ::testing::Test {
 protected:
  frmSettings dlg;
  Calls calls;
  void SetUp() override {
    // Every connection is made before the test body runs, so no emission is missed. The lambdas
    // capture this, and dlg and calls are members that are destroyed together.
    QObject::connect(&dlg, &frmSettings::saveRequested, [this] { ++calls.saves; });
    QObject::connect(&dlg, &frmSettings::graphSettingsTaken,
                     [this](std::int16_t dl, int refresh) { calls.graph.emplace_back(dl, refresh); });
    // As the program answers the log box: the file now written, or none.
    QObject::connect(&dlg, &frmSettings::loggingToggled, [this](bool on) {
      calls.logs.push_back(on);
      // Sender and receiver share a thread, so this reply runs inside the checkbox change itself,
      // and LoggingOnAndOff can read the label right after setChecked.
      dlg.setLogFileText(on ? QStringLiteral("101226-9-5.csv") : QStringLiteral("----"));
    });
    QObject::connect(&dlg, &frmSettings::resetRequested, [this] { ++calls.resets; });
    QObject::connect(&dlg, &frmSettings::transparencyChanged, [this](int v) { calls.opacity.push_back(v); });
    QObject::connect(&dlg, &frmSettings::skinChosen, [this](const QString& p) { calls.skins.push_back(p); });
    QObject::connect(&dlg, &frmSettings::defaultSkinRequested, [this] { ++calls.defaults; });
    QObject::connect(&dlg, &frmSettings::interfaceChooserRequested, [this] { ++calls.chooser; });
    QObject::connect(&dlg, &frmSettings::quitRequested, [this] { ++calls.quits; });
    QObject::connect(&dlg, &frmSettings::graphDirectionChosen, [this](bool dl) { calls.underline.push_back(dl); });
    QObject::connect(&dlg, &frmSettings::openRequested, [this](const QUrl& u) { calls.urls.push_back(u); });
  }
  // Shows and activates the dialog, switches to page 1, focuses the limit box and waits up to 1000
  // ms for the focus. An ASSERT failing inside this void helper leaves only the helper, and the
  // calling test keeps running.
  void showAndFocusLimit() {
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    dlg.tabOptions_Click(1);
    tavo::test::child<QLineEdit>(dlg, "txtDLLimit")->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tavo::test::child<QLineEdit>(dlg, "txtDLLimit")->hasFocus(); }, 1000));
  }
};

}  // namespace

// The table fixes the range: above 15000, including text too long for 32 bits, gives 15000. Below
// 10, empty or "9.6" gives 10. Text already in range comes back exactly as given, leading space
// included.
TEST(DLLimitClamp, KeepsTheTextBetween10And15000) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case c :
       {Case{"20000", "15000"}, Case{"15000", "15000"}, Case{"15001", "15000"}, Case{"5", "10"}, Case{"", "10"},
        Case{"10", "10"}, Case{"9.6", "10"}, Case{"1024", "1024"}, Case{" 512", " 512"}, Case{"99999999999", "15000"}})
    EXPECT_EQ(clampDLLimitText(c.in), c.out) << c.in;
}

TEST_F(FrmSettingsTest, StartsWithTheDesignState) {
  EXPECT_EQ(tavo::test::child<QLineEdit>(dlg, "txtDLLimit")->text(), "1024");
  EXPECT_EQ(tavo::test::child<QComboBox>(dlg, "cmbGraphDelay")->count(), 2);
  EXPECT_EQ(tavo::test::child<QComboBox>(dlg, "cmbGraphDelay")->itemText(0), "1 minute");
  // Item 0 reads "1 minute" while item 1 carries 60 as its data.
  // UpdateGraphTakesTheSettingsIntoUse shows that item 0 carries 1.
  EXPECT_EQ(tavo::test::child<QComboBox>(dlg, "cmbGraphDelay")->itemData(1).toInt(), 60);
  EXPECT_EQ(tavo::test::child<QLabel>(dlg, "lblLogFile")->text(), "----");
  EXPECT_FALSE(tavo::test::child<QPushButton>(dlg, "cmdLogFile")->isEnabled());
  EXPECT_EQ(tavo::test::child<QScrollBar>(dlg, "scrTransp")->minimum(), 0);
  EXPECT_EQ(tavo::test::child<QScrollBar>(dlg, "scrTransp")->maximum(), 255);
  EXPECT_EQ(tavo::test::child<QTabBar>(dlg, "tabOptions")->tabText(0), " Skins et Comportement ");
  EXPECT_EQ(tavo::test::child<QTabBar>(dlg, "tabOptions")->tabText(1), " Graphiques et Compteurs ");
  EXPECT_EQ(dlg.currentPage(), 0);
  EXPECT_EQ(dlg.windowTitle(), "Tavo - 3.05 - Configuration");
  // The logo label must have a pixmap loaded when the dialog is built.
  EXPECT_FALSE(tavo::test::child<QLabel>(dlg, "Picture1")->pixmap().isNull());
}

TEST(TrayMenu, SevenEntriesShowHideFirst) {
  TrayMenu menu;
  EXPECT_EQ(menu.objectName(), "mnuInTray");
  // The default action is the one the tray menu runs for its bold or default entry, here
  // mnuMinimizeTavo.
  EXPECT_EQ(menu.defaultAction(), tavo::test::child<QAction>(menu, "mnuMinimizeTavo"));
  EXPECT_EQ(menu.actions().size(), 7);
  EXPECT_EQ(tavo::test::child<QAction>(menu, "mnuLogViewer")->text(), "Log Viewer");
}

TEST_F(FrmSettingsTest, LimitBoxFiltersKeysAndClamps) {
  showAndFocusLimit();
  // End puts the cursor after "1024", so the rejected characters are refused as characters, not
  // because of where they would land.
  QTest::keyClick(tavo::test::child<QLineEdit>(dlg, "txtDLLimit"), Qt::Key_End);
  QTest::keyClicks(tavo::test::child<QLineEdit>(dlg, "txtDLLimit"), "a-.x");
  // Letters, minus and dot are all refused as they are typed, so the text stays as designed.
  EXPECT_EQ(tavo::test::child<QLineEdit>(dlg, "txtDLLimit")->text(), "1024");

  tavo::test::child<QLineEdit>(dlg, "txtDLLimit")->clear();
  QTest::keyClicks(tavo::test::child<QLineEdit>(dlg, "txtDLLimit"), "20000");
  // Clamping happens only when the text is checked on focus leave. While typing, "20000" stands in
  // the box.
  QTest::keyClick(tavo::test::child<QLineEdit>(dlg, "txtDLLimit"), Qt::Key_Tab);  // focus leaves: validation
  EXPECT_EQ(tavo::test::child<QLineEdit>(dlg, "txtDLLimit")->text(), "15000");

  // The Tab moved the focus away, so it must come back before more typing.
  tavo::test::child<QLineEdit>(dlg, "txtDLLimit")->setFocus();
  tavo::test::child<QLineEdit>(dlg, "txtDLLimit")->clear();
  QTest::keyClicks(tavo::test::child<QLineEdit>(dlg, "txtDLLimit"), "5");
  QTest::keyClick(tavo::test::child<QLineEdit>(dlg, "txtDLLimit"), Qt::Key_Return);
  EXPECT_EQ(tavo::test::child<QLineEdit>(dlg, "txtDLLimit")->text(), "10");
  // Return both clamps and moves the focus out of the box.
  EXPECT_FALSE(tavo::test::child<QLineEdit>(dlg, "txtDLLimit")->hasFocus());

  tavo::test::child<QLineEdit>(dlg, "txtDLLimit")->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return tavo::test::child<QLineEdit>(dlg, "txtDLLimit")->hasFocus(); }, 1000));
  QTest::keyClick(tavo::test::child<QLineEdit>(dlg, "txtDLLimit"), Qt::Key_End);
  // Two backspaces on "10" leave the box empty, and nothing clamps it while the focus stays.
  QTest::keyClick(tavo::test::child<QLineEdit>(dlg, "txtDLLimit"), Qt::Key_Backspace);
  QTest::keyClick(tavo::test::child<QLineEdit>(dlg, "txtDLLimit"), Qt::Key_Backspace);
  EXPECT_EQ(tavo::test::child<QLineEdit>(dlg, "txtDLLimit")->text(), "");
  // Called directly because no focus change happens here. The empty text then clamps to 10, as in
  // the table above.
  dlg.txtDLLimit_Validate();
  EXPECT_EQ(tavo::test::child<QLineEdit>(dlg, "txtDLLimit")->text(), "10");
  EXPECT_TRUE(calls.graph.empty());  // only a proposal until the button
}

// Only the update button emits graphSettingsTaken, and it never emits saveRequested.
TEST_F(FrmSettingsTest, UpdateGraphTakesTheSettingsIntoUse) {
  tavo::test::child<QLineEdit>(dlg, "txtDLLimit")->setText("2048");
  tavo::test::child<QComboBox>(dlg, "cmbGraphDelay")->setCurrentIndex(1);
  QTest::mouseClick(tavo::test::child<QPushButton>(dlg, "cmdUpdateGRaph"), Qt::LeftButton);
  ASSERT_EQ(calls.graph.size(), 1u);
  // 2048 in the box with index 1 chosen gives (2048, 1), while the combo's data for that index is
  // 60.
  EXPECT_EQ(calls.graph[0], std::make_pair(2048, 1));
  EXPECT_EQ(tavo::test::child<QComboBox>(dlg, "cmbGraphDelay")->currentData().toInt(), 60);
  tavo::test::child<QLineEdit>(dlg, "txtDLLimit")->setText("300.5");  // rounded half to even
  tavo::test::child<QComboBox>(dlg, "cmbGraphDelay")->setCurrentIndex(0);
  dlg.cmdUpdateGRaph_Click();
  EXPECT_EQ(calls.graph[1], std::make_pair(300, 0));
  EXPECT_EQ(tavo::test::child<QComboBox>(dlg, "cmbGraphDelay")->currentData().toInt(), 1);
  tavo::test::child<QComboBox>(dlg, "cmbGraphDelay")->setCurrentIndex(-1);  // no entry selected: the first one
  dlg.cmdUpdateGRaph_Click();
  // With no entry selected, the button reselects the first entry and sends index 0. The limit
  // stays the 300 rounded from "300.5" before.
  EXPECT_EQ(calls.graph[2], std::make_pair(300, 0));
  EXPECT_EQ(tavo::test::child<QComboBox>(dlg, "cmbGraphDelay")->currentIndex(), 0);
  EXPECT_EQ(calls.saves, 0);
}

// Closing hides the dialog and keeps it alive. It emits a save and the graph settings, and it does
// not clamp the text to the dialog's 10–15000 range.
TEST_F(FrmSettingsTest, CloseBoxTakesTheTextUnclampedButWithinSixteenBitsSavesAndHides) {
  dlg.show();
  tavo::test::child<QLineEdit>(dlg, "txtDLLimit")->setText("40000");
  // QWidget::close returns false when the close event is ignored, so the dialog only hides.
  EXPECT_FALSE(dlg.close());
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(calls.saves, 1);
  ASSERT_EQ(calls.graph.size(), 1u);
  // 40000 does not fit the int16 the signal carries, so it arrives as 32767, the largest int16.
  // The text in the box stays "40000".
  EXPECT_EQ(std::get<0>(calls.graph[0]), 32767);
  EXPECT_EQ(tavo::test::child<QLineEdit>(dlg, "txtDLLimit")->text(), "40000");

  dlg.show();
  tavo::test::child<QLineEdit>(dlg, "txtDLLimit")->setText("20000");  // above the dialog's range, within 16 bits
  dlg.close();
  EXPECT_EQ(std::get<0>(calls.graph[1]), 20000);
  EXPECT_EQ(calls.saves, 2);

  dlg.setEnding(true);  // the program ends: nothing is saved by the dialog
  dlg.show();
  // Once ending is set, the close is accepted and no further save is emitted.
  EXPECT_TRUE(dlg.close());
  EXPECT_EQ(calls.saves, 2);
}

TEST_F(FrmSettingsTest, TabsBringTheirPageToTheFront) {
  dlg.show();
  // The click lands at the middle of tab 1's rectangle, so it is a real tab bar click, not a call
  // to tabOptions_Click.
  QTest::mouseClick(tavo::test::child<QTabBar>(dlg, "tabOptions"), Qt::LeftButton, {},
                    tavo::test::child<QTabBar>(dlg, "tabOptions")->tabRect(1).center());
  EXPECT_EQ(dlg.currentPage(), 1);
  // Only the page of the chosen tab is visible.
  EXPECT_TRUE(tavo::test::child<QWidget>(dlg, "fTab1")->isVisible());
  EXPECT_FALSE(tavo::test::child<QWidget>(dlg, "fTab0")->isVisible());
  QTest::mouseClick(tavo::test::child<QTabBar>(dlg, "tabOptions"), Qt::LeftButton, {},
                    tavo::test::child<QTabBar>(dlg, "tabOptions")->tabRect(0).center());
  EXPECT_EQ(dlg.currentPage(), 0);
  EXPECT_TRUE(tavo::test::child<QWidget>(dlg, "fTab0")->isVisible());
}

TEST_F(FrmSettingsTest, LoggingOnAndOff) {
  tavo::test::child<QCheckBox>(dlg, "chkLogging")->setChecked(true);
  EXPECT_EQ(tavo::test::child<QLabel>(dlg, "lblLogFile")->text(), "101226-9-5.csv");
  // The log file button is enabled only while logging is on.
  EXPECT_TRUE(tavo::test::child<QPushButton>(dlg, "cmdLogFile")->isEnabled());
  tavo::test::child<QCheckBox>(dlg, "chkLogging")->setChecked(false);
  EXPECT_EQ(tavo::test::child<QLabel>(dlg, "lblLogFile")->text(), "----");
  EXPECT_FALSE(tavo::test::child<QPushButton>(dlg, "cmdLogFile")->isEnabled());
  // Each change of the box emits exactly one signal, carrying the new state.
  EXPECT_EQ(calls.logs, (std::vector<bool>{true, false}));
}

TEST_F(FrmSettingsTest, SkinListChangeAndReset) {
  QTemporaryDir dir;
  // b.xsd is made before a.xsd, and .bmp and .txt files sit beside them. The list must therefore
  // keep only .xsd files and sort them by name. Each QFile closes at the end of its loop pass,
  // leaving an empty file.
  for (const char* name : {"/b.xsd", "/a.xsd", "/a.bmp", "/notes.txt"}) {
    QFile f(dir.path() + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  dlg.setSkinsFolder(dir.path());
  ASSERT_EQ(tavo::test::child<QListWidget>(dlg, "filelistSkins")->count(), 2);
  EXPECT_EQ(tavo::test::child<QListWidget>(dlg, "filelistSkins")->item(0)->text(), "a.xsd");

  QTest::mouseClick(tavo::test::child<QPushButton>(dlg, "cmdChangeSkin"), Qt::LeftButton);  // nothing selected
  EXPECT_TRUE(calls.skins.empty());
  tavo::test::child<QListWidget>(dlg, "filelistSkins")->setCurrentRow(1);
  QTest::mouseClick(tavo::test::child<QPushButton>(dlg, "cmdChangeSkin"), Qt::LeftButton);
  ASSERT_EQ(calls.skins.size(), 1u);
  // The chosen skin goes out as its full path in the folder, not just the name shown.
  EXPECT_EQ(calls.skins[0], dir.path() + "/b.xsd");

  {
    // The inner block closes the new file before the list is read again.
    QFile f(dir.path() + "/c.xsd");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  dlg.refreshSkinList();
  EXPECT_EQ(tavo::test::child<QListWidget>(dlg, "filelistSkins")->count(), 3);
  // Re-reading the folder adds c.xsd and keeps b.xsd as the current item.
  EXPECT_EQ(tavo::test::child<QListWidget>(dlg, "filelistSkins")->currentItem()->text(), "b.xsd");  // the choice stays

  QTest::mouseClick(tavo::test::child<QPushButton>(dlg, "cmdDefaultSkin"), Qt::LeftButton);
  EXPECT_EQ(calls.defaults, 1);
}

TEST_F(FrmSettingsTest, ButtonsAndPicturesReachTheirActions) {
  dlg.setProgramFolder("/opt/tavo");
  dlg.setWebHost("http://host.test");
  dlg.show();
  // Every button and clickable picture reports through a signal. The dialog opens nothing itself,
  // so each URL can be checked.
  QTest::mouseClick(tavo::test::child<QPushButton>(dlg, "cmdReset"), Qt::LeftButton);
  QTest::mouseClick(tavo::test::child<QPushButton>(dlg, "cmdInterface"), Qt::LeftButton);
  QTest::mouseClick(tavo::test::child<QPushButton>(dlg, "cmdQuit"), Qt::LeftButton);
  QTest::mouseClick(tavo::test::child<QLabel>(dlg, "picQuit"), Qt::LeftButton);
  QTest::mouseClick(tavo::test::child<QPushButton>(dlg, "cmdHelp"), Qt::LeftButton);
  QTest::mouseClick(tavo::test::child<QLabel>(dlg, "Picture10"), Qt::LeftButton);
  QTest::mouseClick(tavo::test::child<QLabel>(dlg, "lblFindSkins"), Qt::LeftButton);
  EXPECT_EQ(calls.resets, 1);
  EXPECT_EQ(calls.chooser, 1);
  // cmdQuit and picQuit both emit quitRequested, hence two.
  EXPECT_EQ(calls.quits, 2);
  ASSERT_EQ(calls.urls.size(), 3u);
  EXPECT_EQ(calls.urls[0], QUrl::fromLocalFile("/opt/tavo/Tavo_FR.pdf"));
  EXPECT_EQ(calls.urls[1], calls.urls[0]);
  // Both the help button and Picture10 give the French PDF in the program folder. lblFindSkins
  // gives tavo.php on the web host.
  EXPECT_EQ(calls.urls[2], QUrl("http://host.test/tavo.php"));

  // After applyTexts with monitorTexts(false), the same two actions switch to english.php and the
  // _EN PDF. Index 3 comes from lblFindSkins, which is called first here.
  dlg.applyTexts(monitorTexts(false), false);
  dlg.lblFindSkins_Click();
  dlg.cmdHelp_Click();
  EXPECT_EQ(calls.urls[3], QUrl("http://host.test/english.php"));
  EXPECT_EQ(calls.urls[4], QUrl::fromLocalFile("/opt/tavo/Tavo_EN.pdf"));
}

TEST_F(FrmSettingsTest, DirectionAndTranslucencyApplyAtOnce) {
  tavo::test::child<QRadioButton>(dlg, "optUL")->setChecked(true);
  tavo::test::child<QRadioButton>(dlg, "optDL")->setChecked(true);
  // Two checks give exactly two signals, so the option being unchecked emits nothing. optDL sends
  // true and optUL sends false.
  EXPECT_EQ(calls.underline, (std::vector<bool>{false, true}));
  tavo::test::child<QScrollBar>(dlg, "scrTransp")->setValue(120);
  tavo::test::child<QScrollBar>(dlg, "scrTransp")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  // Setting a value and a single step each emit one value: 120, then 121.
  EXPECT_EQ(calls.opacity, (std::vector<int>{120, 121}));
}

TEST(FrmSettingsOptions, OffSwitchesNoOtherOn) {
  frmSettings dlg;
  // setOption is static and acts on the button it is given. Checking optInbits leaves optInBytes
  // unchecked.
  frmSettings::setOption(tavo::test::child<QRadioButton>(dlg, "optInbits"), true);
  EXPECT_FALSE(tavo::test::child<QRadioButton>(dlg, "optInBytes")->isChecked());
  // Setting false clears the button without checking another, so all four can end up unchecked,
  // which user clicks in an exclusive group could not do.
  frmSettings::setOption(tavo::test::child<QRadioButton>(dlg, "optInbits"), false);
  for (QRadioButton* b :
       {tavo::test::child<QRadioButton>(dlg, "optInbits"), tavo::test::child<QRadioButton>(dlg, "optInBytes"),
        tavo::test::child<QRadioButton>(dlg, "optCumul"), tavo::test::child<QRadioButton>(dlg, "optMean")})
    EXPECT_FALSE(b->isChecked());
  frmSettings::setOption(tavo::test::child<QRadioButton>(dlg, "optMean"), true);
  EXPECT_TRUE(tavo::test::child<QRadioButton>(dlg, "optMean")->isChecked());
  frmSettings::setOption(tavo::test::child<QRadioButton>(dlg, "optCumul"), true);
  // Checking optCumul clears optMean, so exclusivity still holds when a button is turned on.
  EXPECT_FALSE(tavo::test::child<QRadioButton>(dlg, "optMean")->isChecked());
}

// The tray icon at each size a notification area asks for: the ring lies
// whole inside the square (its four sides reached, its corners empty) and
// no pixel of the bars lies on or beyond the ring's inner edge.
TEST(TrayPicture, BarsStayInsideTheRingAndTheRingInsideTheSquare) {
  for (const int side : {16, 22, 32, 44, 64}) {
    SCOPED_TRACE(side);
    const QImage img = makeTrayPicture(side).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(img.size(), QSize(side, side));
    // The ring's pen is at least 1 px, else a tenth of the side. For side 16 that is 1.6, with the
    // inner edge at 8 − 1.6 = 6.4. For side 64 it is 6.4, with the inner edge at 25.6.
    const double pen = std::max(1.0, side / 10.0);
    const double inner = side / 2.0 - pen;  // the ring's inner edge
    int barPixels = 0;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const QColor c = img.pixelColor(x, y);
        // A bar pixel is any visible pixel whose blue beats both red and green by more than 30.
        const bool bar = c.alpha() > 0 && c.blue() > c.red() + 30 && c.blue() > c.green() + 30;
        if (!bar) continue;
        ++barPixels;
        // The pixel's farthest corner from the centre.
        const double dx = std::max(std::abs(x - side / 2.0), std::abs(x + 1 - side / 2.0));
        // For example, with side 16, column 12 spans 4 to 5 from the centre, so 5 counts. This
        // keeps a partly covered pixel from slipping past the edge.
        const double dy = std::max(std::abs(y - side / 2.0), std::abs(y + 1 - side / 2.0));
        EXPECT_LE(std::hypot(dx, dy), inner) << "bar pixel at " << x << "," << y;
      }
    // More than half the side in bar pixels, so more than 8 at size 16, shows that bars were drawn
    // at all.
    EXPECT_GT(barPixels, side / 2) << "no bars";
    // The ring's stroke reaches each side of the square ...
    for (const QPoint edge :
         {QPoint(side / 2, 0), QPoint(0, side / 2), QPoint(side - 1, side / 2), QPoint(side / 2, side - 1)})
      EXPECT_GT(img.pixelColor(edge).alpha(), 100) << edge.x() << "," << edge.y();
    // ... and leaves the corners empty.
    for (const QPoint corner : {QPoint(0, 0), QPoint(side - 1, 0), QPoint(0, side - 1), QPoint(side - 1, side - 1)})
      EXPECT_EQ(img.pixelColor(corner).alpha(), 0) << corner.x() << "," << corner.y();
  }
}

// The keyboard alone: Tab enters each group of options at the option
// chosen, also one the program chose while the dialog was open, and a
// Space there keeps the choice; the tab strip's arrows reach page 2.
TEST_F(FrmSettingsTest, TheFocusEntersAGroupOfOptionsAtTheChosenOne) {
  dlg.show();
  QApplication::setActiveWindow(&dlg);
  // Key events go only to the active window, so the test waits until the dialog is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
  auto* tabs = tavo::test::child<QTabBar>(dlg, "tabOptions");
  tabs->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return tabs->hasFocus(); }, 5000));
  // Right on the focused tab strip selects page 2, index 1. The ASSERT stops the test, since the
  // options tabbed to below lie on that page.
  QTest::keyClick(tabs, Qt::Key_Right);
  ASSERT_EQ(dlg.currentPage(), 1);
  const QStringList display{"optInbits", "optInBytes", "optCumul", "optMean"};
  // Tab from the tab strip until the focus comes into the display group.
  auto tabIntoDisplay = [&] {
    tabs->setFocus(Qt::TabFocusReason);
    // Each search restarts from the tab strip and gives up after 30 Tabs. It returns "never" so
    // the failure names no option instead of looping forever.
    for (int i = 0; i < 30; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      if (display.contains(QApplication::focusWidget()->objectName())) return QApplication::focusWidget()->objectName();
    }
    return QString("never");
  };
  struct Case {
    Option chosen;
    const char* name;
  };
  // The first case chooses InBytes, so a focus that always entered at the group's first button
  // would fail at once.
  for (const Case c : {Case{Option::InBytes, "optInBytes"}, Case{Option::Cumul, "optCumul"},
                       Case{Option::Inbits, "optInbits"}, Case{Option::Mean, "optMean"}}) {
    SCOPED_TRACE(c.name);
    // The choice is made through the dialog while it is open, not by a click, and the Tab must
    // still enter at it.
    dlg.setOptionValue(c.chosen, true);
    EXPECT_EQ(tabIntoDisplay(), c.name);
    // Space on the already chosen option must keep it chosen and leave the other three unchecked.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(tavo::test::child<QRadioButton>(dlg, c.name)->isChecked());
    for (const QString& other : display) {
      if (other != c.name) {
        // child takes a C string, so the QString name is converted first.
        EXPECT_FALSE(tavo::test::child<QRadioButton>(dlg, other.toLatin1().constData())->isChecked());
      }
    }
  }
  // The direction group too: after the program chose Upload.
  dlg.setOptionValue(Option::UL, true);
  tabs->setFocus(Qt::TabFocusReason);
  QString entered;
  // The loop stops at the first direction option the focus reaches. An empty result means 30 Tabs
  // never got there.
  for (int i = 0; i < 30 && entered.isEmpty(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    const QString name = QApplication::focusWidget()->objectName();
    if (name == "optDL" || name == "optUL") entered = name;
  }
  EXPECT_EQ(entered, "optUL");
}
