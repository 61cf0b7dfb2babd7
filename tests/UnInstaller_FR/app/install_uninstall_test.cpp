// An installation made by the installer from a copy of the build's setup
// folder, then removed by the installed Uninstall started as its menu
// entry starts it, the confirmation answered Yes on a display of the
// test's own: nothing of the installation is left, nothing else changed.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTest>

#include "installer/core/installsequence.h"
#include "tests/UnInstaller_FR/uninstall_test_util.h"
#include "tests/support/virtualdisplay.h"

using namespace tavo::uninstall::testing;
using tavo::testing::VirtualDisplay;
namespace setup = tavo::setup;

namespace {

// An installation by the installer's own sequence from the setup folder
// at setupCopy, into folder (the default one when empty).
setup::InstallerState install(const QString& setupCopy, const setup::ShortcutChoice& shortcuts,
                              const QString& folder = {}) {
  const setup::InstallerTexts& texts = setup::englishInstallerTexts();
  setup::InstallerState state = setup::initialInstallerState(texts.helpShortcutFile, setupCopy);
  if (!folder.isEmpty()) state.InstallFolder = folder;
  setup::InstallChoices choices;
  choices.shortcuts = shortcuts;
  choices.english = true;
  setup::InstallHooks hooks;
  QString installLog;
  hooks.showLog = [&installLog](const QString& text) { installLog = text; };
  hooks.critical = [](const QString& text, const QString&) { ADD_FAILURE() << text.toStdString(); };
  hooks.createShortcuts =
      setup::ShortcutStep([](const setup::InstallerState& s, const setup::ShortcutChoice& c,
                             QList<setup::ShortcutFailure>* f) { return setup::CreateSetupShortcuts(s, c, f); });
  EXPECT_EQ(setup::RunInstall(state, texts, choices, hooks), setup::InstallOutcome::Completed)
      << installLog.toStdString();
  return state;
}

// The installed Uninstall of folder, started as its menu entry starts it,
// answered Yes; returns once the folder is gone and the log window closed.
void uninstall(const VirtualDisplay& display, const QString& folder, const QString& workingFolder) {
  QProcess first;
  first.setProcessEnvironment(display.environment());
  first.setWorkingDirectory(workingFolder);
  first.start(folder + "/Uninstall", {});
  ASSERT_TRUE(first.waitForFinished(30000));
  const QString question = display.waitForWindow("^D.*sinstaller$");
  ASSERT_FALSE(question.isEmpty());
  display.press(question, "Return");
  const QString log = display.waitForWindow("^D.*sinstallation\\.\\.\\.$");
  ASSERT_FALSE(log.isEmpty());
  // The installation folder is the last thing that goes.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(folder); }, 30000));
  display.press(log, "Return");
  ASSERT_TRUE(display.waitForNoWindow("^D.*sinstallation"));
}

// Two installations side by side: A with a desktop entry, then B in ~/B
// without one, whose group and autostart entries replace A's. B's real
// Uninstall leaves A's desktop entry and A whole; A's then removes the
// rest, and nothing of the user's changed.
TEST(InstallThenUninstall, TwoInstallationsSideBySideEachRemovesOnlyItsOwn) {
  const QString setupDir = qEnvironmentVariable("TAVO_SETUP_DIR");
  ASSERT_TRUE(QFileInfo(setupDir + "/TV2.dat").isFile()) << setupDir.toStdString();
  QTemporaryDir copy;
  ASSERT_TRUE(copy.isValid());
  for (const QString& name : QDir(setupDir).entryList(QDir::Files))
    ASSERT_TRUE(QFile::copy(setupDir + '/' + name, copy.filePath(name)));
  FakeUser user;
  ASSERT_TRUE(user.isValid());
  makeBystanders(user);
  const auto before = snapshot(user.root());

  const setup::InstallerState a = install(copy.path(), {true, true, true});
  const auto withA = snapshot(user.root());
  const setup::InstallerState b = install(copy.path(), {false, true, true}, user.home() + "/B");
  const QString desktopEntry = a.Folders.DesktopFolder + "/Tavo.desktop";
  ASSERT_TRUE(QFileInfo::exists(desktopEntry));

  VirtualDisplay display;
  const QString why = display.start();
  ASSERT_TRUE(why.isEmpty()) << why.toStdString();
  ASSERT_NO_FATAL_FAILURE(uninstall(display, b.InstallFolder, user.home()));
  // A's installation folder and desktop entry as they were.
  const auto afterB = snapshot(user.root());
  for (auto it = withA.begin(); it != withA.end(); ++it) {
    const QString path = user.root() + '/' + it.key();
    if (!path.startsWith(a.InstallFolder) && path != desktopEntry) continue;
    EXPECT_EQ(afterB.value(it.key()), it.value()) << it.key().toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(b.InstallFolder));

  ASSERT_NO_FATAL_FAILURE(uninstall(display, a.InstallFolder, user.home()));
  QStringList copies;
  for (const QString& c : QDir(user.tmp()).entryList({"uninst-*"}, QDir::Dirs)) copies << user.tmp() + '/' + c;
  EXPECT_EQ(without(snapshot(user.root()), user.root(), copies), before);
}

TEST(InstallThenUninstall, NothingOfTheInstallationIsLeftAndNothingElseChanged) {
  const QString setupDir = qEnvironmentVariable("TAVO_SETUP_DIR");
  ASSERT_TRUE(QFileInfo(setupDir + "/TV2.dat").isFile()) << setupDir.toStdString();
  QTemporaryDir copy, output;
  ASSERT_TRUE(copy.isValid() && output.isValid());
  for (const QString& name : QDir(setupDir).entryList(QDir::Files))
    ASSERT_TRUE(QFile::copy(setupDir + '/' + name, copy.filePath(name)));

  FakeUser user;
  ASSERT_TRUE(user.isValid());
  makeBystanders(user);
  const auto before = snapshot(user.root());

  // The installation, every shortcut chosen.
  const setup::InstallerTexts& texts = setup::englishInstallerTexts();
  setup::InstallerState state = setup::initialInstallerState(texts.helpShortcutFile, copy.path());
  setup::InstallChoices choices;
  choices.shortcuts = {true, true, true};
  choices.english = true;
  setup::InstallHooks hooks;
  QString installLog;
  hooks.showLog = [&installLog](const QString& text) { installLog = text; };
  hooks.critical = [](const QString& text, const QString&) { ADD_FAILURE() << text.toStdString(); };
  hooks.setFinishCaption = [](const QString&) {};
  hooks.enableFinish = [] {};
  hooks.startHidden = [](const QString&, const QStringList&) {};
  hooks.createShortcuts = setup::CreateSetupShortcuts;
  ASSERT_EQ(setup::RunInstall(state, texts, choices, hooks), setup::InstallOutcome::Completed)
      << installLog.toStdString();
  const QString folder = state.InstallFolder;
  ASSERT_TRUE(QFileInfo(folder + "/Uninstall").isExecutable());
  for (const QString& entry :
       {state.Folders.DesktopFolder + "/Tavo.desktop", state.Folders.GroupFolder + "/Help.desktop",
        state.Folders.StartupFolder + "/Tavo.desktop"})
    ASSERT_TRUE(QFileInfo::exists(entry)) << entry.toStdString();
  // What the programs add while they are used.
  writeFile(folder + "/session_stats.csv", "07/12/2026 10:00:00;07/12/2026 12:00:00;10;20;30;40\r\n");
  writeFile(folder + "/all_stats.csv", "06/12/2026 10:00:00;06/12/2026 12:00:00;10;20;30;40\r\n");
  writeFile(folder + "/logs/071226-10-0.csv", "07/12/2026 10:01:00;12;3\r\n");

  VirtualDisplay display;
  const QString why = display.start();
  ASSERT_TRUE(why.isEmpty()) << why.toStdString();
  QProcess first;
  first.setProcessEnvironment(display.environment());
  first.setStandardOutputFile(output.filePath("stdout"));
  first.setStandardErrorFile(output.filePath("stderr"));
  first.setWorkingDirectory(user.home());
  first.start(folder + "/Uninstall", {});
  ASSERT_TRUE(first.waitForFinished(30000));
  EXPECT_EQ(first.exitCode(), 0);

  const QString question = display.waitForWindow("^D.*sinstaller$");
  ASSERT_FALSE(question.isEmpty());
  display.press(question, "Return");
  const QString log = display.waitForWindow("^D.*sinstallation\\.\\.\\.$");
  ASSERT_FALSE(log.isEmpty());
  // The installation folder goes last: once it is gone, nothing more is
  // deleted.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(folder); }, 60000));

  const QStringList copies = QDir(user.tmp()).entryList({"uninst-*"}, QDir::Dirs);
  ASSERT_EQ(copies.size(), 1);
  const QString copyFolder = user.tmp() + '/' + copies.first();
  EXPECT_EQ(without(snapshot(user.root()), user.root(), {copyFolder}), before);

  display.press(log, "Return");
  EXPECT_TRUE(display.waitForNoWindow("^D.*sinstallation"));
}

}  // namespace
