// The updater program against a local server reached through the
// run-time host override: what it asks, and when its window shows.
#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "Update/ui/form1.h"
#include "Update/ui/updaterprogram.h"
#include "tests/Update/versionserver.h"
#include "tests/support/controls.h"
#include "tests/support/fakedesktop.h"

using namespace tavo::update;
using tavo::update::testing::VersionServer;

namespace {

// Passed to each UpdaterProgram as its third argument; the never-answering server test needs the
// program to end within run's 10-second wait, so this value must stay well below that.
constexpr int kShortTimeoutMs = 300;

using tavo::test::child;

// Each test gets its own VersionServer on a free loopback port. Pages the program asks the desktop
// to open are collected in opened, and its requests to quit are counted in quits.
class UpdaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.listen());
    // Set before any UpdaterProgram exists, so every request goes to this server.
    // AClosedPortEndsSilently overwrites it after SetUp, and TearDown clears it so no later test
    // inherits it.
    qputenv("TAVO_WEB_HOST", server.host().toUtf8());
    // Returning true tells the program the page was opened.
    desktop.onOpen = [this](const QUrl& url) {
      opened << url;
      return true;
    };
    // A program that ends after its event loop has started asks to quit once; a visible window
    // means quits stays 0.
    desktop.onQuit = [this] { ++quits; };
  }
  void TearDown() override { qunsetenv("TAVO_WEB_HOST"); }

  // Starts the program as the monitor does and waits until it has either
  // shown its window or ended.
  std::unique_ptr<UpdaterProgram> run(const QStringList& arguments) {
    // The program holds the fixture's FakeDesktop, so its opens and quits are recorded by the
    // lambdas set in SetUp.
    auto program = std::make_unique<UpdaterProgram>(webHost(), desktop, kShortTimeoutMs);
    // "Update" stands in the program-name slot ahead of the monitor's arguments. When start
    // returns false there is nothing to wait for, and the caller still checks ended() on the
    // returned program.
    if (program->start(QStringList{"Update"} + arguments)) {
      UpdaterProgram* p = program.get();
      // The wait ends on whichever comes first. A failed wait is only an EXPECT, so the program is
      // still returned for the test's own checks.
      EXPECT_TRUE(QTest::qWaitFor([p] { return p->ended() || p->window().isVisible(); }, 10000));
    }
    return program;
  }

  VersionServer server;
  tavo::test::FakeDesktop desktop;
  QList<QUrl> opened;
  int quits = 0;
};

// shown is whether the window must appear. When it is false, the test expects the program to have
// ended with exactly one quit.
struct AnswerCase {
  const char* name;
  QStringList arguments;
  int status;
  QByteArray body;
  bool shown;
};
// Failure messages name the case instead of dumping its body, which may be a megabyte of bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class UpdaterAnswers : public UpdaterTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(UpdaterAnswers, ShowsTheWindowOnlyForANewerVersion) {
  const AnswerCase& c = GetParam();
  server.answer(c.status, c.body);
  auto program = run(c.arguments);
  // Every answer, good or bad, costs exactly one request. The path comes from the product name in
  // lower case: "Tavo" asks /tavo.txt.
  EXPECT_EQ(server.requests, QStringList{"GET /tavo.txt HTTP/1.1"});
  EXPECT_EQ(program->window().isVisible(), c.shown);
  EXPECT_EQ(program->ended(), !c.shown);
  EXPECT_EQ(quits, c.shown ? 0 : 1);
  if (c.shown) {
    // The label shows the body exactly as received, so "3.06" reads "3.06".
    EXPECT_EQ(child<QLabel>(program->window(), "lblDispo")->text(), QString::fromUtf8(c.body));
  }
}

// Product, current version and language as separate arguments, as the monitor passes them.
const QStringList kMonitorFR{"Tavo", "3.05", "FR"};

// "3.10" is newer than "3.05" because '1' > '0' at the third character, while "10.0" is older
// because '1' < '3' at the first. A trailing CR LF, a non-200 status or a body of over a megabyte
// never shows the window. With no current version, even "0.01" is newer.
INSTANTIATE_TEST_SUITE_P(Bodies, UpdaterAnswers,
                         ::testing::Values(AnswerCase{"Newer", kMonitorFR, 200, "3.06", true},
                                           AnswerCase{"NewerByText", kMonitorFR, 200, "3.10", true},
                                           AnswerCase{"WithALineEnd", kMonitorFR, 200, "3.06\r\n", false},
                                           AnswerCase{"Equal", kMonitorFR, 200, "3.05", false},
                                           AnswerCase{"Older", kMonitorFR, 200, "3.04", false},
                                           AnswerCase{"TenSortsBeforeThree", kMonitorFR, 200, "10.0", false},
                                           AnswerCase{"Empty", kMonitorFR, 200, "", false},
                                           AnswerCase{"NotFound", kMonitorFR, 404, "3.06", false},
                                           AnswerCase{"ServerError", kMonitorFR, 500, "3.06", false},
                                           AnswerCase{"Huge", kMonitorFR, 200, QByteArray(1 << 20, '9'), false},
                                           AnswerCase{"OneTokenOnly", {"Tavo"}, 200, "0.01", true},
                                           // Four bytes that are no version: none opens the window.
                                           AnswerCase{"NineAndZeros", kMonitorFR, 200, QByteArray("9\0\0\0", 4), false},
                                           AnswerCase{"NineAndControls", kMonitorFR, 200, "9\t\x01\x1b", false},
                                           AnswerCase{"DeleteCharacter", kMonitorFR, 200, "9.0\x7f", false},
                                           AnswerCase{"FourFFBytes", kMonitorFR, 200, "\xff\xff\xff\xff", false},
                                           AnswerCase{"ByteOrderMarkThenVersion", kMonitorFR, 200,
                                                      "\xef\xbb\xbf"
                                                      "3.06",
                                                      false},
                                           AnswerCase{"CutUtf8", kMonitorFR, 200, "3.0\xc3", false},
                                           // Four printable characters of UTF-8 text are a version.
                                           AnswerCase{"Accented", kMonitorFR, 200, "\xc3\xa9t\xc3\xa9!", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdaterTest, ARedirectIsFollowedOnlyOnTheSameHost) {
  // Within the host: followed, and its version shown.
  server.answer(200, "3.07");
  // answer() clears any redirect, so it must come first. Requests for /tavo.txt get a 302 to
  // /moved.txt, and that request gets the 200 "3.07".
  server.redirect("/moved.txt", "/tavo.txt");
  auto program = run(kMonitorFR);
  ASSERT_TRUE(program->window().isVisible());
  EXPECT_EQ(child<QLabel>(program->window(), "lblDispo")->text(), "3.07");
  // Both hops reach the server, in order.
  EXPECT_EQ(server.requests, (QStringList{"GET /tavo.txt HTTP/1.1", "GET /moved.txt HTTP/1.1"}));

  // Another port is another host.
  VersionServer other;
  ASSERT_TRUE(other.listen());
  other.answer(200, "9.99");
  server.requests.clear();
  // With no path given, every request is redirected, here to an absolute URL on the other server's
  // port.
  server.redirect((other.host() + "/tavo.txt").toUtf8());
  program = run(kMonitorFR);
  EXPECT_TRUE(program->ended());
  EXPECT_FALSE(program->window().isVisible());
  // This waits until anything sent to other has been served, so the empty list below means no
  // request came rather than none having arrived yet.
  ASSERT_TRUE(other.handledAllSent());
  EXPECT_TRUE(other.requests.isEmpty());
}

TEST_F(UpdaterTest, ARedirectToAnotherHostIsNotFollowed) {
  VersionServer other;
  if (!other.listen(QHostAddress("127.0.0.2"))) GTEST_SKIP() << "127.0.0.2 is not a loopback address here";
  other.answer(200, "9.99");
  server.redirect((other.host() + "/tavo.txt").toUtf8());
  auto program = run(kMonitorFR);
  EXPECT_TRUE(program->ended());
  EXPECT_FALSE(program->window().isVisible());
  EXPECT_EQ(server.requests.size(), 1);
  ASSERT_TRUE(other.handledAllSent());
  EXPECT_TRUE(other.requests.isEmpty()) << other.requests.join(", ").toStdString();
}

TEST_F(UpdaterTest, NewerVersionShowsBothVersionsAndTheFrenchTexts) {
  server.answer(200, "3.06");
  auto program = run(kMonitorFR);
  // The window belongs to the program and is only used while program lives.
  Form1& w = program->window();
  ASSERT_TRUE(w.isVisible());
  EXPECT_EQ(w.windowTitle(), "Tavo - Update");
  EXPECT_EQ(child<QLabel>(w, "lblCurrent")->text(), "3.05");
  EXPECT_EQ(child<QLabel>(w, "lblDispo")->text(), "3.06");
  EXPECT_EQ(child<QLabel>(w, "Label1")->text(), "Votre version actuelle :");
  EXPECT_EQ(child<QLabel>(w, "Label2")->text(), "Dernière version disponible :");
  EXPECT_EQ(child<QLabel>(w, "Label3")->text(), "Pour télécharger la dernière version...");
  EXPECT_EQ(child<QPushButton>(w, "cmdClose")->text(), "Fermer");
  // The link label shows the TAVO_WEB_HOST value as it is.
  EXPECT_EQ(child<QLabel>(w, "Label4")->text(), server.host());
}

// Only the exact code "EN" gives English. Lower case or mixed case falls back to French.
TEST_F(UpdaterTest, OnlyENInCapitalsGivesEnglish) {
  const struct {
    const char* code;
    bool english;
  } cases[] = {{"EN", true}, {"en", false}, {"Fr", false}, {"FR", false}};
  server.answer(200, "9.99");
  for (const auto& c : cases) {
    // Each round builds a new program, so the server sees four requests. "Zenfo" asks /zenfo.txt.
    auto program = run({"Zenfo", "1.00", c.code});
    Form1& w = program->window();
    ASSERT_TRUE(w.isVisible()) << c.code;
    EXPECT_EQ(child<QLabel>(w, "Label1")->text(), c.english ? "Your current version :" : "Votre version actuelle :")
        << c.code;
    EXPECT_EQ(child<QLabel>(w, "Label2")->text(),
              c.english ? "Latest available version :" : "Dernière version disponible :");
    EXPECT_EQ(child<QLabel>(w, "Label3")->text(),
              c.english ? "Download the latest version..." : "Pour télécharger la dernière version...");
    EXPECT_EQ(child<QPushButton>(w, "cmdClose")->text(), c.english ? "Close" : "Fermer");
    EXPECT_EQ(w.windowTitle(), "Zenfo - Update");
  }
  EXPECT_EQ(server.requests.size(), 4);
  EXPECT_EQ(server.requests.first(), "GET /zenfo.txt HTTP/1.1");
}

TEST_F(UpdaterTest, TwoBlanksMakeTheVersionTheLanguage) {
  server.answer(200, "0.00");
  // A single argument holding two blanks. The empty token between them becomes the current
  // version, and "3.05" takes the language slot. That is not "EN", so the texts are French and
  // lblCurrent is empty. "0.00" still counts as newer than the empty version.
  auto program = run({"Tavo  3.05 EN"});
  Form1& w = program->window();
  ASSERT_TRUE(w.isVisible());
  EXPECT_EQ(child<QLabel>(w, "lblCurrent")->text(), "");
  EXPECT_EQ(child<QLabel>(w, "lblDispo")->text(), "0.00");
  EXPECT_EQ(child<QLabel>(w, "Label1")->text(), "Votre version actuelle :");
}

TEST_F(UpdaterTest, RichTextFromTheServerIsShownAsItIs) {
  server.answer(200, "<b>9");
  auto program = run({"Tavo", "<a>1", "FR"});
  Form1& w = program->window();
  ASSERT_TRUE(w.isVisible());
  for (QLabel* label : {child<QLabel>(w, "lblDispo"), child<QLabel>(w, "lblCurrent"), child<QLabel>(w, "Label4")})
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_EQ(child<QLabel>(w, "lblDispo")->text(), "<b>9");
  EXPECT_EQ(child<QLabel>(w, "lblCurrent")->text(), "<a>1");
  // Drawn as plain text, the markup's characters take room of their own.
  QLabel reference;
  reference.setText("9");
  // Read as rich text, "<b>9" would draw only a bold 9. As plain text it is over twice as wide as
  // "9" alone.
  EXPECT_GT(child<QLabel>(w, "lblDispo")->sizeHint().width(), reference.sizeHint().width() * 2);
}

TEST_F(UpdaterTest, NoRequestWithoutAKnownProduct) {
  server.answer(200, "9.99");
  // Empty arguments, a lower-case product name and a leading blank give no known product.
  for (const QStringList& arguments : {QStringList{}, QStringList{"tavo", "3.05", "FR"}, QStringList{" 3.05 FR"}}) {
    auto program = run(arguments);
    EXPECT_TRUE(program->ended());
    EXPECT_FALSE(program->window().isVisible());
  }
  ASSERT_TRUE(server.handledAllSent());
  EXPECT_TRUE(server.requests.isEmpty()) << server.requests.join(", ").toStdString();
  // Ended before any event loop runs: nothing to leave.
  EXPECT_EQ(quits, 0);
}

TEST_F(UpdaterTest, AServerThatNeverAnswersEndsAfterTheTimeOut) {
  // The request arrives and is recorded, but no reply is ever sent. Only the time-out ends the
  // program, which then asks to quit once.
  server.neverAnswer();
  auto program = run(kMonitorFR);
  EXPECT_TRUE(program->ended());
  EXPECT_FALSE(program->window().isVisible());
  EXPECT_EQ(server.requests.size(), 1);
  EXPECT_EQ(quits, 1);
}

TEST_F(UpdaterTest, AClosedPortEndsSilently) {
  QTcpServer closed;
  // Port 0 lets the system pick a free port. Closing it right away leaves a port that refuses
  // connections.
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  const quint16 port = closed.serverPort();
  closed.close();
  qputenv("TAVO_WEB_HOST", QByteArray("http://127.0.0.1:") + QByteArray::number(port));
  auto program = run(kMonitorFR);
  EXPECT_TRUE(program->ended());
  EXPECT_FALSE(program->window().isVisible());
  EXPECT_EQ(quits, 1);
}

TEST_F(UpdaterTest, TheLinkOpensTheProductPageAndCloseEnds) {
  server.answer(200, "2.00");
  auto program = run({"Quorbel", "1.00", "EN"});
  Form1& w = program->window();
  ASSERT_TRUE(w.isVisible());
  QTest::mouseClick(child<QLabel>(w, "Label4"), Qt::LeftButton);
  // The link goes to a product page on the configured host. Nothing quits until Close is pressed.
  EXPECT_EQ(opened, QList<QUrl>{QUrl(server.host() + "/quorb.php")});
  EXPECT_EQ(quits, 0);
  QTest::mouseClick(child<QPushButton>(w, "cmdClose"), Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(quits, 1);
}

TEST_F(UpdaterTest, TheCloseBoxEnds) {
  server.answer(200, "2.00");
  auto program = run({"Pilmar", "1.00", "FR"});
  ASSERT_TRUE(program->window().isVisible());
  // Closing the window directly ends the program just as the Close button does.
  program->window().close();
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(quits, 1);
}

}  // namespace
