/*
 * Drives the statistics program's windows end to end through a fake desktop. Each test writes an
 * all_stats.csv into a temporary folder, calls start() with a language argument, then clicks,
 * types or uses accessibility actions and checks captions, visibility, chart images, printed
 * output and message boxes. start() has to come after the file is written, because Main reads it
 * there; Main fails with a box when the file is missing or empty. start() also rewires the fake
 * desktop so every box is recorded and answered Ok and every quit is counted. A test may call
 * start() several times; each call replaces the previous program over the same folder.
 */
#include "Stats/ui/statsprogram.h"
#include "common/pictures.h"
#include "tests/Stats/stats_fixtures.h"
#include "tests/support/categorywarnings.h"
#include "tests/support/controls.h"
#include "tests/support/fakedesktop.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace tavo;
using namespace tavo::stats;
using namespace tavo::stats::testing;

namespace {

using tavo::test::child;

// British English fixes dates as dd/MM/yy (08/12/26) and months as Mon-yy (Dec-26) whatever the
// machine's locale. The same locale both writes the file and runs the program, so the two always
// agree.
QLocale testLocale() { return QLocale(QLocale::English, QLocale::UnitedKingdom); }

// Holds one program at a time, together with its data folder, its fake desktop and the record of
// what that program asked the desktop to do.
class WindowsTest : public ::testing::Test {
 protected:
  // Formats each session with the test locale's RegionalFormat, then appends the extra lines
  // verbatim. This lets a test put blank or unparsable lines after valid ones. Each call rewrites
  // the whole file.
  void writeSessions(const std::vector<Session>& sessions, const QStringList& extra = {}) {
    const RegionalFormat f(testLocale());
    QStringList lines;
    for (const auto& s : sessions) lines << sessionLine(f, s);
    writeFile(dir_.filePath("all_stats.csv"), lines + extra);
  }
  // The desktop hooks are set before the program is built, so boxes shown during Main are caught
  // too. A null language passes only the program name, which Main treats as having no argument.
  // Assigning program_ drops the program from any earlier start().
  StatsProgram& start(const QString& language = "FR") {
    desktop_.onAsk = [this](const BoxRequest& box) {
      messages_.push_back({box.title, box.text});
      return QMessageBox::Ok;
    };
    desktop_.onQuit = [this] { ++ended_; };
    desktop_.printerToUse = printer_;
    program_ = std::make_unique<StatsProgram>(dir_.path(), desktop_, testLocale());
    // The program name comes first, as on a real command line; started_ keeps whatever Main
    // returned.
    started_ = program_->Main(language.isNull() ? QStringList{"TavoStat"} : QStringList{"TavoStat", language});
    return *program_;
  }
  // Fails the test but returns an empty string instead of aborting, so one missing control does
  // not hide the checks after it. captionOf gives the visible caption whatever the widget's kind.
  QString text(QWidget* window, const char* name) {
    auto* w = window->findChild<QWidget*>(name);
    if (!w) {
      ADD_FAILURE() << "no control " << name;
      return {};
    }
    return captionOf(w);
  }
  // findChild with a type skips same-named widgets of other kinds and returns null when none
  // matches.
  QPushButton* button(QWidget* window, const char* name) { return window->findChild<QPushButton*>(name); }
  // Looked up again from the current program on every call, so these follow start() replacing the
  // program.
  frmGraphe* days() { return program_->graphWindow(PeriodKind::Day); }
  frmGraphe* months() { return program_->graphWindow(PeriodKind::Month); }
  frmSelect* dayPicker() { return program_->picker(PeriodKind::Day); }

  // Given to the program as its data folder, and deleted together with the fixture.
  QTemporaryDir dir_;
  tavo::test::FakeDesktop desktop_;  // outlives every program
  std::unique_ptr<StatsProgram> program_;
  // Title and text of each box, in the order shown; tests clear it before checking a new start.
  std::vector<MessageText> messages_;
  // Counts how many times the program asked the desktop to quit.
  int ended_ = 0;
  bool started_ = false;
  // Handed to the fake desktop inside start(), so a test sets it before start(). The printer
  // belongs to the test and must stay alive while the program can print.
  QPrinter* printer_ = nullptr;
};

}  // namespace

TEST_F(WindowsTest, LanguageArgumentAndMissingFile) {
  start(QString());  // no argument: ends at once, says nothing
  EXPECT_FALSE(started_);
  EXPECT_TRUE(messages_.empty());
  // The summary window exists even when Main fails, but it is never shown.
  EXPECT_FALSE(program_->mainWindow()->isVisible());

  // FR gives French, EN and lower-case en give English, and an unknown code such as DE falls back
  // to English. Titles and texts are compared exactly, surrounding spaces included.
  const struct {
    const char* arg;
    const char* title;
    const char* text;
  } cases[] = {
      {"FR", "Tavo - Erreur", "     Aucunes statistiques enregistrées.     "},
      {"EN", "Tavo - Error", "     No Statistics recorded on disk.     "},
      {"en", "Tavo - Error", "     No Statistics recorded on disk.     "},
      {"DE", "Tavo - Error", "     No Statistics recorded on disk.     "},
  };
  for (const auto& c : cases) {
    // Cleared so each case sees only its own box; the folder still holds no file.
    messages_.clear();
    start(c.arg);
    EXPECT_FALSE(started_);
    ASSERT_EQ(messages_.size(), 1u) << c.arg;
    EXPECT_EQ(messages_[0].title, QString::fromUtf8(c.title));
    EXPECT_EQ(messages_[0].text, QString::fromUtf8(c.text));
    EXPECT_FALSE(program_->mainWindow()->isVisible());
  }
  // A file of blank lines only counts as no statistics, so Main fails with the same single box.
  writeSessions({}, {"", ""});
  messages_.clear();
  start("FR");
  EXPECT_FALSE(started_);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, QString::fromUtf8("     Aucunes statistiques enregistrées.     "));
}

TEST_F(WindowsTest, SummaryOfASingleSession) {
  // One 95-minute session on 8 December 2026, so every earliest, latest, per-day and per-month
  // figure falls on that one session.
  writeSessions({{at(2026, 12, 8, 10), 95, 2000, 400, 300, 30}});
  frmMain* m = start("FR").mainWindow();
  ASSERT_TRUE(started_);
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(m->isVisible());
  EXPECT_EQ(m->windowTitle(), QString::fromUtf8("Tavo - Statistiques - Résumé"));
  EXPECT_EQ(text(m, "lblNSes"), "1");
  EXPECT_EQ(text(m, "lblDateMin"), "08/12/26");
  EXPECT_EQ(text(m, "lblDateMax"), "08/12/26");
  // 95 minutes read as 1 h 35. With one day and one month, the per-day and per-month durations
  // equal the total.
  for (const char* n : {"lblDur", "lblDurJour", "lblDurMois"}) EXPECT_EQ(text(m, n), "1 h 35") << n;
  EXPECT_EQ(text(m, "lblNJour"), "1");
  EXPECT_EQ(text(m, "lblNMois"), "1");
  for (const char* n : {"lblDateDmax", "lblDateUmax", "lblDtot_max_date_j", "lblUmoy_max_date_j"})
    EXPECT_EQ(text(m, n), "08/12/26") << n;
  for (const char* n : {"lblDtot_max_date_m", "lblUtot_max_date_m", "lblDmoy_max_date_m"})
    EXPECT_EQ(text(m, n), "Dec-26") << n;
  EXPECT_EQ(text(m, "lblDmax"), "2000");
  // 431 matches 300 × 8192 kbit spread over 5700 seconds, which is 431.2.
  EXPECT_EQ(text(m, "lblDmoy"), "431");  // 300 MB over 95 minutes
  // Download figures green, upload dark red, on the light yellow.
  auto* dl = m->findChild<QLabel*>("lblDmax");
  auto* ul = m->findChild<QLabel*>("lblUmax");
  // Colours are read from the label palettes rather than from grabbed pixels.
  EXPECT_EQ(dl->palette().color(QPalette::WindowText), QColor(0, 128, 0));
  EXPECT_EQ(ul->palette().color(QPalette::WindowText), QColor(192, 0, 0));
  EXPECT_EQ(ul->palette().color(QPalette::Window), QColor(255, 254, 234));
}

TEST_F(WindowsTest, UnreadableLinesAreToldOnceAfterLoading) {
  // "garbage" and "1;2;3" cannot be read. One box reports both after loading, and the valid
  // session still counts, so the program starts anyway.
  writeSessions({{at(2026, 12, 8, 10), 95, 2000, 400, 300, 30}}, {"garbage", "1;2;3"});
  start("EN");
  ASSERT_TRUE(started_);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].title, "Tavo - Error");
  EXPECT_TRUE(messages_[0].text.contains("2 unreadable line(s)"));
  EXPECT_EQ(text(program_->mainWindow(), "lblNSes"), "1");
}

TEST_F(WindowsTest, TwoMonthsRunAtOnceAndTheViewsRedraw) {
  // 2 March and 20 April 2026 fit in one 61-day window starting on 1 March, so cmdJour opens the
  // graph directly and skips the picker.
  writeSessions({{at(2026, 3, 2, 10), 60, 2000, 400, 300, 30}, {at(2026, 4, 20, 10), 30, 1000, 800, 100, 60}});
  start("FR");
  QTest::mouseClick(button(program_->mainWindow(), "cmdJour"), Qt::LeftButton);
  ASSERT_TRUE(days()->isVisible());
  EXPECT_FALSE(dayPicker()->isVisible());
  EXPECT_TRUE(child<QRadioButton>(days(), "optTout")->isChecked());
  // The window runs from the first day of the first month with data to 30/04/26, which is 61 days.
  EXPECT_EQ(text(days(), "lblDateMin"), "01/03/26");
  EXPECT_EQ(text(days(), "lblDateMax"), "30/04/26");
  EXPECT_EQ(text(days(), "lblNJour"), "2");
  // 20 April has the higher upload figures (800 and 60, against 400 and 30).
  EXPECT_EQ(text(days(), "lblDateUmax"), "20/04/26");

  // Baseline image for optTout, the view that is checked when the window opens.
  const QImage all = child<ChartBox>(days(), "picGr")->surface().image();
  QImage previous = all;
  // Each view must draw an image that differs both from the view before it and from the all-data
  // view.
  for (QRadioButton* o : {child<QRadioButton>(days(), "optTot"), child<QRadioButton>(days(), "optMax"),
                          child<QRadioButton>(days(), "optMoy")}) {
    QTest::mouseClick(o, Qt::LeftButton);
    EXPECT_TRUE(o->isChecked());
    const QImage now = child<ChartBox>(days(), "picGr")->surface().image();
    EXPECT_NE(now, previous) << o->objectName().toStdString();
    EXPECT_NE(now, all);
    previous = now;
  }
  QTest::mouseClick(child<QRadioButton>(days(), "optTout"), Qt::LeftButton);
  // Returning to optTout redraws exactly the first image, so the drawing depends only on the view
  // and the data.
  EXPECT_EQ(child<ChartBox>(days(), "picGr")->surface().image(), all);
  // What the window shows is the chart's image.
  const QImage shown = child<ChartBox>(days(), "picGr")->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown.pixelColor(94, 100), program_->state().palette[6]);  // 2 March, the second slot

  // "Autre période" with two months of data runs again without the picker.
  QTest::mouseClick(child<QPushButton>(days(), "cmdAutre"), Qt::LeftButton);
  // All the data fits one window, so there is nothing to choose: the graph stays and is redrawn.
  EXPECT_TRUE(days()->isVisible());
  EXPECT_FALSE(dayPicker()->isVisible());
}

TEST_F(WindowsTest, RawDataListAndItsWindow) {
  // Three sessions on two days give one list line per day; the two sessions of 8 December are
  // merged into one line.
  writeSessions({{at(2026, 12, 8, 10), 30, 2000, 300, 100, 10},
                 {at(2026, 12, 8, 14), 90, 1500, 400, 200, 20},
                 {at(2026, 12, 9, 9), 60, 100, 50, 5, 1}});
  start("FR");
  QTest::mouseClick(button(program_->mainWindow(), "cmdJour"), Qt::LeftButton);
  frmRawData* raw = program_->rawDataWindow();
  EXPECT_FALSE(raw->isVisible());
  QTest::mouseClick(child<QPushButton>(days(), "cmdRawData"), Qt::LeftButton);
  ASSERT_TRUE(raw->isVisible());
  ASSERT_EQ(child<QListWidget>(raw, "lstData")->count(), 2);
  // 8 December merged: 30 + 90 minutes is 2 h 00; the maxima are 2000 and 400; the volumes are 100
  // + 200 = 300 and 10 + 20 = 30; and 300 × 8192 / 7200 s gives 341, while 30 gives 34.
  EXPECT_EQ(child<QListWidget>(raw, "lstData")->item(0)->text(),
            QString(4, ' ') + "08/12/26" + QString(6, ' ') + "2 h 00" + QString(8, ' ') + "2000" + QString(9, ' ') +
                "400" + QString(9, ' ') + "300" + QString(10, ' ') + "30" + QString(9, ' ') + "341" + QString(10, ' ') +
                "34");
  // The close box hides it; it comes back with the same lines.
  raw->close();
  EXPECT_FALSE(raw->isVisible());
  // The picture beside the button opens the same window, with the same lines.
  QTest::mouseClick(child<ClickablePicture>(days(), "picRawData"), Qt::LeftButton);
  EXPECT_TRUE(raw->isVisible());
  EXPECT_EQ(child<QListWidget>(raw, "lstData")->count(), 2);
  // Closing the graph window hides both; the analysis can start again.
  days()->close();
  EXPECT_FALSE(days()->isVisible());
  EXPECT_FALSE(raw->isVisible());
  // Closing a graph window does not end the program; only closing the summary does.
  EXPECT_EQ(ended_, 0);
  QTest::mouseClick(button(program_->mainWindow(), "cmdJour"), Qt::LeftButton);
  EXPECT_TRUE(days()->isVisible());
}

TEST_F(WindowsTest, GraphWindowsShowTheSuitesSharedIconsOverTheirButtons) {
  writeSessions({{at(2026, 12, 8, 10), 30, 2000, 300, 100, 10}});
  start("FR");
  for (frmGraphe* g : {days(), months()}) {
    ASSERT_NE(g, nullptr);
    const std::pair<ClickablePicture*, PictureKind> icons[] = {
        {child<ClickablePicture>(g, "picRawData"), PictureKind::Details},
        {child<ClickablePicture>(g, "picPrint"), PictureKind::Save},
        {child<ClickablePicture>(g, "picAutre"), PictureKind::Reload}};
    for (const auto& [picture, kind] : icons) {
      // Each picture must be the shared icon at kButtonPictureSide, and the widget must be exactly
      // that size, so it sits over its button.
      const QImage expected = iconPicture(kind, kButtonPictureSide).toImage();
      EXPECT_EQ(picture->pixmap().toImage(), expected) << picture->objectName().toStdString();
      EXPECT_EQ(picture->size(), expected.size()) << picture->objectName().toStdString();
    }
  }
}

TEST_F(WindowsTest, PickerChoosesTheWindowAndCancelLeavesThingsAsTheyWere) {
  // The data spans November 2025 to February 2026, more than one 61-day window, so the picker
  // opens first and is modal.
  writeSessions({{at(2025, 11, 5, 10), 60, 2000, 400, 300, 30},
                 {at(2026, 1, 10, 10), 60, 1000, 800, 100, 60},
                 {at(2026, 2, 3, 10), 60, 1000, 800, 100, 60}});
  start("EN");
  QTest::mouseClick(button(program_->mainWindow(), "cmdJour"), Qt::LeftButton);
  ASSERT_TRUE(dayPicker()->isVisible());
  EXPECT_TRUE(dayPicker()->isModal());
  EXPECT_FALSE(days()->isVisible());
  // The possible starts are Nov-25, Dec-25 and Jan-26, the last of which covers February, so the
  // bar runs from 0 to 2.
  EXPECT_EQ(child<QScrollBar>(dayPicker(), "scrSelect")->maximum(), 2);
  EXPECT_EQ(child<QScrollBar>(dayPicker(), "scrSelect")->value(), 0);
  EXPECT_EQ(child<QLabel>(dayPicker(), "lblPeriod")->text(), "Nov-25 / Dec-25");
  child<QScrollBar>(dayPicker(), "scrSelect")->setValue(1);
  EXPECT_EQ(child<QLabel>(dayPicker(), "lblPeriod")->text(), "Dec-25 / Jan-26");
  QTest::mouseClick(child<QPushButton>(dayPicker(), "cmdOK"), Qt::LeftButton);
  EXPECT_FALSE(dayPicker()->isVisible());
  ASSERT_TRUE(days()->isVisible());
  // Position 1 gives 01/12/25 to 31/01/26. Only 10 January has a session there, so one day.
  EXPECT_EQ(text(days(), "lblDateMin"), "01/12/25");
  EXPECT_EQ(text(days(), "lblDateMax"), "31/01/26");
  EXPECT_EQ(text(days(), "lblNJour"), "1");

  // While the day graph is shown, the month analysis does nothing.
  QTest::mouseClick(button(program_->mainWindow(), "cmdMois"), Qt::LeftButton);
  EXPECT_FALSE(months()->isVisible());

  // Another period, then Cancel: only the summary stays; the next entry starts at 0.
  QTest::mouseClick(child<QPushButton>(days(), "cmdAutre"), Qt::LeftButton);
  EXPECT_FALSE(days()->isVisible());
  ASSERT_TRUE(dayPicker()->isVisible());
  // The bar starts again at 0 rather than keeping the earlier 1.
  EXPECT_EQ(child<QScrollBar>(dayPicker(), "scrSelect")->value(), 0);
  // cmdClose is "Abandonner"; cancelling shows no box and leaves both the picker and the graph
  // hidden.
  QTest::mouseClick(child<QPushButton>(dayPicker(), "cmdClose"), Qt::LeftButton);
  EXPECT_FALSE(dayPicker()->isVisible());
  EXPECT_FALSE(days()->isVisible());
  EXPECT_TRUE(program_->mainWindow()->isVisible());
  EXPECT_TRUE(messages_.empty());
}

// The picker worked from the keyboard alone: it opens with the focus on its
// scroll bar, which the arrows, Page Up and Down, Home and End move; Tab
// reaches both buttons and comes back; Space on "Valider" runs the chosen
// window, Escape does what "Abandonner" does.
TEST_F(WindowsTest, ThePickerIsWorkedWithTheKeysAlone) {
  // Data from November 2025 to April 2026 gives starts from Nov-25 to Mar-26, which are positions
  // 0 to 4.
  writeSessions({{at(2025, 11, 5, 10), 60, 2000, 400, 300, 30}, {at(2026, 4, 10, 10), 60, 1000, 800, 100, 60}});
  start("EN");
  // Both passes use the same program. The Escape pass runs first, so the Space pass also checks
  // that a cancelled picker reopens at position 0 with the focus on its bar.
  for (const bool cancel : {true, false}) {
    SCOPED_TRACE(cancel ? "Escape" : "Valider");
    QTest::mouseClick(button(program_->mainWindow(), "cmdJour"), Qt::LeftButton);
    frmSelect* picker = dayPicker();
    ASSERT_TRUE(picker->isVisible());
    // Keys are sent to focusWidget, which follows the active window. qWaitFor processes events
    // until the focus lands on the bar, for at most 5 seconds.
    QApplication::setActiveWindow(picker);
    auto* bar = child<QScrollBar>(picker, "scrSelect");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == bar; }, 5000))
        << "focus on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    auto* period = child<QLabel>(picker, "lblPeriod");
    EXPECT_EQ(period->text(), "Nov-25 / Dec-25");
    // Each key goes to whatever holds the focus. Page Up and Down move one position, like the
    // arrows, and End reaches the last start, Mar-26.
    const struct {
      Qt::Key key;
      const char* shown;
    } steps[] = {{Qt::Key_Right, "Dec-25 / Jan-26"},    {Qt::Key_End, "Mar-26 / Apr-26"},
                 {Qt::Key_Left, "Feb-26 / Mar-26"},     {Qt::Key_Home, "Nov-25 / Dec-25"},
                 {Qt::Key_PageDown, "Dec-25 / Jan-26"}, {Qt::Key_PageDown, "Jan-26 / Feb-26"},
                 {Qt::Key_PageUp, "Dec-25 / Jan-26"},   {Qt::Key_Left, "Nov-25 / Dec-25"}};
    for (const auto& step : steps) {
      QTest::keyClick(QApplication::focusWidget(), step.key);
      EXPECT_EQ(period->text(), step.shown) << step.key;
    }
    // Tab goes round the three controls.
    QStringList round;
    // Three Tabs from the bar pass through "Abandonner" and "Valider" and come back to the bar.
    for (int i = 0; i < 3; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      round << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(round, QStringList({"cmdClose", "cmdOK", "scrSelect"}));
    if (cancel) {
      // Escape hides the picker and leaves the graph hidden, just as cmdClose does.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      EXPECT_FALSE(picker->isVisible());
      EXPECT_FALSE(days()->isVisible());
      continue;
    }
    // Two Tabs from the bar land on cmdOK.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "cmdOK");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(picker->isVisible());
    ASSERT_TRUE(days()->isVisible());
    // The final Left left the bar at position 0, so the window is 01/11/25 to 31/12/25.
    EXPECT_EQ(text(days(), "lblDateMin"), "01/11/25");
    EXPECT_EQ(text(days(), "lblDateMax"), "31/12/25");
  }
}

TEST_F(WindowsTest, AWindowWithoutSessionsSaysSo) {
  // Sessions fall only in January and April, so position 1, covering February and March, holds
  // none.
  writeSessions({{at(2026, 1, 5, 10), 60, 1, 1, 1, 1}, {at(2026, 4, 5, 10), 60, 1, 1, 1, 1}});
  start("FR");
  QTest::mouseClick(button(program_->mainWindow(), "cmdJour"), Qt::LeftButton);
  child<QScrollBar>(dayPicker(), "scrSelect")->setValue(1);  // February and March
  QTest::mouseClick(child<QPushButton>(dayPicker(), "cmdOK"), Qt::LeftButton);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].title, "Tavo - Erreur");
  EXPECT_EQ(messages_[0].text, QString::fromUtf8("     Pas de session pour cette période.     "));
  // After the box the graph is not shown; the picker has already closed.
  EXPECT_FALSE(days()->isVisible());
}

TEST_F(WindowsTest, MonthAnalysisOfOneYear) {
  // The month analysis covers 24 months from January of the first year with data: 01/01/26 to
  // 31/12/27. Both sessions fit, so there is no picker.
  writeSessions({{at(2026, 3, 2, 10), 60, 2000, 400, 300, 30}, {at(2026, 11, 2, 10), 60, 2000, 400, 300, 30}});
  start("EN");
  QTest::mouseClick(button(program_->mainWindow(), "cmdMois"), Qt::LeftButton);
  ASSERT_TRUE(months()->isVisible());
  EXPECT_EQ(text(months(), "lblDateMin"), "01/01/26");
  EXPECT_EQ(text(months(), "lblDateMax"), "31/12/27");
  EXPECT_EQ(text(months(), "lblNMois"), "2");
  // March and November have equal figures; the later month, November, is the one named.
  EXPECT_EQ(text(months(), "lblDtot_max_date_m"), "Nov-26");
  EXPECT_EQ(text(months(), "Label31"), "in");
  // With the month graph shown, the day analysis does nothing.
  QTest::mouseClick(button(program_->mainWindow(), "cmdJour"), Qt::LeftButton);
  EXPECT_FALSE(days()->isVisible());
}

TEST_F(WindowsTest, ClosingTheSummaryClosesEverythingAndEnds) {
  writeSessions({{at(2026, 3, 2, 10), 60, 2000, 400, 300, 30}});
  start("FR");
  QTest::mouseClick(button(program_->mainWindow(), "cmdJour"), Qt::LeftButton);
  QTest::mouseClick(child<QPushButton>(days(), "cmdRawData"), Qt::LeftButton);
  ASSERT_TRUE(program_->rawDataWindow()->isVisible());
  // Closing the summary hides the graph and raw-data windows and asks the desktop to quit exactly
  // once.
  program_->mainWindow()->close();
  EXPECT_FALSE(days()->isVisible());
  EXPECT_FALSE(program_->rawDataWindow()->isVisible());
  EXPECT_FALSE(program_->mainWindow()->isVisible());
  EXPECT_EQ(ended_, 1);
}

TEST_F(WindowsTest, EnglishTextsLeaveNoFrenchCaptionOrTooltip) {
  writeSessions({{at(2026, 3, 2, 10), 60, 2000, 400, 300, 30}});
  // Every French design text that differs from its English one.
  const QStringList french = {"Tavo - Statistiques - Résumé",
                              "Par mois",
                              "Analyse par mois",
                              " Analyser plus finement (par mois) une période choisie ",
                              "Nombre de mois concernés :",
                              "Durée moyenne par mois :",
                              "Moyenne des débits max. (kbit/s)",
                              "Volume transféré max. (MO)",
                              "Volume moyen par mois (MO)",
                              "Débit moyen max. (kbit/s)",
                              "en :",
                              "Par journée",
                              "Analyse par jour",
                              " Analyser plus finement (par jour) une période choisie ",
                              "le :",
                              "Volume moyen par jour (MO)",
                              "Durée moyenne par journée :",
                              "Nombre de journées concernées :",
                              "Débit maximum constaté (kbit/s)",
                              "Nombre de sessions enregistrées :",
                              "Date supérieure :",
                              "Date inférieure :",
                              "Durée totale enregistrée :",
                              "Débit moyen (kbit/s)",
                              "Volume total transféré (MO)",
                              "Tavo - Statistiques - Par jour",
                              "Débits moyens",
                              "Débits max.",
                              "Tout",
                              "Imprimer",
                              " Imprimer cette page ",
                              "Données brutes",
                              " Voir les données brutes correspondantes ",
                              "Autre période",
                              " Sélectionner une autre période ",
                              "Période choisie : ",
                              "Nombre de journées :",
                              "Tavo - Statistiques - Par mois",
                              "Nombre de mois :",
                              "Tavo - Statistiques - Choix de la période",
                              "Abandonner",
                              " Ne pas choisir de période ",
                              "Valider",
                              " Valider la période choisie ",
                              "période =",
                              "Sélectionnez la période d'analyse - période de 2 mois (61 jours)",
                              "Sélectionnez la période d'analyse - période de 2 ans (24 mois)",
                              "Tavo - Statistiques - Données brutes",
                              "Déb. moy UL",
                              "Déb. moy DL",
                              "Déb. max DL",
                              "Déb. max UL",
                              "Durée"};
  StatsProgram& p = start("EN");
  ASSERT_TRUE(started_);
  EXPECT_EQ(p.state().VolumeUnit, " MB");
  // Includes both pickers and the windows that are never shown, so every text set at start is
  // checked.
  QList<QWidget*> windows = {p.mainWindow(), p.picker(PeriodKind::Day), p.picker(PeriodKind::Month), days(),
                             months(),       p.rawDataWindow()};
  int checked = 0;
  for (QWidget* w : windows) {
    QList<QWidget*> all = w->findChildren<QWidget*>();
    // The window itself is added so that its title is checked alongside its controls' captions.
    all.prepend(w);
    for (QWidget* c : all) {
      const QString caption = c == w ? w->windowTitle() : captionOf(c);
      EXPECT_FALSE(french.contains(caption))
          << w->objectName().toStdString() << "/" << c->objectName().toStdString() << ": " << caption.toStdString();
      EXPECT_FALSE(french.contains(c->toolTip())) << c->objectName().toStdString();
      ++checked;
    }
  }
  // Guards against the loop passing only because no children were found.
  EXPECT_GT(checked, 100);
  EXPECT_EQ(p.mainWindow()->windowTitle(), "Tavo - Statistics - Summary");
  EXPECT_EQ(days()->windowTitle(), QString::fromUtf8("Tavo – Statistics – Per day"));
  EXPECT_EQ(months()->windowTitle(), QString::fromUtf8("Tavo - Statistics – Per month"));
  // The English caption has a non-breaking space before its colon.
  EXPECT_EQ(text(p.mainWindow(), "Label6"), QString::fromUtf8("Date max.\u00A0: "));
  EXPECT_EQ(text(p.mainWindow(), "Label31"), "the");
  EXPECT_EQ(text(p.mainWindow(), "Label11"), "in");
  EXPECT_EQ(button(p.mainWindow(), "cmdJour")->toolTip(), " Detailed analysis on a selected period of time");
  EXPECT_EQ(text(p.rawDataWindow(), "Label3"), "Av. rate DL");
  EXPECT_EQ(text(days(), "Frame1"), "Focus");
  // Every control the English tables name is on its window.
  EXPECT_EQ(p.ApplyLanguageTexts(), QStringList());
}

TEST_F(WindowsTest, FrenchDesignTexts) {
  writeSessions({{at(2026, 3, 2, 10), 60, 2000, 400, 300, 30}});
  StatsProgram& p = start("FR");
  EXPECT_EQ(p.state().VolumeUnit, " MO");
  EXPECT_EQ(text(days(), "optMoy"), QString::fromUtf8("Débits moyens"));
  EXPECT_EQ(child<QPushButton>(days(), "cmdAutre")->toolTip(), QString::fromUtf8(" Sélectionner une autre période "));
  // The same control name, Label34, carries different texts on the summary and month windows.
  EXPECT_EQ(text(p.mainWindow(), "Label34"), "le :");
  EXPECT_EQ(text(months(), "Label34"), "en :");
  // Every control the French tables name is on its window.
  EXPECT_EQ(p.ApplyLanguageTexts(), QStringList());
}

TEST_F(WindowsTest, PrintingMakesOneLandscapePageFromTheButtonAndTheIcon) {
  writeSessions({{at(2026, 3, 2, 10), 60, 2000, 400, 300, 30}});
  for (int useIcon = 0; useIcon < 2; ++useIcon) {
    // Each pass writes its own PDF, so the second pass never reads the first pass's file.
    const QString pdf = dir_.filePath(QString("print%1.pdf").arg(useIcon));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // Set before start(), since start() hands printer_ to the desktop.
    printer_ = &printer;
    start("FR");
    QTest::mouseClick(button(program_->mainWindow(), "cmdJour"), Qt::LeftButton);
    ASSERT_TRUE(days()->isVisible());
    // Printing must leave the clipboard's text untouched.
    QGuiApplication::clipboard()->setText("kept");
    if (useIcon) QTest::mouseClick(child<ClickablePicture>(days(), "picPrint"), Qt::LeftButton);
    else QTest::mouseClick(child<QPushButton>(days(), "cmdPrint"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << useIcon;
    const QByteArray bytes = f.readAll();
    // Counts page objects. Requiring a newline, carriage return or space after "/Type /Page" keeps
    // "/Type /Pages" out of the count.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
    // The orientation is read back from the printer after the program has printed on it.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(bytes.contains("/Subtype /Image"));
  }
}

TEST_F(WindowsTest, APageThatCannotBeMadeIsLoggedNotDropped) {
  writeSessions({{at(2026, 3, 2, 10), 60, 2000, 400, 300, 30}});
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  // The file sits in a folder that does not exist, so the PDF cannot be written.
  printer.setOutputFileName(dir_.filePath("no such folder/print.pdf"));
  printer_ = &printer;
  start("FR");
  QTest::mouseClick(button(program_->mainWindow(), "cmdJour"), Qt::LeftButton);
  ASSERT_TRUE(days()->isVisible());
  {
    // Collects warnings in the tavo.stats category while in scope. The failed print must log
    // exactly one, naming frmJourGraphe.
    const tavo::test::CategoryWarnings log("tavo.stats");
    QTest::mouseClick(child<QPushButton>(days(), "cmdPrint"), Qt::LeftButton);
    ASSERT_EQ(log.messages().size(), 1);
    EXPECT_TRUE(log.messages()[0].contains("frmJourGraphe")) << log.messages()[0].toStdString();
  }
  // The failure shows no box and leaves the graph window open.
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(days()->isVisible());
  // The printer is local to this test. Dropping the program here removes it, holding the printer's
  // address, before the printer goes out of scope.
  program_.reset();
}

TEST_F(WindowsTest, EveryCaptionShowsWholeWithoutCoveringItsNeighboursInBothLanguages) {
  writeSessions({{at(2026, 3, 2, 10), 60, 2000, 400, 300, 30}});
  for (const char* language : {"FR", "EN"}) {
    StatsProgram& p = start(language);
    ASSERT_TRUE(started_);
    for (QWidget* w : {static_cast<QWidget*>(p.mainWindow()), static_cast<QWidget*>(p.picker(PeriodKind::Day)),
                       static_cast<QWidget*>(p.picker(PeriodKind::Month)), static_cast<QWidget*>(days()),
                       static_cast<QWidget*>(months()), static_cast<QWidget*>(p.rawDataWindow())}) {
      const std::string where = std::string(language) + " " + w->objectName().toStdString() + "/";
      const QList<QLabel*> labels = w->findChildren<QLabel*>();
      for (QLabel* l : labels) {
        // A label without text can neither be clipped nor cover anything.
        if (l->text().isEmpty()) continue;
        // The text's advance in the label's own font must fit its contents rect, or the caption
        // would be cut.
        EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->contentsRect().width())
            << where << l->objectName().toStdString() << ": " << l->text().toStdString();
        for (QLabel* other : labels) {
          // Only siblings are compared, since geometry is relative to the parent widget.
          if (other == l || other->parentWidget() != l->parentWidget() || other->text().isEmpty()) continue;
          EXPECT_FALSE(l->geometry().intersects(other->geometry()))
              << where << l->objectName().toStdString() << " covers " << other->objectName().toStdString();
        }
      }
      // sizeHint covers a radio button's indicator and its text, so a narrower button cuts its
      // caption.
      for (QRadioButton* o : w->findChildren<QRadioButton*>())
        EXPECT_LE(o->sizeHint().width(), o->width()) << where << o->objectName().toStdString();
    }
  }
}

TEST_F(WindowsTest, AViewChosenByKeyboardOrAccessibilityRedrawsTheChartOnce) {
  writeSessions({{at(2026, 3, 2, 10), 60, 2000, 400, 300, 30}, {at(2026, 4, 20, 10), 30, 1000, 800, 100, 60}});
  start("FR");
  QTest::mouseClick(button(program_->mainWindow(), "cmdJour"), Qt::LeftButton);
  ASSERT_TRUE(days()->isVisible());
  ChartBox* chart = child<ChartBox>(days(), "picGr");
  const QImage all = chart->surface().image();
  // Each choice below must raise the count by exactly one, so a choice that drew twice fails the
  // test.
  int draws = chart->redrawCount();

  // Space on the focused option.
  days()->activateWindow();
  child<QRadioButton>(days(), "optTot")->setFocus();
  QTest::keyClick(child<QRadioButton>(days(), "optTot"), Qt::Key_Space);
  EXPECT_TRUE(child<QRadioButton>(days(), "optTot")->isChecked());
  EXPECT_EQ(chart->redrawCount(), ++draws);
  const QImage volumes = chart->surface().image();
  EXPECT_NE(volumes, all);

  // The toggle and press actions of the accessibility interface.
  for (QRadioButton* o : {child<QRadioButton>(days(), "optMax"), child<QRadioButton>(days(), "optMoy")}) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->actionInterface(), nullptr);
    const QStringList actions = a->actionInterface()->actionNames();
    ASSERT_FALSE(actions.isEmpty());
    // Runs the first action offered for a radio button, whatever name the platform gives it.
    a->actionInterface()->doAction(actions.first());
    EXPECT_TRUE(o->isChecked()) << o->objectName().toStdString();
    EXPECT_EQ(chart->redrawCount(), ++draws) << o->objectName().toStdString();
    EXPECT_NE(chart->surface().image(), volumes);
  }

  // A click draws once too, and the chosen view is what a click draws.
  QTest::mouseClick(child<QRadioButton>(days(), "optTout"), Qt::LeftButton);
  EXPECT_EQ(chart->redrawCount(), ++draws);
  EXPECT_EQ(chart->surface().image(), all);
  const QImage shown = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The displayed widget shows exactly the chart's surface image.
  EXPECT_EQ(shown, all.convertToFormat(QImage::Format_RGB32));
}
