/*
 * Builds the detailed graph window at a fixed size with fixed light colours: view options, two
 * launcher buttons, the counter panel, the log frame, the rate and time scales and two tip strips
 * over the bar series. The window draws nothing of its own: setGraph renders the given columns
 * into image_, which paintEvent copies onto the window, and keeps them in columns_ so that a
 * pointer move over a strip can name its column in the tooltip. Each button and option reaches the
 * owner only through the signal its handler emits. The constructor ends with an empty graph and
 * the French texts.
 */
#include "monitor/ui/frmbig.h"

#include "common/languagetexts.h"
#include "common/optiongroup.h"
#include "common/platform/desktop/desktop.h"
#include "monitor/core/fixedpalette.h"
#include "monitor/core/monitortexts.h"
#include "monitor/ui/textfit.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace tavo::monitor {

namespace {

const QColor kNavy(0, 0, 128);
const QColor kScaleGround(250, 235, 203);
const QColor kValueGround(254, 251, 226);

// Sets a label's text colour; only when a ground is given does the label fill its background with
// it, so the others stay transparent over their parent.
void colour(QLabel* l, const QColor& text, const QColor* ground = nullptr) {
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, text);
  if (ground) {
    pal.setColor(QPalette::Window, *ground);
    l->setAutoFillBackground(true);
  }
  l->setPalette(pal);
}

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text = {}) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(geometry);
  return l;
}

// Right aligned so the digits stay beside their axis; the time scale takes a monospace 9.75 point
// Courier, the rate scale keeps the inherited font.
QLabel* makeScale(QWidget* parent, const char* name, const QRect& geometry, const QString& text, bool courier) {
  QLabel* l = makeLabel(parent, name, geometry, text);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (courier) {
    QFont f(QStringLiteral("Courier"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(9.75);
    l->setFont(f);
  }
  colour(l, kNavy, &kScaleGround);
  return l;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QRect& geometry) {
  auto* b = new QPushButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(geometry);
  return b;
}

// 16 x 16 pictures for the two launcher buttons: a small bar chart and a
// sheet with lines.
QPixmap statsIcon() {
  QPixmap pm(16, 16);
  // A new QPixmap's content is undefined, so it is cleared before the bars are drawn.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.fillRect(2, 9, 3, 6, QColor(0, 128, 0));
  p.fillRect(6, 4, 3, 11, QColor(192, 0, 0));
  p.fillRect(10, 7, 3, 8, QColor(0, 0, 128));
  p.fillRect(1, 15, 14, 1, Qt::black);
  return pm;
}

QPixmap logIcon() {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.fillRect(3, 1, 10, 14, Qt::white);
  p.setPen(Qt::black);
  // With a one pixel pen this outline covers x 3..12 and y 1..14, the same 10 x 14 pixels as the
  // white sheet.
  p.drawRect(3, 1, 9, 13);
  p.setPen(QColor(0, 128, 0));
  // Three lines, at y = 4, 7 and 10.
  for (int y = 4; y <= 12; y += 3) p.drawLine(5, y, 10, y);
  return pm;
}

}  // namespace

GraphTipArea::GraphTipArea(QWidget* parent) : QWidget(parent) {
  // Mouse tracking delivers moves without a button held; no system background lets the graph
  // beneath show through the strip.
  setMouseTracking(true);
  setAttribute(Qt::WA_NoSystemBackground);
}

void GraphTipArea::mouseMoveEvent(QMouseEvent* event) {
  // The offset is the pointer's x in the strip's own coordinates, so 0 is its first column.
  emit pointerMoved(static_cast<int>(event->position().x()));
  // The connected handler runs before this line and has already set the tooltip of the new column,
  // so a tooltip on screen follows the pointer with the fresh text.
  if (QToolTip::isVisible()) QToolTip::showText(event->globalPosition().toPoint(), toolTip(), this);
}

frmBig::frmBig(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmBig"));
  // Its colours are fixed (a white graph, cream figures): the panel and its
  // buttons are fixed too, so a dark theme leaves every text readable.
  setPalette(fixedLightPalette());
  setAutoFillBackground(true);
  setFixedSize(geometry::kWidth, geometry::kHeight);
  // A title bar with its close box only.
  tavo::desktop::closeBoxOnly(this);

  // Upper panel.
  Frame1 = new QGroupBox(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setGeometry(15, 5, 226, 72);
  QFont arial(QStringLiteral("Arial"));
  optHour = new QRadioButton(Frame1);
  optHour->setObjectName(QStringLiteral("optHour"));
  optHour->setGeometry(12, 20, 205, 20);
  optHour->setFont(arial);
  optMin = new QRadioButton(Frame1);
  optMin->setObjectName(QStringLiteral("optMin"));
  optMin->setGeometry(12, 44, 205, 20);
  optMin->setFont(arial);
  // The hour view is the default; the button group makes the two options exclusive.
  optHour->setChecked(true);
  auto* views = new QButtonGroup(this);
  views->addButton(optHour);
  views->addButton(optMin);
  tavo::enterGroupAtChosenOption(views);

  cmdStats = makeButton(this, "cmdStats", QRect(42, 94, 169, 32));
  picStats = new tavo::ClickablePicture(cmdStats);
  picStats->setObjectName(QStringLiteral("picStats"));
  picStats->setGeometry(13, 7, 16, 16);
  picStats->setPixmap(statsIcon());
  cmdLogViewer = makeButton(this, "cmdLogViewer", QRect(42, 137, 169, 32));
  cmdLogViewer->setText(QStringLiteral("Log Viewer >>"));
  picLogViewer = new tavo::ClickablePicture(cmdLogViewer);
  picLogViewer->setObjectName(QStringLiteral("picLogViewer"));
  picLogViewer->setGeometry(13, 8, 16, 16);
  picLogViewer->setPixmap(logIcon());

  Frame2 = new QGroupBox(this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  Frame2->setGeometry(248, 5, 431, 188);
  cmdRAZ = makeButton(Frame2, "cmdRAZ", QRect(306, 18, 115, 26));
  Label10 = makeLabel(Frame2, "Label10", QRect(10, 22, 140, 16));
  Label11 = makeLabel(Frame2, "Label11", QRect(10, 44, 140, 16));
  const QColor startColour(0, 0, 192), green(0, 128, 0);
  // Start and duration are drawn like the figures (bold, centred, on the cream ground) but 140
  // wide.
  lblStart = makeFigureLabel(Frame2, "lblStart", QRect(155, 23, 140, 14), startColour, kValueGround);
  lblDuring = makeFigureLabel(Frame2, "lblDuring", QRect(155, 45, 140, 14), startColour, kValueGround);
  Label7 = makeLabel(Frame2, "Label7", QRect(222, 70, 67, 16), QStringLiteral("Download"));
  Label8 = makeLabel(Frame2, "Label8", QRect(300, 70, 67, 16), QStringLiteral("Upload"));
  Label7->setAlignment(Qt::AlignCenter);
  Label8->setAlignment(Qt::AlignCenter);
  Label9 = makeLabel(Frame2, "Label9", QRect(10, 90, 205, 16));
  Label6 = makeLabel(Frame2, "Label6", QRect(10, 112, 205, 16));
  Label5 = makeLabel(Frame2, "Label5", QRect(10, 134, 205, 16));
  Label12 = makeLabel(Frame2, "Label12", QRect(10, 156, 205, 16));
  // Both columns share the rows 91, 113, 135, 157, one pixel below the row captions Label9,
  // Label6, Label5 and Label12, in the order instant, total, mean, maximum.
  makeFigureLabels(Frame2, FigureColumns{222, 300, {91, 113, 135, 157}, {91, 113, 135, 157}}, kValueGround);

  frameLog = new QGroupBox(this);
  frameLog->setObjectName(QStringLiteral("frameLog"));
  frameLog->setGeometry(15, 194, 664, 50);
  label13 = makeLabel(frameLog, "label13", QRect(10, 22, 95, 16));
  lblLogFile = makeLabel(frameLog, "lblLogFile", QRect(108, 22, 440, 16));
  colour(lblLogFile, green);
  cmdChangeLog = makeButton(frameLog, "cmdChangeLog", QRect(560, 16, 95, 26));

  // Graph part.
  QFont titleFont(QStringLiteral("Arial"));
  titleFont.setBold(true);
  titleFont.setPointSizeF(9.75);
  Label1 = makeLabel(this, "Label1", QRect(281, 262, 138, 19), QStringLiteral("Download (kbit/s)"));
  Label2 = makeLabel(this, "Label2", QRect(285, 518, 129, 19), QStringLiteral("Upload (kbit/s)"));
  for (QLabel* l : {Label1, Label2}) {
    l->setFont(titleFont);
    colour(l, kNavy);
  }
  // The "1024" texts only fill the scales until setGraph gives the real ones; D1 and U1 mark the
  // full scale, D2 and U2 the half.
  lblD1 = makeScale(this, "lblD1", QRect(14, 279, 42, 15), QStringLiteral("1024"), false);
  lblD2 = makeScale(this, "lblD2", QRect(14, 329, 42, 15), QStringLiteral("1024"), false);
  lblU1 = makeScale(this, "lblU1", QRect(14, 502, 42, 15), QStringLiteral("1024"), false);
  lblU2 = makeScale(this, "lblU2", QRect(14, 453, 42, 15), QStringLiteral("1024"), false);
  // Their figures keep clear of the labels' right edge, so a last digit is
  // never cut by a column.
  for (QLabel* l : {lblD1, lblD2, lblU1, lblU2}) l->setIndent(kFigurePadding);
  // pointSizeF is -1 for a font sized in pixels; then the default of 9 is kept as the size
  // setScaleText fits from.
  if (lblD1->font().pointSizeF() > 0) scalePointSize_ = lblD1->font().pointSizeF();
  for (int k = 0; k <= 10; ++k) {
    const QByteArray name = "lblScaleX(" + QByteArray::number(k) + ")";
    // Eleven time marks from right to left: k = 0 at x 647, k = 10 at x 47, 60 pixels apart.
    lblScaleX[k] = makeScale(this, name.constData(), QRect(647 - 60 * k, 391, 30, 15), timeScaleText(k), true);
  }
  Label3 = new GraphTipArea(this);
  Label3->setObjectName(QStringLiteral("Label3"));
  // Each strip is kColumns wide and 100 high, one pixel per column, over its bar series.
  Label3->setGeometry(geometry::kFirstColumnX, geometry::kDownloadFullY, kColumns, 100);
  Label4 = new GraphTipArea(this);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setGeometry(geometry::kFirstColumnX, geometry::kUploadBaseline, kColumns, 100);

  connect(optHour, &QRadioButton::clicked, this, &frmBig::optHour_Click);
  connect(optMin, &QRadioButton::clicked, this, &frmBig::optMin_Click);
  connect(cmdRAZ, &QPushButton::clicked, this, &frmBig::cmdRAZ_Click);
  connect(cmdChangeLog, &QPushButton::clicked, this, &frmBig::cmdChangeLog_Click);
  connect(cmdStats, &QPushButton::clicked, this, &frmBig::cmdStats_Click);
  connect(cmdLogViewer, &QPushButton::clicked, this, &frmBig::cmdLogViewer_Click);
  connect(picStats, &tavo::ClickablePicture::clicked, this, &frmBig::picStats_Click);
  connect(picLogViewer, &tavo::ClickablePicture::clicked, this, &frmBig::picLogViewer_Click);
  connect(Label3, &GraphTipArea::pointerMoved, this, &frmBig::Label3_MouseMove);
  connect(Label4, &GraphTipArea::pointerMoved, this, &frmBig::Label4_MouseMove);

  // An empty graph first, so paintEvent has an image to draw before any view is given.
  clearGraph();
  SetFrenchTexts();
}

void frmBig::SetFrenchTexts() {
  tavo::applyWindowTexts(this, bigGraphTexts(true));
  // Fitted after the texts are set, since another language changes their lengths.
  fitFixedTexts(this);
}

void frmBig::SetEnglishTexts() {
  tavo::applyWindowTexts(this, bigGraphTexts(false));
  fitFixedTexts(this);
}

void frmBig::clearGraph() {
  // The window's button colour is fixed by fixedLightPalette, so the graph's ground does not
  // follow the system theme.
  image_ = renderDetailGraph(DetailGraphColumns{}, palette().color(QPalette::Button));
  update();
}

void frmBig::markView(bool hourView) {
  // Setting the option from code does not emit clicked, so the view is not
  // drawn twice.
  (hourView ? optHour : optMin)->setChecked(true);
}

void frmBig::setGraph(const DetailGraphColumns& columns) {
  // Kept for the tooltips, which read the columns the image was drawn from.
  columns_ = columns;
  // The scale texts change with the columns, before the new image is shown.
  setScaleText(lblD1, fullScaleText(columns.downloadScale));
  setScaleText(lblD2, halfScaleText(columns.downloadScale));
  setScaleText(lblU1, fullScaleText(columns.uploadScale));
  setScaleText(lblU2, halfScaleText(columns.uploadScale));
  image_ = renderDetailGraph(columns, palette().color(QPalette::Button));
  update();
}

void frmBig::setScaleText(QLabel* label, const QString& text) {
  if (label->text() == text) return;
  label->setText(text);
  // A scale of a gigabit line has seven digits or more: the label grows
  // to the left, its right edge beside the axis, as far as the window's
  // edge, and only then takes a smaller font.
  const int right = kScaleLabelRight;
  QFont f = label->font();
  f.setPointSizeF(scalePointSize_);
  // Measured at the design size, not the label's current font, so a short text after a long one
  // gets its full size back.
  const int need = QFontMetrics(f, label).horizontalAdvance(text) + 2 * kFigurePadding;
  // With the right edge at 55 the width runs from 42 to 56: a need of 30 gives 42 wide at x 14, as
  // designed; a need of 70 gives 56 wide at x 0, and the font then shrinks to fit.
  const int width = std::clamp(need, kScaleLabelWidth, right + 1 - kScaleLabelMinLeft);
  label->setGeometry(right + 1 - width, label->y(), width, label->height());
  // Only once the widest label is reached does the font shrink below the design size.
  fitTextInLabel(label, scalePointSize_, kFigurePadding);
}

void frmBig::setCounters(const CounterTexts& t) {
  setFigureText(lblStart, t.start);
  setFigureText(lblDuring, t.during);
  setFigures(t);
}

// Not fitted: the text comes already shortened for its 440 pixel label.
void frmBig::setLogFileText(const QString& text) { lblLogFile->setText(text); }

// The same columns serve both strips; the flag picks the upload series for Label4.
void frmBig::Label3_MouseMove(int offset) { Label3->setToolTip(columnTooltip(columns_, offset, false)); }
void frmBig::Label4_MouseMove(int offset) { Label4->setToolTip(columnTooltip(columns_, offset, true)); }

void frmBig::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Drawn at the window's origin, so the rendered image uses the window's own coordinates.
  p.drawImage(0, 0, image_);
}

void frmBig::closeEvent(QCloseEvent* event) {
  // The close box only hides the window; it is shown again by drawing it.
  event->ignore();
  hide();
}

}  // namespace tavo::monitor
