/*
 * Tests the Stats analysis layer. Day or month windows are chosen from the span of the data, and
 * rows are then selected into a period summary. The panel and summary label texts built from those
 * rows are checked, along with the fixed-width raw data line. Finally, loading outcomes are mapped
 * to at most one message.
 */
#include "Stats/core/analysis.h"
#include "tests/Stats/stats_fixtures.h"

#include <gtest/gtest.h>

using namespace tavo;
using namespace tavo::stats;
using namespace tavo::stats::testing;

namespace {
// Built once and shared by every test; its date labels read dd/MM/yy and its month labels MMM-yy.
const RegionalFormat& english() {
  static const RegionalFormat f(QLocale(QLocale::English, QLocale::UnitedKingdom));
  return f;
}
}  // namespace

// A day window always covers two calendar months starting at the earliest sample's month, even
// when the data spans one month. The periods value is the number of months spanned, and
// lastWindowOffset is periods − 2. The picker is needed for the four-month case but not for one or
// two months.
TEST(ChooseWindow, DaysByTheNumberOfMonthsSpanned) {
  const struct {
    QDate earliest, latest;
    int periods;
    bool picker;
    QDate start, end;
  } cases[] = {
      {QDate(2026, 3, 2), QDate(2026, 3, 20), 1, false, QDate(2026, 3, 1), QDate(2026, 4, 30)},
      {QDate(2026, 3, 31), QDate(2026, 3, 31), 1, false, QDate(2026, 3, 1), QDate(2026, 4, 30)},
      {QDate(2026, 3, 2), QDate(2026, 4, 3), 2, false, QDate(2026, 3, 1), QDate(2026, 4, 30)},
      {QDate(2025, 11, 5), QDate(2026, 2, 3), 4, true, QDate(2025, 11, 1), QDate(2025, 12, 31)},
  };
  for (const auto& c : cases) {
    const WindowChoice w = chooseWindow(PeriodKind::Day, c.earliest, c.latest);
    EXPECT_EQ(w.periods, c.periods);
    EXPECT_EQ(w.lastWindowOffset, c.periods - 2);
    EXPECT_EQ(w.needsPicker, c.picker);
    EXPECT_EQ(w.window.start, c.start);
    EXPECT_EQ(w.window.end, c.end);
  }
  // Each offset from the first data day shifts the two-month window by one month: offset 1 is
  // December to January, and offset 2 is January to February, ending on the 28th in 2026.
  const WindowChoice w = chooseWindow(PeriodKind::Day, QDate(2025, 11, 5), QDate(2026, 2, 3));
  EXPECT_EQ(windowAtOffset(PeriodKind::Day, w.firstDataDay, 1),
            (AnalysisWindow{QDate(2025, 12, 1), QDate(2026, 1, 31)}));
  EXPECT_EQ(windowAtOffset(PeriodKind::Day, w.firstDataDay, 2),
            (AnalysisWindow{QDate(2026, 1, 1), QDate(2026, 2, 28)}));
  EXPECT_EQ(periodText(PeriodKind::Day, english(), {QDate(2026, 1, 1), QDate(2026, 2, 28)}), "Jan-26 / Feb-26");
}

// Month windows cover two calendar years from the earliest year. 2023 to 2026 spans four years, so
// the last offset is 2, which gives 2025 / 2026.
TEST(ChooseWindow, MonthsByTheNumberOfYearsSpanned) {
  const WindowChoice one = chooseWindow(PeriodKind::Month, QDate(2026, 5, 1), QDate(2026, 9, 9));
  EXPECT_FALSE(one.needsPicker);
  EXPECT_EQ(one.window, (AnalysisWindow{QDate(2026, 1, 1), QDate(2027, 12, 31)}));
  const WindowChoice two = chooseWindow(PeriodKind::Month, QDate(2025, 5, 1), QDate(2026, 9, 9));
  EXPECT_FALSE(two.needsPicker);
  EXPECT_EQ(two.window, (AnalysisWindow{QDate(2025, 1, 1), QDate(2026, 12, 31)}));

  const WindowChoice four = chooseWindow(PeriodKind::Month, QDate(2023, 5, 1), QDate(2026, 9, 9));
  EXPECT_TRUE(four.needsPicker);
  EXPECT_EQ(four.lastWindowOffset, 2);
  EXPECT_EQ(periodText(PeriodKind::Month, english(), four.window), "2023 / 2024");
  EXPECT_EQ(periodText(PeriodKind::Month, english(), windowAtOffset(PeriodKind::Month, four.firstDataDay, 2)),
            "2025 / 2026");
}

// The summary is cleared first, so a selection that matches no row leaves the count and maxima at
// zero.
TEST(SelectRows, NoRowInTheWindowSelectsNothing) {
  const PeriodSummary all = summaryOf({row("05/03/26", 10, 1, 1, 1, 1)});
  PeriodSummary sel;
  ClearPeriodSummary(sel);
  EXPECT_EQ(SelectDayRows(all, {QDate(2026, 5, 1), QDate(2026, 6, 30)}, english(), sel), 0);
  EXPECT_EQ(sel.count, 0);
  EXPECT_EQ(sel.maxDl, 0);
}

// The days before 1 January and after 28 February are dropped. The two kept days share their
// maximum, so the label goes to the later one. Durations add to 100 + 100, and dateMin takes the
// window start.
TEST(SelectRows, TakesTheDaysOnBothSidesOfAMonthBoundary) {
  const PeriodSummary all = summaryOf({row("31/12/25", 10, 1, 1, 1, 1), row("31/01/26", 100, 2000, 10, 10, 1),
                                       row("01/02/26", 100, 2000, 10, 20, 2), row("01/03/26", 10, 1, 1, 1, 1)});
  PeriodSummary sel;
  ClearPeriodSummary(sel);
  ASSERT_EQ(SelectDayRows(all, {QDate(2026, 1, 1), QDate(2026, 2, 28)}, english(), sel), 2);
  EXPECT_EQ(sel.rows[0].label, "31/01/26");
  EXPECT_EQ(sel.rows[1].label, "01/02/26");
  EXPECT_EQ(sel.maxDlLabel, "01/02/26");  // equal maxima: the later day
  EXPECT_EQ(sel.totalDuration, 200);
  EXPECT_EQ(sel.dateMin.date(), QDate(2026, 1, 1));
  EXPECT_EQ(panelTexts(sel, english()).count, "2");
}

// Dec-24 and Jan-27 fall outside the 2025–2026 window, so only the two months within it are
// selected.
TEST(SelectRows, MonthWindowTakesItsYearsOnly) {
  const PeriodSummary all = summaryOf({row("Dec-24", 10, 1, 1, 1, 1), row("Jan-25", 10, 1, 1, 1, 1),
                                       row("Dec-26", 10, 1, 1, 1, 1), row("Jan-27", 10, 1, 1, 1, 1)});
  PeriodSummary sel;
  ClearPeriodSummary(sel);
  ASSERT_EQ(SelectMonthRows(all, {QDate(2025, 1, 1), QDate(2026, 12, 31)}, english(), sel), 2);
  EXPECT_EQ(sel.rows[0].label, "Jan-25");
  EXPECT_EQ(sel.rows[1].label, "Dec-26");
}

// Durations of 60 + 70 + 70 give 200 minutes, shown as "3 h 20". The mean of 66.67 minutes
// truncates to 66, shown as "1 h 06". The 20 MB download total over three rows gives 6, rounded
// down.
TEST(PanelTexts, MeanDurationRoundsDown) {
  PeriodSummary sel =
      summaryOf({row("01/03/26", 60, 1, 1, 20, 0), row("02/03/26", 70, 1, 1, 0, 0), row("03/03/26", 70, 1, 1, 0, 0)});
  sel.dateMin = at(2026, 3, 1);
  sel.dateMax = at(2026, 4, 30);
  const PanelTexts t = panelTexts(sel, english());
  EXPECT_EQ(t.meanDuration, "1 h 06");
  EXPECT_EQ(t.lblDur, "3 h 20");
  EXPECT_EQ(t.period.lblDtot_moy, "6");
  EXPECT_EQ(t.lblDateMin, "01/03/26");
  EXPECT_EQ(t.lblDateMax, "30/04/26");
}

// Each value is preceded by fixed padding: 4 + 8 + 6 + 6 + 8 + 4 + 9 + 3 + 9 + 3 + 10 + 2 + 9 + 3
// + 10 + 2 = 96 characters. The 120 minutes appear as "2 h 00".
TEST(RawData, LineOfTheWorkedExample) {
  const QString line = rawDataLine(row("08/12/26", 120, 2000, 400, 300, 30, 341, 34));
  EXPECT_EQ(line, QString(4, ' ') + "08/12/26" + QString(6, ' ') + "2 h 00" + QString(8, ' ') + "2000" +
                      QString(9, ' ') + "400" + QString(9, ' ') + "300" + QString(10, ' ') + "30" + QString(9, ' ') +
                      "341" + QString(10, ' ') + "34");
  EXPECT_EQ(line.size(), 96);
  const PeriodSummary three = summaryOf({row("a", 1, 1, 1, 1, 1), row("b", 1, 1, 1, 1, 1), row("c", 1, 1, 1, 1, 1)});
  EXPECT_EQ(FillRawDataList(three).size(), 3);
}

// One 95-minute session makes one day and one month, so all three duration labels read "1 h 35"
// and every date label names that day or month.
TEST(SummaryTexts, SingleSessionExample) {
  const SessionStore st = storeOf(english(), {{at(2026, 12, 8, 10), 95, 2000, 400, 300, 30}});
  const PeriodSummary days = BuildDayRows(st, english());
  const PeriodSummary months = BuildMonthRows(st, english());
  const SummaryTexts t = summaryTexts(st, days, months, english());
  EXPECT_EQ(t.lblNSes, "1");
  EXPECT_EQ(t.lblDateMin, "08/12/26");
  EXPECT_EQ(t.lblDateMax, "08/12/26");
  for (const QString* d : {&t.lblDur, &t.lblDurJour, &t.lblDurMois}) EXPECT_EQ(*d, "1 h 35");
  EXPECT_EQ(t.lblNJour, "1");
  EXPECT_EQ(t.lblNMois, "1");
  EXPECT_EQ(t.main.lblDateDmax, "08/12/26");
  EXPECT_EQ(t.days.lblDtot_max_date, "08/12/26");
  EXPECT_EQ(t.months.lblDtot_max_date, "Dec-26");
  EXPECT_EQ(t.months.lblUmoy_max_date, "Dec-26");
}

// 301 MB over three days truncates to 100 per day, while the single month keeps all 301.
TEST(SummaryTexts, MeanVolumePerDayRoundsDown) {
  const SessionStore st = storeOf(english(), {{at(2026, 12, 8, 10), 10, 1, 1, 100, 0},
                                              {at(2026, 12, 9, 10), 10, 1, 1, 100, 0},
                                              {at(2026, 12, 10, 10), 10, 1, 1, 101, 0}});
  const SummaryTexts t = summaryTexts(st, BuildDayRows(st, english()), BuildMonthRows(st, english()), english());
  EXPECT_EQ(t.main.lblDtot, "301");
  EXPECT_EQ(t.days.lblDtot_moy, "100");
  EXPECT_EQ(t.months.lblDtot_moy, "301");
}

// What loading tells the user: one message at most, and the true one.
TEST(LoadingMessages, SayOneTrueThing) {
  // Each message is flattened to "title|text" so that whole message lists compare as string lists.
  const auto texts = [](const std::vector<MessageText>& messages) {
    QStringList out;
    for (const MessageText& m : messages) out << m.title + '|' + m.text;
    return out;
  };
  const auto one = [](const MessageText& m) { return QStringList{m.title + '|' + m.text}; };
  for (const bool french : {true, false}) {
    SCOPED_TRACE(french ? "FR" : "EN");
    // Loaded with no skipped lines says nothing, and with skipped lines reports them.
    // NothingToLoad with skipped lines means no line was readable, and without any it matches a
    // missing file.
    EXPECT_EQ(texts(loadingMessages(LoadOutcome::Loaded, 0, french)), QStringList());
    EXPECT_EQ(texts(loadingMessages(LoadOutcome::Loaded, 3, french)), one(skippedLinesMessage(french, 3)));
    EXPECT_EQ(texts(loadingMessages(LoadOutcome::NothingToLoad, 3, french)), one(noReadableLineMessage(french)));
    EXPECT_EQ(texts(loadingMessages(LoadOutcome::NothingToLoad, 0, french)), one(noStatisticsMessage(french)));
    EXPECT_EQ(texts(loadingMessages(LoadOutcome::NoFile, 0, french)), one(noStatisticsMessage(french)));
    EXPECT_EQ(texts(loadingMessages(LoadOutcome::Unreadable, 0, french)), one(unreadableStatisticsMessage(french)));
  }
}
