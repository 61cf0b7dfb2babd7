// The settings dialog on a real desktop of one screen (1280 x 1024, or the
// small 1366 x 768 of many laptops; the binary is built once for each), in
// French and in English, with each sans font a desktop may give: it opens
// whole, its two tabs show and are reached with the mouse, its last row
// (the Internet link, Help and Quit) lies inside what the window shows,
// nothing scrolls, and it opens at the size of its content, a size the
// user cannot change: the window manager draws no resize handle under it.
#include "tests/desktop/windows_fixture.h"
#include "tests/support/controls.h"
#include "tests/support/measuredfonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>

using namespace tavo::monitor;
using tavo::testing::desktop;
using tavo::testing::WindowsOnTheDesktop;
using tavo::testing::XDesktop;

namespace {

const QRect kScreen(0, 0, TAVO_SCREEN_WIDTH, TAVO_SCREEN_HEIGHT);

// What of a control the window does not show: empty when it shows it whole.
QString hiddenPart(QWidget& window, QWidget* control) {
  const QRect inWindow(control->mapTo(&window, QPoint(0, 0)), control->size());
  if (!window.rect().contains(inWindow))
    return QString("%1 at %2,%3 %4x%5 lies outside the window's %6x%7")
        .arg(control->objectName())
        .arg(inWindow.x())
        .arg(inWindow.y())
        .arg(inWindow.width())
        .arg(inWindow.height())
        .arg(window.width())
        .arg(window.height());
  // Inside every parent's shown area too (a scroll area's viewport).
  if (control->visibleRegion().boundingRect() != control->rect())
    return QString("%1 shows only %2 of its %3 rows")
        .arg(control->objectName())
        .arg(control->visibleRegion().boundingRect().height())
        .arg(control->height());
  return {};
}

class SettingsOnTheDesktop : public WindowsOnTheDesktop {
 protected:
  void SetUp() override {}  // each case starts its own monitor, in its language and font
  void TearDown() override {
    WindowsOnTheDesktop::TearDown();
    QApplication::setFont(before);
  }
  QFont before = QApplication::font();
};

}  // namespace

TEST_F(SettingsOnTheDesktop, OpensWholeWithBothTabsAndItsLastRowInBothLanguagesWithEachFont) {
  for (const char* family : tavo::testing::kMeasuredFamilies) {
    ASSERT_TRUE(QFontDatabase::hasFamily(family)) << family << " is not installed (./build.sh installs it)";
    QApplication::setFont(QFont(family, 10));
    ASSERT_EQ(QFontInfo(QApplication::font()).family(), family);
    for (const char* lang : {"FR", "EN"}) {
      SCOPED_TRACE(QString("%1 %2").arg(family, lang).toStdString());
      // The main window, always on top, in the corner away from the dialog.
      start({QString("Lang=%1").arg(lang), "WindowPositionX=0", "WindowPositionY=0"});
      if (HasFatalFailure()) return;
      frmSettings& dialog = windows->settingsDialog();
      ASSERT_EQ(dialog.isFrench(), QByteArray(lang) == "FR");
      windows->mnuSettings_Click();
      ASSERT_TRUE(XDesktop::waitFor([&] { return shownNormal(dialog); }));
      settle();

      const QRect frame = desktop().geometry(desktop().frameOf(xidOf(dialog)));
      EXPECT_TRUE(kScreen.contains(frame))
          << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
      // At the size of its content: nothing to scroll.
      QScrollArea* scroll = dialog.scrollArea();
      EXPECT_FALSE(scroll->verticalScrollBar()->isVisible()) << "dialog " << dialog.height() << " high";
      EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << "dialog " << dialog.width() << " wide";
      EXPECT_EQ(dialog.size(), dialog.sizeHint())
          << "dialog " << dialog.width() << "x" << dialog.height() << ", its content " << dialog.sizeHint().width()
          << "x" << dialog.sizeHint().height();
      const QRect client = desktop().geometry(xidOf(dialog));
      EXPECT_EQ(client.size(), dialog.size() * dialog.devicePixelRatio())
          << "on the X server " << client.width() << "x" << client.height();
      // The frame as thin under the window as at its sides: a resize handle
      // there shows as a strip along the bottom edge, like a scroll bar cut
      // off by it.
      EXPECT_EQ(frame.height(), (client.top() - frame.top()) + client.height() + (client.left() - frame.left()))
          << "frame " << frame.y() << "+" << frame.height() << " around the window's " << client.y() << "+"
          << client.height() << ", " << client.left() - frame.left() << " wide at the sides";

      auto* tabs = tavo::test::child<QTabBar>(dialog, "tabOptions");
      ASSERT_EQ(tabs->count(), 2);
      EXPECT_GE(tabs->height(), tabs->sizeHint().height());
      EXPECT_EQ(hiddenPart(dialog, tabs), "");
      for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << "tab " << i << " cut by its bar";
      for (const char* name : {"cmdHelp", "cmdQuit", "lblFindSkins", "Picture10", "picQuit"})
        EXPECT_EQ(hiddenPart(dialog, tavo::test::child<QWidget>(dialog, name)), "");

      // The second tab, clicked on the screen, brings its page; the first one back.
      auto* pages = tavo::test::child<QStackedWidget>(dialog, "pages");
      for (const int tab : {1, 0}) {
        desktop().click(tabs->mapToGlobal(tabs->tabRect(tab).center()) * dialog.devicePixelRatio(), 1);
        EXPECT_TRUE(XDesktop::waitFor([&] { return pages->currentIndex() == tab; })) << "tab " << tab;
        settle();
        const char* frameOfPage = tab == 1 ? "frameInface" : "frameVarious";
        EXPECT_EQ(hiddenPart(dialog, tavo::test::child<QWidget>(dialog, frameOfPage)), "");
      }
      dialog.hide();
    }
  }
}
