// The desktop entries of the shortcut step, made in a private HOME and
// checked the way a desktop reads them.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QXmlStreamReader>

#include "common/setup/entryowner.h"
#include "common/setup/uninstallrecord.h"
#include "installer/core/desktopentry.h"
#include "installer/core/installsequence.h"
#include "installer/core/setupshortcuts.h"
#include "tests/installer/setup_fixture.h"

namespace tavo::setup {
namespace {

// Before anything asks QStandardPaths.
testing::PrivateHome privateHome;

// A string value read back: the escapes \s \n \t \r \\.
QString unescapeValue(const QString& v) {
  QString out;
  for (qsizetype i = 0; i < v.size(); ++i) {
    // A backslash is an escape only when a character follows it; a trailing backslash is copied as
    // is. For example `a\sb` reads back as "a b", while a value ending in `\` keeps that
    // backslash.
    if (v.at(i) != '\\' || i + 1 == v.size()) {
      out += v.at(i);
      continue;
    }
    // The pre-increment consumes the escape letter, so the loop's own increment moves past it and
    // the letter is never copied a second time.
    const QChar e = v.at(++i);
    // Any letter other than s, n, t and r comes out as itself. That turns `\\` into one backslash
    // and `\q` into "q".
    out += e == 's' ? QChar(' ') : e == 'n' ? QChar('\n') : e == 't' ? QChar('\t') : e == 'r' ? QChar('\r') : e;
  }
  return out;
}

// The arguments of an Exec value after its string escapes are undone:
// quoted arguments with \" \` \$ \\, and %% for a percent sign.
QStringList execArguments(const QString& exec) {
  QStringList args;
  QString current;
  // `any` marks that the current argument held a quote. This lets an empty quoted argument `""`
  // still be returned as an empty string instead of being dropped.
  bool quoted = false, any = false;
  for (qsizetype i = 0; i < exec.size(); ++i) {
    const QChar c = exec.at(i);
    // A backslash escapes the next character only inside quotes. Outside quotes it falls through
    // to the last branch and is kept literally.
    if (quoted && c == '\\' && i + 1 < exec.size()) {
      current += exec.at(++i);
    } else if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == '%' && i + 1 < exec.size() && exec.at(i + 1) == '%') {
      current += exec.at(++i);
    } else if (c == ' ' && !quoted) {
      if (any || !current.isEmpty()) args << current;
      current.clear();
      any = false;
    } else {
      current += c;
    }
  }
  // The last argument has no blank after it, so it is flushed here under the same rule.
  if (any || !current.isEmpty()) args << current;
  return args;
}

// `read` tells a file that could not be opened from one that opened but held no keys. `keys` holds
// every `key=value` line, with values unescaped.
struct Entry {
  bool read = false;
  QMap<QString, QString> keys;
};

Entry readEntry(const QString& path) {
  Entry e;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return e;
  e.read = true;
  // The keys of all groups land in one map, and a repeated key keeps its last value. Lines are
  // split on LF alone and are not trimmed.
  for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
    const qsizetype eq = line.indexOf('=');
    // A line with no `=`, or one starting with `=`, is skipped. A group header such as `[Desktop
    // Entry]` is skipped this way.
    if (eq > 0) e.keys.insert(line.left(eq), unescapeValue(line.mid(eq + 1)));
  }
  return e;
}

// desktop-file-validate's verdict: empty when the entry passes.
QString validate(const QString& path) {
  QProcess p;
  // Merging the channels collects the validator's messages from both outputs into one text that
  // the test can print.
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start("desktop-file-validate", {path});
  // When the validator cannot be started, the reason is returned as the verdict, so the caller's
  // comparison with an empty string fails and shows it.
  if (!p.waitForStarted(10000)) return "desktop-file-validate is missing (./build.sh installs desktop-file-utils)";
  p.waitForFinished(30000);
  const QString out = QString::fromLocal8Bit(p.readAll());
  // An entry fails on a non-zero exit or on any `error:` line, so warnings alone still pass. A
  // failure with no output is reported as "failed".
  if (p.exitCode() != 0 || out.contains("error:")) return out.isEmpty() ? "failed" : out;
  return {};
}

class Shortcuts : public ::testing::Test {
 protected:
  // The private home is shared by every test in this file. Each test therefore first deletes the
  // folders earlier tests may have filled, including the French-named desktop one test redirects
  // to.
  void SetUp() override {
    for (const char* d : {"Desktop", "Bureau", ".local/share/applications", ".config/autostart",
                          ".local/share/desktop-directories", ".config/menus"})
      QDir(privateHome.path() + "/" + d).removeRecursively();
    // This file redirects the desktop folder. Only TheDesktopFolderFollowsTheUsersOwnName writes
    // it, and it must not leak into later tests.
    QFile::remove(privateHome.path() + "/.config/user-dirs.dirs");
    // A folder a user may well have: blanks, quotes, a dollar, a backslash.
    state = initialInstallerState(kHelpShortcutFileEN, setup.path());
    // The name must survive both escape levels of an Exec value. The path also holds blanks, so
    // Exec and Path must keep it as one argument.
    state.InstallFolder = place.path() + "/My \"Apps\" $HOME `x`\\y/Tavo_3";
  }
  QString home(const QString& rel) const { return privateHome.path() + "/" + rel; }

  // The icon path is derived from the install folder at call time, so tests that assign
  // InstallFolder again get the matching icon.
  QString icon() const { return state.InstallFolder + "/Tavo.png"; }
  // Checks one application entry the way a desktop reads it. Exec is compared after both escape
  // levels are undone, and the entry must pass desktop-file-validate.
  void expectEntry(const QString& path, const QStringList& exec, const QString& icon) {
    SCOPED_TRACE(path.toStdString());
    const Entry e = readEntry(path);
    // ASSERT returns only from this helper, so the calling test goes on. SCOPED_TRACE names the
    // file in every failure message.
    ASSERT_TRUE(e.read);
    EXPECT_EQ(e.keys.value("Type"), "Application");
    EXPECT_EQ(execArguments(e.keys.value("Exec")), exec);
    EXPECT_EQ(e.keys.value("Path"), state.InstallFolder);
    EXPECT_EQ(e.keys.value("Icon"), icon);
    EXPECT_EQ(validate(path), QString());
  }

  testing::SetupFolder setup;
  // The install folder is placed under this temporary folder, so each test gets a fresh one that
  // nothing was installed into.
  QTemporaryDir place;
  InstallerState state;
};

// `name` is used for the test name and for PrintTo. The other fields are compared with what the
// step writes for that build's help file.
struct BuildCase {
  const char* name;
  const char* helpFile;
  const char* helpName;
  const char* helpDocument;  // the help file of the build's language
};
// A failing case prints its name instead of the struct's bytes.
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

class DefaultShortcuts : public Shortcuts, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(DefaultShortcuts, GroupAndAutostartOpenTheirTargets) {
  state.HelpShortcutFile = GetParam().helpFile;
  const ShellFolders folders = CreateSetupShortcuts(state, ShortcutChoice{});
  EXPECT_EQ(folders.DesktopFolder, home("Desktop"));
  EXPECT_EQ(folders.GroupFolder, home(".local/share/applications/Tavo"));
  EXPECT_EQ(folders.StartupFolder, home(".config/autostart"));

  const QString monitor = state.InstallFolder + "/Tavo";
  // Every entry shows the suite's own icon, installed with it.
  expectEntry(folders.GroupFolder + "/Tavo.desktop", {monitor}, icon());
  // The help entry opens the help of its build's language with the
  // desktop's viewer: an application entry, which every menu shows.
  const QString help = folders.GroupFolder + "/" + GetParam().helpFile;
  // The help entry hands the PDF to xdg-open as one argument: the install folder joined with the
  // build's help document.
  expectEntry(help, {"xdg-open", state.InstallFolder + "/" + GetParam().helpDocument}, icon());
  const Entry helpEntry = readEntry(help);
  // A URL key would make it a link entry. The test wants an application entry instead.
  EXPECT_FALSE(helpEntry.keys.contains("URL"));
  EXPECT_EQ(helpEntry.keys.value("Name"), GetParam().helpName);
  expectEntry(folders.GroupFolder + "/Uninstall.desktop", {state.InstallFolder + "/Uninstall"}, icon());
  expectEntry(folders.StartupFolder + "/Tavo.desktop", {monitor}, icon());
  EXPECT_FALSE(QFileInfo::exists(folders.DesktopFolder));
  // Exactly three files are in the group: the program, the help entry and the uninstaller, and
  // nothing else.
  EXPECT_EQ(QDir(folders.GroupFolder).entryList(QDir::Files).size(), 3);
  // The group's entries are not loose in a category of their own.
  EXPECT_FALSE(readEntry(folders.GroupFolder + "/Tavo.desktop").keys.contains("Categories"));

  // The submenu "Tavo": a directory entry and a merged menu that
  // includes the three entries by their desktop-file ids.
  const QString directory = home(".local/share/desktop-directories/Tavo.directory");
  const Entry dir = readEntry(directory);
  EXPECT_EQ(dir.keys.value("Type"), "Directory");
  EXPECT_EQ(dir.keys.value("Name"), "Tavo");
  EXPECT_EQ(dir.keys.value("Icon"), icon());
  EXPECT_EQ(validate(directory), QString());
  QFile menu(home(".config/menus/applications-merged/Tavo.menu"));
  ASSERT_TRUE(menu.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&menu);
  QStringList path, seen;
  // Keeps a stack of open element names, so each non-blank text is recorded with its path. For
  // example, `<Menu><Menu><Name>Tavo` becomes "Menu/Menu/Name=Tavo".
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) path << xml.name().toString();
    if (xml.isEndElement()) path.removeLast();
    if (xml.isCharacters() && !xml.isWhitespace()) seen << path.join('/') + '=' + xml.text().toString();
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  // The desktop-file id of a file in the applications subfolder "Tavo" is the subfolder and the
  // file name joined by a dash, following the menu specification. So Tavo/Uninstall.desktop is
  // included as Tavo-Uninstall.desktop.
  EXPECT_EQ(seen, QStringList({"Menu/Name=Applications", "Menu/Menu/Name=Tavo", "Menu/Menu/Directory=Tavo.directory",
                               "Menu/Menu/Include/Filename=Tavo-Tavo.desktop",
                               "Menu/Menu/Include/Filename=Tavo-" + QString(GetParam().helpFile),
                               "Menu/Menu/Include/Filename=Tavo-Uninstall.desktop"}));
}

INSTANTIATE_TEST_SUITE_P(Builds, DefaultShortcuts,
                         ::testing::Values(BuildCase{"French", kHelpShortcutFileFR, "Aide", "Tavo_FR.pdf"},
                                           BuildCase{"English", kHelpShortcutFileEN, "Help", "Tavo_EN.pdf"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every entry the step makes is the installation's own as the uninstaller
// reads it, and no other installation's, whatever the folder's name.
TEST_F(Shortcuts, EveryEntryIsReadBackAsTheInstallationsOwn) {
  // All three options are on, so the desktop, group and startup entries are all made.
  const ShellFolders folders = CreateSetupShortcuts(state, {true, true, true});
  const QStringList entries = {folders.DesktopFolder + "/Tavo.desktop", folders.GroupFolder + "/Tavo.desktop",
                               folders.GroupFolder + "/Help.desktop", folders.GroupFolder + "/Uninstall.desktop",
                               folders.StartupFolder + "/Tavo.desktop"};
  for (const QString& entry : entries) {
    SCOPED_TRACE(entry.toStdString());
    const std::optional<EntryTarget> target = readEntryTarget(entry);
    ASSERT_TRUE(target);
    // readEntryTarget must find, in each entry, a program that lies directly in the install folder
    // and a working folder that is the install folder itself.
    EXPECT_EQ(QFileInfo(target->target).path(), state.InstallFolder);
    EXPECT_EQ(target->workingFolder, state.InstallFolder);
    EXPECT_TRUE(isEntryOfInstallation(entry, state.InstallFolder));
    // A sibling folder whose name only lacks the "_3" does not match. This rules out matching on a
    // shared name prefix.
    EXPECT_FALSE(isEntryOfInstallation(entry, place.path() + "/My \"Apps\" $HOME `x`\\y/Tavo"));
    // A folder inside the installation does not match either. The entry must belong to the install
    // folder exactly.
    EXPECT_FALSE(isEntryOfInstallation(entry, state.InstallFolder + "/skins"));
  }
}

// The program group as menus read it: gnome-menus (through GObject
// introspection) and python3-xdg each list the submenu "Tavo" with its
// three entries, the help among them. The menu of applications they
// start from is the test's own: it merges the user's menus.
class MenuAsDesktopsReadIt : public Shortcuts, public ::testing::WithParamInterface<BuildCase> {
 protected:
  // The fixture's clean home is set up first. Then a minimal root applications.menu is written
  // whose DefaultMergeDirs lets the readers pull in the user's applications-merged/Tavo.menu.
  void SetUp() override {
    Shortcuts::SetUp();
    // A root menu left by an earlier case is removed, so each case starts from this exact text.
    QDir(home("etc/xdg/menus")).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(home("etc/xdg/menus")));
    ASSERT_TRUE(testing::writeBytes(home("etc/xdg/menus/applications.menu"),
                                    "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                                    " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
                                    "<Menu><Name>Applications</Name><DefaultAppDirs/><DefaultDirectoryDirs/>"
                                    "<DefaultMergeDirs/></Menu>\n"));
    // Menus leave out an entry whose program is not there.
    for (const char* program : {"Tavo", "Uninstall"}) {
      const QString path = state.InstallFolder + "/" + program;
      // The install folder does not exist yet, so it is made before the stub programs are written
      // into it.
      ASSERT_TRUE(QDir().mkpath(state.InstallFolder));
      ASSERT_TRUE(testing::writeBytes(path, "#!/bin/sh\n"));
      ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // The help document is written at the path the help entry hands to xdg-open.
    ASSERT_TRUE(testing::writeBytes(state.InstallFolder + "/" + GetParam().helpDocument, "%PDF-1.4\n"));
  }

  // The menu's entries, one "submenu/desktop-file id|name" line each,
  // sorted; or what went wrong.
  QStringList listMenu(const char* script) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With XDG_MENU_PREFIX set, the libraries would look for a prefixed root menu instead of
    // applications.menu.
    env.remove("XDG_MENU_PREFIX");
    p.setProcessEnvironment(env);
    p.start("/usr/bin/python3", {"-c", script});
    // Each failure returns a single reason line. This makes the comparison with expected() fail
    // and print the reason.
    if (!p.waitForStarted(10000)) return {"python3 is missing (./build.sh installs it)"};
    if (!p.waitForFinished(60000)) return {"python3 did not end"};
    QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // On a non-zero exit, the output is returned unsorted with the error text appended, so the
    // traceback shows in the failure.
    if (p.exitCode() != 0) return lines << QString::fromUtf8(p.readAllStandardError());
    // Sorting makes the check independent of the order in which each library lists the entries.
    lines.sort();
    return lines;
  }
  QStringList expected() const {
    const QString help = QString(GetParam().helpFile);
    // Same form as the scripts print: the submenu as "Tavo/", then each entry as
    // "Tavo/<desktop-file id>|<name>".
    return {"Tavo/", "Tavo/Tavo-" + help + "|" + GetParam().helpName, "Tavo/Tavo-Tavo.desktop|Tavo",
            "Tavo/Tavo-Uninstall.desktop|Uninstall"};
  }
};

TEST_P(MenuAsDesktopsReadIt, GnomeMenusListsTheHelpInTheSubmenu) {
  state.HelpShortcutFile = GetParam().helpFile;
  // Only the group is chosen. The submenu must then hold exactly the three group entries.
  CreateSetupShortcuts(state, {false, true, false});
  const char* script = R"(
import gi
gi.require_version('GMenu', '3.0')
from gi.repository import GMenu
tree = GMenu.Tree.new('applications.menu', GMenu.TreeFlags.NONE)
tree.load_sync()
def walk(d, prefix):
    it = d.iter()
    while True:
        t = it.next()
        if t == GMenu.TreeItemType.INVALID:
            break
        if t == GMenu.TreeItemType.DIRECTORY:
            sub = it.get_directory()
            print(prefix + sub.get_name() + '/')
            walk(sub, prefix + sub.get_name() + '/')
        elif t == GMenu.TreeItemType.ENTRY:
            e = it.get_entry()
            print(prefix + e.get_desktop_file_id() + '|' + e.get_app_info().get_name())
walk(tree.get_root_directory(), '')
)";
  EXPECT_EQ(listMenu(script), expected());
}

TEST_P(MenuAsDesktopsReadIt, PythonXdgListsTheHelpInTheSubmenu) {
  state.HelpShortcutFile = GetParam().helpFile;
  // Called without an argument, the Python script's parse step reads the default applications
  // menu. Here that is the test's own root menu.
  CreateSetupShortcuts(state, {false, true, false});
  const char* script = R"(
import xdg.Menu
def walk(m, prefix):
    for e in m.getEntries():
        if isinstance(e, xdg.Menu.Menu):
            print(prefix + e.getName() + '/')
            walk(e, prefix + e.getName() + '/')
        elif isinstance(e, xdg.Menu.MenuEntry):
            print(prefix + e.DesktopFileID + '|' + e.DesktopEntry.getName())
walk(xdg.Menu.parse(), '')
)";
  EXPECT_EQ(listMenu(script), expected());
}

// Started as a desktop starts it (gio launch), the help entry hands the
// help file of its language, whole, to xdg-open: here one of the test's
// own that writes down what it was given.
TEST_P(MenuAsDesktopsReadIt, GioLaunchHandsTheHelpFileToXdgOpen) {
  state.HelpShortcutFile = GetParam().helpFile;
  const ShellFolders folders = CreateSetupShortcuts(state, {false, true, false});
  const QString bin = home("bin"), given = home("xdg-open-was-given");
  QFile::remove(given);
  ASSERT_TRUE(QDir().mkpath(bin));
  // The script writes one argument per line to a `.part` file and then renames it. So once `given`
  // exists, its content is complete.
  ASSERT_TRUE(
      testing::writeBytes(bin + "/xdg-open", ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                              given + ".part\" && mv \"" + given + ".part\" \"" + given + "\"\n")
                                                 .toUtf8()));
  ASSERT_TRUE(QFile::setPermissions(bin + "/xdg-open", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  QProcess gio;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("PATH", bin + ":" + env.value("PATH"));
  gio.setProcessEnvironment(env);
  gio.setProcessChannelMode(QProcess::MergedChannels);
  gio.start("gio", {"launch", folders.GroupFolder + "/" + GetParam().helpFile});
  // A machine without gio skips the case instead of failing it.
  if (!gio.waitForStarted(10000)) GTEST_SKIP() << "gio is missing (./build.sh installs libglib2.0-bin)";
  ASSERT_TRUE(gio.waitForFinished(30000));
  EXPECT_EQ(gio.exitCode(), 0) << gio.readAll().toStdString();
  // gio may return before the xdg-open it started has written its file, so the test waits up to 30
  // seconds for the file.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(given); }, 30000)) << "xdg-open was not started";
  // Exactly one line: the whole help path, with its blanks, quotes and dollar sign, reached
  // xdg-open as a single argument.
  EXPECT_EQ(QString::fromUtf8(testing::readAll(given)), state.InstallFolder + "/" + GetParam().helpDocument + "\n");
}

INSTANTIATE_TEST_SUITE_P(Builds, MenuAsDesktopsReadIt,
                         ::testing::Values(BuildCase{"French", kHelpShortcutFileFR, "Aide", "Tavo_FR.pdf"},
                                           BuildCase{"English", kHelpShortcutFileEN, "Help", "Tavo_EN.pdf"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shortcuts, TheDesktopCopyIsAnExecutableLauncher) {
  // Only the desktop option is on, so the group and startup folders must not be made.
  const ShellFolders folders = CreateSetupShortcuts(state, {true, false, false});
  const QString entry = folders.DesktopFolder + "/Tavo.desktop";
  expectEntry(entry, {state.InstallFolder + "/Tavo"}, icon());
  // The desktop copy carries an execute permission, unlike the entries checked elsewhere.
  EXPECT_TRUE(QFileInfo(entry).isExecutable());
  EXPECT_FALSE(QFileInfo::exists(folders.GroupFolder));
  EXPECT_FALSE(QFileInfo::exists(folders.StartupFolder));
}

TEST_F(Shortcuts, TheDesktopFolderFollowsTheUsersOwnName) {
  QDir().mkpath(home(".config"));
  // `$HOME` in this file names the private home. The desktop folder becomes its "Bureau"
  // subfolder, which SetUp removes again for later tests.
  ASSERT_TRUE(testing::writeBytes(home(".config/user-dirs.dirs"), "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"));
  const ShellFolders folders = CreateSetupShortcuts(state, {true, false, false});
  EXPECT_EQ(folders.DesktopFolder, home("Bureau"));
  EXPECT_TRUE(QFileInfo::exists(home("Bureau/Tavo.desktop")));
}

TEST_F(Shortcuts, AnExistingGroupStaysAndItsEntriesAreReplaced) {
  const QString group = home(".local/share/applications/Tavo");
  ASSERT_TRUE(QDir().mkpath(group));
  // An old entry and an unrelated user file are placed in the group before the step runs.
  ASSERT_TRUE(testing::writeBytes(group + "/Tavo.desktop", "old"));
  ASSERT_TRUE(testing::writeBytes(group + "/notes.txt", "mine"));
  CreateSetupShortcuts(state, {false, true, false});
  // The step leaves the user's file untouched and overwrites the old entry with a complete one.
  EXPECT_EQ(testing::readAll(group + "/notes.txt"), "mine");
  expectEntry(group + "/Tavo.desktop", {state.InstallFolder + "/Tavo"}, icon());
}

TEST_F(Shortcuts, WithoutAnyOptionTheRecordStillHoldsTheThreeFolders) {
  // A plain folder name, so the full install sequence runs without the escaping cases.
  state.InstallFolder = place.filePath("Tavo_3");
  InstallHooks hooks;
  hooks.createShortcuts = &CreateSetupShortcuts;
  InstallChoices choices;
  // All three options are off. The record must still name the three folders, while no group and no
  // startup entry are made.
  choices.shortcuts = {false, false, false};
  ASSERT_EQ(RunInstall(state, englishInstallerTexts(), choices, hooks), InstallOutcome::Completed);
  const auto record = readUninstallRecord(state.InstallFolder + "/uninstall.dat");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->DesktopFolder, home("Desktop"));
  EXPECT_EQ(record->GroupFolder, home(".local/share/applications/Tavo"));
  EXPECT_EQ(record->StartupFolder, home(".config/autostart"));
  EXPECT_FALSE(QFileInfo::exists(record->GroupFolder));
  EXPECT_FALSE(QFileInfo::exists(record->StartupFolder + "/Tavo.desktop"));
}

// An entry that cannot be made is named with the system's reason, the
// step gets no OK, and the installation goes on to its end.
TEST_F(Shortcuts, AnEntryThatCannotBeMadeIsNamedAndTheStepHasNoOk) {
  state.InstallFolder = place.filePath("Tavo_3");
  ASSERT_TRUE(QDir().mkpath(home(".config")));
  // A plain file sits where the startup folder goes, so the startup entry cannot be made.
  ASSERT_TRUE(testing::writeBytes(home(".config/autostart"), "a file where the folder goes"));
  InstallHooks hooks;
  QString log;
  hooks.showLog = [&log](const QString& text) { log = text; };
  hooks.createShortcuts = &CreateSetupShortcuts;
  InstallChoices choices;
  ASSERT_EQ(RunInstall(state, englishInstallerTexts(), choices, hooks), InstallOutcome::Completed);
  const QStringList lines = testing::logLines(log);
  const qsizetype at = lines.indexOf("Shortcuts...");
  ASSERT_GE(at, 0) << log.toStdString();
  // The line after the step's heading names the failing path, then "ERROR", then the reason.
  EXPECT_EQ(lines.at(at + 1), "  - " + home(".config/autostart") + " : ERROR, a file of that name already exists");
  EXPECT_TRUE(lines.contains("FINISHED"));
  // The group entries are still made after the startup failure.
  EXPECT_TRUE(QFileInfo::exists(home(".local/share/applications/Tavo/Tavo.desktop")));
  // The blocking file is removed so later tests sharing the home can make the startup folder.
  QFile::remove(home(".config/autostart"));
}

// Without a record nothing could remove an installation: when it cannot
// be written, the entries the run made go again with its files, and a
// group that holds something else stays with its submenu.
TEST_F(Shortcuts, WithoutItsRecordTheInstallationTakesItsEntriesBack) {
  state.InstallFolder = place.filePath("Tavo_3");
  // A folder at the record's path makes writing the record fail.
  ASSERT_TRUE(QDir().mkpath(state.InstallFolder + "/uninstall.dat"));  // a folder where the record goes
  // The run is done twice: once with the group holding only the run's entries, and once with a
  // user file in it.
  for (const bool othersInGroup : {false, true}) {
    SCOPED_TRACE(othersInGroup ? "something else in the group" : "the group its own");
    const QString group = home(".local/share/applications/Tavo");
    if (othersInGroup) {
      // With the user file present, the group existed before the run and holds something else.
      ASSERT_TRUE(QDir().mkpath(group) && testing::writeBytes(group + "/notes.txt", "mine"));
    }
    InstallHooks hooks;
    QString log;
    hooks.showLog = [&log](const QString& text) { log = text; };
    hooks.createShortcuts = &CreateSetupShortcuts;
    InstallChoices choices;
    choices.shortcuts = {true, true, true};
    // Without a record the run is Incomplete, and the last log line is the taken-back text.
    ASSERT_EQ(RunInstall(state, englishInstallerTexts(), choices, hooks), InstallOutcome::Incomplete);
    EXPECT_EQ(testing::logLines(log).last(), englishInstallerTexts().takenBack);
    for (const char* entry :
         {"Desktop/Tavo.desktop", ".config/autostart/Tavo.desktop", ".local/share/applications/Tavo/Tavo.desktop",
          ".local/share/applications/Tavo/Help.desktop", ".local/share/applications/Tavo/Uninstall.desktop"})
      EXPECT_FALSE(QFileInfo::exists(home(entry))) << entry;
    // The group and its merged menu remain only when the group held the user's file.
    EXPECT_EQ(QFileInfo::exists(group), othersInGroup);
    EXPECT_EQ(QFileInfo::exists(home(".config/menus/applications-merged/Tavo.menu")), othersInGroup);
    // The run's files are gone from the install folder. Only the folder the test made at the
    // record's path is left.
    EXPECT_EQ(QDir(state.InstallFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"uninstall.dat"}));
    // The group is removed between passes, so the second pass starts from just the user's file.
    QDir(group).removeRecursively();
  }
}

TEST(DesktopEntryText, EscapesAtBothLevels) {
  // An Exec argument is quoted, `$` and `"` get a backslash, and `%` is doubled. So `5%` becomes
  // `5%%` inside the quotes.
  EXPECT_EQ(quoteExecArgument("/a b/$x \"q\" 5%"), "\"/a b/\\$x \\\"q\\\" 5%%\"");
  // At the string level, a leading blank becomes `\s`, a backslash is doubled, and a line feed
  // becomes `\n`.
  EXPECT_EQ(escapeStringValue(" lead\\ing\nline"), "\\slead\\\\ing\\nline");
  const QString text = desktopEntryText({"Tavo", {"/a/$b"}, "/a", "x"});
  // Both levels stack: `$b` gets `\$` from Exec quoting, and then that backslash is doubled by
  // string escaping, giving `\\$b` in the file.
  EXPECT_TRUE(text.contains("\nExec=\"/a/\\\\$b\"\n")) << text;
  // A percent sign in the program's own path: started through env.
  EXPECT_TRUE(desktopEntryText({"Tavo", {"/a 5%/Tavo"}, "/a", "x"}).contains("\nExec=env \"/a 5%%/Tavo\"\n"));
}

}  // namespace
}  // namespace tavo::setup
