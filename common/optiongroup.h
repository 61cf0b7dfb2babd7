#pragma once
// A group of options (exclusive radio buttons) is one tab stop, and the
// focus enters it at the chosen option, as a user expects: a Space then
// keeps the choice rather than changing it. Qt makes the group one stop
// only once the focus has been in it, and then at the option last
// focused, whatever was chosen since (a setting loaded, another window's
// choice).
class QButtonGroup;

namespace tavo {

// From now on the group's tab stop is its checked button (its first one
// while none is checked).
void enterGroupAtChosenOption(QButtonGroup* group);

}  // namespace tavo
