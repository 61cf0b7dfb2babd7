#include "installer/core/installsequence.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <cerrno>
#include <cstring>

#include "common/setup/entryowner.h"
#include "common/setup/uninstallrecord.h"
#include "common/textfile.h"
#include "installer/core/setuplog.h"

namespace tavo::setup {

void InstallLog::append(const QString& s) {
  text_ += s;
  if (changed_) changed_(text_);
}

void InstallLog::heading(const QString& text) { append(QStringLiteral("\r\n\r\n") + text); }
void InstallLog::ok() { append(QStringLiteral("  OK")); }
void InstallLog::line(const QString& text) { append(QStringLiteral("\r\n") + text); }
void InstallLog::error(const QString& text) {
  line(text);
  qCWarning(setupLog).noquote() << text.trimmed();
}

std::optional<QString> absoluteInstallFolder(const QString& typed, const QString& currentFolder,
                                             const QString& homeFolder) {
  if (typed.isEmpty() || typed.contains(QLatin1Char('\n')) || typed.contains(QLatin1Char('\r'))) return std::nullopt;
  QString path = typed;
  if (path == QLatin1String("~")) path = homeFolder;
  else if (path.startsWith(QLatin1String("~/"))) path = homeFolder + path.mid(1);
  else if (QDir::isRelativePath(path)) path = QDir(currentFolder).absoluteFilePath(path);
  return QDir::cleanPath(path);
}

bool setupFileExists(const QString& path) {
  const QFileInfo fi(path);
  return fi.isFile() && fi.isReadable() && !fi.fileName().startsWith(QLatin1Char('.'));
}

int dayNumber(const QDateTime& time) {
  const QDate d = time.toLocalTime().date();
  return d.year() * 10000 + d.month() * 100 + d.day();
}

bool copyOverInPlace(const QString& from, const QString& to, CopyError* error) {
  CopyError failure;
  const auto fail = [&](bool atSource) {
    failure = {errno, atSource};
    if (error) *error = failure;
    return false;
  };
  const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
  const int in = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return fail(true);
  const auto closeIn = qScopeGuard([in] { ::close(in); });
  struct stat from_st {
  }, to_st{};
  if (::fstat(in, &from_st) != 0) return fail(true);
  // Opening the source itself for writing would empty it.
  if (::stat(target.constData(), &to_st) == 0 && to_st.st_dev == from_st.st_dev && to_st.st_ino == from_st.st_ino)
    return true;
  const int out = ::open(target.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (out < 0) return fail(false);
  bool closed = false;
  const auto closeOut = qScopeGuard([&] {
    if (!closed) ::close(out);
  });
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(true);
    if (n == 0) break;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out, buffer + done, size_t(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return fail(false);
      done += w;
    }
  }
  if (::fchmod(out, from_st.st_mode & 07777) != 0) return fail(false);
  closed = true;
  // Some file systems tell a full disk only when the file is closed.
  if (::close(out) != 0) return fail(false);
  return true;
}

QString systemReason(const InstallerTexts& texts, int number) {
  for (const auto& [n, text] : texts.systemReasons)
    if (n == number) return text;
  return texts.otherReason.arg(number).arg(QString::fromLocal8Bit(std::strerror(number)));
}

namespace {

QString inFolder(const QString& folder, const QString& name) { return folder + QLatin1Char('/') + name; }

// The setup name with its last character replaced: blue.xs0 -> blue.xsd.
QString installedSkinName(const QString& setupName, QChar last) { return setupName.left(setupName.size() - 1) + last; }

class Sequence {
 public:
  Sequence(InstallerState& state, const InstallerTexts& texts, const InstallChoices& choices, const InstallHooks& hooks)
      : s_(state), t_(texts), c_(choices), h_(hooks), log_(hooks.showLog) {}

  InstallOutcome run() {
    if (!requiredFiles()) return stop(t_.missingMessage, InstallOutcome::MissingFiles);
    // A record found now is an earlier installation's: this run writes its
    // own only at the end.
    earlierRecord_ = holdsItsOwnRecord();
    if (!folders()) {
      settle();
      return stop(t_.folderMessage, InstallOutcome::FolderFailed);
    }
    components();
    if (!programFiles()) {
      settle();
      return stop(t_.copyMessage, InstallOutcome::CopyFailed);
    }
    shortcuts();
    skins();
    // The Lang line and the record come before the last heading, so that
    // the heading says how it went.
    const bool languageWritten = language();
    const bool recordWritten = record();
    if (languageWritten && recordWritten) {
      log_.heading(t_.finished);
    } else {
      log_.heading(t_.incomplete);
      if (!languageWritten) log_.error(t_.notWrittenBefore + QStringLiteral("Tavo.ini") + t_.notWrittenAfter);
      if (!recordWritten) {
        log_.error(t_.notWrittenBefore + QString::fromLatin1(kUninstallRecordFile) + t_.notWrittenAfter);
        // Without a record nothing could remove the installation.
        if (!earlierRecord_) takeBackEntries();
        settle();
      }
    }
    if (h_.enableFinish) h_.enableFinish();
    return languageWritten && recordWritten ? InstallOutcome::Completed : InstallOutcome::Incomplete;
  }

 private:
  // The installation folder holds a record that names it: the uninstaller
  // removes the folder whole by it.
  bool holdsItsOwnRecord() const {
    const QString path = inFolder(s_.InstallFolder, QString::fromLatin1(kUninstallRecordFile));
    if (!QFileInfo(path).isFile() || QFileInfo(path).isSymLink()) return false;
    const std::optional<UninstallRecord> r = readUninstallRecord(path);
    return r && QDir::cleanPath(r->InstallFolder) == QDir::cleanPath(s_.InstallFolder);
  }

  // What this run made, for a stop: files it created, folders it made.
  void noteFile(const QString& path, bool existedBefore) {
    if (!existedBefore && QFileInfo::exists(path) && !madeFiles_.contains(path)) madeFiles_ << path;
  }

  // After a stop: takes back the files and folders this run made, so that
  // no half installation stays that nothing removes, and says which way it
  // went. Where something could not be taken back, a record lets the
  // uninstaller remove the folder.
  void settle() {
    QStringList remains;
    for (auto it = madeFiles_.crbegin(); it != madeFiles_.crend(); ++it)
      if (::unlink(QFile::encodeName(*it).constData()) != 0 && errno != ENOENT) remains << *it;
    for (auto it = madeFolders_.crbegin(); it != madeFolders_.crend(); ++it)
      if (::rmdir(QFile::encodeName(*it).constData()) != 0 && errno != ENOENT) remains << *it;
    madeFiles_.clear();
    madeFolders_.clear();
    if (earlierRecord_) {
      log_.error(t_.earlierStays);
      return;
    }
    if (remains.isEmpty()) {
      log_.error(t_.takenBack);
      return;
    }
    const QString path = inFolder(s_.InstallFolder, QString::fromLatin1(kUninstallRecordFile));
    if (writeUninstallRecord(path, {s_.ProductWord, s_.InstallFolder, s_.Folders.DesktopFolder, s_.Folders.GroupFolder,
                                    s_.Folders.StartupFolder})) {
      log_.error(t_.recordLeft);
      return;
    }
    for (const QString& r : remains) log_.error(QStringLiteral("  - ") + r + t_.notRemoved);
  }

  // The entries this run made open something in the installation folder;
  // they go with it, and the group and submenu when nothing else is left
  // in them.
  void takeBackEntries() {
    const ShellFolders& f = s_.Folders;
    const auto takeBack = [this](const QString& entry) {
      if (isEntryOfInstallation(entry, s_.InstallFolder) && !QFile::remove(entry))
        qCWarning(setupLog) << "could not take back the entry" << entry;
    };
    takeBack(inFolder(f.DesktopFolder, s_.ShortcutFile));
    takeBack(inFolder(f.StartupFolder, s_.ShortcutFile));
    if (f.GroupFolder.isEmpty()) return;
    for (const QString& name : groupEntryNames(s_.ProductWord)) takeBack(inFolder(f.GroupFolder, name));
    // rmdir removes only an empty folder: one that holds another
    // installation's entries stays, with its submenu.
    if (::rmdir(QFile::encodeName(f.GroupFolder).constData()) != 0) return;
    const MenuFiles menu = findMenuFiles(s_.ProductWord);
    for (const QString& file : {menu.menuFile, menu.directoryFile})
      if (QFileInfo::exists(file) && !QFile::remove(file)) qCWarning(setupLog) << "could not take back" << file;
  }

  InstallOutcome stop(const QString& message, InstallOutcome outcome) {
    if (h_.setFinishCaption) h_.setFinishCaption(t_.close);
    if (h_.critical) h_.critical(message, t_.errorTitle);
    if (h_.enableFinish) h_.enableFinish();
    return outcome;
  }

  bool requiredFiles() {
    log_.heading(t_.necessaryFiles);
    bool missing = false;
    for (const SetupFileRow& row : s_.Files.rows) {
      if (setupFileExists(inFolder(s_.SourceFolder, row.setupName))) continue;
      log_.line(t_.missingBefore + row.setupName + t_.missingAfter);
      missing = true;
    }
    if (!missing) log_.ok();
    return !missing;
  }

  // One level only: the parent must exist. A folder that could not be
  // made is named with the system's reason; without the installation
  // folder the installation stops here.
  [[nodiscard]] bool folders() {
    log_.heading(t_.folderCreation);
    bool allMade = true;
    for (const QString& folder : {s_.InstallFolder, inFolder(s_.InstallFolder, QStringLiteral("skins"))}) {
      if (QFileInfo(folder).isDir()) continue;
      if (::mkdir(QFile::encodeName(folder).constData(), 0755) == 0) {
        madeFolders_ << folder;
        continue;
      }
      const int number = errno;
      allMade = false;
      log_.error(QStringLiteral("  - ") + folder + t_.failed +
                 (number == ENOENT ? t_.parentMissing : systemReason(t_, number)));
      if (folder == s_.InstallFolder) return false;
    }
    if (allMade) log_.ok();
    return true;
  }

  void components() {
    log_.heading(t_.registering);
    const QString system32 = inFolder(s_.WindowsFolder, QStringLiteral("system32"));
    for (int i = 0; i < s_.Files.ComponentCount && i < s_.Files.FileCount(); ++i) {
      const QString name = s_.Files.rows.at(i).setupName;
      const QString installed = inFolder(system32, name);
      const QString setup = inFolder(s_.SourceFolder, name);
      if (!setupFileExists(installed)) {
        // The log says "registered" all the same: the registration below
        // is what puts the component in place, whoever copied it.
        if (!QFile::copy(setup, installed)) qCWarning(setupLog) << "could not copy" << setup << "to" << installed;
        for (const char* folder : {"system", "system32"}) {
          const QString program =
              inFolder(inFolder(s_.WindowsFolder, QLatin1String(folder)), QStringLiteral("regsvr32"));
          if (setupFileExists(program) && h_.startHidden) h_.startHidden(program, {QStringLiteral("/s"), installed});
        }
        log_.line(QStringLiteral("  - ") + name + t_.registered);
      } else if (dayNumber(QFileInfo(setup).lastModified()) > dayNumber(QFileInfo(installed).lastModified())) {
        log_.line(QStringLiteral("  - ") + name + t_.olderPresent);
      } else {
        log_.line(QStringLiteral("  - ") + name + t_.alreadyPresent);
      }
    }
  }

  bool programFiles() {
    log_.heading(t_.copying);
    for (int i = s_.Files.ComponentCount; i < s_.Files.FileCount(); ++i) {
      const SetupFileRow& row = s_.Files.rows.at(i);
      const QString target = inFolder(s_.InstallFolder, row.installedName);
      const bool existed = QFileInfo::exists(target);
      CopyError error;
      const bool copied = copyOverInPlace(inFolder(s_.SourceFolder, row.setupName), target, &error);
      noteFile(target, existed);
      if (!copied) {
        // A running program is the one failure that is the user's to mend
        // by quitting it; any other is named with the system's reason.
        if (error.number == ETXTBSY && !error.atSource)
          log_.error(QStringLiteral("  - ") + row.installedName + t_.inUse);
        else
          log_.error(QStringLiteral("  - ") + (error.atSource ? row.setupName : row.installedName) + t_.failed +
                     systemReason(t_, error.number));
        return false;
      }
    }
    log_.ok();
    return true;
  }

  void shortcuts() {
    log_.heading(t_.shortcuts);
    QList<ShortcutFailure> failures;
    if (h_.createShortcuts) s_.Folders = h_.createShortcuts(s_, c_.shortcuts, &failures);
    // The installation goes on without the entries that could not be made.
    for (const ShortcutFailure& f : failures)
      log_.error(QStringLiteral("  - ") + f.path + t_.failed + systemReason(t_, f.error));
    if (failures.isEmpty()) log_.ok();
  }

  void skins() {
    log_.heading(t_.skins);
    const QDir source(s_.SourceFolder);
    const QString target = inFolder(s_.InstallFolder, QStringLiteral("skins"));
    int count = 0;
    for (const QString& name : source.entryList({QStringLiteral("*.xs0")}, QDir::Files, QDir::Unsorted)) {
      copySkinFile(source.filePath(name), inFolder(target, installedSkinName(name, QLatin1Char('d'))));
      ++count;  // also when the copy failed
    }
    for (const QString& name : source.entryList({QStringLiteral("*.bm0")}, QDir::Files, QDir::Unsorted))
      copySkinFile(source.filePath(name), inFolder(target, installedSkinName(name, QLatin1Char('p'))));
    log_.line(QStringLiteral("  - ") + QString::number(count) + t_.skinsCounted);
  }

  // A skin that could not be copied is missing from the monitor's list;
  // it is still counted, and its line names it with the system's reason.
  void copySkinFile(const QString& from, const QString& to) {
    const bool existed = QFileInfo::exists(to);
    CopyError error;
    if (!copyOverInPlace(from, to, &error))
      log_.error(QStringLiteral("  - ") +
                 (error.atSource ? QFileInfo(from).fileName() : QStringLiteral("skins/") + QFileInfo(to).fileName()) +
                 t_.failed + systemReason(t_, error.number));
    noteFile(to, existed);
  }

  [[nodiscard]] bool language() {
    const QString path = inFolder(s_.InstallFolder, QStringLiteral("Tavo.ini"));
    const bool existed = QFileInfo::exists(path);
    const auto note = qScopeGuard([&] { noteFile(path, existed); });
    QString error;
    if (appendLineDurably(path, c_.english ? QStringLiteral("Lang=EN") : QStringLiteral("Lang=FR"), &error))
      return true;
    qCWarning(setupLog) << "could not append the Lang line to" << path << ":" << error;
    return false;
  }

  [[nodiscard]] bool record() {
    const QString path = inFolder(s_.InstallFolder, QString::fromLatin1(kUninstallRecordFile));
    if (writeUninstallRecord(path, {s_.ProductWord, s_.InstallFolder, s_.Folders.DesktopFolder, s_.Folders.GroupFolder,
                                    s_.Folders.StartupFolder}))
      return true;
    qCWarning(setupLog) << "could not write the uninstall record" << path;
    return false;
  }

  InstallerState& s_;
  const InstallerTexts& t_;
  const InstallChoices& c_;
  const InstallHooks& h_;
  InstallLog log_;
  bool earlierRecord_ = false;
  QStringList madeFiles_, madeFolders_;
};

}  // namespace

InstallOutcome RunInstall(InstallerState& state, const InstallerTexts& texts, const InstallChoices& choices,
                          const InstallHooks& hooks) {
  return Sequence(state, texts, choices, hooks).run();
}

}  // namespace tavo::setup
