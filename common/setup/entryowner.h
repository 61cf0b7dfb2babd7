#pragma once
// Whose a desktop entry is. The entries have fixed names ("Tavo.desktop"
// on the desktop, in autostart and in the group), so two installations,
// or a user's own launcher, share them; an entry belongs to the
// installation whose folder holds what it opens.
#include <QString>
#include <optional>

namespace tavo::setup {

// What a desktop entry opens: the program of its Exec line (past an "env"
// or "xdg-open" in front of it), or for a link the local file of its URL;
// and its working folder (Path), empty when it has none.
struct EntryTarget {
  QString target;
  QString workingFolder;
};

// Reads the "[Desktop Entry]" group of the file at path, undoing the
// string escapes and the quoting of Exec. Nothing when the file cannot be
// read, is not a desktop entry or opens nothing.
[[nodiscard]] std::optional<EntryTarget> readEntryTarget(const QString& path);

// True when path is folder itself or lies somewhere under it, compared as
// cleaned absolute paths (no link is followed).
bool isInFolder(const QString& path, const QString& folder);

// True when the entry at entryPath is a regular file (not a link) that
// opens something inside installFolder, with its working folder, when it
// has one, there too: the entry the installer made for that installation.
bool isEntryOfInstallation(const QString& entryPath, const QString& installFolder);

}  // namespace tavo::setup
