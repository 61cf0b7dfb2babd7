// The removal as the record describes it, the confirmation, the missing
// record and the hand-over to a copy, with the desktop replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QFile>
#include <QUrl>

#include "UnInstaller_FR/core/uninstaller.h"
#include "common/platform/instance/singleinstance.h"
#include "common/setup/entryowner.h"
#include "tests/UnInstaller_FR/uninstall_test_util.h"
#include "tests/support/fakedesktop.h"

using namespace tavo::uninstall;
using namespace tavo::uninstall::testing;
using tavo::setup::readEntryTarget;

namespace {

struct Started {
  QString program;
  QStringList arguments;
  QString workingFolder;
};

class UninstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(user.isValid());
    inst = makeInstallation(user);
    makeBystanders(user);
    // The missing record is a critical box with OK, the question one with
    // Yes and No; both in plain text.
    desktop.onAsk = [this](const tavo::BoxRequest& box) {
      EXPECT_EQ(box.textFormat, Qt::PlainText);
      if (box.icon == QMessageBox::Critical) {
        EXPECT_EQ(box.buttons, QMessageBox::Ok);
        messages << box.title + '|' + box.text;
        return QMessageBox::Ok;
      }
      EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
      questions << box.title + '|' + box.text;
      return answerYes ? QMessageBox::Yes : QMessageBox::No;
    };
    desktop.onStart = [this](const tavo::ProgramStart& start) {
      started.push_back({start.program, start.arguments, start.workingFolder});
      return startSucceeds;
    };
    display.log = [this](const QString& line) { log << line; };
    display.pause = [this] {
      pauses.push_back(log.size());
      return true;
    };
    display.letEventsRun = [] { return true; };
  }
  // The uninstaller as it runs from the installation folder.
  Uninstaller uninstaller(const QString& programFolder = {}) {
    return Uninstaller(programFolder.isEmpty() ? inst.folder : programFolder, desktop, display);
  }
  bool runWith(const QString& recordPath) { return uninstaller().UninstallMain({"Uninstall", recordPath}); }
  void rewriteRecord(const tavo::setup::UninstallRecord& record) {
    ASSERT_TRUE(tavo::setup::writeUninstallRecord(inst.recordPath(), record));
  }

  FakeUser user;
  Installation inst;
  tavo::test::FakeDesktop desktop;
  UninstallerDisplay display;
  bool answerYes = true;
  bool startSucceeds = true;
  QStringList messages, questions, log;
  std::vector<qsizetype> pauses;
  std::vector<Started> started;
};

TEST_F(UninstallerTest, RemovesTheEntriesTheGroupAndTheInstallationAndNothingElse) {
  const auto before = snapshot(user.root());
  EXPECT_TRUE(runWith(inst.recordPath()));

  EXPECT_EQ(questions, QStringList{"Désinstaller|    Désinstaller Tavo ?    "});
  EXPECT_EQ(snapshot(user.root()), without(before, user.root(), inst.removed()));
  for (const QString& path : inst.removed()) EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
  ASSERT_GE(log.size(), 6);
  EXPECT_EQ(log.mid(0, 2), QStringList({"----- Préparation de la désinstallation de Tavo -----", " "}));
  EXPECT_EQ(pauses, std::vector<qsizetype>{2});  // after the two first lines, before any deletion
  // Every deletion outside the installation folder has its line, in the
  // order it happened: the desktop's entry, the group's, the group folder,
  // the submenu's files and the folders they leave empty, the autostart
  // entry.
  const tavo::setup::MenuFiles menu = tavo::setup::findMenuFiles("Tavo");
  const QString group = inst.record.GroupFolder;
  EXPECT_EQ(log.mid(2, 11), QStringList({"delete : " + inst.record.DesktopFolder + "/Tavo.desktop",
                                         "delete : " + group + "/Aide.desktop", "delete : " + group + "/Tavo.desktop",
                                         "delete : " + group + "/Uninstall.desktop", "*** remove : " + group,
                                         "delete : " + menu.menuFile, "delete : " + menu.directoryFile,
                                         "*** remove : " + QFileInfo(menu.directoryFile).path(),
                                         "delete : " + inst.record.StartupFolder + "/Tavo.desktop", " ",
                                         "delete : " + inst.folder + "/logs/091226-14-7.csv"}));
  EXPECT_TRUE(log.contains("delete : " + inst.folder + "/logs/091226-14-7.csv"));
  EXPECT_TRUE(log.contains("delete : " + inst.folder + "/uninstall.dat"));
  EXPECT_EQ(log.mid(log.size() - 3),
            QStringList({"*** remove : " + inst.folder, " ", "----- Tavo a été désinstallé avec succès -----"}));
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(UninstallerTest, AnswerNoDeletesNothing) {
  answerYes = false;
  const auto before = snapshot(user.root());
  EXPECT_FALSE(runWith(inst.recordPath()));
  EXPECT_EQ(questions.size(), 1);
  EXPECT_EQ(snapshot(user.root()), before);
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(UninstallerTest, AMissingRecordShowsTheTwoLinesAndDeletesNothing) {
  const auto before = snapshot(user.root());
  for (const QString& path : {inst.folder + "/nothing.dat", inst.folder + "/logs", QString(" ")}) {
    messages.clear();
    EXPECT_FALSE(runWith(path));
    EXPECT_EQ(messages, QStringList{"Erreur|    Impossible de désinstaller : uninstall.dat est absent.    \n"
                                    "    Please uninstall manually.    "});
  }
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_EQ(snapshot(user.root()), before);
}

TEST_F(UninstallerTest, ARecordOfThreeLinesLeavesTheGroupAndAutostartEntry) {
  writeFile(inst.recordPath(),
            (QStringList{"Tavo", inst.folder, inst.record.DesktopFolder}.join("\r\n") + "\r\n").toUtf8());
  EXPECT_TRUE(runWith(inst.recordPath()));
  EXPECT_FALSE(QFileInfo::exists(inst.folder));
  EXPECT_FALSE(QFileInfo::exists(inst.record.DesktopFolder + "/Tavo.desktop"));
  EXPECT_TRUE(QFileInfo::exists(inst.record.GroupFolder + "/Tavo.desktop"));
  EXPECT_TRUE(QFileInfo::exists(inst.record.StartupFolder + "/Tavo.desktop"));
  EXPECT_EQ(log.mid(2, 2), QStringList({"delete : " + inst.record.DesktopFolder + "/Tavo.desktop",
                                        "*** refusé : aucun dossier indiqué"}));
  EXPECT_EQ(log.last(), "----- Tavo a été désinstallé avec succès -----");
}

TEST_F(UninstallerTest, NoGroupFolderAndATrailingSlash) {
  QDir(inst.record.GroupFolder).removeRecursively();
  auto record = inst.record;
  record.InstallFolder += '/';
  rewriteRecord(record);
  EXPECT_TRUE(runWith(inst.recordPath()));
  EXPECT_FALSE(QFileInfo::exists(inst.folder));
  EXPECT_FALSE(QFileInfo::exists(inst.record.StartupFolder + "/Tavo.desktop"));
  // Nothing said about the missing group.
  EXPECT_EQ(log.mid(2, 3), QStringList({"delete : " + inst.record.DesktopFolder + "/Tavo.desktop",
                                        "delete : " + inst.record.StartupFolder + "/Tavo.desktop", " "}));
  EXPECT_TRUE(log.contains("*** remove : " + inst.folder));
}

TEST_F(UninstallerTest, ARecordNamingAnotherFolderKeepsThatFolder) {
  // A copy of the same text in another installation is not the record read.
  const Installation other = makeInstallation(user, "Programmes/Other Tavo");
  auto record = inst.record;
  record.InstallFolder = other.folder;
  rewriteRecord(record);
  ASSERT_TRUE(QFile::remove(other.recordPath()));
  ASSERT_TRUE(QFile::copy(inst.recordPath(), other.recordPath()));
  const auto otherBefore = snapshot(other.folder);

  EXPECT_TRUE(runWith(inst.recordPath()));
  EXPECT_EQ(snapshot(other.folder), otherBefore);
  EXPECT_TRUE(QFileInfo::exists(inst.folder));
  EXPECT_TRUE(log.contains("*** refusé : " + other.folder + " (ne contient pas ce uninstall.dat)"));
  // Nothing of the installation folder went: no success is claimed.
  EXPECT_EQ(log.last(), "----- Tavo n'a pas été entièrement désinstallé : " + other.folder + " reste -----");
}

TEST_F(UninstallerTest, ARecordNamingTheHomeFolderKeepsIt) {
  auto record = inst.record;
  record.InstallFolder = user.home();
  record.GroupFolder = user.home() + "/Documents";
  rewriteRecord(record);
  ASSERT_TRUE(QFile::copy(inst.recordPath(), user.home() + "/uninstall.dat"));
  const auto before = snapshot(user.root());

  EXPECT_TRUE(runWith(user.home() + "/uninstall.dat"));
  // A folder that is never deleted is no installation's: no entry is its.
  EXPECT_EQ(snapshot(user.root()), before);
  EXPECT_TRUE(log.contains(notOursLine(inst.record.DesktopFolder + "/Tavo.desktop")));
  EXPECT_TRUE(log.contains(notOursLine(inst.record.StartupFolder + "/Tavo.desktop")));
  EXPECT_TRUE(log.contains("*** refusé : " + user.home() + "/Documents (dossier protégé)"));
  EXPECT_TRUE(log.contains("*** refusé : " + user.home() + " (dossier protégé)"));
}

// Records edited by hand or made from a folder name with line breaks in
// it name any folder on the group line: outside the installation folder
// only the installer's own entries go, by name.
struct HostileGroupCase {
  const char* name;
  const char* groupLine;  // relative to the fake root
  QStringList userFiles;  // relative to the fake root, all must stay
};

// A failing case shows its name, not the bytes of the struct.
void PrintTo(const HostileGroupCase& c, std::ostream* os) { *os << c.name; }

class HostileGroupLine : public UninstallerTest, public ::testing::WithParamInterface<HostileGroupCase> {};

TEST_P(HostileGroupLine, OnlyTheInstallersOwnEntriesGo) {
  const HostileGroupCase& c = GetParam();
  for (const QString& file : c.userFiles) ASSERT_TRUE(writeFile(user.root() + '/' + file, "mine"));
  auto record = inst.record;
  record.GroupFolder = user.root() + '/' + c.groupLine;
  rewriteRecord(record);
  const auto before = snapshot(user.root());

  EXPECT_TRUE(runWith(inst.recordPath()));
  EXPECT_EQ(snapshot(user.root()), without(before, user.root(),
                                           {inst.folder, inst.record.DesktopFolder + "/Tavo.desktop",
                                            inst.record.StartupFolder + "/Tavo.desktop"}));
  EXPECT_EQ(log.last(), "----- Tavo a été désinstallé avec succès -----");
}

INSTANTIATE_TEST_SUITE_P(
    Records, HostileGroupLine,
    ::testing::Values(
        HostileGroupCase{"Projects", "home/Projects", {"home/Projects/site/index.html", "home/Projects/notes.txt"}},
        HostileGroupCase{"OutsideTheHome", "photos", {"photos/2026/beach.jpg", "photos/cat.jpg"}},
        HostileGroupCase{"DotLocal", "home/.local", {"home/.local/bin/tool", "home/.local/state/app/log"}},
        HostileGroupCase{"WithASlash", "home/Projects/", {"home/Projects/a.txt"}},
        HostileGroupCase{"ADetour", "home/Desktop/../Projects", {"home/Projects/b.txt"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UninstallerTest, TheLinkHelpEntryOfAnEarlierVersionGoesToo) {
  const QString help = inst.record.GroupFolder + "/Aide.desktop";
  ASSERT_TRUE(writeFile(help, "[Desktop Entry]\nType=Link\nName=Aide\nURL=" +
                                  QUrl::fromLocalFile(inst.folder + "/Tavo_FR.pdf").toEncoded() + "\n"));
  EXPECT_TRUE(runWith(inst.recordPath()));
  EXPECT_FALSE(QFileInfo::exists(help));
  EXPECT_TRUE(log.contains("delete : " + help));
}

TEST_F(UninstallerTest, AnEmptyFolderOfTheUsersOnTheGroupLineStays) {
  ASSERT_TRUE(QDir().mkpath(user.home() + "/Empty"));
  auto record = inst.record;
  record.GroupFolder = user.home() + "/Empty";
  rewriteRecord(record);
  EXPECT_TRUE(runWith(inst.recordPath()));
  EXPECT_TRUE(QFileInfo(user.home() + "/Empty").isDir());
  EXPECT_FALSE(QFileInfo::exists(inst.folder));
}

TEST_F(UninstallerTest, AShiftedRecordRemovesNothingOfTheUsers) {
  // A folder named "x<LF><home>/Projects" once shifted the lines: the
  // installation folder line then names a folder without this record,
  // and the following lines name the user's folders.
  writeFile(user.home() + "/Projects/site/index.html", "mine");
  writeFile(user.home() + "/Projects/Tavo.txt", "mine");
  writeFile(inst.recordPath(),
            (QStringList{"Tavo", user.home() + "/x", user.home() + "/Projects", user.home() + "/Projects",
                         inst.record.GroupFolder, inst.record.StartupFolder}
                 .join("\r\n") +
             "\r\n")
                .toUtf8());
  const auto before = snapshot(user.root());
  EXPECT_TRUE(runWith(inst.recordPath()));
  // The folder named does not hold this record: no entry is this
  // installation's, not even the group's monitor entry that the startup
  // line now names.
  EXPECT_EQ(snapshot(user.root()), before);
  EXPECT_TRUE(log.contains(notOursLine(inst.record.GroupFolder + "/Tavo.desktop")));
  EXPECT_EQ(log.last(), "----- Tavo n'a pas été entièrement désinstallé : " + user.home() + "/x reste -----");
}

TEST_F(UninstallerTest, ALinkedRecordOfAnotherInstallationRemovesNothing) {
  const Installation other = makeInstallation(user, "Programmes/Other Tavo");
  ASSERT_TRUE(QFile::remove(inst.recordPath()));
  ASSERT_TRUE(QFile::link(other.recordPath(), inst.recordPath()));
  const auto before = snapshot(user.root());
  EXPECT_FALSE(runWith(inst.recordPath()));
  EXPECT_EQ(messages.size(), 1);
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_EQ(snapshot(user.root()), before);
}

TEST_F(UninstallerTest, ARunningMonitorKeepsEverything) {
  // The lock the monitor holds on Tavo.lock while it runs.
  tavo::platform::SingleInstance monitor(inst.folder);
  ASSERT_TRUE(monitor.tryAcquire());
  const auto before = snapshot(user.root());
  EXPECT_TRUE(runWith(inst.recordPath()));
  EXPECT_EQ(snapshot(user.root()), before);
  EXPECT_TRUE(log.contains("*** Tavo est en cours d'exécution : quittez-le d'abord"));
  EXPECT_EQ(log.last(), "----- Tavo n'a pas été entièrement désinstallé : " + inst.folder + " reste -----");

  // Once it has quit, the removal runs.
  monitor.release();
  log.clear();
  EXPECT_TRUE(runWith(inst.recordPath()));
  EXPECT_FALSE(QFileInfo::exists(inst.folder));
  EXPECT_EQ(log.last(), "----- Tavo a été désinstallé avec succès -----");
}

TEST_F(UninstallerTest, AFolderThatStaysIsSaidAndNotLoggedAsRemoved) {
  // A hidden subfolder is not entered, so its folder stays.
  writeFile(inst.folder + "/.hidden/keep", "x");
  EXPECT_TRUE(runWith(inst.recordPath()));
  EXPECT_TRUE(QFileInfo::exists(inst.folder + "/.hidden/keep"));
  EXPECT_FALSE(log.contains("*** remove : " + inst.folder));
  EXPECT_TRUE(log.contains("*** conservé : " + inst.folder));
  EXPECT_EQ(log.last(), "----- Tavo n'a pas été entièrement désinstallé : " + inst.folder + " reste -----");
}

TEST_F(UninstallerTest, AnotherProductWordDeletesNoEntryOfThatName) {
  // Other.desktop on the desktop and in autostart belong to another program.
  auto record = inst.record;
  record.ProductWord = "Other";
  rewriteRecord(record);
  EXPECT_TRUE(runWith(inst.recordPath()));
  EXPECT_TRUE(QFileInfo::exists(inst.record.DesktopFolder + "/Other.desktop"));
  EXPECT_TRUE(QFileInfo::exists(inst.record.StartupFolder + "/Other.desktop"));
  EXPECT_FALSE(QFileInfo::exists(inst.folder));
}

TEST_F(UninstallerTest, AProductWordWithASlashDeletesNoEntry) {
  writeFile(user.home() + "/Tavo.desktop", "mine");
  auto record = inst.record;
  record.ProductWord = "../Tavo";
  rewriteRecord(record);
  EXPECT_TRUE(runWith(inst.recordPath()));
  EXPECT_TRUE(QFileInfo::exists(user.home() + "/Tavo.desktop"));
  EXPECT_TRUE(QFileInfo::exists(inst.record.DesktopFolder + "/Tavo.desktop"));
  EXPECT_FALSE(QFileInfo::exists(inst.folder));
}

TEST_F(UninstallerTest, TheArgumentIsTakenWholeBlanksIncluded) {
  // The folder name "Tavo 3" arrives cut in two by a shell.
  const QStringList parts = inst.recordPath().split(' ');
  ASSERT_EQ(parts.size(), 2);
  EXPECT_TRUE(uninstaller().UninstallMain(QStringList{"uninst_tmp"} + parts));
  EXPECT_FALSE(QFileInfo::exists(inst.folder));
}

// Two installations share the entries' names. A has a desktop entry; B,
// installed after it in ~/B without one, made the group's and the
// autostart entries its own. Uninstalling either removes its own entries
// only, and the log names the ones it leaves.
class SideBySide : public UninstallerTest {
 protected:
  void SetUp() override {
    UninstallerTest::SetUp();
    other = makeInstallation(user, "B", /*desktopEntry=*/false);
    shell = tavo::setup::findShellFolders("Tavo");
  }
  Installation other;
  tavo::setup::ShellFolders shell;
};

TEST_F(SideBySide, UninstallingTheLaterOneLeavesTheEarliersDesktopEntry) {
  const auto before = snapshot(user.root());
  EXPECT_TRUE(uninstaller(other.folder).UninstallMain({"Uninstall", other.recordPath()}));
  QStringList removed = other.removed();
  removed.removeAll(shell.DesktopFolder + "/Tavo.desktop");
  EXPECT_EQ(snapshot(user.root()), without(before, user.root(), removed));
  EXPECT_EQ(readEntryTarget(shell.DesktopFolder + "/Tavo.desktop")->target, inst.folder + "/Tavo");
  EXPECT_TRUE(log.contains(notOursLine(shell.DesktopFolder + "/Tavo.desktop")));
  EXPECT_EQ(log.last(), "----- Tavo a été désinstallé avec succès -----");
  EXPECT_TRUE(QFileInfo(inst.recordPath()).isFile());

  // A goes afterwards with its desktop entry.
  log.clear();
  EXPECT_TRUE(runWith(inst.recordPath()));
  EXPECT_EQ(snapshot(user.root()), without(before, user.root(), removed + inst.removed()));
  EXPECT_EQ(log.at(2), "delete : " + shell.DesktopFolder + "/Tavo.desktop");
}

TEST_F(SideBySide, UninstallingTheEarlierOneLeavesTheLatersEntriesWhole) {
  const auto before = snapshot(user.root());
  EXPECT_TRUE(runWith(inst.recordPath()));
  EXPECT_EQ(snapshot(user.root()), without(before, user.root(), {inst.folder, shell.DesktopFolder + "/Tavo.desktop"}));
  for (const QString& entry : {shell.GroupFolder + "/Aide.desktop", shell.GroupFolder + "/Tavo.desktop",
                               shell.GroupFolder + "/Uninstall.desktop", shell.StartupFolder + "/Tavo.desktop"})
    EXPECT_TRUE(log.contains(notOursLine(entry))) << entry.toStdString();
  EXPECT_FALSE(log.contains("*** remove : " + shell.GroupFolder));
  EXPECT_EQ(log.last(), "----- Tavo a été désinstallé avec succès -----");
}

// Records edited so that their desktop and startup lines name folders of
// the user's, where the user keeps a Tavo.desktop of their own: it stays,
// whatever it holds, and the log says so.
struct UsersOwnEntryCase {
  const char* name;
  QByteArray (*content)(const QString& installFolder);
};
void PrintTo(const UsersOwnEntryCase& c, std::ostream* os) { *os << c.name; }

class UsersOwnEntry : public UninstallerTest, public ::testing::WithParamInterface<UsersOwnEntryCase> {};

TEST_P(UsersOwnEntry, Stays) {
  const QString documents = user.home() + "/Documents", projects = user.home() + "/Projects";
  const QByteArray mine = GetParam().content(inst.folder);
  ASSERT_TRUE(writeFile(documents + "/Tavo.desktop", mine));
  ASSERT_TRUE(writeFile(projects + "/Tavo.desktop", mine));
  auto record = inst.record;
  record.DesktopFolder = documents;
  record.StartupFolder = projects + "/";
  rewriteRecord(record);
  const auto before = snapshot(user.root());

  EXPECT_TRUE(runWith(inst.recordPath()));
  // The group goes as the record names it; the real desktop and autostart
  // entries, which no line names now, stay with the user's own.
  EXPECT_EQ(snapshot(user.root()),
            without(before, user.root(),
                    {inst.folder, inst.record.GroupFolder, tavo::setup::findMenuFiles("Tavo").menuFile,
                     QFileInfo(tavo::setup::findMenuFiles("Tavo").directoryFile).path()}));
  EXPECT_TRUE(log.contains(notOursLine(documents + "/Tavo.desktop")));
  EXPECT_TRUE(log.contains(notOursLine(projects + "/Tavo.desktop")));
}

INSTANTIATE_TEST_SUITE_P(
    Records, UsersOwnEntry,
    ::testing::Values(
        UsersOwnEntryCase{"AnotherProgram", [](const QString&) { return entryText("/opt/tavo", "/opt/tavo/tavo"); }},
        UsersOwnEntryCase{"NotAnEntry", [](const QString&) { return QByteArray("Tavo: my notes\n"); }},
        UsersOwnEntryCase{"ASiblingFolderOfTheSameBeginning",
                          [](const QString& folder) { return entryText(folder + " old", folder + " old/Tavo"); }},
        UsersOwnEntryCase{"ProgramInsideButWorkingFolderElsewhere",
                          [](const QString& folder) { return entryText("/tmp", folder + "/Tavo"); }},
        UsersOwnEntryCase{"TheFolderItself", [](const QString& folder) { return entryText(folder, folder); }},
        UsersOwnEntryCase{"AnotherGroup",
                          [](const QString& folder) {
                            return "[Other]\nExec=\"" + (folder + "/Tavo").toUtf8() +
                                   "\"\n[Desktop Entry]\nType=Application\n";
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UninstallerTest, ALinkToTheInstallationsEntryIsNotItsEntry) {
  const QString documents = user.home() + "/Documents";
  ASSERT_TRUE(QFile::link(inst.record.DesktopFolder + "/Tavo.desktop", documents + "/Tavo.desktop"));
  auto record = inst.record;
  record.DesktopFolder = documents;
  rewriteRecord(record);
  EXPECT_TRUE(runWith(inst.recordPath()));
  EXPECT_TRUE(QFileInfo(documents + "/Tavo.desktop").isSymLink());
  EXPECT_TRUE(log.contains(notOursLine(documents + "/Tavo.desktop")));
}

// The first run, without an argument.
class RelaunchTest : public UninstallerTest {
 protected:
  // The uninstall program of the installation, with known content.
  void SetUp() override {
    UninstallerTest::SetUp();
    writeFile(inst.folder + "/Uninstall", "#!/bin/sh\n# the uninstaller\n");
  }
  QStringList privateFolders() const {
    return QDir(user.tmp()).entryList({"uninst-*"}, QDir::Dirs | QDir::Hidden | QDir::System);
  }
};

TEST_F(RelaunchTest, StartsACopyFromAPrivateFolderWithTheRecordPath) {
  const auto before = snapshot(user.root());
  Uninstaller u = uninstaller();
  EXPECT_FALSE(u.UninstallMain({"Uninstall"}));

  ASSERT_EQ(started.size(), 1u);
  const QString copy = started[0].program;
  EXPECT_EQ(QFileInfo(copy).fileName(), "uninst_tmp");
  EXPECT_EQ(QFileInfo(copy).path(), started[0].workingFolder);
  EXPECT_EQ(QFileInfo(QFileInfo(copy).path()).path(), user.tmp());
  EXPECT_EQ(started[0].arguments, QStringList{inst.folder + "/uninstall.dat"});
  EXPECT_EQ(u.copyPath(), copy);

  struct stat folder {};
  ASSERT_EQ(0, ::lstat(QFile::encodeName(QFileInfo(copy).path()).constData(), &folder));
  EXPECT_TRUE(S_ISDIR(folder.st_mode));
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_TRUE(QFileInfo(copy).isExecutable());
  QFile f(copy);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "#!/bin/sh\n# the uninstaller\n");

  // Nothing asked, nothing deleted: the copy does that.
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_TRUE(log.isEmpty());
  EXPECT_EQ(without(snapshot(user.root()), user.root(), {user.tmp()}), without(before, user.root(), {user.tmp()}));
}

TEST_F(RelaunchTest, AnOlderCopyIsNotReused) {
  // What another user might have placed under a fixed, guessable name.
  writeFile(user.root() + "/victim", "keep");
  ASSERT_TRUE(QFile::link(user.root() + "/victim", user.tmp() + "/uninst_tmp"));
  EXPECT_FALSE(uninstaller().UninstallMain({"Uninstall"}));
  writeFile(inst.folder + "/Uninstall", "#!/bin/sh\n# a newer uninstaller\n");
  EXPECT_FALSE(uninstaller().UninstallMain({"Uninstall"}));

  ASSERT_EQ(started.size(), 2u);
  EXPECT_NE(started[0].program, started[1].program);
  QFile second(started[1].program);
  ASSERT_TRUE(second.open(QIODevice::ReadOnly));
  EXPECT_EQ(second.readAll(), "#!/bin/sh\n# a newer uninstaller\n");
  EXPECT_EQ(privateFolders().size(), 2);
  QFile victim(user.root() + "/victim");
  ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
  EXPECT_EQ(victim.readAll(), "keep");
}

TEST_F(RelaunchTest, WhenNoCopyCanStartTheFirstRunDoesTheWork) {
  startSucceeds = false;
  EXPECT_TRUE(uninstaller().UninstallMain({"Uninstall"}));
  EXPECT_EQ(started.size(), 1u);
  EXPECT_EQ(questions.size(), 1);
  EXPECT_FALSE(QFileInfo::exists(inst.folder));
  EXPECT_TRUE(privateFolders().isEmpty());
}

TEST_F(RelaunchTest, WithoutItsProgramFileTheFirstRunDoesTheWork) {
  ASSERT_TRUE(QFile::remove(inst.folder + "/Uninstall"));
  EXPECT_TRUE(uninstaller().UninstallMain({"Uninstall"}));
  EXPECT_TRUE(started.empty());
  EXPECT_FALSE(QFileInfo::exists(inst.folder));
  EXPECT_TRUE(privateFolders().isEmpty());
}

}  // namespace
