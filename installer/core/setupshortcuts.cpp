#include "installer/core/setupshortcuts.h"

#include <QFileInfo>

#include "installer/core/desktopentry.h"

namespace tavo::setup {

namespace {

QString inFolder(const QString& folder, const QString& name) { return folder + QLatin1Char('/') + name; }

QString baseName(const QString& fileName) {
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  return dot > 0 ? fileName.left(dot) : fileName;
}

// An entry that could not be written is skipped: the record keeps the
// folders either way, and the step's log names it with the reason.
void makeEntry(const QString& folder, const QString& file, const DesktopEntry& entry, bool executable,
               QList<ShortcutFailure>* failures) {
  int error = 0;
  // A fresh account may have no applications or autostart folder yet.
  if (!makeFolderPath(folder, &error)) {
    if (failures) failures->append({folder, error});
    return;
  }
  if (!writeDesktopEntry(inFolder(folder, file), entry, executable, &error) && failures)
    failures->append({inFolder(folder, file), error});
}

void writeMenuFile(const QString& path, const QString& text, QList<ShortcutFailure>* failures) {
  int error = 0;
  const QString folder = QFileInfo(path).path();
  if (!makeFolderPath(folder, &error)) {
    if (failures) failures->append({folder, error});
    return;
  }
  if (!writeTextFile(path, text, &error) && failures) failures->append({path, error});
}

}  // namespace

void makeSetupShortcuts(const InstallerState& state, const ShortcutChoice& choice, const ShellFolders& folders,
                        QList<ShortcutFailure>* failures) {
  // Every entry shows the suite's own icon, installed with it.
  const QString icon = inFolder(state.InstallFolder, QString::fromLatin1(kIconFile));
  const DesktopEntry monitor{
      state.ProductWord, {inFolder(state.InstallFolder, state.ProgramFile)}, state.InstallFolder, icon};
  if (choice.desktop) makeEntry(folders.DesktopFolder, state.ShortcutFile, monitor, /*executable=*/true, failures);
  if (choice.group) {
    // The group's entries are held by their own submenu only.
    DesktopEntry groupMonitor = monitor;
    groupMonitor.categories.clear();
    makeEntry(folders.GroupFolder, state.ShortcutFile, groupMonitor, false, failures);
    // The help of the build's language, opened with the desktop's viewer:
    // an application entry, since menus and autostart runners leave link
    // entries out.
    const QString helpFile =
        state.HelpShortcutFile == QLatin1String(kHelpShortcutFileEN) ? state.HelpFileEN : state.HelpFileFR;
    const DesktopEntry help{baseName(state.HelpShortcutFile),
                            {QStringLiteral("xdg-open"), inFolder(state.InstallFolder, helpFile)},
                            state.InstallFolder,
                            icon,
                            QString()};
    makeEntry(folders.GroupFolder, state.HelpShortcutFile, help, false, failures);
    const DesktopEntry uninstall{baseName(state.UninstallShortcutFile),
                                 {inFolder(state.InstallFolder, QStringLiteral("Uninstall"))},
                                 state.InstallFolder,
                                 icon,
                                 QString()};
    makeEntry(folders.GroupFolder, state.UninstallShortcutFile, uninstall, false, failures);
    // The submenu "Tavo" that holds them, as the menus of freedesktop
    // desktops are extended.
    const MenuFiles menu = findMenuFiles(state.ProductWord);
    const QString directoryName = QFileInfo(menu.directoryFile).fileName();
    writeMenuFile(menu.directoryFile, directoryEntryText(state.ProductWord, icon), failures);
    writeMenuFile(menu.menuFile,
                  mergedMenuText(state.ProductWord, directoryName,
                                 {groupEntryId(state.ProductWord, state.ShortcutFile),
                                  groupEntryId(state.ProductWord, state.HelpShortcutFile),
                                  groupEntryId(state.ProductWord, state.UninstallShortcutFile)}),
                  failures);
  }
  if (choice.startup) makeEntry(folders.StartupFolder, state.ShortcutFile, monitor, false, failures);
}

ShellFolders CreateSetupShortcuts(const InstallerState& state, const ShortcutChoice& choice,
                                  QList<ShortcutFailure>* failures) {
  ShellFolders folders = findShellFolders(state.ProductWord);
  makeSetupShortcuts(state, choice, folders, failures);
  return folders;
}

}  // namespace tavo::setup
