// The two figures of the main window at the widest texts a 10 Gbit/s line
// and a long count of megabytes give, on every skin, in both languages; the
// same binary runs at device pixel ratio 1 and 2.
#include "monitor/ui/frmnet.h"
#include "tests/support/controls.h"
#include "tests/support/measuredfonts.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>

#include <functional>

using namespace tavo::monitor;

namespace {

// Columns that hold ink of the text (any pixel not fully transparent).
std::pair<int, int> inkColumns(const QImage& img) {
  int first = -1;
  int last = -1;
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y)
      if (qAlpha(img.pixel(x, y)) > 0) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

// The label as it shows its text: its text alone, on transparency.
QImage labelInk(QLabel* label) {
  const qreal dpr = label->devicePixelRatioF();
  QImage img((QSizeF(label->size()) * dpr).toSize(), QImage::Format_ARGB32);
  img.setDevicePixelRatio(dpr);
  img.fill(Qt::transparent);
  label->render(&img, QPoint(), QRegion(), QWidget::RenderFlags());  // no background
  return img;
}

// The label's text drawn with its font and colour, right-aligned in a
// picture of the given size at the given top: no edge near it cuts any ink.
QImage inkWithRoom(QLabel* label, int height, int top) {
  const qreal dpr = label->devicePixelRatioF();
  const QSize logical(600, height);
  QImage img((QSizeF(logical) * dpr).toSize(), QImage::Format_ARGB32);
  img.setDevicePixelRatio(dpr);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setFont(label->font());
  p.setPen(label->palette().color(QPalette::WindowText));
  p.drawText(QRect(QPoint(0, top), logical), int(Qt::AlignRight | Qt::AlignTop), label->text());
  return img;
}

// The same text drawn with the label's font and no edge near it.
QImage unclippedInk(QLabel* label) { return inkWithRoom(label, label->height(), 0); }

struct Skin {
  std::string name;
  std::function<void(frmNet&)> load;
};

std::vector<Skin> allSkins() {
  std::vector<Skin> skins{{"builtin", [](frmNet& net) {
                             net.LoadDefaultSkin("default");
                             net.LoadSkinDescriptor("default", QString());
                             net.ApplySkin();
                           }}};
  const QString folder = qEnvironmentVariable("TAVO_SUITE_DIR") + "/skins";
  for (const QString& name : QDir(folder).entryList({"*.xsd"}, QDir::Files)) {
    skins.push_back({name.toStdString(), [folder, name](frmNet& net) {
                       ASSERT_TRUE(net.LoadSkinDescriptor(folder + "/" + name, folder));
                       net.ApplySkin();
                     }});
  }
  return skins;
}

// The widest text of each display mode at 10 Gbit/s (1,250,000,000 bytes
// a second) and at 9,999,999.9 MB, in the two languages' unit words.
struct Widest {
  const char* ul;
  const char* dl;
};
const Widest kWidest[] = {
    {"10000000 kb/s UL", "10000000 kb/s DL"},                                          // kbit/s and the mean
    {"1220703 kO/s UL", "1220703 kO/s DL"},                                            // kB/s, French
    {"1220703 kB/s UL", "1220703 kB/s DL"},   {"9999999,9 MO UL", "9999999,9 MO DL"},  // megabytes, French
    {"9999999.9 MB UL", "9999999.9 MB DL"},   {"8888888,8 MO UL", "8888888,8 MO DL"},
};

// What a label took beyond its skin place: the columns left of it.
QRect grownPart(const QRect& g, int skinRight) {
  const int baseLeft = skinRight - frmNet::kRateLabelWidth;
  return g.left() < baseLeft ? QRect(g.left(), g.top(), baseLeft - g.left(), g.height()) : QRect();
}
bool overlaps(const QRect& a, const QRect& b) { return !a.isEmpty() && a.intersects(b); }

}  // namespace

TEST(RateLabels, RunAtTheRatioAsked) {
  const qreal asked =
      qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
  frmNet net;
  net.show();
  EXPECT_DOUBLE_EQ(net.devicePixelRatioF(), asked);
}

TEST(RateLabels, WidestFiguresAreDrawnWholeOnEverySkin) {
  const std::vector<Skin> skins = allSkins();
  ASSERT_GE(skins.size(), 3u) << "the built-in skin and the shipped ones";
  for (const Skin& skin : skins) {
    SCOPED_TRACE(skin.name);
    frmNet net;
    skin.load(net);
    net.show();
    const QRect graph = net.shape1Rect();
    for (const Widest& w : kWidest) {
      SCOPED_TRACE(w.dl);
      net.setRateTexts(QString::fromUtf8(w.ul), QString::fromUtf8(w.dl));
      for (QLabel* label : {tavo::test::child<QLabel>(net, "lblUL"), tavo::test::child<QLabel>(net, "lblDL")}) {
        SCOPED_TRACE(label->objectName().toStdString());
        const QRect g = label->geometry();
        EXPECT_TRUE(net.rect().contains(g));
        if (net.shapeRegion()) {
          for (QPoint corner : {g.topLeft(), g.topRight(), g.bottomLeft(), g.bottomRight()})
            EXPECT_TRUE(net.shapeRegion()->contains(corner)) << corner.x() << "," << corner.y();
        }
        // The skin's own places may touch (the built-in one's share a row);
        // what a long text adds never reaches another label or the graph.
        const int skinRight =
            label == tavo::test::child<QLabel>(net, "lblUL") ? net.skinLayout().ULLabelX : net.skinLayout().DLLabelX;
        const QRect grown = grownPart(g, skinRight);
        QLabel* other = label == tavo::test::child<QLabel>(net, "lblUL") ? tavo::test::child<QLabel>(net, "lblDL")
                                                                         : tavo::test::child<QLabel>(net, "lblUL");
        EXPECT_FALSE(overlaps(grown, tavo::test::child<QLabel>(net, "lblMore")->geometry()));
        EXPECT_FALSE(overlaps(grown, graph));
        EXPECT_FALSE(overlaps(grown, other->geometry()));
        const auto shown = inkColumns(labelInk(label));
        const auto whole = inkColumns(unclippedInk(label));
        ASSERT_GE(shown.first, 0) << "no text drawn";
        EXPECT_EQ(shown.second - shown.first, whole.second - whole.first) << "ink width differs from the whole text";
      }
    }
  }
}

// Figures that fit keep the skin's place and font, pixel for pixel, and
// the label goes back to them when a long figure has passed.
TEST(RateLabels, FiguresThatFitKeepTheSkinsPlaceAndFont) {
  for (const Skin& skin : allSkins()) {
    SCOPED_TRACE(skin.name);
    frmNet net;
    skin.load(net);
    net.show();
    net.setRateTexts("15684 kb/s UL", "15684 kb/s DL");
    const QRect ul = tavo::test::child<QLabel>(net, "lblUL")->geometry();
    const QRect dl = tavo::test::child<QLabel>(net, "lblDL")->geometry();
    const QFont font = tavo::test::child<QLabel>(net, "lblDL")->font();
    EXPECT_EQ(ul.width(), frmNet::kRateLabelWidth);
    EXPECT_EQ(dl.width(), frmNet::kRateLabelWidth);
    EXPECT_EQ(ul.right() + 1, net.skinLayout().ULLabelX);
    EXPECT_EQ(dl.right() + 1, net.skinLayout().DLLabelX);
    const QImage before = net.grab().toImage();
    net.setRateTexts("10000000 kb/s UL", "10000000 kb/s DL");
    EXPECT_NE(tavo::test::child<QLabel>(net, "lblDL")->geometry(), dl);
    net.setRateTexts("15684 kb/s UL", "15684 kb/s DL");
    EXPECT_EQ(tavo::test::child<QLabel>(net, "lblUL")->geometry(), ul);
    EXPECT_EQ(tavo::test::child<QLabel>(net, "lblDL")->geometry(), dl);
    EXPECT_EQ(tavo::test::child<QLabel>(net, "lblDL")->font(), font);
    EXPECT_EQ(net.grab().toImage(), before);
  }
}

TEST(RateLabels, UnderlineSurvivesAShrunkFont) {
  frmNet net;
  allSkins().front().load(net);
  net.show();
  net.underlineDirection(true);
  net.setRateTexts("10000000 kb/s UL", "10000000 kb/s DL");
  EXPECT_TRUE(tavo::test::child<QLabel>(net, "lblDL")->font().underline());
  EXPECT_FALSE(tavo::test::child<QLabel>(net, "lblUL")->font().underline());
  net.underlineDirection(false);
  EXPECT_FALSE(tavo::test::child<QLabel>(net, "lblDL")->font().underline());
  EXPECT_TRUE(tavo::test::child<QLabel>(net, "lblUL")->font().underline());
  EXPECT_EQ(tavo::test::child<QLabel>(net, "lblDL")->text(), "10000000 kb/s DL");
}

namespace {

// The rectangle of the pixels that hold ink.
QRect inkBox(const QImage& img) {
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(img.pixel(x, y)) > 0) box |= QRect(x, y, 1, 1);
  return box;
}

// Whether a row of the ink runs the ink's whole width but for a pixel or
// two at its ends: an underline, not a row of glyphs.
bool underlined(const QImage& img) {
  const QRect box = inkBox(img);
  for (int y = box.top(); y <= box.bottom(); ++y) {
    int run = 0;
    for (int x = box.left(); x <= box.right(); ++x) run += qAlpha(img.pixel(x, y)) > 0 ? 1 : 0;
    if (run >= box.width() - 3) return true;
  }
  return false;
}

// The figure's text as the label's font draws it with room all around.
QImage wholeInk(QLabel* label) { return inkWithRoom(label, 80, 20); }

// A skin of the shipped ones, its figures in `family`.
bool writeSkinIn(const QString& from, const QString& family, const QString& folder) {
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QByteArray text = in.readAll();
  text.replace("DejaVu Sans", family.toUtf8());
  QFile out(folder + "/" + QFileInfo(from).fileName());
  if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size()) return false;
  const QString bitmap = QFileInfo(from).completeBaseName() + ".bmp";
  return QFile::copy(QFileInfo(from).absolutePath() + "/" + bitmap, folder + "/" + bitmap);
}

}  // namespace

// The underlined figure, with each sans font a desktop may give (as the
// built-in skin's figures take the desktop's font, and named by a skin),
// at the skin's sizes: its text and its underline drawn whole inside the
// label, pixel for pixel as the same text drawn with room around it.
TEST(RateLabels, TheUnderlinedFigureHoldsItsTextAndItsUnderlineWithEachFont) {
  const QFont before = QApplication::font();
  const QString suiteSkins = qEnvironmentVariable("TAVO_SUITE_DIR") + "/skins";
  for (const char* family : tavo::testing::kMeasuredFamilies) {
    ASSERT_TRUE(QFontDatabase::hasFamily(family)) << family << " is not installed (./build.sh installs it)";
    QApplication::setFont(QFont(family, 9));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::vector<Skin> skins{allSkins().front()};
    for (const QString& name : QDir(suiteSkins).entryList({"*.xsd"}, QDir::Files)) {
      ASSERT_TRUE(writeSkinIn(suiteSkins + "/" + name, family, folder.path()));
      const QString path = folder.filePath(name);
      skins.push_back({name.toStdString(), [path, &folder](frmNet& net) {
                         ASSERT_TRUE(net.LoadSkinDescriptor(path, folder.path()));
                         net.ApplySkin();
                       }});
    }
    for (const Skin& skin : skins) {
      SCOPED_TRACE(std::string(family) + " " + skin.name);
      frmNet net;
      skin.load(net);
      net.show();
      for (const bool download : {true, false}) {
        net.underlineDirection(download);
        for (const Widest& w :
             {Widest{"0 kO/s UL", "0 kO/s DL"}, Widest{"15684 kb/s UL", "15684 kb/s DL"}, kWidest[0], kWidest[3]}) {
          net.setRateTexts(QString::fromUtf8(w.ul), QString::fromUtf8(w.dl));
          QLabel* label = tavo::test::child<QLabel>(net, download ? "lblDL" : "lblUL");
          SCOPED_TRACE(label->text().toStdString());
          ASSERT_EQ(QFontInfo(label->font()).family(), family);
          const QImage shown = labelInk(label);
          const QImage whole = wholeInk(label);
          EXPECT_TRUE(underlined(whole)) << "the font draws no underline";
          EXPECT_TRUE(underlined(shown)) << "the underline is cut off";
          EXPECT_EQ(inkBox(shown).size(), inkBox(whole).size()) << "the text or its underline is cut";
        }
      }
    }
  }
  QApplication::setFont(before);
}
