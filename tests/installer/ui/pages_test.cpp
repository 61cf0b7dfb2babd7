// The installer's pages offscreen, driven with clicks as a user does.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include "common/messagebox.h"
#include "installer/ui/pages.h"
#include "installer/ui/setupprogram.h"
#include "tests/installer/setup_fixture.h"
#include "tests/support/controls.h"
#include "tests/support/fakedesktop.h"

namespace tavo::setup {
namespace {

using tavo::test::child;

// Before anything asks QStandardPaths: nothing lands in the real account.
testing::PrivateHome privateHome;

// Changes the current folder for one test, as the installer reads it.
class CurrentFolder {
 public:
  // The current folder in use before is kept and restored on destruction, so each test's change
  // ends with the test.
  explicit CurrentFolder(const QString& path) : old_(QDir::currentPath()) { QDir::setCurrent(path); }
  ~CurrentFolder() { QDir::setCurrent(old_); }

 private:
  QString old_;
};

// Records what the fake desktop was asked. Questions and messages are stored as "title|text", and
// `answer` is the reply to each Yes/No box. `duringMessage` runs while a stop message is open,
// that is, while the sequence is still running.
struct Recorded {
  QStringList questions, messages;
  bool answer = false;
  int quits = 0;
  int shortcutRuns = 0;
  std::function<void()> duringMessage;
};

class Pages : public ::testing::Test {
 protected:
  void start(const InstallerTexts& texts = englishInstallerTexts()) {
    // The cancel question is a Yes / No box without an icon, No pressed by
    // Enter; a stop is a critical box with OK.
    desktop.onAsk = [this](const tavo::BoxRequest& box) {
      // The two boxes are told apart only by their buttons. Yes|No is the cancel question;
      // anything else must be a critical box with OK.
      if (box.buttons == (QMessageBox::Yes | QMessageBox::No)) {
        EXPECT_EQ(box.icon, QMessageBox::NoIcon);
        EXPECT_EQ(box.defaultButton, QMessageBox::No);
        rec.questions << box.title + "|" + box.text;
        return rec.answer ? QMessageBox::Yes : QMessageBox::No;
      }
      EXPECT_EQ(box.icon, QMessageBox::Critical);
      EXPECT_EQ(box.buttons, QMessageBox::Ok);
      rec.messages << box.title + "|" + box.text;
      if (rec.duringMessage) rec.duringMessage();
      return QMessageBox::Ok;
    };
    desktop.onQuit = [this] { ++rec.quits; };
    InstallerSteps steps;
    // The shortcut step is replaced by a counter that returns fixed folders, so no entries are
    // made in the home and tests can check whether the step ran.
    steps.createShortcuts = [this](const InstallerState&, const ShortcutChoice&, QList<ShortcutFailure>*) {
      ++rec.shortcutRuns;
      return ShellFolders{"/d", "/g", "/s"};
    };
    // The lambda reads `volumes` when the page asks, so a test can set it before calling start.
    steps.volumes = [this] { return volumes; };
    steps.volumeReady = &volumeReady;
    // A fresh program is made on each start, and SetupMain shows its first page.
    program = std::make_unique<SetupProgram>(texts, desktop, steps);
    program->SetupMain();
  }
  frmInstall& folder() { return program->folderPage(); }
  frmShort& options() { return program->optionsPage(); }
  frmLog& progress() { return program->progressPage(); }
  void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  // Finds the list item whose UserRole data is the path and clicks the centre of its rectangle, as
  // a user would. A missing path adds a failure and clicks nothing.
  void clickFolder(const QString& path) {
    FolderList* list = child<FolderList>(folder(), "dirList");
    for (int i = 0; i < list->count(); ++i) {
      if (list->item(i)->data(Qt::UserRole).toString() != path) continue;
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
      return;
    }
    ADD_FAILURE() << "no entry for " << path;
  }

  testing::SetupFolder setup;
  // This is declared after `setup`, so the current folder is changed once the setup folder exists
  // and is restored before that folder is removed.
  CurrentFolder here{setup.path()};
  // By default there is one volume, the root, labelled "root".
  QList<Volume> volumes{{"/", "root"}};
  Recorded rec;
  tavo::test::FakeDesktop desktop;
  std::unique_ptr<SetupProgram> program;
};

struct PresetCase {
  const char* name;
  const InstallerTexts& (*texts)();
  const char* title;
  QStringList folderPage, optionsPage;  // labels and captions in page order
  // This tells which language button starts checked for the build.
  bool frenchSelected;
};
void PrintTo(const PresetCase& c, std::ostream* os) { *os << c.name; }

class Presets : public Pages, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(Presets, OfEachBuild) {
  const PresetCase& c = GetParam();
  start(c.texts());
  EXPECT_TRUE(folder().isVisible());
  EXPECT_FALSE(options().isVisible());
  for (QWidget* page : {static_cast<QWidget*>(&folder()), static_cast<QWidget*>(&options()),
                        static_cast<QWidget*>(&progress()), static_cast<QWidget*>(&program->endPage())})
    EXPECT_EQ(page->windowTitle(), c.title);
  EXPECT_EQ(child<QLineEdit>(folder(), "txtInstallPath")->text(),
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Tavo_3");
  EXPECT_TRUE(child<QLineEdit>(folder(), "txtInstallPath")->text().startsWith(privateHome.path()));
  EXPECT_EQ(QStringList({child<QLabel>(folder(), "Label3")->text(), child<QLabel>(folder(), "Label2")->text(),
                         child<QPushButton>(folder(), "cmdInstall")->text(),
                         child<QPushButton>(folder(), "cmdCancel")->text()}),
            c.folderPage);
  EXPECT_TRUE(child<QLabel>(folder(), "Label3")->font().bold());
  EXPECT_TRUE(child<QPushButton>(folder(), "cmdInstall")->isDefault());
  // The folder list starts at the current folder, which the fixture set to the setup folder.
  EXPECT_EQ(child<FolderList>(folder(), "dirList")->path(), setup.path());
  EXPECT_EQ(
      QStringList({child<QGroupBox>(options(), "Frame1")->title(), child<QCheckBox>(options(), "chkDesktop")->text(),
                   child<QCheckBox>(options(), "chkStart")->text(), child<QCheckBox>(options(), "chkStartup")->text(),
                   child<QGroupBox>(options(), "Frame2")->title(), child<QRadioButton>(options(), "optFR")->text(),
                   child<QRadioButton>(options(), "optEN")->text()}),
      c.optionsPage);
  // The defaults are: no desktop entry, but the group and the startup entry are on.
  EXPECT_FALSE(child<QCheckBox>(options(), "chkDesktop")->isChecked());
  EXPECT_TRUE(child<QCheckBox>(options(), "chkStart")->isChecked());
  EXPECT_TRUE(child<QCheckBox>(options(), "chkStartup")->isChecked());
  EXPECT_EQ(child<QRadioButton>(options(), "optFR")->isChecked(), c.frenchSelected);
  EXPECT_EQ(child<QRadioButton>(options(), "optEN")->isChecked(), !c.frenchSelected);
  // Before any run, the progress page's button is disabled and its log is empty.
  EXPECT_FALSE(child<QPushButton>(progress(), "cmdFinish")->isEnabled());
  EXPECT_TRUE(child<QPlainTextEdit>(progress(), "txtLog")->toPlainText().isEmpty());
  EXPECT_FALSE(child<QLabel>(folder(), "Image1")->pixmap().isNull());
  EXPECT_EQ(child<QLabel>(folder(), "Image1")->pixmap().size(), QSize(100, 214));
}

INSTANTIATE_TEST_SUITE_P(
    Builds, Presets,
    ::testing::Values(PresetCase{"French",
                                 &frenchInstallerTexts,
                                 "Tavo - installation",
                                 {"Dossier d'installation :", "Changer le dossier d'installation ...", "Suivant >",
                                  "Abandon"},
                                 {"Raccourcis", " sur le bureau", " menu dans Démarrer/Programmes",
                                  " dans le menu Démarrage de Windows", "Langage du programme", "Français", "Anglais"},
                                 true},
                      PresetCase{"English",
                                 &englishInstallerTexts,
                                 "Tavo - install",
                                 {"Installation folder :", "Change installation folder ...", "Next >", "Cancel"},
                                 {"Shortcuts", " on the desktop", " group in Start/Programs menu",
                                  " in Windows Startup menu", "Program Language", "French", "English"},
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pages, CancelAnsweredNoKeepsEveryChoice) {
  start(frenchInstallerTexts());
  child<QLineEdit>(folder(), "txtInstallPath")->setText("/opt/typed/Tavo_3");
  click(child<QPushButton>(folder(), "cmdCancel"));
  // The question text carries padding blanks on both sides, and it is compared with them.
  EXPECT_EQ(rec.questions, QStringList({"Confirmez|   Abandonner l'installation ?   "}));
  EXPECT_TRUE(folder().isVisible());
  EXPECT_EQ(child<QLineEdit>(folder(), "txtInstallPath")->text(), "/opt/typed/Tavo_3");

  // Next stores the typed folder in the state even though the run has not started.
  click(child<QPushButton>(folder(), "cmdInstall"));
  EXPECT_EQ(program->state().InstallFolder, "/opt/typed/Tavo_3");
  ASSERT_TRUE(options().isVisible());
  child<QCheckBox>(options(), "chkDesktop")->click();
  child<QCheckBox>(options(), "chkStartup")->click();
  child<QRadioButton>(options(), "optEN")->click();
  click(child<QPushButton>(options(), "cmdCancel"));
  // Cancel and the title bar each ask once more, making three questions in all. With each answered
  // No, every choice and the typed folder remain.
  options().close();  // the title bar asks the same question
  EXPECT_EQ(rec.questions.size(), 3);
  EXPECT_TRUE(options().isVisible());
  EXPECT_TRUE(child<QCheckBox>(options(), "chkDesktop")->isChecked());
  EXPECT_TRUE(child<QCheckBox>(options(), "chkStart")->isChecked());
  EXPECT_FALSE(child<QCheckBox>(options(), "chkStartup")->isChecked());
  EXPECT_TRUE(child<QRadioButton>(options(), "optEN")->isChecked());
  EXPECT_EQ(program->state().InstallFolder, "/opt/typed/Tavo_3");
  EXPECT_EQ(rec.quits, 0);
  // Nothing has been made at the typed folder, since no run took place.
  EXPECT_FALSE(QFileInfo::exists("/opt/typed"));

  rec.answer = true;
  // A Yes answer quits once, and the shortcut step has never run.
  options().close();
  EXPECT_EQ(rec.quits, 1);
  EXPECT_FALSE(options().isVisible());
  EXPECT_EQ(rec.shortcutRuns, 0);
}

TEST_F(Pages, TitleBarCloseOfTheFolderPageIsTheCancelQuestion) {
  start();
  rec.answer = true;
  folder().close();
  EXPECT_EQ(rec.questions, QStringList({"Please confirm|   Cancel installation ?   "}));
  EXPECT_EQ(rec.quits, 1);
}

TEST_F(Pages, AFolderClickMakesTavo3UnderIt) {
  ASSERT_TRUE(QDir(setup.path()).mkpath("Data/inner"));
  ASSERT_TRUE(QDir(setup.path()).mkdir("my apps"));
  start();
  clickFolder(setup.file("Data"));
  // A folder click puts "<folder>/Tavo_3" in the path field.
  EXPECT_EQ(child<QLineEdit>(folder(), "txtInstallPath")->text(), setup.file("Data/Tavo_3"));
  clickFolder(setup.file("my apps"));
  EXPECT_EQ(child<QLineEdit>(folder(), "txtInstallPath")->text(), setup.file("my apps/Tavo_3"));
  clickFolder("/");
  // Clicking the root gives "/Tavo_3" with no doubled slash, and the state follows the click.
  EXPECT_EQ(child<QLineEdit>(folder(), "txtInstallPath")->text(), "/Tavo_3");
  EXPECT_EQ(program->state().InstallFolder, "/Tavo_3");

  // Leaving the list opens the highlighted folder.
  clickFolder(setup.file("Data"));
  child<QLineEdit>(folder(), "txtInstallPath")->setFocus();
  // The signal is emitted directly, standing in for the list losing focus.
  emit child<FolderList>(folder(), "dirList")->lostFocus();
  EXPECT_EQ(child<FolderList>(folder(), "dirList")->path(), setup.file("Data"));
  clickFolder(setup.file("Data/inner"));
  EXPECT_EQ(child<QLineEdit>(folder(), "txtInstallPath")->text(), setup.file("Data/inner/Tavo_3"));

  // What is typed after a click is what is installed into.
  child<QLineEdit>(folder(), "txtInstallPath")->setText("/srv/by hand");
  click(child<QPushButton>(folder(), "cmdInstall"));
  EXPECT_EQ(program->state().InstallFolder, "/srv/by hand");
}

TEST_F(Pages, AVolumeThatIsNotReadySetsTheListBack) {
  QTemporaryDir gone;
  const QString goneRoot = gone.path();
  // The temporary folder is removed, so the second volume's root names a folder that no longer
  // exists.
  gone.remove();
  volumes = {{"/", ""}, {goneRoot, "USB"}};
  start();
  QComboBox* drives = child<QComboBox>(folder(), "drvList");
  ASSERT_EQ(drives->count(), 2);
  EXPECT_EQ(drives->currentIndex(), 0);
  // Choosing the missing volume puts the list back to the first entry. The folder list stays where
  // it was, and no message is shown.
  emit drives->activated(1);
  EXPECT_EQ(drives->currentIndex(), 0);
  EXPECT_EQ(child<FolderList>(folder(), "dirList")->path(), setup.path());
  EXPECT_TRUE(rec.messages.isEmpty());
  // Choosing the root volume opens "/" in the folder list.
  emit drives->activated(0);
  EXPECT_EQ(child<FolderList>(folder(), "dirList")->path(), "/");
}

TEST_F(Pages, AStopMakesTheProgressButtonCloseTheInstaller) {
  QTemporaryDir empty;
  // From an empty folder, the setup's data files are not found, so the run stops with one critical
  // message.
  CurrentFolder elsewhere(empty.path());
  start();
  click(child<QPushButton>(folder(), "cmdInstall"));
  click(child<QPushButton>(options(), "cmdInstall"));
  EXPECT_TRUE(progress().isVisible());
  EXPECT_EQ(rec.messages, QStringList({"Error|    Some files are missing - see log    "}));
  // After a stop, the finish button reads "Close" and quits the installer without showing the end
  // page.
  EXPECT_EQ(child<QPushButton>(progress(), "cmdFinish")->text(), "Close");
  EXPECT_TRUE(child<QPushButton>(progress(), "cmdFinish")->isEnabled());
  EXPECT_TRUE(child<QPlainTextEdit>(progress(), "txtLog")->toPlainText().contains("  ERROR : TV0.dat is missing"));
  click(child<QPushButton>(progress(), "cmdFinish"));
  EXPECT_EQ(rec.quits, 1);
  EXPECT_FALSE(program->endPage().isVisible());
}

TEST_F(Pages, ACompleteRunLeadsToTheEndPage) {
  QTemporaryDir place;
  start(frenchInstallerTexts());
  child<QLineEdit>(folder(), "txtInstallPath")->setText(place.filePath("Tavo_3"));
  click(child<QPushButton>(folder(), "cmdInstall"));
  click(child<QPushButton>(options(), "cmdInstall"));
  EXPECT_TRUE(rec.messages.isEmpty());
  EXPECT_EQ(child<QPushButton>(progress(), "cmdFinish")->text(), "Suivant >");
  EXPECT_TRUE(child<QPushButton>(progress(), "cmdFinish")->isEnabled());
  const QStringList shown = child<QPlainTextEdit>(progress(), "txtLog")->toPlainText().split('\n');
  EXPECT_EQ(shown.last(), "TERMINE");
  // The third log line reports the needed-files check for the French build.
  EXPECT_EQ(shown.at(2), "Fichiers nécessaires...  OK");
  // The chosen language is written to Tavo.ini with a CRLF line end.
  EXPECT_EQ(testing::readAll(place.filePath("Tavo_3/Tavo.ini")), "Lang=FR\r\n");

  click(child<QPushButton>(progress(), "cmdFinish"));
  EXPECT_FALSE(progress().isVisible());
  ASSERT_TRUE(program->endPage().isVisible());
  EXPECT_EQ(child<QLabel>(program->endPage(), "Label2")->text(), "Installation terminée !");
  EXPECT_EQ(child<QLabel>(program->endPage(), "Label2")->font().pointSize(), 12);
  EXPECT_EQ(child<QPushButton>(program->endPage(), "cmdFinish")->text(), "Fermer");
  EXPECT_EQ(rec.quits, 0);
  click(child<QPushButton>(program->endPage(), "cmdFinish"));
  EXPECT_EQ(rec.quits, 1);
}

TEST_F(Pages, TheProgressPageCannotBeClosedWhileTheSequenceRuns) {
  // Without TV4.dat the run stops with a message, and `duringMessage` runs while the sequence is
  // still running.
  setup.remove("TV4.dat");
  start();
  rec.duringMessage = [this] {
    EXPECT_TRUE(program->sequenceRunning());
    // A close request during the run is ignored: the page stays visible and nothing quits.
    progress().close();
  };
  click(child<QPushButton>(folder(), "cmdInstall"));
  click(child<QPushButton>(options(), "cmdInstall"));
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(progress().isVisible());
  EXPECT_EQ(rec.quits, 0);
  // Afterwards the title bar does what the button does: here, end.
  progress().close();
  EXPECT_EQ(rec.quits, 1);
}

TEST_F(Pages, AfterCompletionTheTitleBarLeadsToTheEndPage) {
  QTemporaryDir place;
  start();
  child<QLineEdit>(folder(), "txtInstallPath")->setText(place.filePath("Tavo_3"));
  click(child<QPushButton>(folder(), "cmdInstall"));
  click(child<QPushButton>(options(), "cmdInstall"));
  // After a complete run, the title bar does what the finish button does and opens the end page.
  // Closing the end page quits.
  progress().close();
  EXPECT_TRUE(program->endPage().isVisible());
  program->endPage().close();
  EXPECT_EQ(rec.quits, 1);
}

// The folder as typed is made absolute before anything is made; a name
// with a line break is refused on the folder page.
struct TypedFolderCase {
  const char* name;
  QString typed;
  QString expected;  // "@setup" and "@home" stand for those folders; empty: refused
};

// A failing case shows its name, not the bytes of the struct.
void PrintTo(const TypedFolderCase& c, std::ostream* os) { *os << c.name; }

class TypedFolder : public Pages, public ::testing::WithParamInterface<TypedFolderCase> {};

// A refused folder keeps the folder page showing with its error label. An empty text gets
// folderEmpty; any other refusal gets folderLineBreak.
TEST_P(TypedFolder, IsMadeAbsoluteOrRefused) {
  const TypedFolderCase& c = GetParam();
  start();
  child<QLineEdit>(folder(), "txtInstallPath")->setText(c.typed);
  click(child<QPushButton>(folder(), "cmdInstall"));
  if (c.expected.isEmpty()) {
    EXPECT_TRUE(folder().isVisible());
    EXPECT_FALSE(options().isVisible());
    EXPECT_FALSE(child<QLabel>(folder(), "lblFolderError")->isHidden());
    EXPECT_EQ(child<QLabel>(folder(), "lblFolderError")->text(),
              c.typed.isEmpty() ? englishInstallerTexts().folderEmpty : englishInstallerTexts().folderLineBreak);
    return;
  }
  QString expected = c.expected;
  // The placeholders are replaced at run time, since both folders differ from machine to machine.
  expected.replace("@setup", QDir(setup.path()).absolutePath()).replace("@home", QDir::homePath());
  EXPECT_TRUE(options().isVisible());
  EXPECT_TRUE(child<QLabel>(folder(), "lblFolderError")->isHidden());
  EXPECT_EQ(program->state().InstallFolder, expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, TypedFolder,
                         ::testing::Values(TypedFolderCase{"Relative", "Tavo_rel", "@setup/Tavo_rel"},
                                           TypedFolderCase{"Home", "~/Tavo_x", "@home/Tavo_x"},
                                           TypedFolderCase{"Absolute", "/opt/Tavo 3/", "/opt/Tavo 3"},
                                           TypedFolderCase{"TildeInside", "a~/b", "@setup/a~/b"},
                                           TypedFolderCase{"LineFeed", "/tmp/x\n/home", QString()},
                                           TypedFolderCase{"CarriageReturn", "/tmp/x\r", QString()},
                                           TypedFolderCase{"Empty", "", QString()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AbsoluteInstallFolder, AgainstTheCurrentFolderAndTheHome) {
  EXPECT_EQ(absoluteInstallFolder("Tavo_rel", "/media/setup", "/home/anna"), "/media/setup/Tavo_rel");
  // ".." is resolved against the current folder, so "/media/setup/../Tavo" becomes "/media/Tavo".
  EXPECT_EQ(absoluteInstallFolder("../Tavo", "/media/setup", "/home/anna"), "/media/Tavo");
  EXPECT_EQ(absoluteInstallFolder("~/Tavo_x", "/media/setup", "/home/anna"), "/home/anna/Tavo_x");
  // A tilde alone is the home itself.
  EXPECT_EQ(absoluteInstallFolder("~", "/media/setup", "/home/anna"), "/home/anna");
  EXPECT_EQ(absoluteInstallFolder("/opt/Tavo_3", "/media/setup", "/home/anna"), "/opt/Tavo_3");
  // A line break or an empty text gives no folder at all.
  EXPECT_EQ(absoluteInstallFolder("/opt/a\nb", "/media/setup", "/home/anna"), std::nullopt);
  EXPECT_EQ(absoluteInstallFolder("", "/media/setup", "/home/anna"), std::nullopt);
}

// Enter presses the page's default button under every style, also with
// the focus on a check box or an option button.
class EnterKey : public Pages, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    oldStyle = QApplication::style()->name();
    // An empty parameter keeps the current style. TearDown restores the saved style by name.
    if (*GetParam()) QApplication::setStyle(QStyleFactory::create(GetParam()));
  }
  void TearDown() override { QApplication::setStyle(QStyleFactory::create(oldStyle)); }
  QString oldStyle;
};

TEST_P(EnterKey, PressesNextWhateverHasTheFocus) {
  start();
  child<QLineEdit>(folder(), "txtInstallPath")->setText(QDir(setup.path()).filePath("Tavo_enter"));
  // Return in the path field presses Next and leads to the options page.
  QTest::keyClick(child<QLineEdit>(folder(), "txtInstallPath"), Qt::Key_Return);
  ASSERT_TRUE(options().isVisible());
  // The focus on the first check box, as some desktops start the page.
  child<QCheckBox>(options(), "chkDesktop")->setFocus();
  QTest::keyClick(child<QCheckBox>(options(), "chkDesktop"), Qt::Key_Return);
  // Return with the focus on a check box presses Install instead of toggling the box, so the box
  // stays unchecked and the progress page shows.
  EXPECT_FALSE(child<QCheckBox>(options(), "chkDesktop")->isChecked());
  EXPECT_TRUE(progress().isVisible());
}

INSTANTIATE_TEST_SUITE_P(Styles, EnterKey, ::testing::Values("", "Fusion", "Windows"),
                         [](const auto& info) { return std::string(*info.param ? info.param : "Default"); });

// The cancel question as the desktop shows it: the build's words on the
// buttons, and room for the whole title.
struct BoxCase {
  const char* name;
  const InstallerTexts& (*texts)();
  QStringList buttons;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class CancelBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(CancelBox, SpeaksTheBuildsLanguageAndShowsItsTitle) {
  const InstallerTexts& texts = GetParam().texts();
  QStringList buttons;
  int width = 0;
  QString title;
  // The zero-delay timer fires once the modal box runs its own event loop. It reads the title,
  // buttons and width, then clicks No.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(box);
    title = box->windowTitle();
    for (const auto b : {QMessageBox::Yes, QMessageBox::No})
      if (box->button(b)) buttons << box->button(b)->text();
    width = box->width();
    box->button(QMessageBox::No)->click();
  });
  // The lambda tells the desktop which language the build uses, and the button captions follow it.
  tavo::RealDesktop desktop([&texts] { return texts.isFrench; });
  // Clicking No makes askYesNo return false.
  EXPECT_FALSE(desktop.askYesNo(nullptr, QMessageBox::NoIcon, texts.cancelTitle, texts.cancelQuestion));
  EXPECT_EQ(title, texts.cancelTitle);
  EXPECT_EQ(buttons, GetParam().buttons);
  // The box must be at least as wide as the title bar needs for the whole title.
  EXPECT_GE(width, titleBarWidth(texts.cancelTitle));
}

INSTANTIATE_TEST_SUITE_P(Builds, CancelBox,
                         ::testing::Values(BoxCase{"French", &frenchInstallerTexts, {"Oui", "Non"}},
                                           BoxCase{"English", &englishInstallerTexts, {"Yes", "No"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavo::setup
