/*
 * Makes a button group's Tab stop follow its checked button: enterGroupAtChosenOption runs
 * moveTabStop once and again on every buttonToggled, and moveTabStop gives TabFocus to the checked
 * button (or the first) while taking it from all others.
 */
#include "common/optiongroup.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace tavo {

namespace {

void moveTabStop(QButtonGroup* group) {
  const QList<QAbstractButton*> buttons = group->buttons();
  if (buttons.isEmpty()) return;
  const QAbstractButton* stop = group->checkedButton() ? group->checkedButton() : buttons.first();
  for (QAbstractButton* b : buttons) {
    // Only the TabFocus bit is toggled; ClickFocus and the other policy bits are kept as they
    // were.
    const Qt::FocusPolicy policy = b == stop ? Qt::FocusPolicy(b->focusPolicy() | Qt::TabFocus)
                                             : Qt::FocusPolicy(b->focusPolicy() & ~Qt::TabFocus);
    if (policy != b->focusPolicy()) b->setFocusPolicy(policy);
  }
}

}  // namespace

void enterGroupAtChosenOption(QButtonGroup* group) {
  if (!group) return;
  QObject::connect(group, &QButtonGroup::buttonToggled, group, [group] { moveTabStop(group); });
  moveTabStop(group);
}

}  // namespace tavo
