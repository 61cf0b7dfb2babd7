#pragma once
// The shortcut step of the install sequence: finds the three folders and
// makes the desktop entries chosen on the options page.
#include <QList>
#include <functional>

#include "installer/core/installerstate.h"

namespace tavo::setup {

struct ShortcutChoice {
  bool desktop = false;  // chkDesktop
  bool group = true;     // chkStart
  bool startup = true;   // chkStartup
};

// A file or folder of the step that could not be made, with the system's
// error number.
struct ShortcutFailure {
  QString path;
  int error = 0;
};

// Makes the chosen entries in the given folders, each with the
// installation folder as its working folder; a folder that is missing is
// made first. An entry that could not be written is skipped and the rest
// goes on; failures, when given, gets what failed and why.
void makeSetupShortcuts(const InstallerState& state, const ShortcutChoice& choice, const ShellFolders& folders,
                        QList<ShortcutFailure>* failures = nullptr);

// The step as the installer runs it: the folders found through
// QStandardPaths (whatever was chosen), then the entries. Returns the
// folders for the uninstall record.
ShellFolders CreateSetupShortcuts(const InstallerState& state, const ShortcutChoice& choice,
                                  QList<ShortcutFailure>* failures = nullptr);

// The step as the install sequence calls it (tests put their own).
using ShortcutStep =
    std::function<ShellFolders(const InstallerState&, const ShortcutChoice&, QList<ShortcutFailure>* failures)>;

}  // namespace tavo::setup
