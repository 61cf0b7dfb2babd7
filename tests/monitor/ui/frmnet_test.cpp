/*
 * Tests the skinned mini window frmNet on its own: the built-in skin's layout, shape and colour,
 * its bars, its partial repaints, its loading of skin descriptors with their fallbacks, its
 * opacity, its mouse signals and dragging, and the skins that ship with it. A skin takes effect in
 * two steps: LoadSkinDescriptor (with LoadDefaultSkin for the built-in one) reads a layout, then
 * ApplySkin lays the window out from it. Skin files are written into a temporary folder, as CRLF
 * key=value lines beside a generated bitmap.
 */
#include "monitor/ui/frmnet.h"
#include "tests/support/controls.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace tavo::monitor;

namespace {

QRect geometryOf(QWidget* w) { return w->geometry(); }

// An ASSERT inside a void helper returns only from the helper. The test goes on, and its later
// checks fail instead.
void writeText(const QString& path, const QByteArray& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

// A skins folder with a square bitmap whose corners are cut (key magenta).
struct SkinsFolder {
  // The temporary folder and all skin files written into it are removed when the SkinsFolder goes
  // out of scope.
  QTemporaryDir dir;
  QString path() const { return dir.path(); }
  SkinsFolder() {
    // The whole one-pixel border is the magenta key. The inner 88 × 78 rectangle is the plate.
    QImage img(90, 80, QImage::Format_RGB888);
    img.fill(QColor(255, 0, 255));
    for (int y = 1; y < 79; ++y)
      for (int x = 1; x < 89; ++x) img.setPixelColor(x, y, QColor(100, 120, 140));
    img.save(dir.path() + "/plate.bmp");
  }
  // Writes the descriptor into the folder and returns its full path, ready for LoadSkinDescriptor.
  QString descriptor(const QString& name, const QByteArray& body) const {
    QString p = dir.path() + "/" + name;
    writeText(p, body);
    return p;
  }
};

// GraphX = 10 and GraphY = 5 place the mini graph's frame at (9, 4). Only the red, green and blue
// values differ between the skins that the tests derive from it.
const QByteArray kPlate =
    "DLLabelX=85\r\nDLLabelY=60\r\nDLLabelFont=Arial\r\nDLLabelFontsize=9\r\n"
    "ULLabelX=85\r\nULLabelY=45\r\nULLabelFont=Arial\r\nULLabelFontsize=9\r\n"
    "SetLabelX=45\r\nSetLabelY=66\r\nSetLabelFont=Arial\r\nSetLabelFontsize=7\r\n"
    "GraphX=10\r\nGraphY=5\r\nColorR=10\r\nColorG=20\r\nColorB=30\r\nSkinBitmapFile=plate.bmp\r\n";

class FrmNetTest : public ::testing::Test {
 protected:
  frmNet net;
  // The built-in skin is loaded by name, its descriptor is read with no folder, and the layout is
  // then applied.
  void builtin() {
    net.LoadDefaultSkin("default");
    net.LoadSkinDescriptor("default", QString());
    net.ApplySkin();
  }
};

}  // namespace

TEST_F(FrmNetTest, BuiltinSkinPlacesEverything) {
  builtin();
  EXPECT_TRUE(net.isVisible());
  // The built-in skin sets the window to 136 × 131 and applies its shape as the mask, so the
  // corner (0, 0) is cut and the centre kept.
  EXPECT_EQ(net.size(), QSize(136, 131));
  ASSERT_TRUE(net.shapeRegion());
  EXPECT_EQ(net.mask(), *net.shapeRegion());
  EXPECT_FALSE(net.mask().contains(QPoint(0, 0)));
  EXPECT_TRUE(net.mask().contains(QPoint(68, 65)));

  // Both figures end at x 99, so their right edges line up at 100.
  EXPECT_EQ(geometryOf(tavo::test::child<QLabel>(net, "lblUL")).right() + 1, 100);
  EXPECT_EQ(tavo::test::child<QLabel>(net, "lblUL")->y(), 80);
  EXPECT_EQ(geometryOf(tavo::test::child<QLabel>(net, "lblDL")).right() + 1, 100);
  EXPECT_EQ(tavo::test::child<QLabel>(net, "lblDL")->y(), 93);
  EXPECT_EQ(tavo::test::child<QLabel>(net, "lblMore")->text(), "set");
  // "set" is centred on x 70.
  EXPECT_EQ(tavo::test::child<QLabel>(net, "lblMore")->x() + tavo::test::child<QLabel>(net, "lblMore")->width() / 2,
            70);
  EXPECT_EQ(tavo::test::child<QLabel>(net, "lblMore")->y(), 106);
  EXPECT_EQ(net.shape1Rect(), QRect(37, 22, 62, 52));
  EXPECT_EQ(geometryOf(tavo::test::child<QLabel>(net, "lblGraphe")), QRect(37, 22, 62, 52));
  // Bars run from newest on the right to oldest on the left: bar i stands at x = frame left + 1 +
  // (59 - i). Bar 0 is at 97 and bar 59 at 38.
  EXPECT_EQ(net.bar(59).x, 38);
  EXPECT_EQ(net.bar(0).x, 97);
  for (int i = 0; i < frmNet::kBars; ++i) {
    // Every bar's base, 73, is the frame's bottom row: 22 + 52 - 1.
    EXPECT_EQ(net.bar(i).y1, 73);
    EXPECT_EQ(net.bar(i).height(), 0);
  }
  const QColor colour(60, 0, 150);
  EXPECT_EQ(net.skinColor(), colour);
  EXPECT_EQ(tavo::test::child<QLabel>(net, "lblUL")->palette().color(QPalette::WindowText), colour);
  EXPECT_EQ(tavo::test::child<QLabel>(net, "lblMore")->palette().color(QPalette::WindowText), colour);
}

TEST_F(FrmNetTest, BarsAndFrameAreDrawnWhereTheyStand) {
  builtin();
  net.setBarHeight(0, 25);   // half of the 50-pixel graph
  net.setBarHeight(59, 50);  // full height
  const QImage img = net.grab().toImage();
  const QColor colour(60, 0, 150);
  // The frame corners and the bars are drawn in the skin colour.
  EXPECT_EQ(img.pixelColor(37, 22), colour);  // frame corners
  EXPECT_EQ(img.pixelColor(98, 73), colour);
  EXPECT_EQ(img.pixelColor(97, 72), colour);  // newest bar from its base...
  // A height of 25 fills rows 72 down to 48. Row 47 above it is not coloured.
  EXPECT_EQ(img.pixelColor(97, 48), colour);  // ...25 rows up
  EXPECT_NE(img.pixelColor(97, 47), colour);
  EXPECT_EQ(img.pixelColor(38, 23), colour);  // oldest bar fills the frame
  EXPECT_NE(img.pixelColor(60, 60), colour);  // an empty bar
}

// Each change repaints only the rectangles it touches: after every step
// the window on screen must be what a full painting gives, and a bar out of
// all measure still reaches above the frame over the skin.
TEST_F(FrmNetTest, PartialRepaintsLeaveTheWindowAsAFullPainting) {
  builtin();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&net));
  const std::function<void()> steps[] = {
      [&] { tavo::test::child<QLabel>(net, "lblUL")->setText("1234 kB/s UL"); },
      [&] { tavo::test::child<QLabel>(net, "lblDL")->setText("56 kB/s DL"); },
      [&] {
        // Heights (i × 7) mod 51 cover 0 to 50, so bars grow, shrink and empty between steps.
        for (int i = 0; i < frmNet::kBars; ++i) net.setBarHeight(i, (i * 7) % 51);
      },
      [&] {
        // Fractional heights check that rounding gives the same pixels in a partial repaint as in
        // a full one.
        for (int i = 0; i < frmNet::kBars; ++i) net.setBarHeight(i, (i * 7 + 3) % 51 + 0.4);
      },
      [&] { net.setBarHeight(10, 120); },  // taller than the graph
      [&] { net.setBarHeight(10, 2); },
      [&] { tavo::test::child<QLabel>(net, "lblDL")->setText("56 kB/s DL"); },  // unchanged text
      [&] { net.clearBars(); },
  };
  for (std::size_t k = 0; k < std::size(steps); ++k) {
    SCOPED_TRACE(k);
    steps[k]();
    QCoreApplication::processEvents();
    // The screen grab is what the partial repaints left. The widget grab paints everything afresh.
    const QImage shown = net.screen()->grabWindow(net.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage full = net.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), full.size());
    // Outside the window's shape nothing is seen, nor painted.
    int differing = 0;
    // Pixels outside the mask are skipped, as they are neither shown nor painted.
    for (int y = 0; y < full.height(); ++y)
      for (int x = 0; x < full.width(); ++x)
        if (net.mask().contains(QPoint(x, y)) && shown.pixel(x, y) != full.pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
  }
  net.setBarHeight(10, 120);
  const QImage img = net.grab().toImage();
  // Five rows above the frame, a bar of 120 still shows in the skin colour over the skin picture.
  EXPECT_EQ(img.pixelColor(net.bar(10).x, net.shape1Rect().top() - 5), net.skinColor());
}

TEST_F(FrmNetTest, DescriptorsDifferingInOneColourChangeOnlyTheColour) {
  SkinsFolder skins;
  QByteArray other = kPlate;
  // The second descriptor differs only in its red value.
  other.replace("ColorR=10", "ColorR=200");
  const QString a = skins.descriptor("a.xsd", kPlate);
  const QString b = skins.descriptor("b.xsd", other);
  ASSERT_TRUE(net.LoadSkinDescriptor(a, skins.path()));
  net.ApplySkin();
  // The window takes the bitmap's size, 90 × 80.
  EXPECT_EQ(net.size(), QSize(90, 80));
  const QRect ul = tavo::test::child<QLabel>(net, "lblUL")->geometry(),
              dl = tavo::test::child<QLabel>(net, "lblDL")->geometry(),
              more = tavo::test::child<QLabel>(net, "lblMore")->geometry();
  const QFont ulFont = tavo::test::child<QLabel>(net, "lblUL")->font();
  const QRegion mask = net.mask();
  const QImage picture = net.picSkin();

  ASSERT_TRUE(net.LoadSkinDescriptor(b, skins.path()));
  net.ApplySkin();
  EXPECT_EQ(net.skinColor(), QColor(200, 20, 30));
  EXPECT_EQ(tavo::test::child<QLabel>(net, "lblDL")->palette().color(QPalette::WindowText), QColor(200, 20, 30));
  EXPECT_EQ(tavo::test::child<QLabel>(net, "lblUL")->geometry(), ul);
  EXPECT_EQ(tavo::test::child<QLabel>(net, "lblDL")->geometry(), dl);
  EXPECT_EQ(tavo::test::child<QLabel>(net, "lblMore")->geometry(), more);
  EXPECT_EQ(tavo::test::child<QLabel>(net, "lblUL")->font(), ulFont);
  EXPECT_EQ(net.mask(), mask);
  EXPECT_EQ(net.picSkin(), picture);
  // The frame follows GraphX and GraphY minus one: (10, 5) gives (9, 4), with the 62 × 52 size of
  // the built-in frame.
  EXPECT_EQ(net.shape1Rect(), QRect(9, 4, 62, 52));
}

TEST_F(FrmNetTest, MissingBitmapKeepsPictureAndShapeButTakesLayout) {
  SkinsFolder skins;
  ASSERT_TRUE(net.LoadSkinDescriptor(skins.descriptor("a.xsd", kPlate), skins.path()));
  net.ApplySkin();
  const QRegion mask = net.mask();
  // The new descriptor gives only GraphX = 20 and a bitmap that does not exist.
  ASSERT_TRUE(
      net.LoadSkinDescriptor(skins.descriptor("c.xsd", "GraphX=20\r\nSkinBitmapFile=gone.bmp\r\n"), skins.path()));
  net.ApplySkin();
  EXPECT_EQ(net.size(), QSize(90, 80));
  EXPECT_EQ(net.mask(), mask);
  // The layout still applies GraphX, moving the frame's left edge to 19, while the size and mask
  // stay those of the previous bitmap.
  EXPECT_EQ(net.shape1Rect().left(), 19);
}

TEST_F(FrmNetTest, UnusableSkinFilesKeepThePreviousSkin) {
  SkinsFolder skins;
  QFile::copy(skins.path() + "/plate.bmp", skins.path() + "/plate2.bmp");
  writeText(skins.path() + "/broken.bmp", "not a bitmap");
  // At start-up, with nothing loaded yet: the built-in skin.
  EXPECT_FALSE(net.LoadSkinDescriptor(skins.path() + "/missing.xsd", skins.path()));
  net.ApplySkin();
  EXPECT_EQ(net.size(), QSize(136, 131));
  EXPECT_EQ(net.skinLayout(), builtinSkinLayout());

  ASSERT_TRUE(net.LoadSkinDescriptor(skins.descriptor("a.xsd", kPlate), skins.path()));
  net.ApplySkin();
  const SkinLayout before = net.skinLayout();
  // An empty file, a file with no known key, and a 70000-byte file are each refused, and the
  // applied layout stays as before.
  for (const QByteArray& body : {QByteArray(), QByteArray("nothing useful\r\n"), QByteArray(70000, 'z')}) {
    EXPECT_FALSE(net.LoadSkinDescriptor(skins.descriptor("bad.xsd", body), skins.path()));
    net.ApplySkin();
    EXPECT_EQ(net.skinLayout(), before);
    EXPECT_EQ(net.size(), QSize(90, 80));
  }
  // A bitmap that is not an image keeps the picture.
  ASSERT_TRUE(net.LoadSkinDescriptor(skins.descriptor("d.xsd", "SkinBitmapFile=broken.bmp\r\n"), skins.path()));
  net.ApplySkin();
  EXPECT_EQ(net.size(), QSize(90, 80));
}

TEST_F(FrmNetTest, DescriptorWithoutBitmapAtStartUsesTheBuiltinPicture) {
  SkinsFolder skins;
  ASSERT_TRUE(net.LoadSkinDescriptor(skins.descriptor("e.xsd", "ColorR=255\r\n"), skins.path()));
  net.ApplySkin();
  EXPECT_EQ(net.size(), QSize(136, 131));
  // Only the red value comes from the descriptor. Green and blue, and the label positions, stay
  // those of the built-in skin.
  EXPECT_EQ(net.skinColor(), QColor(255, 0, 150));
  EXPECT_EQ(tavo::test::child<QLabel>(net, "lblUL")->y(), 80);
}

TEST_F(FrmNetTest, UnknownFontsAndBadSizesFallBack) {
  SkinsFolder skins;
  ASSERT_TRUE(net.LoadSkinDescriptor(
      skins.descriptor("f.xsd", "DLLabelFont=Nope Sans 77\r\nDLLabelFontsize=0\r\nULLabelFontsize=-4\r\n"),
      skins.path()));
  net.ApplySkin();
  // An unknown family falls back to the application font. Sizes of 0 and -4 fall back to
  // kBuiltinFontSize.
  EXPECT_EQ(tavo::test::child<QLabel>(net, "lblDL")->font().family(), QApplication::font().family());
  EXPECT_EQ(tavo::test::child<QLabel>(net, "lblDL")->font().pointSize(), kBuiltinFontSize);
  EXPECT_EQ(tavo::test::child<QLabel>(net, "lblUL")->font().pointSize(), kBuiltinFontSize);
}

TEST_F(FrmNetTest, BarsKeepTheirHeightsAcrossASkinChange) {
  builtin();
  net.setBarHeight(0, 12.5);
  net.setBarHeight(30, 40);
  SkinsFolder skins;
  ASSERT_TRUE(net.LoadSkinDescriptor(skins.descriptor("a.xsd", kPlate), skins.path()));
  net.ApplySkin();
  // Heights are kept exactly, fractions included, while the bars move to the new frame.
  EXPECT_DOUBLE_EQ(net.bar(0).height(), 12.5);
  EXPECT_DOUBLE_EQ(net.bar(30).height(), 40);
  // In the plate skin the frame's left edge is 9, so bar 0 is at 9 + 1 + 59 = 69 and its base at 4
  // + 52 - 1 = 55.
  EXPECT_EQ(net.bar(0).x, 10 + 59);
  EXPECT_EQ(net.bar(30).x, 10 + 29);
  EXPECT_EQ(net.bar(30).y1, 55);
  net.clearBars();
  EXPECT_EQ(net.bar(30).height(), 0);
}

TEST_F(FrmNetTest, TranslucencyFollowsTheOpacity) {
  builtin();
  SetWindowAlpha(&net, 0);
  EXPECT_DOUBLE_EQ(net.windowOpacity(), 0.0);
  SetWindowAlpha(&net, 255);
  EXPECT_DOUBLE_EQ(net.windowOpacity(), 1.0);
  SetWindowAlpha(&net, 51);
  // Alpha 51 of 255 gives an opacity of 0.2.
  EXPECT_NEAR(net.windowOpacity(), 0.2, 0.01);
}

// What the mouse does on the window reaches the outside as signals only:
// the right press goes out whatever the option (the window itself neither
// hides nor minimises), and no left press hides it.
TEST_F(FrmNetTest, MouseActionsAreSignalled) {
  builtin();
  QSignalSpy right(&net, &frmNet::skinRightPressed);
  QSignalSpy settings(&net, &frmNet::settingsRequested);
  QSignalSpy hours(&net, &frmNet::hoursGraphRequested);
  QSignalSpy hovered(&net, &frmNet::graphHovered);
  QSignalSpy left(&net, &frmNet::pointerLeftGraph);
  net.show();
  // The right click is signalled, and the window stays shown.
  QTest::mouseClick(tavo::test::child<QLabel>(net, "lblDL"), Qt::RightButton);
  EXPECT_EQ(right.count(), 1);
  EXPECT_TRUE(net.isVisible());
  QTest::mouseDClick(tavo::test::child<QLabel>(net, "lblGraphe"), Qt::LeftButton);
  EXPECT_EQ(hours.count(), 1);
  QTest::mouseClick(tavo::test::child<QLabel>(net, "lblMore"), Qt::LeftButton);
  EXPECT_EQ(settings.count(), 1);

  // Entering the graph signals once. Moving onto either figure or onto "set" signals that the
  // pointer left it.
  QTest::mouseMove(tavo::test::child<QLabel>(net, "lblGraphe"), QPoint(5, 5));
  EXPECT_EQ(hovered.count(), 1);
  QTest::mouseMove(tavo::test::child<QLabel>(net, "lblUL"), QPoint(3, 3));
  EXPECT_EQ(left.count(), 1);
  QTest::mouseMove(tavo::test::child<QLabel>(net, "lblMore"), QPoint(3, 3));
  EXPECT_EQ(left.count(), 2);
  // Moves do not emit the right-press signal.
  EXPECT_EQ(right.count(), 1);
}

TEST_F(FrmNetTest, LeftPressOnAFigureDragsTheWindow) {
  builtin();
  net.move(100, 100);
  const QPoint start = net.pos();
  QTest::mousePress(tavo::test::child<QLabel>(net, "lblUL"), Qt::LeftButton, {}, QPoint(10, 5));
  QTest::mouseMove(tavo::test::child<QLabel>(net, "lblUL"), QPoint(30, 15));
  QTest::mouseRelease(tavo::test::child<QLabel>(net, "lblUL"), Qt::LeftButton, {}, QPoint(30, 15));
  // The pointer moved from (10, 5) to (30, 15), and the window moved by the same (20, 10).
  EXPECT_EQ(net.pos(), start + QPoint(20, 10));
}

// The middle button drags as the left one does; the window follows the
// pointer from the press point, the first step included.
TEST_F(FrmNetTest, MiddlePressDragsTooFromThePressPoint) {
  builtin();
  for (const Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
    SCOPED_TRACE(int(button));
    net.move(100, 100);
    // The window moves under the pointer: the global points are those of the
    // pointer, taken from where the window was at the press.
    const QPoint origin = tavo::test::child<QLabel>(net, "imgSkin")->mapToGlobal(QPoint(0, 0));
    QTest::mousePress(tavo::test::child<QLabel>(net, "imgSkin"), button, {}, QPoint(20, 60));
    for (const QPoint step : {QPoint(25, 64), QPoint(60, 90), QPoint(300, 200)}) {
      // Global points are origin + step, taken before the press, so the window must keep its own
      // offset rather than read it afresh after each move.
      QMouseEvent move(QEvent::MouseMove, QPointF(step), QPointF(origin + step), Qt::NoButton, button, Qt::NoModifier);
      QApplication::sendEvent(tavo::test::child<QLabel>(net, "imgSkin"), &move);
    }
    QTest::mouseRelease(tavo::test::child<QLabel>(net, "imgSkin"), button, {}, QPoint(300, 200));
    // The last step (300, 200) minus the press point (20, 60) moves the window by (280, 140).
    EXPECT_EQ(net.pos(), QPoint(100, 100) + QPoint(280, 140));
  }
}

// Our own skins, as the build puts them beside the program: each loads,
// gives its bitmap's size and shape, and keeps the figures, "set" and the
// mini graph on the window's shape.
TEST(ShippedSkins, EachLoadsWithEverythingOnItsShape) {
  const QString source = qEnvironmentVariable("TAVO_SOURCE_DIR") + "/monitor/skins";
  const QString skins = qEnvironmentVariable("TAVO_SUITE_DIR") + "/skins";
  // Every .xs0 file in the source skins folder names a skin. Its .xsd and .bmp must sit in the
  // suite's skins folder.
  const QStringList setup = QDir(source).entryList({"*.xs0"}, QDir::Files);
  ASSERT_GE(setup.size(), 2);
  for (const QString& name : setup) {
    SCOPED_TRACE(name.toStdString());
    // chopped(4) drops ".xs0", leaving the skin's base name.
    const QString base = name.chopped(4);
    ASSERT_TRUE(QFile::exists(skins + "/" + base + ".xsd"));
    ASSERT_TRUE(QFile::exists(skins + "/" + base + ".bmp"));
    frmNet net;
    ASSERT_TRUE(net.LoadSkinDescriptor(skins + "/" + base + ".xsd", skins));
    net.ApplySkin();
    EXPECT_EQ(net.skinLayout().SkinBitmapFile, base + ".bmp");
    const QImage bitmap(skins + "/" + base + ".bmp");
    EXPECT_EQ(net.size(), bitmap.size());
    QFile file(skins + "/" + base + ".bmp");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(30);
    // The bitmap must be a BMP file with 24 bits per pixel. Byte 28 holds that count in the BMP
    // header.
    EXPECT_TRUE(header.startsWith("BM"));
    EXPECT_EQ(int(header.at(28)), 24);  // bits per pixel
    ASSERT_TRUE(net.shapeRegion());
    const QRegion shape = *net.shapeRegion();
    const QRect frame = net.shape1Rect();
    // All four corners of the graph frame must lie on the window's shape, so the whole mini graph
    // can be seen.
    for (QPoint corner : {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()})
      EXPECT_TRUE(shape.contains(corner)) << corner.x() << "," << corner.y();
    for (QLabel* label : {tavo::test::child<QLabel>(net, "lblUL"), tavo::test::child<QLabel>(net, "lblDL"),
                          tavo::test::child<QLabel>(net, "lblMore")}) {
      // Each figure and "set" must fit inside the window and be centred on its shape.
      EXPECT_TRUE(net.rect().contains(label->geometry())) << label->objectName().toStdString();
      EXPECT_TRUE(shape.contains(label->geometry().center())) << label->objectName().toStdString();
    }
  }
}
