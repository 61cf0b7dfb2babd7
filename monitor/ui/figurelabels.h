#pragma once
// The eight figures that the bubble and the detailed graph window both
// show, download and upload side by side: instant, total, mean and maximum.
// Both windows hold them as their own lblDinst ... lblUmax.
#include "monitor/core/countertexts.h"

#include <QColor>
#include <QLabel>

#include <array>

namespace tavo::monitor {

// Where the two columns stand in their parent, rows in the order instant,
// total, mean, maximum; every figure is 67 x 14.
struct FigureColumns {
  int downloadX = 0;
  int uploadX = 0;
  std::array<int, 4> downloadY{};
  std::array<int, 4> uploadY{};
};

// A figure keeps this many pixels of its ground clear on each side of its
// text, so that two figures side by side never read as one number.
inline constexpr int kFigurePadding = 3;

// Steps the label's font down from designPointSize, a quarter point at a
// time, until its text fits its width with `padding` pixels each side:
// figures of a 10 Gbit/s line or of ten million megabytes are drawn whole
// in the place designed for ordinary ones.
void fitTextInLabel(QLabel* label, double designPointSize, int padding);

// Puts a figure's text on its label (nothing when it is the one shown)
// and fits the font to it.
void setFigureText(QLabel* label, const QString& text);

// One figure: bold, centred on its ground, in its colour.
QLabel* makeFigureLabel(QWidget* parent, const char* name, const QRect& geometry, const QColor& text,
                        const QColor& ground);

struct FigureLabels {
  QLabel* lblDinst = nullptr;
  QLabel* lblUinst = nullptr;
  QLabel* lblDtot = nullptr;
  QLabel* lblUtot = nullptr;
  QLabel* lblDmoy = nullptr;
  QLabel* lblUmoy = nullptr;
  QLabel* lblDmax = nullptr;
  QLabel* lblUmax = nullptr;

  // Bold figures centred on their ground, green for download, red for
  // upload.
  void makeFigureLabels(QWidget* parent, const FigureColumns& columns, const QColor& ground);
  // Writes the eight figures in the order lblDinst, lblDmoy, lblDtot,
  // lblUinst, lblUmoy, lblUtot, lblUmax, lblDmax.
  void setFigures(const CounterTexts& texts) const;
};

}  // namespace tavo::monitor
