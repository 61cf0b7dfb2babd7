// tavo_suiteicon PNG: draws the suite's icon for the build, the picture
// that the menu, the desktop and the autostart entries show, and that
// every window of the suite carries (common/suiteicon.h).
#include "common/suiteicon.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: tavo_suiteicon PNG\n");
    return 2;
  }
  if (!tavo::suiteIcon().save(args.at(1), "PNG")) {
    std::fprintf(stderr, "tavo_suiteicon: cannot write %s\n", qPrintable(args.at(1)));
    return 1;
  }
  return 0;
}
