/*
 * Builds the English set of installer texts, the one the English build links in place of the
 * French set: a single InstallerTexts made once and handed out by reference. The page tables give
 * each control its caption, and the named strings are the pieces that the pages and the install
 * sequence join into titles, log lines and messages. systemReasons turns errno numbers, which
 * cerrno supplies here, into English words.
 */
#include <cerrno>

#include "common/setup/setupentries.h"
#include "installer/core/setuptexts.h"

namespace tavo::setup {

// Every call returns the same static object, which is built on the first call only. On later calls
// the locals below are made again but no longer read.
const InstallerTexts& englishInstallerTexts() {
  using tavo::TextProperty;
  // The captions that stand on several controls, or that the program sets
  // again, written once.
  const QString next = QStringLiteral("Next >");
  // Both the folder page and the options page show this caption on cmdCancel, so both tables take
  // this one value.
  const QString cancel = QStringLiteral("Cancel");
  // Close is the end page's button caption and also the progress button's caption after a stop, so
  // the two always match.
  const QString close = QStringLiteral("Close");
  // The end page's Label2 starts with this text, and the complete field holds the same one, so
  // after a complete run Label2 shows what the table already put there; incompleteLabel is the
  // other text for that label.
  const QString complete = QStringLiteral("Installation complete !");
  // The designated initializers must follow the member order of InstallerTexts, so a new field
  // goes at its declared place; a member left out stays empty. For a file named X, missingBefore,
  // X and missingAfter give "  ERROR : X is missing", and an ENOSPC failure reads "  - X : ERROR,
  // no space left on the disk". An errno that is not listed gets otherReason, with %1 its number
  // and %2 the system's own words. makeSetupShortcuts opens HelpFileEN when the state's help
  // shortcut name equals kHelpShortcutFileEN.
  static const InstallerTexts texts{
      .isFrench = false,
      .frmInstallTexts =
          {
              {QStringLiteral("Label3"), TextProperty::Caption, QStringLiteral("Installation folder :")},
              {QStringLiteral("Label2"), TextProperty::Caption, QStringLiteral("Change installation folder ...")},
              {QStringLiteral("cmdInstall"), TextProperty::Caption, next},
              {QStringLiteral("cmdCancel"), TextProperty::Caption, cancel},
          },
      .frmShortTexts =
          {
              {QStringLiteral("Frame1"), TextProperty::Caption, QStringLiteral("Shortcuts")},
              {QStringLiteral("chkDesktop"), TextProperty::Caption, QStringLiteral(" on the desktop")},
              {QStringLiteral("chkStart"), TextProperty::Caption, QStringLiteral(" group in Start/Programs menu")},
              {QStringLiteral("chkStartup"), TextProperty::Caption, QStringLiteral(" in Windows Startup menu")},
              {QStringLiteral("Frame2"), TextProperty::Caption, QStringLiteral("Program Language")},
              {QStringLiteral("optFR"), TextProperty::Caption, QStringLiteral("French")},
              {QStringLiteral("optEN"), TextProperty::Caption, QStringLiteral("English")},
              {QStringLiteral("cmdInstall"), TextProperty::Caption, next},
              {QStringLiteral("cmdCancel"), TextProperty::Caption, cancel},
          },
      .frmLogTexts = {{QStringLiteral("cmdFinish"), TextProperty::Caption, next}},
      .frmEndTexts =
          {
              {QStringLiteral("Label2"), TextProperty::Caption, complete},
              {QStringLiteral("cmdFinish"), TextProperty::Caption, close},
          },
      .titleSuffix = QStringLiteral(" - install"),
      .next = next,
      .close = close,
      .cancelQuestion = QStringLiteral("   Cancel installation ?   "),
      .cancelTitle = QStringLiteral("Please confirm"),
      .complete = complete,
      .necessaryFiles = QStringLiteral("Necessary files..."),
      .missingBefore = QStringLiteral("  ERROR : "),
      .missingAfter = QStringLiteral(" is missing"),
      .folderCreation = QStringLiteral("Folder creation..."),
      .registering = QStringLiteral("Registering components..."),
      .registered = QStringLiteral(" : registered"),
      .olderPresent = QStringLiteral(" : older version already present"),
      .alreadyPresent = QStringLiteral(" : already present on your system"),
      .copying = QStringLiteral("Copying files..."),
      .inUse = QStringLiteral(" : ERROR, file is in use"),
      .failed = QStringLiteral(" : ERROR, "),
      .systemReasons =
          {
              {EROFS, QStringLiteral("read-only file system")},
              {EACCES, QStringLiteral("permission denied")},
              {EPERM, QStringLiteral("operation not permitted")},
              {ENOENT, QStringLiteral("no such file or folder")},
              {ENOSPC, QStringLiteral("no space left on the disk")},
              {EDQUOT, QStringLiteral("disk quota exceeded")},
              {EFBIG, QStringLiteral("file too large (size limit reached)")},
              {ENOTDIR, QStringLiteral("a part of the path is not a folder")},
              {EISDIR, QStringLiteral("it is a folder")},
              {EEXIST, QStringLiteral("a file of that name already exists")},
              {ENAMETOOLONG, QStringLiteral("name too long")},
              {ELOOP, QStringLiteral("too many symbolic links")},
              {EIO, QStringLiteral("disk input/output error")},
          },
      .otherReason = QStringLiteral("system error %1 (%2)"),
      .parentMissing = QStringLiteral("its parent folder does not exist"),
      .takenBack = QStringLiteral("  - Stopped: what the installation had made is taken back, nothing of it remains"),
      .earlierStays =
          QStringLiteral("  - Stopped: the earlier installation in this folder stays, its uninstall.dat removes it"),
      .recordLeft = QStringLiteral("  - Stopped: what remains is listed in uninstall.dat, Uninstall removes it"),
      .notRemoved = QStringLiteral(" : ERROR, remains (could not be removed)"),
      .shortcuts = QStringLiteral("Shortcuts..."),
      .skins = QStringLiteral("Skins..."),
      .skinsCounted = QStringLiteral(" skin(s) found."),
      .finished = QStringLiteral("FINISHED"),
      .incomplete = QStringLiteral("INCOMPLETE"),
      .notWrittenBefore = QStringLiteral("  ERROR : "),
      .notWrittenAfter = QStringLiteral(" could not be written"),
      .incompleteLabel = QStringLiteral("Installation incomplete: see the log"),
      .folderLineBreak = QStringLiteral("The folder name cannot contain a line break."),
      .folderEmpty = QStringLiteral("Enter an installation folder."),
      .missingMessage = QStringLiteral("    Some files are missing - see log    "),
      .copyMessage = QStringLiteral("    Error while copying - see log    "),
      .folderMessage = QStringLiteral("    Error while creating the folders - see log    "),
      .errorTitle = QStringLiteral("Error"),
      .helpShortcutFile = QString::fromLatin1(kHelpShortcutFileEN),
  };
  // The object is const and lives to the end of the program, so callers may keep this reference.
  return texts;
}

}  // namespace tavo::setup
