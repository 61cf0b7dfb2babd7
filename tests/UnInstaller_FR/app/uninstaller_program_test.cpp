// The built Uninstall in an installation of a user of its own, shown on a
// display of the test's own, its boxes answered with the keyboard.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTest>

#include "tests/UnInstaller_FR/uninstall_test_util.h"
#include "tests/support/virtualdisplay.h"

using namespace tavo::uninstall::testing;
using tavo::testing::VirtualDisplay;

namespace {

// Window names, as regular expressions without the accented letter.
const QString kQuestion = "^D.*sinstaller$";
const QString kLog = "^D.*sinstallation\\.\\.\\.$";
const QString kError = "^Erreur$";

// Each test gets its own fake user with an installation and bystander files, a started virtual
// display, and the built Uninstall in place of the installation's program file. SetUp stops at the
// first failed assertion, so later steps assume the earlier ones held.
class UninstallProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(user.isValid());
    const QString why = display.start();
    ASSERT_TRUE(why.isEmpty()) << why.toStdString();
    inst = makeInstallation(user);
    makeBystanders(user);
    const QString program = inst.folder + "/Uninstall";
    // QFile::copy does not overwrite an existing file, so the installation's Uninstall is removed
    // first.
    ASSERT_TRUE(QFile::remove(program));
    ASSERT_TRUE(QFile::copy(QDir(qEnvironmentVariable("TAVO_SUITE_DIR")).filePath("Uninstall"), program));
    // The process gets the display's environment so that its windows open on the test's display.
    process.setProcessEnvironment(display.environment());
    // Files, not pipes: the copy outlives the first run and would write
    // into a pipe nobody reads any more.
    ASSERT_TRUE(output.isValid());
    process.setStandardOutputFile(output.filePath("stdout"));
    process.setStandardErrorFile(output.filePath("stderr"));
  }
  // A run left going by a failed assertion is killed here, so it does not outlive the fixture.
  void TearDown() override {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(10000);
    }
  }
  void start(const QStringList& arguments) {
    process.start(inst.folder + "/Uninstall", arguments);
    ASSERT_TRUE(process.waitForStarted(10000));
  }
  // Exit code 0 is expected, and any failure shows what the program wrote to stderr.
  void expectEndsAtOnce() {
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << errors().toStdString();
  }

  // Returns an empty string when stderr cannot be opened, so a failure message still prints.
  QString errors() const {
    QFile f(output.filePath("stderr"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
  }

  QTemporaryDir output;
  FakeUser user;
  VirtualDisplay display;
  Installation inst;
  QProcess process;
};

// Run without an argument, the program exits at once after placing a copy in one uninst-* folder;
// the question window then comes from that copy.
TEST_F(UninstallProgram, WithoutArgumentACopyAsksAndRemovesTheInstallation) {
  const auto before = snapshot(user.root());
  start({});
  expectEndsAtOnce();

  const QStringList folders = QDir(user.tmp()).entryList({"uninst-*"}, QDir::Dirs);
  ASSERT_EQ(folders.size(), 1);
  const QString copyFolder = user.tmp() + '/' + folders.first();
  EXPECT_TRUE(QFileInfo(copyFolder + "/uninst_tmp").isExecutable());

  const QString question = display.waitForWindow(kQuestion);
  ASSERT_FALSE(question.isEmpty()) << errors().toStdString();
  EXPECT_TRUE(QFileInfo::exists(inst.folder));
  display.press(question, "Return");

  const QString log = display.waitForWindow(kLog);
  ASSERT_FALSE(log.isEmpty());
  // The copy deletes after the answer, so the test polls for up to 30 seconds until the folder is
  // gone.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !QFileInfo::exists(inst.folder); }, 30000));
  // Both snapshots drop the copy's folder, so the only difference left is what the installation
  // removes.
  EXPECT_EQ(without(snapshot(user.root()), user.root(), {copyFolder}),
            without(before, user.root(), inst.removed() + QStringList{copyFolder}));
  // The copy stays where it ran from.
  EXPECT_TRUE(QFileInfo::exists(copyFolder + "/uninst_tmp"));

  display.press(log, "Return");
  EXPECT_TRUE(display.waitForNoWindow(kLog));
}

TEST_F(UninstallProgram, AnswerNoEndsWithoutDeleting) {
  const auto before = snapshot(user.root());
  // With the record path as its argument, the program asks the question itself; Escape answers No.
  start({inst.recordPath()});
  const QString question = display.waitForWindow(kQuestion);
  ASSERT_FALSE(question.isEmpty());
  display.press(question, "Escape");
  expectEndsAtOnce();
  EXPECT_EQ(snapshot(user.root()), before);
}

TEST_F(UninstallProgram, AMissingRecordIsReportedAndNothingDeleted) {
  const auto before = snapshot(user.root());
  // A record path inside a folder that does not exist brings up the Erreur box instead of the
  // question.
  start({user.home() + "/no such/uninstall.dat"});
  const QString error = display.waitForWindow(kError);
  ASSERT_FALSE(error.isEmpty());
  ASSERT_TRUE(display.pressUntilGone(error, kError, "Return"));
  expectEndsAtOnce();
  EXPECT_EQ(snapshot(user.root()), before);
}

}  // namespace
