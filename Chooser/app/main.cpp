// Install: offers the installation in English or in French and starts that
// installer build from its own folder, keeping the current folder.
#include <QApplication>

#include "Chooser/core/chooserlog.h"
#include "Chooser/ui/chooserprogram.h"
#include "common/desktopseam.h"
#include "common/programlog.h"
#include "common/suiteapplication.h"

int main(int argc, char** argv) {
  tavo::setProgramLog(tavo::chooser::chooserLog());
  tavo::SuiteApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  tavo::RealDesktop desktop;
  tavo::chooser::ChooserProgram program(QCoreApplication::applicationDirPath(), desktop);
  program.show();
  return QApplication::exec();
}
