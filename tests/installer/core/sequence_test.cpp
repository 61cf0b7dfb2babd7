// The install sequence on temporary folders: what it logs, what it copies
// and where it stops.
#include <gtest/gtest.h>
#include <QDateTime>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>

#include "common/setup/uninstallrecord.h"
#include "installer/core/installsequence.h"
#include "tests/common/inchild.h"
#include "tests/installer/setup_fixture.h"

namespace tavo::setup {
namespace {

using testing::logLines;
using testing::readAll;
using testing::SetupFolder;
using testing::writeBytes;

// Runs RunInstall against temporary setup, install and Windows folders, and checks the log lines,
// the hook events, the files copied and where a failing run stops. The Installation fixture builds
// an InstallerState with initialInstallerState and points it at temporary folders. Its run() sets
// every hook to record into log, events and started, then calls RunInstall. Parameterised fixtures
// override texts() to choose a build's language. Runs that need a file-size limit or fewer
// privileges happen in a child process, and the folder contents are compared before and after.
// kComponents gives the order in which useComponents puts the components in front of the table,
// and so the order of their log lines.
const QStringList kComponents = {"iphlpapi.dll", "msstdfmt.dll", "msinet.ocx", "comctl32.ocx"};

// One run of the sequence with recording hooks.
class Installation : public ::testing::Test {
 protected:
  // The state starts from the setup folder. Only the install and Windows folders are then moved
  // into this test's temporary folders, so no run touches the real system. place starts empty, so
  // a test's first run has to create Tavo_3.
  void SetUp() override {
    state = initialInstallerState(texts().helpShortcutFile, setup.path());
    state.InstallFolder = place.filePath("Tavo_3");
    state.WindowsFolder = windows.path();
  }

  // Virtual so that the parameterised fixtures can run the same steps with French or English
  // texts. SetUp, run() and the expected headings all read it.
  virtual const InstallerTexts& texts() const { return englishInstallerTexts(); }

  // Puts the four components in front of the table, as on a system that
  // needs them.
  void useComponents() {
    // Each component gets a row with its second field left empty, and a setup file holding
    // "component <name>". That content is what a freshly copied component reads as in the
    // MissingBothRegistrars case.
    QList<SetupFileRow> rows;
    for (const QString& c : kComponents) {
      rows.append({c, QString()});
      setup.put(c, "component " + c.toLatin1());
    }
    // Prepending keeps the components as the first rows, and ComponentCount tells how many leading
    // rows they are. system32 is created so component copies have a target; a test that wants no
    // target removes it again.
    state.Files.rows = rows + state.Files.rows;
    state.Files.ComponentCount = 4;
    QDir(windows.path()).mkdir("system32");
  }
  // Both helpers join paths with '/' by hand, so state.InstallFolder must not end in a slash.
  QString installed(const QString& name) const { return state.InstallFolder + "/" + name; }
  QString systemFile(const QString& name) const { return windows.path() + "/system32/" + name; }

  // Clears events but not started, so started grows across several runs in one test. Every hook
  // only records what it is given. createShortcuts makes no shortcut and returns fixed shell
  // folders, which is why the uninstall record lists /desk, /group/Tavo and /autostart.
  InstallOutcome run() {
    events.clear();
    InstallHooks hooks;
    // Each call replaces log, so tests read the text passed by the last call.
    hooks.showLog = [this](const QString& t) { log = t; };
    // Recorded as "message <title>|<text>", the form the expected event lists spell out.
    hooks.critical = [this](const QString& text, const QString& title) { events << "message " + title + "|" + text; };
    hooks.setFinishCaption = [this](const QString& c) { events << "caption " + c; };
    hooks.enableFinish = [this] { events << "enable"; };
    hooks.startHidden = [this](const QString& program, const QStringList& args) {
      started << program + " " + args.join(' ');
    };
    hooks.createShortcuts = [this](const InstallerState& s, const ShortcutChoice&, QList<ShortcutFailure>*) {
      events << "shortcuts in " + s.InstallFolder;
      return ShellFolders{"/desk", "/group/Tavo", "/autostart"};
    };
    return RunInstall(state, texts(), choices, hooks);
  }

  // setup is a prepared setup folder. place and windows are empty temporary folders, removed with
  // the fixture.
  SetupFolder setup;
  QTemporaryDir place, windows;
  InstallerState state;
  InstallChoices choices;
  QString log;
  QStringList events, started;
};

// A complete installation: four components already
// there (same day), three skins; line by line in both builds.
struct BuildCase {
  const char* name;
  const InstallerTexts& (*texts)();
  // The expected log, compared whole after logLines splits it.
  QStringList lines;
};
// gtest prints a failing case's parameter through PrintTo, so the case name appears instead of a
// byte dump.
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

class CompleteInstallation : public Installation, public ::testing::WithParamInterface<BuildCase> {
 protected:
  // Takes the language from the parameter, so SetUp and run() both use the build's texts.
  const InstallerTexts& texts() const override { return GetParam().texts(); }
};

// Each component is first written into system32 on the same day as its setup copy, since both are
// made now. So each component line reads "already present" and no registrar is started. An empty
// started list and system copies that still read "installed" show that nothing was replaced.
TEST_P(CompleteInstallation, LogsEveryStepLineByLine) {
  useComponents();
  for (const QString& c : kComponents) ASSERT_TRUE(writeBytes(systemFile(c), "installed"));
  ASSERT_EQ(run(), InstallOutcome::Completed);
  EXPECT_EQ(logLines(log), GetParam().lines);
  EXPECT_TRUE(started.isEmpty());
  EXPECT_EQ(events, QStringList({"shortcuts in " + state.InstallFolder, "enable"}));
  for (const QString& c : kComponents) EXPECT_EQ(readAll(systemFile(c)), "installed");
}

// Two blank lines open the log. Each step heading then either ends in OK or is followed by
// indented lines, and a blank line separates the steps.
const QStringList kFrenchLog = {"",
                                "",
                                "Fichiers nécessaires...  OK",
                                "",
                                "Création des dossiers...  OK",
                                "",
                                "Enregistrement des composants...",
                                "  - iphlpapi.dll : déja présent sur votre système",
                                "  - msstdfmt.dll : déja présent sur votre système",
                                "  - msinet.ocx : déja présent sur votre système",
                                "  - comctl32.ocx : déja présent sur votre système",
                                "",
                                "Copie des fichiers...  OK",
                                "",
                                "Raccourcis...  OK",
                                "",
                                "Skins...",
                                "  - 3 skin(s) copiée(s).",
                                "",
                                "TERMINE"};
const QStringList kEnglishLog = {"",
                                 "",
                                 "Necessary files...  OK",
                                 "",
                                 "Folder creation...  OK",
                                 "",
                                 "Registering components...",
                                 "  - iphlpapi.dll : already present on your system",
                                 "  - msstdfmt.dll : already present on your system",
                                 "  - msinet.ocx : already present on your system",
                                 "  - comctl32.ocx : already present on your system",
                                 "",
                                 "Copying files...  OK",
                                 "",
                                 "Shortcuts...  OK",
                                 "",
                                 "Skins...",
                                 "  - 3 skin(s) found.",
                                 "",
                                 "FINISHED"};

// The naming lambda makes the test names end in French or English instead of an index.
INSTANTIATE_TEST_SUITE_P(Builds, CompleteInstallation,
                         ::testing::Values(BuildCase{"French", &frenchInstallerTexts, kFrenchLog},
                                           BuildCase{"English", &englishInstallerTexts, kEnglishLog}),
                         [](const auto& info) { return std::string(info.param.name); });

// With english chosen, Tavo.ini holds Lang=EN. The record is five CRLF-ended lines: the name, the
// install folder, and the three shell folders returned by the createShortcuts hook.
TEST_F(Installation, PutsEveryFileUnderItsInstalledName) {
  choices.english = true;
  ASSERT_EQ(run(), InstallOutcome::Completed);
  for (const SetupFileRow& row : state.Files.rows)
    EXPECT_EQ(readAll(installed(row.installedName)), readAll(setup.file(row.setupName))) << row.installedName;
  EXPECT_EQ(readAll(installed("Tavo.ini")), "Lang=EN\r\n");
  EXPECT_EQ(readAll(installed("uninstall.dat")),
            ("Tavo\r\n" + state.InstallFolder + "\r\n/desk\r\n/group/Tavo\r\n/autostart\r\n").toUtf8());
  // The shipped table has no component: its heading and no line.
  EXPECT_EQ(logLines(log).mid(6, 2), QStringList({"Registering components...", ""}));
}

// TV5.dat is the setup file behind TavoStat. Making it executable checks that the copy keeps the
// execute bit, while the manifest must not gain one.
TEST_F(Installation, ProgramsKeepTheirPermissions) {
  ASSERT_TRUE(QFile::setPermissions(setup.file("TV5.dat"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  ASSERT_EQ(run(), InstallOutcome::Completed);
  EXPECT_TRUE(QFileInfo(installed("TavoStat")).isExecutable());
  EXPECT_FALSE(QFileInfo(installed("TavoStat.manifest")).isExecutable());
}

// The files are removed in the order TV7, TV3, TV5 but must be listed as TV3, TV5, TV7, which is
// row order. A folder named TV5.dat still counts as missing. The stop comes before folder
// creation, so Tavo_3 must not exist afterwards.
TEST_F(Installation, ListsMissingFilesInRowOrderAndCreatesNothing) {
  setup.remove("TV7.dat");
  setup.remove("TV3.dat");
  setup.remove("TV5.dat");
  ASSERT_TRUE(QDir(setup.path()).mkdir("TV5.dat"));  // a folder is not the file
  ASSERT_EQ(run(), InstallOutcome::MissingFiles);
  EXPECT_EQ(logLines(log), QStringList({"", "", "Necessary files...", "  ERROR : TV3.dat is missing",
                                        "  ERROR : TV5.dat is missing", "  ERROR : TV7.dat is missing"}));
  // The order matters: the caption changes first, then the error message, then the finish button
  // is enabled.
  EXPECT_EQ(events, QStringList({"caption Close", "message Error|    Some files are missing - see log    ", "enable"}));
  EXPECT_FALSE(QFileInfo::exists(state.InstallFolder));
}

// An empty SourceFolder makes every row missing. That gives 4 components plus 12 program files, so
// 16 error lines follow the two blank entries and the heading.
TEST_F(Installation, ACurrentFolderWithoutPayloadListsEveryFile) {
  useComponents();
  const QTemporaryDir elsewhere;
  state.SourceFolder = elsewhere.path();
  ASSERT_EQ(run(), InstallOutcome::MissingFiles);
  const QStringList lines = logLines(log);
  // The four components and the twelve program files (the icon with them).
  ASSERT_EQ(lines.size(), 3 + 16);
  // Entries 0 and 1 are blank and entry 2 is the heading. The components therefore fill entries 3
  // to 6, and the first program row, TV0.dat, lands at entry 7.
  EXPECT_EQ(lines.at(3), "  ERROR : iphlpapi.dll is missing");
  EXPECT_EQ(lines.at(7), "  ERROR : TV0.dat is missing");
  EXPECT_EQ(lines.last(), "  ERROR : TV8.dat is missing");
}

// The component rules: copied and registered only when missing; compared by
// day otherwise, never replaced.
struct ComponentCase {
  const char* name;
  int installedDaysAfterSetup;  // -1 earlier day, 0 same day (later hour), 1 later day; 99: not installed
  // Whether an empty regsvr32 is placed in Windows/system and in Windows/system32.
  bool regsvrInSystem, regsvrInSystem32;
  const char* line;
  // How many registrar starts each missing component causes. With four components, started must
  // hold 4 × starts entries.
  int starts;
};
void PrintTo(const ComponentCase& c, std::ostream* os) { *os << c.name; }

class Components : public Installation, public ::testing::WithParamInterface<ComponentCase> {};

// Each setup component gets a fixed modification time at 08:00. Unless the component is not
// installed, its system copy gets that time shifted by the case's days. Log entries 7 to 10 hold
// the four component lines, and entry 11 is the blank line that closes the step.
TEST_P(Components, FollowTheDayRule) {
  const ComponentCase& c = GetParam();
  useComponents();
  const QDateTime setupTime(QDate(2026, 3, 10), QTime(8, 0));
  for (const QString& name : kComponents) {
    QFile f(setup.file(name));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(setupTime, QFileDevice::FileModificationTime));
    // A component that is not installed gets no system copy, so the run must copy and register it.
    if (c.installedDaysAfterSetup == 99) continue;
    ASSERT_TRUE(writeBytes(systemFile(name), "installed"));
    QFile g(systemFile(name));
    ASSERT_TRUE(g.open(QIODevice::ReadWrite));
    // For -1 the system copy is one day earlier at 08:00, and for 1 one day later at 08:00. For 0
    // it is the same day at 09:00, and the SameDayLaterHour case expects that to count as already
    // present.
    ASSERT_TRUE(
        g.setFileTime(setupTime.addDays(c.installedDaysAfterSetup).addSecs(c.installedDaysAfterSetup ? 0 : 3600),
                      QFileDevice::FileModificationTime));
  }
  QDir(windows.path()).mkdir("system");
  // The registrar files only need to exist, because startHidden merely records the command line.
  if (c.regsvrInSystem) writeBytes(windows.path() + "/system/regsvr32", "");
  if (c.regsvrInSystem32) writeBytes(systemFile("regsvr32"), "");

  ASSERT_EQ(run(), InstallOutcome::Completed);
  const QStringList lines = logLines(log);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(lines.at(7 + i), "  - " + kComponents.at(i) + c.line);
  EXPECT_EQ(lines.at(11), "");
  EXPECT_EQ(started.size(), 4 * c.starts);
  const QByteArray expected = c.installedDaysAfterSetup == 99 ? "component iphlpapi.dll" : "installed";
  EXPECT_EQ(readAll(systemFile("iphlpapi.dll")), expected);
  // With both registrars present, the system one is started before the system32 one. Each is given
  // /s and the component's path in system32.
  if (c.starts == 2) {
    EXPECT_EQ(started.at(0), windows.path() + "/system/regsvr32 /s " + systemFile("iphlpapi.dll"));
    EXPECT_EQ(started.at(1), windows.path() + "/system32/regsvr32 /s " + systemFile("iphlpapi.dll"));
  }
}

// MissingNoRegistrar still logs "registered" with no start. EarlierDay logs an older version and
// leaves the system copy as it was.
INSTANTIATE_TEST_SUITE_P(
    ByDay, Components,
    ::testing::Values(ComponentCase{"MissingBothRegistrars", 99, true, true, " : registered", 2},
                      ComponentCase{"MissingOnlySystem32Registrar", 99, false, true, " : registered", 1},
                      ComponentCase{"MissingNoRegistrar", 99, false, false, " : registered", 0},
                      ComponentCase{"EarlierDay", -1, true, true, " : older version already present", 0},
                      ComponentCase{"SameDayLaterHour", 0, true, true, " : already present on your system", 0},
                      ComponentCase{"LaterDay", 1, true, true, " : already present on your system", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// With no system32 the component copy has nowhere to go. Yet the line still says "registered" and
// the program is installed, so a failed component copy does not stop the run.
TEST_F(Installation, AComponentThatCannotBeCopiedStillSaysRegistered) {
  useComponents();
  QDir(windows.path()).rmdir("system32");  // nowhere to copy to
  ASSERT_EQ(run(), InstallOutcome::Completed);
  EXPECT_EQ(logLines(log).at(7), "  - iphlpapi.dll : registered");
  EXPECT_TRUE(QFileInfo::exists(installed("Tavo")));
}

// The first run installs Tavo as a program that can actually run. menthe.xsd is then removed, so
// that its absence after the second run shows the skin step never ran again.
TEST_F(Installation, ARunningMonitorStopsTheSequenceAtItsRow) {
  setup.makeMonitorARealProgram();
  ASSERT_EQ(run(), InstallOutcome::Completed);
  QFile::remove(installed("skins/menthe.xsd"));
  const QByteArray record = readAll(installed("uninstall.dat"));
  const QByteArray program = readAll(installed("Tavo"));

  QProcess running;
  running.start(installed("Tavo"), {"600"});
  ASSERT_TRUE(running.waitForStarted(10000));
  // The second run happens while the installed Tavo is running. The process is killed only after
  // that run has returned.
  const InstallOutcome second = run();
  running.kill();
  running.waitForFinished(10000);

  ASSERT_EQ(second, InstallOutcome::CopyFailed);
  const QStringList lines = logLines(log);
  // The earlier installation's record still removes the folder.
  EXPECT_EQ(lines.mid(lines.size() - 4),
            QStringList({"", "Copying files...", "  - Tavo : ERROR, file is in use", texts().earlierStays}));
  EXPECT_EQ(events, QStringList({"caption Close", "message Error|    Error while copying - see log    ", "enable"}));
  // Steps 5 to 9 did not run: no skin, no second Lang line, the old record.
  EXPECT_FALSE(QFileInfo::exists(installed("skins/menthe.xsd")));
  // Lang=FR appears once, from the first run, because the stopped second run never reached the
  // Lang step.
  EXPECT_EQ(readAll(installed("Tavo.ini")), "Lang=FR\r\n");
  EXPECT_EQ(readAll(installed("uninstall.dat")), record);
  EXPECT_EQ(readAll(installed("Tavo")), program);
}

// A stop names the file or folder and the system's true reason in the
// build's language, writes OK only for a step that succeeded, and leaves
// nothing of the installation behind: the place is as it was.
struct StopCase {
  const char* name;
  // The build's texts, so the stop reasons are checked in both languages.
  const InstallerTexts& (*texts)();
  // Prepares the place; the installation folder is place/<folder>.
  const char* folder;
  void (*prepare)(const QString& place);
  bool unprivileged;  // run as nobody (root writes anywhere)
  qint64 sizeLimit;   // a file-size limit in bytes, as on a full disk; 0: none
  // The outcome the stopped run must return.
  InstallOutcome outcome;
  // The log from the folder step's heading on; %1 is the installation folder.
  QStringList lines;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

// Every entry under root with what a file holds; a folder's time changes
// with what came and went in it, so it is left out.
QStringList contents(const QString& root) {
  QStringList out;
  // Hidden and System entries are included, so nothing left behind can escape the comparison.
  QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    // A folder becomes "path/" and a file becomes "path hexbytes". Sorting makes the list
    // independent of the order the iterator walks the folders.
    out << QDir(root).relativeFilePath(path) + (QFileInfo(path).isDir() ? QString("/") : " " + readAll(path).toHex());
  }
  out.sort();
  return out;
}

class Stop : public Installation, public ::testing::WithParamInterface<StopCase> {
 protected:
  const InstallerTexts& texts() const override { return GetParam().texts(); }
};

// TV5.dat is made 4096 bytes, so a 1000-byte limit is crossed partway through copying TavoStat.
// The run happens in a child through inChild, so the privilege drop and the size limit stay out of
// the test process. The contents of place must match before and after, including anything prepare
// made.
TEST_P(Stop, NamesTheTrueCauseAndLeavesNothing) {
  const StopCase& c = GetParam();
  // An analyser large enough to cross the limit half-way.
  setup.put("TV5.dat", QByteArray(4096, 'a'));
  state.InstallFolder = place.filePath(c.folder);
  if (c.prepare) c.prepare(place.path());
  // The setup folder stays readable for an unprivileged user.
  if (c.unprivileged) {
    ASSERT_TRUE(QFile::setPermissions(setup.path(), QFile::Permissions(0x7755)));
  }
  const QStringList before = contents(place.path());
  tavo::testing::inChild([&] {
    // The case is skipped, not failed, when the switch to an unprivileged user does not succeed.
    if (c.unprivileged && !tavo::testing::becomeUnprivileged()) GTEST_SKIP() << "cannot run as an unprivileged user";
    if (c.sizeLimit) tavo::testing::fileSizeLimit(rlim_t(c.sizeLimit));
    EXPECT_EQ(run(), c.outcome);
    QStringList expected;
    // %1 becomes the full install folder, for instance place/not there/Tavo_3 with its space kept.
    for (const QString& line : c.lines) expected << QString(line).replace("%1", state.InstallFolder);
    const QStringList lines = logLines(log);
    // The comparison starts at the folder step's heading, because the steps before it are the same
    // in every case. startsWith matches the heading whether or not it ends in OK.
    const auto folderStep = std::find_if(lines.begin(), lines.end(),
                                         [this](const QString& l) { return l.startsWith(texts().folderCreation); });
    ASSERT_NE(folderStep, lines.end()) << log.toStdString();
    EXPECT_EQ(lines.mid(folderStep - lines.begin()), expected);
    // No stop may be reported as a file in use; each case's own cause must show instead.
    EXPECT_FALSE(log.contains(texts().inUse));
  });
  // This runs in the parent after the child is done, so it sees what the child's run left on disk.
  EXPECT_EQ(contents(place.path()), before);
}

// The full-disk cases show no component lines because the shipped table has none.
// AFolderNotWritable runs unprivileged, since root could write anyway.
INSTANTIATE_TEST_SUITE_P(
    Causes, Stop,
    ::testing::Values(StopCase{"MissingParent",
                               &englishInstallerTexts,
                               "not there/Tavo_3",
                               nullptr,
                               false,
                               0,
                               InstallOutcome::FolderFailed,
                               {"Folder creation...", "  - %1 : ERROR, its parent folder does not exist",
                                "  - Stopped: what the installation had made is taken back, nothing of it remains"}},
                      StopCase{"MissingParentFrench",
                               &frenchInstallerTexts,
                               "pas là/Tavo_3",
                               nullptr,
                               false,
                               0,
                               InstallOutcome::FolderFailed,
                               {"Création des dossiers...", "  - %1 : ERREUR, son dossier parent n'existe pas",
                                "  - Arrêt : ce que l'installation avait fait est retiré, il n'en reste rien"}},
                      StopCase{"AFileInTheWay",
                               &englishInstallerTexts,
                               "Tavo_3",
                               [](const QString& place) { ASSERT_TRUE(writeBytes(place + "/Tavo_3", "mine")); },
                               false,
                               0,
                               InstallOutcome::FolderFailed,
                               {"Folder creation...", "  - %1 : ERROR, a file of that name already exists",
                                "  - Stopped: what the installation had made is taken back, nothing of it remains"}},
                      StopCase{"AFolderNotWritable",
                               &frenchInstallerTexts,
                               "ro/Tavo_3",
                               [](const QString& place) {
                                 ASSERT_TRUE(QDir().mkdir(place + "/ro"));
                                 ASSERT_TRUE(QFile::setPermissions(place, QFile::Permissions(0x7755)));
                                 // ro is the folder the unprivileged child must fail to create
                                 // Tavo_3 in.
                                 ASSERT_TRUE(QFile::setPermissions(place + "/ro", QFile::Permissions(0x5555)));
                               },
                               true,
                               0,
                               InstallOutcome::FolderFailed,
                               {"Création des dossiers...", "  - %1 : ERREUR, permission refusée",
                                "  - Arrêt : ce que l'installation avait fait est retiré, il n'en reste rien"}},
                      StopCase{"AFullDisk",
                               &englishInstallerTexts,
                               "Tavo_3",
                               nullptr,
                               false,
                               1000,
                               InstallOutcome::CopyFailed,
                               {"Folder creation...  OK", "", "Registering components...", "", "Copying files...",
                                "  - TavoStat : ERROR, file too large (size limit reached)",
                                "  - Stopped: what the installation had made is taken back, nothing of it remains"}},
                      StopCase{"AFullDiskFrench",
                               &frenchInstallerTexts,
                               "Tavo_3",
                               nullptr,
                               false,
                               1000,
                               InstallOutcome::CopyFailed,
                               {"Création des dossiers...  OK", "", "Enregistrement des composants...", "",
                                "Copie des fichiers...",
                                "  - TavoStat : ERREUR, fichier trop grand (limite de taille atteinte)",
                                "  - Arrêt : ce que l'installation avait fait est retiré, il n'en reste rien"}},
                      StopCase{"AFullDiskInAnExistingFolder",
                               &englishInstallerTexts,
                               "Apps",
                               [](const QString& place) {
                                 // Apps already exists and holds a user file. Folder creation
                                 // therefore makes nothing new, and the take-back must keep both
                                 // the folder and the file.
                                 ASSERT_TRUE(QDir().mkdir(place + "/Apps"));
                                 ASSERT_TRUE(writeBytes(place + "/Apps/notes.txt", "mine"));
                               },
                               false,
                               1000,
                               InstallOutcome::CopyFailed,
                               {"Folder creation...  OK", "", "Registering components...", "", "Copying files...",
                                "  - TavoStat : ERROR, file too large (size limit reached)",
                                "  - Stopped: what the installation had made is taken back, nothing of it remains"}}),
    [](const auto& info) { return std::string(info.param.name); });

// After a complete first run, a second run that hits the size limit must end with the earlierStays
// text. It must also leave the first run's uninstall.dat byte for byte, so that installation can
// still be removed.
TEST_F(Installation, AStopInAnEarlierInstallationLeavesItsRecordToRemoveIt) {
  ASSERT_EQ(run(), InstallOutcome::Completed);
  const QByteArray record = readAll(installed("uninstall.dat"));
  setup.put("TV5.dat", QByteArray(4096, 'a'));
  tavo::testing::inChild([&] {
    tavo::testing::fileSizeLimit(1000);
    EXPECT_EQ(run(), InstallOutcome::CopyFailed);
    EXPECT_EQ(logLines(log).last(), texts().earlierStays);
  });
  EXPECT_EQ(readAll(installed("uninstall.dat")), record);
}

// copyOverInPlace reports in CopyError which side failed and with what error number. systemReason
// turns that number into text in the given language. An error without its own text, such as EXDEV,
// falls back to a line starting with "system error <n> (".
TEST_F(Installation, ACopyTellsWhichSideFailedAndWhy) {
  CopyError error;
  EXPECT_FALSE(copyOverInPlace(setup.path(), place.filePath("x"), &error));  // a folder cannot be read as a file
  EXPECT_TRUE(error.atSource);
  EXPECT_EQ(systemReason(texts(), error.number), "it is a folder");
  // The target folder does not exist, so the failure is on the target side.
  EXPECT_FALSE(copyOverInPlace(setup.file("TV0.dat"), place.filePath("none/x"), &error));
  EXPECT_FALSE(error.atSource);
  EXPECT_EQ(systemReason(frenchInstallerTexts(), error.number), "fichier ou dossier introuvable");
  EXPECT_EQ(systemReason(frenchInstallerTexts(), ENOSPC), "plus de place sur le disque");
  EXPECT_TRUE(systemReason(texts(), EXDEV).startsWith("system error " + QString::number(EXDEV) + " ("));
}

// The second run writes over TavoStat and appends a Lang line instead of rewriting Tavo.ini. Its
// record still parses and still has five CRLF line ends.
TEST_F(Installation, ASecondInstallationReplacesFilesAndAddsALangLine) {
  choices.english = true;
  ASSERT_EQ(run(), InstallOutcome::Completed);
  setup.put("TV5.dat", "newer analyser");
  choices.english = false;
  ASSERT_EQ(run(), InstallOutcome::Completed);
  EXPECT_EQ(readAll(installed("TavoStat")), "newer analyser");
  EXPECT_EQ(readAll(installed("Tavo.ini")), "Lang=EN\r\nLang=FR\r\n");
  const auto record = readUninstallRecord(installed("uninstall.dat"));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->InstallFolder, state.InstallFolder);
  EXPECT_EQ(readAll(installed("uninstall.dat")).count("\r\n"), 5);
}

// Two 120-character folder names push the record past 300 bytes, more than the 200-byte limit of
// the child run below.
TEST_F(Installation, AFullDiskLeavesTheEarlierRecordWhole) {
  // A folder name long enough that its record is larger than what the
  // disk will take below.
  state.InstallFolder = place.filePath(QString(120, 'a') + "/" + QString(120, 'b'));
  // mkpath creates the folder together with its parent, which does not exist yet.
  ASSERT_TRUE(QDir().mkpath(state.InstallFolder));
  ASSERT_EQ(run(), InstallOutcome::Completed);
  const QByteArray record = readAll(installed("uninstall.dat"));
  ASSERT_GT(record.size(), 300);

  // Again in a child whose files may not grow past 200 bytes, as on a full
  // disk; its shortcut folders differ, so a new record would show.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
    // child.
    std::signal(SIGXFSZ, SIG_IGN);
    // Sets both the soft and the hard limit to 200 bytes.
    const rlimit limit{200, 200};
    setrlimit(RLIMIT_FSIZE, &limit);
    InstallHooks hooks;
    hooks.createShortcuts = [](const InstallerState&, const ShortcutChoice&, QList<ShortcutFailure>*) {
      return ShellFolders{"/other desk", "/other group", "/other start"};
    };
    // Exit code 0 only when the run reports Incomplete. _exit skips exit handlers in the forked
    // copy.
    _exit(RunInstall(state, texts(), choices, hooks) == InstallOutcome::Incomplete ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);  // the record that could not be written is reported
  EXPECT_EQ(readAll(installed("uninstall.dat")), record);
  // Exactly one file has uninstall in its name, so no temporary or half-written record is left
  // beside it.
  EXPECT_EQ(QDir(state.InstallFolder).entryList({"*uninstall*"}, QDir::Files | QDir::Hidden | QDir::CaseSensitive),
            QStringList({"uninstall.dat"}));
}

// The Lang line and the record are checked: a step that fails shows an
// error line under a heading that does not claim the end.
struct LateFailureCase {
  const char* name;
  const char* blocked;  // made a folder, so that it cannot be written
  // The expected tail of the log.
  QStringList lastLines;
};

// A failing case shows its name, not the bytes of the struct.
void PrintTo(const LateFailureCase& c, std::ostream* os) { *os << c.name; }

class LateFailure : public Installation, public ::testing::WithParamInterface<LateFailureCase> {};

// A folder where the file should be written blocks that write. The log must end with INCOMPLETE
// and the error, must not claim FINISHED, and the finish button must still be enabled.
TEST_P(LateFailure, IsLoggedAndTheOutcomeIsIncomplete) {
  ASSERT_TRUE(QDir().mkpath(installed(GetParam().blocked)));
  ASSERT_EQ(run(), InstallOutcome::Incomplete);
  const QStringList lines = logLines(log);
  EXPECT_EQ(lines.mid(lines.size() - GetParam().lastLines.size()), GetParam().lastLines);
  EXPECT_FALSE(log.contains("FINISHED"));
  EXPECT_TRUE(events.contains("enable"));
}

// The warnings of the installer's log category while it lives.
class SetupWarnings {
 public:
  // Keeps the previous handler so it can be restored. current_ lets the static handler reach this
  // instance, so a second live instance would take over current_.
  SetupWarnings() : old_(qInstallMessageHandler(&SetupWarnings::handle)) { current_ = this; }
  ~SetupWarnings() {
    // Restores the previous handler before clearing current_, so the static handler is not left
    // pointing at a destroyed object.
    qInstallMessageHandler(old_);
    current_ = nullptr;
  }
  bool anyNames(const QString& text) const {
    return std::any_of(lines.begin(), lines.end(), [&text](const QString& l) { return l.contains(text); });
  }
  QStringList lines;

 private:
  // Keeps only warnings whose category is exactly tavo.setup. Messages are not passed on to the
  // old handler while this one is installed.
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (current_ && type == QtWarningMsg && context.category && QByteArray(context.category) == "tavo.setup")
      current_->lines << message;
  }
  static inline SetupWarnings* current_ = nullptr;
  QtMessageHandler old_;
};

// The warning must name the blocked file by its full path in the install folder.
TEST_P(LateFailure, IsToldToTheSetupLogCategoryToo) {
  ASSERT_TRUE(QDir().mkpath(installed(GetParam().blocked)));
  SetupWarnings warnings;
  ASSERT_EQ(run(), InstallOutcome::Incomplete);
  EXPECT_TRUE(warnings.anyNames(installed(GetParam().blocked))) << warnings.lines.join('\n').toStdString();
}

// A folder at skins/ardoise.xsd blocks that one skin. The log names it with "it is a folder", the
// count still reads 3, and the run still completes.
TEST_F(Installation, ASkinThatCannotBeCopiedIsCountedAndNamedWithItsReason) {
  ASSERT_TRUE(QDir().mkpath(installed("skins/ardoise.xsd")));
  SetupWarnings warnings;
  ASSERT_EQ(run(), InstallOutcome::Completed);
  const QStringList lines = logLines(log);
  const qsizetype at = lines.indexOf("Skins...");
  ASSERT_GE(at, 0) << log.toStdString();
  EXPECT_EQ(lines.mid(at, 3),
            QStringList({"Skins...", "  - skins/ardoise.xsd : ERROR, it is a folder", "  - 3 skin(s) found."}));
  EXPECT_TRUE(warnings.anyNames("skins/ardoise.xsd")) << warnings.lines.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Steps, LateFailure,
    ::testing::Values(
        LateFailureCase{"LangLine", "Tavo.ini", {"", "INCOMPLETE", "  ERROR : Tavo.ini could not be written"}},
        // Without a record nothing could remove the installation: what the
        // run made is taken back.
        LateFailureCase{"Record",
                        "uninstall.dat",
                        {"", "INCOMPLETE", "  ERROR : uninstall.dat could not be written",
                         "  - Stopped: what the installation had made is taken back, nothing of it remains"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Tavo.ini ends without CRLF, so the run must add one before the new Lang line to keep it on its
// own line.
TEST_F(Installation, ALangLineFollowsACutShortSettingsFile) {
  ASSERT_TRUE(QDir().mkdir(state.InstallFolder));
  ASSERT_TRUE(writeBytes(installed("Tavo.ini"), "Lang=EN\r\nDLLimit=5"));
  ASSERT_EQ(run(), InstallOutcome::Completed);
  EXPECT_EQ(readAll(installed("Tavo.ini")), "Lang=EN\r\nDLLimit=5\r\nLang=FR\r\n");
}

// When the install folder is the setup folder, a file copied onto itself must keep its content. A
// file installed under a new name sits beside its source.
TEST_F(Installation, IntoTheSetupFolderItselfLosesNothing) {
  state.InstallFolder = setup.path();
  ASSERT_EQ(run(), InstallOutcome::Completed);
  EXPECT_EQ(readAll(setup.file("Tavo_FR.pdf")), "payload of Tavo_FR.pdf");
  EXPECT_EQ(readAll(setup.file("Tavo")), "payload of TV0.dat");
}

// Skins: descriptors renamed .xsd and counted, bitmaps renamed .bmp and not.
struct SkinCase {
  const char* name;
  QStringList setupFiles;
  const char* line;
  QStringList installedSkins;
};
void PrintTo(const SkinCase& c, std::ostream* os) { *os << c.name; }

class Skins : public Installation, public ::testing::WithParamInterface<SkinCase> {};

// The shipped skin files are removed first so each case sees only its own. Entry 13 is the count
// line under the Skins heading. Each visible file is checked at its new name: the last character
// is dropped and d or p is added, so blue.xs0 becomes blue.xsd.
TEST_P(Skins, AreRenamedAndCounted) {
  for (const char* s : {"ardoise.xs0", "ardoise.bm0", "menthe.xs0", "menthe.bm0", "blue.xs0"}) setup.remove(s);
  for (const QString& s : GetParam().setupFiles) setup.put(s, s.toLatin1());
  ASSERT_EQ(run(), InstallOutcome::Completed);
  EXPECT_EQ(logLines(log).at(13), QString::fromUtf8(GetParam().line));
  QStringList skins = QDir(installed("skins")).entryList(QDir::Files);
  skins.sort();
  EXPECT_EQ(skins, GetParam().installedSkins);
  for (const QString& s : GetParam().setupFiles) {
    if (s.startsWith('.')) continue;
    EXPECT_EQ(readAll(installed("skins/" + s.chopped(1) + (s.endsWith("xs0") ? "d" : "p"))), s.toLatin1());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Setup, Skins,
    ::testing::Values(
        SkinCase{"None", {}, "  - 0 skin(s) found.", {}},
        SkinCase{"BitmapsOnly", {"a.bm0", "b.bm0"}, "  - 0 skin(s) found.", {"a.bmp", "b.bmp"}},
        SkinCase{"DescriptorAndBitmap", {"blue.xs0", "blue.bm0"}, "  - 1 skin(s) found.", {"blue.bmp", "blue.xsd"}},
        SkinCase{"HiddenOnesLeftOut", {".x.xs0", "c.xs0"}, "  - 1 skin(s) found.", {"c.xsd"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The hard link c to b tells writing in place apart from replacing the file: only writing in place
// changes what c reads. The longer old content also shows the file is cut down to the new length.
// A missing source returns false and leaves b untouched.
TEST(CopyOverInPlace, WritesIntoTheExistingFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(writeBytes(dir.filePath("a"), "new content"));
  ASSERT_TRUE(writeBytes(dir.filePath("b"), "old content that is longer"));
  // A second name of the same file sees the new content only when the
  // file was written in place, not replaced.
  ASSERT_EQ(::link(QFile::encodeName(dir.filePath("b")).constData(), QFile::encodeName(dir.filePath("c")).constData()),
            0);
  ASSERT_TRUE(copyOverInPlace(dir.filePath("a"), dir.filePath("b")));
  EXPECT_EQ(readAll(dir.filePath("b")), "new content");
  EXPECT_EQ(readAll(dir.filePath("c")), "new content");
  EXPECT_FALSE(copyOverInPlace(dir.filePath("missing"), dir.filePath("b")));
  EXPECT_EQ(readAll(dir.filePath("b")), "new content");
}

// The root gives /Tavo_3, not //Tavo_3, and a space in the path is kept as it is.
TEST(InstallFolderUnder, TheRootGivesOneSlash) {
  EXPECT_EQ(installFolderUnder("/"), "/Tavo_3");
  EXPECT_EQ(installFolderUnder("/home/anna/Apps"), "/home/anna/Apps/Tavo_3");
  EXPECT_EQ(installFolderUnder("/home/my apps"), "/home/my apps/Tavo_3");
}

}  // namespace
}  // namespace tavo::setup
