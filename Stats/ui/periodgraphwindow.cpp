/*
 * The graph window of one period kind. It holds a chart box, four view options, three commands
 * each doubled by a clickable picture, and a statistics panel. The panel's labels are stored in
 * figures_ as a PanelFigures of QLabel pointers, so setFigures can fill every one from a
 * PanelTexts of the same shape. Choosing an option emits viewChosen for the program to draw.
 * drawChart starts a new selection on the All view without emitting it. Positions and sizes are in
 * twips.
 */
#include "Stats/ui/periodgraphwindow.h"

#include "Stats/ui/statswindowlayout.h"
#include "common/optiongroup.h"
#include "common/pictures.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace tavo::stats {

using namespace layout;

frmGraphe::frmGraphe(PeriodKind kind) : kind_(kind) {
  const bool day = kind == PeriodKind::Day;
  // Window and label names carry the kind, because the program applies each window's language
  // table by these object names and reports any name no widget holds.
  setObjectName(day ? QStringLiteral("frmJourGraphe") : QStringLiteral("frmMoisGraphe"));
  setFixedSize(twips(11700), twips(8160));
  setFont(windowFont(false));

  chart_ = new ChartBox(this);
  chart_->move(twips(90), twips(day ? 3105 : 3090));

  // Period, count and durations at the top left.
  caption(this, QStringLiteral("Label3"), 120, 120);
  // Each value() result is stored straight into its member of figures_, so a label left out here
  // would never receive its text.
  PanelFigures<QLabel*>& f = figures_;
  f.lblDateMin =
      value(this, QStringLiteral("lblDateMin"), 2700, 120, 1020, Figure::General, QStringLiteral("xx/xx/xx"));
  f.lblDateMax =
      value(this, QStringLiteral("lblDateMax"), 3780, 120, 1020, Figure::General, QStringLiteral("xx/xx/xx"));
  caption(this, QStringLiteral("Label4"), 120, 360);
  f.count =
      value(this, day ? QStringLiteral("lblNJour") : QStringLiteral("lblNMois"), 2700, 360, 1020, Figure::General);
  caption(this, QStringLiteral("Label8"), 120, 600);
  f.lblDur = value(this, QStringLiteral("lblDur"), 2700, 600, 1500, Figure::General, QStringLiteral("xxxxx h xx"));
  caption(this, QStringLiteral("Label2"), 120, 840);
  f.meanDuration = value(this, day ? QStringLiteral("lblDurJour") : QStringLiteral("lblDurMois"), 2700, 840, 1500,
                         Figure::General, QStringLiteral("xxxxx h xx"));

  // The four views, left to right, and the three commands.
  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  frame->setGeometry(twips(4950), twips(60), twips(6630), twips(600));
  const auto option = [frame](const char* name, int x, int w) {
    auto* o = new QRadioButton(frame);
    o->setObjectName(name);
    o->setFont(windowFont(false));
    o->setGeometry(twips(x), twips(250), twips(w), twips(285));
    return o;
  };
  optTout_ = option("optTout", 120, 1100);
  optTot_ = option("optTot", 1300, 1400);
  optMax_ = option("optMax", 2800, 1700);
  optMoy_ = option("optMoy", 4600, 1950);
  // A QButtonGroup is exclusive by default, so checking one option unchecks the one before. Its
  // toggled(false) is ignored by the handler below.
  auto* focusGroup = new QButtonGroup(this);
  for (QRadioButton* o : {optTout_, optTot_, optMax_, optMoy_}) focusGroup->addButton(o);
  tavo::enterGroupAtChosenOption(focusGroup);
  // An option chosen in any way (mouse, keyboard, accessibility) asks for
  // the chart once; choosing the option already shown would draw the same
  // picture again, so nothing is asked then.
  const std::pair<QRadioButton*, ChartView> views[] = {{optTout_, ChartView::All},
                                                       {optTot_, ChartView::Volumes},
                                                       {optMax_, ChartView::MaxRates},
                                                       {optMoy_, ChartView::MeanRates}};
  for (const auto& [option, view] : views) {
    // The init-capture copies the view, since structured bindings cannot be captured by name
    // before C++20.
    connect(option, &QRadioButton::toggled, this, [this, view = view](bool checked) {
      if (checked) emit viewChosen(view);
    });
  }

  raw_ = button(this, QStringLiteral("cmdRawData"), 4950, 780, 2130, 450);
  print_ = button(this, QStringLiteral("cmdPrint"), 7200, 780, 2130, 450);
  autre_ = button(this, QStringLiteral("cmdAutre"), 9450, 780, 2130, 450);
  // The picture sits 120 twips inside the button's top-left corner and is raised above the button
  // it overlays. Both send their clicks to the same command slot.
  const auto icon = [this](const char* name, QPushButton* over, tavo::PictureKind kind) {
    auto* p = new tavo::ClickablePicture(this);
    p->setObjectName(name);
    p->setPixmap(tavo::iconPicture(kind, kButtonPictureSide));
    p->setGeometry(over->x() + twips(120), over->y() + twips(120), kButtonPictureSide, kButtonPictureSide);
    p->raise();
    return p;
  };
  picRaw_ = icon("picRawData", raw_, tavo::PictureKind::Details);
  picPrint_ = icon("picPrint", print_, tavo::PictureKind::Save);
  picAutre_ = icon("picAutre", autre_, tavo::PictureKind::Reload);
  connect(raw_, &QPushButton::clicked, this, &frmGraphe::cmdRawData_Click);
  connect(picRaw_, &tavo::ClickablePicture::clicked, this, &frmGraphe::cmdRawData_Click);
  connect(print_, &QPushButton::clicked, this, &frmGraphe::cmdPrint_Click);
  connect(picPrint_, &tavo::ClickablePicture::clicked, this, &frmGraphe::cmdPrint_Click);
  connect(autre_, &QPushButton::clicked, this, &frmGraphe::cmdAutre_Click);
  connect(picAutre_, &tavo::ClickablePicture::clicked, this, &frmGraphe::cmdAutre_Click);

  // The statistics panel.
  heading(this, QStringLiteral("Label1"), 1185, 1320);
  heading(this, QStringLiteral("Label6"), 5895, 1320);
  const QString suffix = day ? QStringLiteral("_j") : QStringLiteral("_m");
  // Builds the period-table label names, for example "lblDtot_max" becomes "lblDtot_max_j" in the
  // per-day window.
  const auto n = [&suffix](const char* base) { return QString::fromLatin1(base) + suffix; };
  MainFigures<QLabel*>& m = f.main;
  PeriodFigures<QLabel*>& p = f.period;
  TableColumns cols;
  // The captions start clear of the download values.
  cols.caption = 2745;
  cols.captionWidth = 2565;
  // Each row names a caption, the download and upload labels and where to store their pointers in
  // figures_. The three rows with a best period also carry date labels and their two captions.
  figureTable(this, cols, 1545, 215,
              {{"Label16", "lblDtot", "lblUTot", &m.lblDtot, &m.lblUTot},
               {"Label25", n("lblDtot_moy"), n("lblUtot_moy"), &p.lblDtot_moy, &p.lblUtot_moy},
               {"Label24", n("lblDtot_max"), n("lblUtot_max"), &p.lblDtot_max, &p.lblUtot_max, n("lblDtot_max_date"),
                n("lblUtot_max_date"), &p.lblDtot_max_date, &p.lblUtot_max_date, "Label31", "Label32"},
               {"Label18", "lblDmax", "lblUmax", &m.lblDmax, &m.lblUmax, "lblDateDmax", "lblDateUmax", &m.lblDateDmax,
                &m.lblDateUmax, "Label33", "Label34"},
               {"Label20", n("lblDmax_moy"), n("lblUmax_moy"), &p.lblDmax_moy, &p.lblUmax_moy},
               {"Label12", "lblDmoy", "lblUmoy", &m.lblDmoy, &m.lblUmoy},
               {"Label26", n("lblDmoy_max"), n("lblUmoy_max"), &p.lblDmoy_max, &p.lblUmoy_max, n("lblDmoy_max_date"),
                n("lblUmoy_max_date"), &p.lblDmoy_max_date, &p.lblUmoy_max_date, "Label5", "Label38"}});
}

// Serves both a new selection and an option chosen later. The picture is drawn on the chart's
// surface, then refresh is called.
void frmGraphe::drawChartView(const ChartInputs& inputs, ChartView view) {
  drawView(chart_->surface(), inputs, kind_, view);
  chart_->refresh();
}

void frmGraphe::drawChart(const ChartInputs& inputs) {
  {
    // Marking the option must not draw a second time.
    const QSignalBlocker block(optTout_);
    optTout_->setChecked(true);
  }
  drawChartView(inputs, ChartView::All);
}

// showFigures pairs the two shapes member by member, so every text goes to the label of the same
// name.
void frmGraphe::setFigures(const PanelTexts& texts) { showFigures(figures_, texts); }

}  // namespace tavo::stats
