#pragma once
// The QApplication of every program of the suite: made on the display
// server the suite needs (common/displayplatform.h), with the suite's icon
// on every window (common/suiteicon.h).
#include <QApplication>

namespace tavo {

namespace detail {
// Chooses the platform before the QApplication base is made.
struct PlatformChoice {
  PlatformChoice();
  bool chosen = false;
};
}  // namespace detail

class SuiteApplication : private detail::PlatformChoice, public QApplication {
 public:
  SuiteApplication(int& argc, char** argv);
};

}  // namespace tavo
