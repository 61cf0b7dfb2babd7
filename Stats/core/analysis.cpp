/*
 * Works out which two-month or two-year window an analysis covers, copies the period rows lying in
 * that window, and turns period summaries into the label texts of the summary window, the graph
 * panels and the raw-data list. An analysis starts with chooseWindow on the data's span. While the
 * picker scrolls, windowAtOffset gives the window, and periodText gives its text. selectRows then
 * fills a selection, which panelTexts and FillRawDataList read. The per-day and per-month cases
 * differ only by PeriodKind, and the loading messages are chosen here too.
 */
#include "Stats/core/analysis.h"

namespace tavo::stats {

namespace {

QString num(std::int64_t v) { return QString::number(v); }

// Window end from its start: the last day of the following month (year).
QDate windowEndFor(PeriodKind kind, const QDate& start) {
  // Expects a start on the first day of a month (year), so the added days always land in the next
  // one: 2026-01-01 plus 45 days is 2026-02-15, so the window ends 2026-02-28. 2026-01-01 plus 370
  // days falls in 2027, so the window ends 2027-12-31.
  return kind == PeriodKind::Day ? LastDayOfMonth(start.addDays(45)) : LastDayOfYear(start.addDays(370));
}

}  // namespace

WindowChoice chooseWindow(PeriodKind kind, const QDate& earliestStart, const QDate& latestStart) {
  WindowChoice c;
  if (kind == PeriodKind::Day) {
    c.firstDataDay = FirstDayOfMonth(earliestStart);
    c.lastDataDay = LastDayOfMonth(latestStart);
    c.periods = CountMonths(c.lastDataDay, c.firstDataDay);
  } else {
    c.firstDataDay = FirstDayOfYear(earliestStart);
    c.lastDataDay = LastDayOfYear(latestStart);
    c.periods = CountYears(c.lastDataDay, c.firstDataDay);
  }
  // A window spans two periods, so the window at this offset ends on the data's last period. For
  // January to May, offsets run 0 to 3, and offset 3 covers April and May. With one period this is
  // -1, but needsPicker is then false.
  c.lastWindowOffset = c.periods - 2;
  c.needsPicker = c.periods >= 3;
  c.window.start = c.firstDataDay;
  // With exactly two periods the window is the data's span. With one period it still ends a period
  // after the data, so a single month is analysed as that month and the next.
  c.window.end = c.periods == 2 ? c.lastDataDay : windowEndFor(kind, c.firstDataDay);
  return c;
}

// firstDataDay is already the first of its month (year) when it comes from chooseWindow. For
// 2025-11-01 and v = 2 the window is 2026-01-01 to 2026-02-28, which matches chooseWindow's window
// at v = 0.
AnalysisWindow windowAtOffset(PeriodKind kind, const QDate& firstDataDay, int v) {
  AnalysisWindow w;
  w.start = kind == PeriodKind::Day ? QDate(firstDataDay.year(), firstDataDay.month(), 1).addMonths(v)
                                    : QDate(firstDataDay.year() + v, 1, 1);
  w.end = windowEndFor(kind, w.start);
  return w;
}

QString periodText(PeriodKind kind, const RegionalFormat& format, const AnalysisWindow& window) {
  if (kind == PeriodKind::Day)
    return format.monthLabel(window.start) + QStringLiteral(" / ") + format.monthLabel(window.end);
  return QString::number(window.start.year()) + QStringLiteral(" / ") + QString::number(window.end.year());
}

// dateMin and dateMax take the window's bounds, not the first and last session, so the panel shows
// the window. The rows are cleared here, but totalDuration is only added to, so the caller's
// ClearPeriodSummary is what starts it at zero.
int selectRows(PeriodKind kind, const PeriodSummary& all, const AnalysisWindow& window, const RegionalFormat& format,
               PeriodSummary& selection) {
  selection.dateMax = QDateTime(window.end, QTime(0, 0));
  selection.dateMin = QDateTime(window.start, QTime(0, 0));
  selection.rows.clear();
  // The loop is bounded by all.count, so count must not exceed rows.size(). Day rows are matched
  // through their date label and the format's separator, and month rows through their month label.
  for (std::int32_t i = 0; i < all.count; ++i) {
    const PeriodRow& row = all.rows[static_cast<std::size_t>(i)];
    const bool inside = kind == PeriodKind::Day ? IsInDayWindow(row.label, format.dateSeparator(), window)
                                                : IsInMonthWindow(row.label, window);
    if (!inside) continue;
    selection.rows.push_back(row);
    selection.totalDuration += row.duration;
  }
  selection.count = static_cast<std::int32_t>(selection.rows.size());
  // An empty selection keeps its cleared figures, and the caller reports it instead of showing it.
  if (selection.count > 0) ComputePeriodSummary(selection);
  return selection.count;
}

QString rawDataLine(const PeriodRow& row) {
  // The columns are the label, duration, download and upload maxima, volumes, then averages, in
  // that order.
  return PadColumn(row.label) + PadColumn(FormatDuration(row.duration)) + PadColumn(num(row.dlMax)) +
         PadColumn(num(row.ulMax)) + PadColumn(num(row.dlVol)) + PadColumn(num(row.ulVol)) + PadColumn(num(row.dlAvg)) +
         PadColumn(num(row.ulAvg));
}

QStringList FillRawDataList(const PeriodSummary& selection) {
  QStringList lines;
  for (std::int32_t i = 0; i < selection.count; ++i) lines << rawDataLine(selection.rows[static_cast<std::size_t>(i)]);
  return lines;
}

namespace {

// The brace order follows the members of PeriodFigures one to one: download mean-of-max, best
// average's label, best average, best volume's label, best volume, mean volume. Upload follows in
// the same order. The mean volume is the total divided by the period count through floorQuotient.
PeriodFigures<QString> periodFigures(const PeriodSummary& s) {
  return {num(s.meanMaxDl), s.maxDlAvgLabel, num(s.maxDlAvg),
          s.maxDlVolLabel,  num(s.maxDlVol), num(floorQuotient(s.totalDlVol, s.count)),
          num(s.meanMaxUl), s.maxUlAvgLabel, num(s.maxUlAvg),
          s.maxUlVolLabel,  num(s.maxUlVol), num(floorQuotient(s.totalUlVol, s.count))};
}

// The order follows MainFigures: max download and its label, max upload and its label, both
// totals, both averages.
MainFigures<QString> mainFigures(const PeriodSummary& s) {
  return {num(s.maxDl),      s.maxDlLabel,      num(s.maxUl), s.maxUlLabel,
          num(s.totalDlVol), num(s.totalUlVol), num(s.dlAvg), num(s.ulAvg)};
}

QString meanDuration(const PeriodSummary& s) { return FormatDuration(floorQuotient(s.totalDuration, s.count)); }

}  // namespace

// The top block comes from the per-day summary. Each period table comes from its own summary, and
// the session count and the newest and oldest start come from the store.
SummaryTexts summaryTexts(const SessionStore& store, const PeriodSummary& days, const PeriodSummary& months,
                          const RegionalFormat& format) {
  SummaryTexts t;
  t.lblNSes = num(store.sessionCount());
  t.lblDateMax = format.dayLabel(wallDate(store.newestStart));
  t.lblDateMin = format.dayLabel(wallDate(store.oldestStart));
  t.lblDur = FormatDuration(store.totalMinutes);
  t.main = mainFigures(days);
  t.lblNJour = num(days.count);
  t.lblDurJour = meanDuration(days);
  t.days = periodFigures(days);
  t.lblNMois = num(months.count);
  t.lblDurMois = meanDuration(months);
  t.months = periodFigures(months);
  return t;
}

PanelTexts panelTexts(const PeriodSummary& s, const RegionalFormat& format) {
  PanelTexts t;
  t.lblDateMin = format.dayLabel(s.dateMin.date());
  t.lblDateMax = format.dayLabel(s.dateMax.date());
  t.count = num(s.count);
  t.lblDur = FormatDuration(s.totalDuration);
  t.meanDuration = meanDuration(s);
  t.main = mainFigures(s);
  t.period = periodFigures(s);
  return t;
}

QString errorTitle(bool isFrench) {
  return isFrench ? QStringLiteral("Tavo - Erreur") : QStringLiteral("Tavo - Error");
}

MessageText noStatisticsMessage(bool isFrench) {
  return {errorTitle(isFrench), isFrench ? QStringLiteral("     Aucunes statistiques enregistrées.     ")
                                         : QStringLiteral("     No Statistics recorded on disk.     ")};
}

MessageText noSessionInPeriodMessage(bool isFrench) {
  return {errorTitle(isFrench), isFrench ? QStringLiteral("     Pas de session pour cette période.     ")
                                         : QStringLiteral("     No session for this period of time.     ")};
}

MessageText unreadableStatisticsMessage(bool isFrench) {
  return {errorTitle(isFrench),
          isFrench ? QStringLiteral("     Le fichier all_stats.csv n'a pas pu être lu en entier : aucune statistique "
                                    "n'est affichée.     ")
                   : QStringLiteral("     The file all_stats.csv could not be read whole: no statistics are "
                                    "shown.     ")};
}

MessageText noReadableLineMessage(bool isFrench) {
  return {errorTitle(isFrench),
          isFrench ? QStringLiteral("     Aucune ligne de all_stats.csv n'a pu être lue : le fichier a sans doute été "
                                    "écrit avec d'autres paramètres régionaux (format des dates).     ")
                   : QStringLiteral("     No line of all_stats.csv could be read: the file was probably written "
                                    "under other regional settings (date format).     ")};
}

// At most one message comes back. With Loaded and 2 skipped lines it is "2 unreadable line(s)".
// With NothingToLoad and 3 skipped lines the lines exist but none is a session, so it is the
// regional-settings message.
std::vector<MessageText> loadingMessages(LoadOutcome outcome, int skippedLines, bool isFrench) {
  switch (outcome) {
    case LoadOutcome::Loaded:
      // Lines that could not be read are left out, but never silently.
      if (skippedLines > 0) return {skippedLinesMessage(isFrench, skippedLines)};
      return {};
    case LoadOutcome::Unreadable: return {unreadableStatisticsMessage(isFrench)};
    case LoadOutcome::NothingToLoad:
      // Lines there, none of them a session: not a file without statistics.
      if (skippedLines > 0) return {noReadableLineMessage(isFrench)};
      return {noStatisticsMessage(isFrench)};
    case LoadOutcome::NoFile: break;
  }
  // NoFile breaks to here and gets the same message as an empty file.
  return {noStatisticsMessage(isFrench)};
}

MessageText skippedLinesMessage(bool isFrench, int skipped) {
  if (isFrench)
    return {errorTitle(true),
            QStringLiteral("     %1 ligne(s) illisible(s) de all_stats.csv ignorée(s) : les autres sessions sont "
                           "chargées.     ")
                .arg(skipped)};
  return {errorTitle(false),
          QStringLiteral("     %1 unreadable line(s) of all_stats.csv skipped: the other sessions are loaded.     ")
              .arg(skipped)};
}

}  // namespace tavo::stats
