/*
 * Decides whether this start may run. It takes the folder's single-instance lock, then checks that
 * the folder can be written. The refusal kind and its reason are kept for refusalText, which
 * builds the user's message in the language the settings file chooses. admit must run first;
 * refusal and the text describe its last call.
 */
#include "monitor/core/startupguard.h"

#include "common/keyvalue.h"
#include "common/textfile.h"

#include <QDir>

namespace tavo::monitor {

StartupGuard::StartupGuard(const QString& folder)
    : folder_(folder), instance_(std::make_unique<tavo::platform::SingleInstance>(folder)) {}

StartupGuard::~StartupGuard() = default;

// Each call starts from no refusal. The lock is tried before the folder check, so a second monitor
// ends as AnotherMonitor without any folder test. On success the lock stays held by instance_.
bool StartupGuard::admit() {
  using Lock = tavo::platform::SingleInstance::Outcome;
  refusal_ = Refusal::None;
  reason_.clear();
  const Lock lock = instance_->acquire();
  if (lock == Lock::HeldByAnother) {
    refusal_ = Refusal::AnotherMonitor;
    return false;
  }
  using Kind = tavo::platform::SingleInstance::LockFileKind;
  // A failed lock with no lock file left is blamed on the folder, not on the lock file.
  if (lock == Lock::Failed && instance_->lockFileKind() == Kind::Missing) {
    // No lock file and none could be made: the folder's trouble.
    refusal_ = Refusal::FolderNotWritable;
    reason_ = instance_->error();
    return false;
  }
  if (lock == Lock::Failed) {
    // The lock file's own trouble, told as such: the folder may be fine.
    refusal_ = Refusal::LockUnusable;
    reason_ = instance_->failedCall() + QStringLiteral(": ") + instance_->error();
    // The lock file's kind is kept so the message can say what the path is instead of a file.
    lockKind_ = instance_->lockFileKind();
    return false;
  }
  QString reason;
  if (!canWriteIn(folder_, &reason)) {
    // The lock just taken is let go again, since this start will not run.
    instance_->release(/*forget=*/true);
    refusal_ = Refusal::FolderNotWritable;
    reason_ = reason;
    return false;
  }
  return true;
}

// Follows the same rule as applyLine: the last Lang line counts, and only "FR" is French. Without
// any Lang line read, French stays.
bool StartupGuard::refusalIsFrench(const QString& settingsPath) {
  // The rule of a normal start: French unless a Lang line says otherwise,
  // so also without a Tavo.ini (an installation that stopped before
  // writing it, a folder the user cannot write).
  bool french = true;
  for (const auto& [key, value] : readKeyValueFile(settingsPath))
    if (key == QLatin1String("Lang")) french = value == QLatin1String("FR");
  return french;
}

QString StartupGuard::refusalText(const QString& settingsPath) const {
  const bool french = refusalIsFrench(settingsPath);
  // A LockUnusable refusal names the lock file; every other refusal gets the folder message.
  if (refusal_ == Refusal::LockUnusable) {
    using Kind = tavo::platform::SingleInstance::LockFileKind;
    // Said as any file of the monitor that is no file is said.
    PathKind kind = PathKind::File;
    // Maps the lock's kind onto the PathKind used for other files. Missing and File stay File.
    switch (lockKind_) {
      case Kind::Folder: kind = PathKind::Folder; break;
      case Kind::DanglingLink: kind = PathKind::DanglingLink; break;
      case Kind::Pipe: kind = PathKind::Pipe; break;
      case Kind::Special: kind = PathKind::Special; break;
      case Kind::Missing:
      case Kind::File: break;
    }
    const QString what = pathKindReason(kind, french);
    QString text = french ? QStringLiteral(
                                " Tavo ne peut pas utiliser son fichier de verrou : \n\n %1 \n\n"
                                " Supprimez-le ou rendez-le accessible, puis relancez Tavo. "
                                "Tavo va se fermer. ")
                          : QStringLiteral(
                                " Tavo cannot use its lock file: \n\n %1 \n\n"
                                " Remove it or make it accessible, then start Tavo again. "
                                "Tavo will close. ");
    text = text.arg(QDir::toNativeSeparators(instance_->lockPath()));
    text += QStringLiteral("\n\n (") + reason_;
    // The kind's description is added only when pathKindReason gives one; otherwise the
    // parentheses hold the failed call and error alone.
    if (!what.isEmpty()) text += QStringLiteral("; ") + what;
    return text + QStringLiteral(") ");
  }
  const QString folder = QDir::toNativeSeparators(folder_);
  QString text = french ? QStringLiteral(
                              " Tavo ne peut pas \u00e9crire dans son dossier : \n\n %1 \n\n"
                              " Le moniteur doit pouvoir \u00e9crire dans ce dossier pour y garder ses "
                              "statistiques. Tavo va se fermer. ")
                        : QStringLiteral(
                              " Tavo cannot write in its folder: \n\n %1 \n\n"
                              " The monitor must be able to write in this folder to keep its statistics "
                              "there. Tavo will close. ");
  text = text.arg(folder);
  // The parenthesised reason is added only when the refusal recorded one.
  if (!reason_.isEmpty()) text += QStringLiteral("\n\n (") + reason_ + QStringLiteral(") ");
  return text;
}

}  // namespace tavo::monitor
