/*
 * The first base, PlatformChoice, picks the platform before QApplication is built; the constructor
 * then hands that choice to forgetDisplayPlatformChoice and sets the suite's icon.
 */
#include "common/suiteapplication.h"

#include "common/displayplatform.h"
#include "common/suiteicon.h"

namespace tavo {

detail::PlatformChoice::PlatformChoice() : chosen(chooseDisplayPlatform()) {}

SuiteApplication::SuiteApplication(int& argc, char** argv) : QApplication(argc, argv) {
  forgetDisplayPlatformChoice(chosen);
  setSuiteWindowIcon();
}

}  // namespace tavo
