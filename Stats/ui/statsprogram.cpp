/*
 * Owns the analyser's six windows and the state they share, and routes every window signal to the
 * step it starts. Main sets the paths, reads the language, applies the texts, loads and folds the
 * statistics, then shows the summary. An analysis runs startAnalysis, then the picker if there are
 * three periods or more, then runAnalysis, which fills the graph window and the raw-data list.
 * Both graph windows share one window and one selection in state_, so only one analysis is shown
 * at a time. Closing or hiding the summary ends the program through unloadAndEnd.
 */
#include "Stats/ui/statsprogram.h"

#include "Stats/core/statslog.h"
#include "Stats/core/statswindowtexts.h"
#include "common/language.h"
#include "common/printgraph.h"

#include <QDir>

namespace tavo::stats {

StatsProgram::StatsProgram(const QString& programFolder, DesktopSeam& desktop, const QLocale& locale)
    : state_(locale), desktop_(desktop), programFolder_(programFolder) {
  main_ = std::make_unique<frmMain>();
  jourSelect_ = std::make_unique<frmSelect>(PeriodKind::Day);
  moisSelect_ = std::make_unique<frmSelect>(PeriodKind::Month);
  jourGraphe_ = std::make_unique<frmGraphe>(PeriodKind::Day);
  moisGraphe_ = std::make_unique<frmGraphe>(PeriodKind::Month);
  rawData_ = std::make_unique<frmRawData>();

  connect(main_.get(), &frmMain::cmdJour_Click, this, [this] { StartDayAnalysis(); });
  connect(main_.get(), &frmMain::cmdMois_Click, this, [this] { StartMonthAnalysis(); });
  connect(main_.get(), &frmMain::closing, this, [this] { unloadAndEnd(); });
  connect(main_.get(), &frmMain::hidden, this, [this] { unloadAndEnd(); });
  // One loop wires both kinds, and kind is captured so each handler works on its own picker and
  // graph window.
  for (PeriodKind kind : {PeriodKind::Day, PeriodKind::Month}) {
    frmSelect* p = picker(kind);
    connect(p, &frmSelect::scrSelect_Change, this, [this, kind](int v) { pickerScrolled(kind, v); });
    connect(p, &frmSelect::cmdOK_Click, this, [this, kind] { runAnalysis(kind); });
    frmGraphe* g = graphWindow(kind);
    connect(g, &frmGraphe::viewChosen, this,
            [g, this](ChartView view) { g->drawChartView(state_.chartInputs(), view); });
    connect(g, &frmGraphe::cmdRawData_Click, this, [this] {
      rawData_->show();
      rawData_->raise();
    });
    connect(g, &frmGraphe::cmdAutre_Click, this, [this, kind] { otherPeriod(kind); });
    connect(g, &frmGraphe::cmdPrint_Click, this, [this, kind] { print(kind); });
    // The raw-data list shows the closed graph's selection, so it goes with it.
    connect(g, &frmGraphe::closedByUser, this, [this] { rawData_->hide(); });
  }
}

// With ending_ set, any later call to unloadAndEnd returns at once while the members are
// destroyed.
StatsProgram::~StatsProgram() {
  ending_ = true;
  for (HidingWindow* w : {static_cast<HidingWindow*>(rawData_.get()), static_cast<HidingWindow*>(jourGraphe_.get()),
                          static_cast<HidingWindow*>(moisGraphe_.get())})
    w->setProgramEnding(true);
}

void StatsProgram::InitStatistics() {
  // Replaced by the language table's unit in ApplyLanguageTexts.
  state_.VolumeUnit = QStringLiteral(" MO");
  state_.StatsFilePath = QDir(programFolder_).filePath(QStringLiteral("all_stats.csv"));
  state_.palette = makeChartPalette();
}

bool StatsProgram::Main(const QStringList& arguments) {
  InitStatistics();
  const std::optional<bool> french = ReadLanguageArgument(arguments);
  // Without a valid "FR" or "EN" nothing is shown, and main returns without entering the event
  // loop.
  if (!french) return false;
  state_.IsFrench = *french;
  // The tables and the windows are made together; a name that no window
  // holds has been warned about and stops a debug build.
  static_cast<void>(ApplyLanguageTexts());
  // The language is known before loading, so the loading messages come in the right language.
  if (!loadAndFold()) return false;
  ShowSummary();
  return true;
}

bool StatsProgram::loadAndFold() {
  const LoadOutcome outcome = LoadStatistics(state_.StatsFilePath, state_.format, state_.sessions);
  if (state_.sessions.skippedLines > 0)
    qCInfo(statsLog) << state_.sessions.skippedLines << "unreadable lines left out of" << state_.StatsFilePath;
  if (outcome == LoadOutcome::Unreadable) qCWarning(statsLog) << "cannot read" << state_.StatsFilePath;
  for (const MessageText& message : loadingMessages(outcome, state_.sessions.skippedLines, state_.IsFrench))
    showMessage(message);
  // Loaded with skipped lines still goes on, after its message.
  if (outcome != LoadOutcome::Loaded) return false;
  // The sessions are sorted before both summaries are built from them.
  SortSessions(state_.sessions);
  state_.DaySummary = BuildDayRows(state_.sessions, state_.format);
  state_.MonthSummary = BuildMonthRows(state_.sessions, state_.format);
  return true;
}

void StatsProgram::ShowSummary() {
  main_->setFigures(summaryTexts(state_.sessions, state_.DaySummary, state_.MonthSummary, state_.format));
  main_->show();
}

void StatsProgram::startAnalysis(PeriodKind kind) {
  // Refused while a graph is shown, because a new window and selection would overwrite the ones
  // that graph and the raw-data list show.
  if (jourGraphe_->isVisible() || moisGraphe_->isVisible()) return;
  if (state_.sessions.sessionTable.empty()) return;
  const PeriodSummary& days = state_.DaySummary;
  // Both kinds take the span from the per-day summary. Data from 2025-11-12 to 2026-03-03 spans
  // five months, so the picker runs from offset 0 to 3.
  state_.choice = chooseWindow(kind, days.dateMin.date(), days.dateMax.date());
  state_.window = state_.choice.window;
  if (!state_.choice.needsPicker) {
    runAnalysis(kind);
    return;
  }
  frmSelect* p = picker(kind);
  // The reset to 0 sends no signal, and state_.window already holds the offset-0 window, so the
  // text matches the scroll bar.
  p->setOffsets(state_.choice.lastWindowOffset);
  p->setPeriodText(periodText(kind, state_.format, state_.window));
  p->show();
  p->raise();
}

void StatsProgram::pickerScrolled(PeriodKind kind, int value) {
  state_.window = windowAtOffset(kind, state_.choice.firstDataDay, value);
  picker(kind)->setPeriodText(periodText(kind, state_.format, state_.window));
}

void StatsProgram::runAnalysis(PeriodKind kind) {
  // Needed because selectRows adds to totalDuration.
  ClearPeriodSummary(state_.SelectionSummary);
  if (selectRows(kind, state_.rowsOf(kind), state_.window, state_.format, state_.SelectionSummary) == 0) {
    showMessage(noSessionInPeriodMessage(state_.IsFrench));
    return;
  }
  frmGraphe* g = graphWindow(kind);
  // The chart, list and panel are filled before the window is shown.
  g->drawChart(state_.chartInputs());
  rawData_->setLines(FillRawDataList(state_.SelectionSummary));
  g->setFigures(panelTexts(state_.SelectionSummary, state_.format));
  g->show();
  g->raise();
}

void StatsProgram::otherPeriod(PeriodKind kind) {
  // Hidden first, since startAnalysis does nothing while a graph window is visible.
  graphWindow(kind)->hide();
  rawData_->hide();
  startAnalysis(kind);
}

void StatsProgram::print(PeriodKind kind) {
  // A missing printer has been told in a box; a page that could not be
  // made is only seen here.
  if (PrintGraphWindow(graphWindow(kind), state_.IsFrench, desktop_) == PrintOutcome::Failed)
    qCWarning(statsLog) << "the graph window" << graphWindow(kind)->objectName() << "could not be printed";
}

void StatsProgram::showMessage(const MessageText& m) { desktop_.message(nullptr, m.title, m.text); }

// Reached by both the closing and the hidden signal of the summary, so ending_ makes the second
// call do nothing. Quitting on the last window closed is off, so the program ends through
// desktop_.quit.
void StatsProgram::unloadAndEnd() {
  if (ending_) return;
  ending_ = true;
  // Form_QueryUnload of the summary: every other window goes, then the program.
  for (HidingWindow* w : {static_cast<HidingWindow*>(rawData_.get()), static_cast<HidingWindow*>(jourGraphe_.get()),
                          static_cast<HidingWindow*>(moisGraphe_.get())}) {
    w->setProgramEnding(true);
    w->close();
  }
  jourSelect_->close();
  moisSelect_->close();
  desktop_.quit();
}

// ----------------------------------------------------------- language texts

QStringList StatsProgram::ApplyLanguageTexts() {
  const StatsWindowTexts texts = statsWindowTexts(state_.IsFrench);
  state_.VolumeUnit = texts.VolumeUnit;
  QStringList unknown;
  const std::pair<QWidget*, const WindowTexts*> windows[] = {{jourGraphe_.get(), &texts.frmJourGraphe},
                                                             {jourSelect_.get(), &texts.frmJourSelect},
                                                             {main_.get(), &texts.frmMain},
                                                             {moisGraphe_.get(), &texts.frmMoisGraphe},
                                                             {moisSelect_.get(), &texts.frmMoisSelect},
                                                             {rawData_.get(), &texts.frmRawData}};
  for (const auto& [window, table] : windows) {
    // Unknown names come back prefixed with their window, as "frmMoisGraphe/Label3". Main ignores
    // the list.
    for (const QString& name : applyTexts(window, *table)) unknown << window->objectName() + '/' + name;
  }
  return unknown;
}

}  // namespace tavo::stats
