#include "Stats/ui/periodpicker.h"

#include "Stats/ui/statswindowlayout.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace tavo::stats {

using namespace layout;

frmSelect::frmSelect(PeriodKind kind) : kind_(kind) {
  const bool day = kind == PeriodKind::Day;
  setObjectName(day ? QStringLiteral("frmJourSelect") : QStringLiteral("frmMoisSelect"));
  setWindowFlags(Qt::Dialog);
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(twips(6300), twips(2250));
  setFont(windowFont(false));
  caption(this, QStringLiteral("Label1"), 120, 120);
  scr_ = new QScrollBar(Qt::Horizontal, this);
  scr_->setObjectName(QStringLiteral("scrSelect"));
  scr_->setSingleStep(1);
  scr_->setPageStep(1);
  scr_->setGeometry(twips(120), twips(480), twips(6060), twips(255));
  caption(this, QStringLiteral("Label3"), 1500, 960);
  period_ = value(this, QStringLiteral("lblPeriod"), 2700, 960, 2100, Figure::General, QString());
  ok_ = button(this, QStringLiteral("cmdOK"), 3300, 1500, 1500, 450);
  close_ = button(this, QStringLiteral("cmdClose"), 1500, 1500, 1500, 450);
  // The scroll bar is the picker's one choice: a tab stop, first in the
  // tab order and the control the picker opens on, moved by the arrow
  // keys, Page Up and Down, Home and End as any scroll bar.
  scr_->setFocusPolicy(Qt::StrongFocus);
  setTabOrder(scr_, close_);
  setTabOrder(close_, ok_);
  setFocusProxy(scr_);
  // Qt's horizontal scroll bar leaves Left and Right to its parent.
  scr_->installEventFilter(this);
  // Change and Scroll do the same: valueChanged follows the thumb too.
  connect(scr_, &QScrollBar::valueChanged, this, &frmSelect::scrSelect_Change);
  connect(ok_, &QPushButton::clicked, this, [this] {
    hide();
    emit cmdOK_Click();
  });
  connect(close_, &QPushButton::clicked, this, &QWidget::hide);
}

void frmSelect::keyPressEvent(QKeyEvent* event) {
  // Escape does what "Abandonner" does.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close_->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool frmSelect::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scr_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
      scr_->triggerAction(key->key() == Qt::Key_Left ? QAbstractSlider::SliderSingleStepSub
                                                     : QAbstractSlider::SliderSingleStepAdd);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void frmSelect::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  scr_->setFocus(Qt::ActiveWindowFocusReason);
}

void frmSelect::setOffsets(int lastOffset) {
  // Setting the range must not run the scroll handler with stale values.
  const QSignalBlocker block(scr_);
  scr_->setMinimum(0);
  scr_->setMaximum(lastOffset);
  scr_->setValue(0);
}

void frmSelect::setPeriodText(const QString& text) { period_->setText(text); }

}  // namespace tavo::stats
