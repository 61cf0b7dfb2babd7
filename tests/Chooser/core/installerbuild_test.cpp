// The chooser's logic without its window: which build a language names,
// and what a button's work does when that build is there, missing, or
// there but not startable.
#include "Chooser/core/chooser.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/support/categorywarnings.h"
#include "tests/support/fakedesktop.h"

namespace tavo::chooser {
namespace {

// Tests the chooser's build logic without its window: for each language, installerBuild names a
// program in the given folder plus a missing-build title and text, and startInstaller either
// starts that program through a FakeDesktop or shows that text in one Ok box. SetUp gives each
// test a fresh temporary folder and its build. Tests that call makeBuild get the program file; the
// others leave it missing. Every test runs once for English and once for French.
struct BuildCase {
  const char* name;
  bool english;
  const char* program;
  const char* title;
  const char* text;
};
// gtest prints a parameter through PrintTo; only the case name is shown.
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

class InstallerBuilds : public ::testing::TestWithParam<BuildCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    build = installerBuild(folder.path(), GetParam().english);
  }
  // An empty file is enough for the build to count as there.
  void makeBuild() {
    QFile f(build.program);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QTemporaryDir folder;
  InstallerBuild build;
  tavo::test::FakeDesktop desktop;
};

TEST_P(InstallerBuilds, NameTheirLanguagesBuildBesideTheChooser) {
  EXPECT_EQ(build.program, folder.filePath(GetParam().program));
  EXPECT_EQ(build.missingTitle, GetParam().title);
  EXPECT_EQ(build.missingText, GetParam().text);
}

TEST_P(InstallerBuilds, ABuildThatIsThereIsStartedWithoutArgumentsInTheCurrentFolder) {
  // An ASSERT inside makeBuild only leaves makeBuild, so this wrapper stops the test if the file
  // could not be made.
  ASSERT_NO_FATAL_FAILURE(makeBuild());
  startInstaller(build, "/current/folder", desktop);
  ASSERT_EQ(desktop.started.size(), 1);
  EXPECT_EQ(desktop.started.first().program, build.program);
  EXPECT_TRUE(desktop.started.first().arguments.isEmpty());
  EXPECT_EQ(desktop.started.first().workingFolder, "/current/folder");
  EXPECT_TRUE(desktop.boxes.isEmpty());
}

TEST_P(InstallerBuilds, AMissingBuildIsNotStartedAndGetsItsMessage) {
  startInstaller(build, "/current/folder", desktop);
  EXPECT_TRUE(desktop.started.isEmpty());
  ASSERT_EQ(desktop.boxes.size(), 1);
  EXPECT_EQ(desktop.boxes.first().title, GetParam().title);
  EXPECT_EQ(desktop.boxes.first().text, GetParam().text);
  EXPECT_EQ(desktop.boxes.first().buttons, QMessageBox::Ok);
}

TEST_P(InstallerBuilds, ABuildThatCannotStartGetsTheMessageAndIsLogged) {
  ASSERT_NO_FATAL_FAILURE(makeBuild());
  // The file is there but the fake's start fails, so the start is still tried once, the missing
  // message still shows, and one warning on tavo.chooser names the program.
  desktop.startSucceeds = false;
  tavo::test::CategoryWarnings warnings("tavo.chooser");
  startInstaller(build, "/current/folder", desktop);
  EXPECT_EQ(desktop.started.size(), 1);
  ASSERT_EQ(desktop.boxes.size(), 1);
  EXPECT_EQ(desktop.boxes.first().text, GetParam().text);
  ASSERT_EQ(warnings.messages().size(), 1);
  EXPECT_TRUE(warnings.messages().first().contains(build.program)) << warnings.messages().first().toStdString();
}

// The lambda names each instance after its case, so a test's name ends in English or French rather
// than an index.
INSTANTIATE_TEST_SUITE_P(
    Languages, InstallerBuilds,
    ::testing::Values(BuildCase{"English", true, "Pondel_EN", "Error", "     Pondel_EN not found.     "},
                      BuildCase{"French", false, "Pondel_FR", "Erreur", "     Pondel_FR introuvable.     "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavo::chooser
