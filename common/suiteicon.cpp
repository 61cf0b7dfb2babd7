#include "common/suiteicon.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tavo {

QImage suiteIcon(int side) {
  if (side <= 0) return {};
  QImage icon(side, side, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  // Drawn on a 128-pixel grid, scaled to the side asked for.
  p.scale(side / double(kSuiteIconSide), side / double(kSuiteIconSide));
  QPainterPath card;
  card.addRoundedRect(QRectF(4, 4, kSuiteIconSide - 8, kSuiteIconSide - 8), 16, 16);
  p.fillPath(card, QColor(16, 48, 112));
  const int heights[] = {30, 55, 42, 80, 66, 92};
  for (int i = 0; i < 6; ++i) {
    const int x = 18 + i * 16;
    p.fillRect(QRectF(x, 110 - heights[i], 8, heights[i]), QColor(80, 200, 80));
    // Whole pixels: the upload bar is a third of the download's, rounded down.
    const int upload = heights[i] / 3;
    p.fillRect(QRectF(x + 8, 110 - upload, 5, upload), QColor(230, 70, 60));
  }
  return icon;
}

void setSuiteWindowIcon() {
  QIcon icon;
  for (const int side : {16, 22, 24, 32, 48, 64, kSuiteIconSide}) icon.addPixmap(QPixmap::fromImage(suiteIcon(side)));
  QGuiApplication::setWindowIcon(icon);
}

}  // namespace tavo
