/*
 * Puts a list of texts onto a window's widgets and actions, found by object name. applyWindowTexts
 * hands each entry to applyOne. For menu captions applyOne looks for a QAction; otherwise it
 * targets the window itself (for an empty name or the window's own name) or a child widget, then
 * sets the tooltip, tab text or caption according to the widget's type. Entries that find no
 * target, or whose target cannot take the text, are gathered once each, logged, asserted in debug
 * builds and returned.
 */
#include "common/languagetexts.h"

// Putting a table of texts on a window: the one piece of the texts that
// needs widgets, so it lives in tavo_common_gui.

#include "common/programlog.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <QtGlobal>

namespace tavo {

namespace {

// Returns false for a widget that is neither the window nor a label, button or group box, so the
// caller counts its text as unplaced.
bool setCaptionOf(QWidget* window, QWidget* w, const QString& text) {
  if (w == window) w->setWindowTitle(text);
  else if (auto* label = qobject_cast<QLabel*>(w)) label->setText(text);
  else if (auto* button = qobject_cast<QAbstractButton*>(w)) button->setText(text);
  else if (auto* frame = qobject_cast<QGroupBox*>(w)) frame->setTitle(text);
  else return false;
  return true;
}

bool applyOne(QWidget* window, const ControlText& t) {
  if (t.property == TextProperty::MenuCaption) {
    auto* action = window->findChild<QAction*>(t.control);
    if (action) action->setText(t.text);
    return action != nullptr;
  }
  QWidget* w =
      t.control.isEmpty() || t.control == window->objectName() ? window : window->findChild<QWidget*>(t.control);
  if (!w) return false;
  switch (t.property) {
    case TextProperty::Tooltip: w->setToolTip(t.text); return true;
    case TextProperty::TabCaption: {
      if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        // An index outside the tabs counts as unplaced rather than being skipped silently.
        if (t.index < 0 || t.index >= tabs->count()) return false;
        tabs->setTabText(t.index, t.text);
        return true;
      }
      auto* bar = qobject_cast<QTabBar*>(w);
      if (!bar || t.index < 0 || t.index >= bar->count()) return false;
      bar->setTabText(t.index, t.text);
      // A bar not shown yet does not tell its layout of its new size itself.
      bar->updateGeometry();
      return true;
    }
    // Captions go on to setCaptionOf; MenuCaption was handled above and is listed only so the
    // switch covers every value.
    case TextProperty::Caption:
    case TextProperty::MenuCaption: break;
  }
  return setCaptionOf(window, w, t.text);
}

}  // namespace

QStringList applyWindowTexts(QWidget* window, std::span<const ControlText> texts) {
  QStringList unknown;
  for (const ControlText& t : texts) {
    // A control that fails more than once is listed only once: two failing texts for "ok" give one
    // entry.
    if (applyOne(window, t) || unknown.contains(t.control)) continue;
    unknown << t.control;
  }
  if (!unknown.isEmpty()) {
    qCWarning(programLog, "Texts for controls that window %s does not hold: %s", qPrintable(window->objectName()),
              qPrintable(unknown.join(QStringLiteral(", "))));
    Q_ASSERT_X(false, "applyWindowTexts", "a language text names a control the window does not hold");
  }
  return unknown;
}

}  // namespace tavo
