/*
 * Builds the bold, centred figure labels that the bubble and the detailed graph share, and keeps
 * each text inside its width. makeFigureLabels places the eight labels at the positions
 * FigureColumns gives, each 67 x 14, through makeFigureLabel. setFigures then passes every new
 * text through setFigureText, which skips a text already shown and otherwise refits the font with
 * fitTextInLabel. The fit always starts again from the design size, so a figure that shrinks back
 * to a short text regains its full size.
 */
#include "monitor/ui/figurelabels.h"

namespace tavo::monitor {

namespace {

// The design size every figure starts from: makeFigureLabel sets it and setFigureText refits from
// it, so both must use this one value.
constexpr double kFigurePointSize = 8.25;

}  // namespace

void fitTextInLabel(QLabel* label, double designPointSize, int padding) {
  QFont f = label->font();
  // The room can be zero or negative on a narrow label; the loop below still ends at its floor.
  const int room = label->contentsRect().width() - 2 * padding;
  double size = designPointSize;
  f.setPointSizeF(size);
  // A quarter point less on each pass, with 4 points as the floor: from 8.25 at most 17 steps, and
  // a text that still does not fit is left at 4 points.
  while (size > 4.0 && QFontMetrics(f, label).horizontalAdvance(label->text()) > room) {
    size -= 0.25;
    f.setPointSizeF(size);
  }
  // Only a changed font is set, so a text that already fits at the design size leaves the label's
  // font untouched.
  if (f != label->font()) label->setFont(f);
}

void setFigureText(QLabel* label, const QString& text) {
  if (label->text() == text) return;
  label->setText(text);
  fitTextInLabel(label, kFigurePointSize, kFigurePadding);
}

QLabel* makeFigureLabel(QWidget* parent, const char* name, const QRect& geometry, const QColor& text,
                        const QColor& ground) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(geometry);
  QFont f = l->font();
  f.setBold(true);
  f.setPointSizeF(kFigurePointSize);
  l->setFont(f);
  l->setAlignment(Qt::AlignCenter);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, text);
  pal.setColor(QPalette::Window, ground);
  l->setPalette(pal);
  l->setAutoFillBackground(true);
  return l;
}

namespace {

QLabel* makeFigure(QWidget* parent, const char* name, int x, int y, const QColor& text, const QColor& ground) {
  return makeFigureLabel(parent, name, QRect(x, y, 67, 14), text, ground);
}

}  // namespace

void FigureLabels::makeFigureLabels(QWidget* parent, const FigureColumns& c, const QColor& ground) {
  const QColor green(0, 128, 0), red(192, 0, 0);
  const int dx = c.downloadX, ux = c.uploadX;
  lblDinst = makeFigure(parent, "lblDinst", dx, c.downloadY[0], green, ground);
  lblUinst = makeFigure(parent, "lblUinst", ux, c.uploadY[0], red, ground);
  lblDtot = makeFigure(parent, "lblDtot", dx, c.downloadY[1], green, ground);
  lblUtot = makeFigure(parent, "lblUtot", ux, c.uploadY[1], red, ground);
  lblDmoy = makeFigure(parent, "lblDmoy", dx, c.downloadY[2], green, ground);
  lblUmoy = makeFigure(parent, "lblUmoy", ux, c.uploadY[2], red, ground);
  lblDmax = makeFigure(parent, "lblDmax", dx, c.downloadY[3], green, ground);
  lblUmax = makeFigure(parent, "lblUmax", ux, c.uploadY[3], red, ground);
}

void FigureLabels::setFigures(const CounterTexts& t) const {
  setFigureText(lblDinst, t.dInst);
  setFigureText(lblDmoy, t.dMoy);
  setFigureText(lblDtot, t.dTot);
  setFigureText(lblUinst, t.uInst);
  setFigureText(lblUmoy, t.uMoy);
  setFigureText(lblUtot, t.uTot);
  setFigureText(lblUmax, t.uMax);
  setFigureText(lblDmax, t.dMax);
}

}  // namespace tavo::monitor
