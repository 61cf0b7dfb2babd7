/*
 * Builds the French set of installer texts, the one the French build links in place of the English
 * set: a single InstallerTexts made once and returned by reference. The tables hold the captions
 * of the folder, options, progress and end pages. The named strings are the parts that the install
 * sequence joins into log lines and messages. systemReasons gives French words for the errno
 * numbers that cerrno defines here.
 */
#include <cerrno>

#include "common/setup/setupentries.h"
#include "installer/core/setuptexts.h"

namespace tavo::setup {

// Every call returns the same static object, which is built on the first call only. On later calls
// the locals are made again but not read, and the const object is never changed afterwards.
const InstallerTexts& frenchInstallerTexts() {
  using tavo::TextProperty;
  // The captions that stand on several controls, or that the program sets
  // again, written once.
  const QString next = QStringLiteral("Suivant >");
  // Abandon is the cmdCancel caption of both the folder page and the options page, and is written
  // once for both.
  const QString cancel = QStringLiteral("Abandon");
  // Fermer is the end page's button caption and also the progress button's caption after a stop,
  // so the two cannot drift apart.
  const QString close = QStringLiteral("Fermer");
  // The end page's Label2 is first given this text from the table, and the complete field holds
  // the same string for a complete run; incompleteLabel replaces it after a failure. The accented
  // letters are read by the compiler from the file's bytes into the UTF-16 literal that
  // QStringLiteral builds, so the file's encoding must be the one the compiler expects.
  const QString complete = QStringLiteral("Installation terminée !");
  // The initializers must follow the member order of InstallerTexts, and any member left out stays
  // an empty string or table. For a file X, the log gives "  ERREUR : X est absent", and a full
  // disk gives "  - X : ERREUR, plus de place sur le disque". An errno that is not in
  // systemReasons falls back to otherReason, with %1 the number and %2 the system's own words.
  // With any help name other than kHelpShortcutFileEN in the state, makeSetupShortcuts opens
  // HelpFileFR.
  static const InstallerTexts texts{
      .isFrench = true,
      .frmInstallTexts =
          {
              {QStringLiteral("Label3"), TextProperty::Caption, QStringLiteral("Dossier d'installation :")},
              {QStringLiteral("Label2"), TextProperty::Caption,
               QStringLiteral("Changer le dossier d'installation ...")},
              {QStringLiteral("cmdInstall"), TextProperty::Caption, next},
              {QStringLiteral("cmdCancel"), TextProperty::Caption, cancel},
          },
      .frmShortTexts =
          {
              {QStringLiteral("Frame1"), TextProperty::Caption, QStringLiteral("Raccourcis")},
              {QStringLiteral("chkDesktop"), TextProperty::Caption, QStringLiteral(" sur le bureau")},
              {QStringLiteral("chkStart"), TextProperty::Caption, QStringLiteral(" menu dans Démarrer/Programmes")},
              {QStringLiteral("chkStartup"), TextProperty::Caption,
               QStringLiteral(" dans le menu Démarrage de Windows")},
              {QStringLiteral("Frame2"), TextProperty::Caption, QStringLiteral("Langage du programme")},
              {QStringLiteral("optFR"), TextProperty::Caption, QStringLiteral("Français")},
              {QStringLiteral("optEN"), TextProperty::Caption, QStringLiteral("Anglais")},
              {QStringLiteral("cmdInstall"), TextProperty::Caption, next},
              {QStringLiteral("cmdCancel"), TextProperty::Caption, cancel},
          },
      .frmLogTexts = {{QStringLiteral("cmdFinish"), TextProperty::Caption, next}},
      .frmEndTexts =
          {
              {QStringLiteral("Label2"), TextProperty::Caption, complete},
              {QStringLiteral("cmdFinish"), TextProperty::Caption, close},
          },
      .titleSuffix = QStringLiteral(" - installation"),
      .next = next,
      .close = close,
      .cancelQuestion = QStringLiteral("   Abandonner l'installation ?   "),
      .cancelTitle = QStringLiteral("Confirmez"),
      .complete = complete,
      .necessaryFiles = QStringLiteral("Fichiers nécessaires..."),
      .missingBefore = QStringLiteral("  ERREUR : "),
      .missingAfter = QStringLiteral(" est absent"),
      .folderCreation = QStringLiteral("Création des dossiers..."),
      .registering = QStringLiteral("Enregistrement des composants..."),
      .registered = QStringLiteral(" : enregistré"),
      .olderPresent = QStringLiteral(" : une version antérieure est présente"),
      .alreadyPresent = QStringLiteral(" : déja présent sur votre système"),
      .copying = QStringLiteral("Copie des fichiers..."),
      .inUse = QStringLiteral(" : ERREUR, fichier actuellement utilisé"),
      .failed = QStringLiteral(" : ERREUR, "),
      .systemReasons =
          {
              {EROFS, QStringLiteral("système de fichiers en lecture seule")},
              {EACCES, QStringLiteral("permission refusée")},
              {EPERM, QStringLiteral("opération non permise")},
              {ENOENT, QStringLiteral("fichier ou dossier introuvable")},
              {ENOSPC, QStringLiteral("plus de place sur le disque")},
              {EDQUOT, QStringLiteral("quota de disque dépassé")},
              {EFBIG, QStringLiteral("fichier trop grand (limite de taille atteinte)")},
              {ENOTDIR, QStringLiteral("une partie du chemin n'est pas un dossier")},
              {EISDIR, QStringLiteral("c'est un dossier")},
              {EEXIST, QStringLiteral("un fichier de ce nom existe déjà")},
              {ENAMETOOLONG, QStringLiteral("nom trop long")},
              {ELOOP, QStringLiteral("trop de liens symboliques")},
              {EIO, QStringLiteral("erreur d'entrée/sortie du disque")},
          },
      .otherReason = QStringLiteral("erreur système %1 (%2)"),
      .parentMissing = QStringLiteral("son dossier parent n'existe pas"),
      .takenBack = QStringLiteral("  - Arrêt : ce que l'installation avait fait est retiré, il n'en reste rien"),
      .earlierStays =
          QStringLiteral("  - Arrêt : l'installation précédente de ce dossier reste, son uninstall.dat la supprime"),
      .recordLeft = QStringLiteral("  - Arrêt : ce qui reste est noté dans uninstall.dat, Uninstall le supprime"),
      .notRemoved = QStringLiteral(" : ERREUR, reste (ne peut pas être supprimé)"),
      .shortcuts = QStringLiteral("Raccourcis..."),
      .skins = QStringLiteral("Skins..."),
      .skinsCounted = QStringLiteral(" skin(s) copiée(s)."),
      .finished = QStringLiteral("TERMINE"),
      .incomplete = QStringLiteral("INCOMPLET"),
      .notWrittenBefore = QStringLiteral("  ERREUR : "),
      .notWrittenAfter = QStringLiteral(" n'a pas pu être écrit"),
      .incompleteLabel = QStringLiteral("Installation incomplète : voir le log"),
      .folderLineBreak = QStringLiteral("Le nom du dossier ne peut pas contenir de saut de ligne."),
      .folderEmpty = QStringLiteral("Indiquez un dossier d'installation."),
      .missingMessage = QStringLiteral("    Certains fichiers sont absents - voir le log    "),
      .copyMessage = QStringLiteral("    Erreur pendant la copie - voir le log    "),
      .folderMessage = QStringLiteral("    Erreur pendant la création des dossiers - voir le log    "),
      .errorTitle = QStringLiteral("Erreur"),
      .helpShortcutFile = QString::fromLatin1(kHelpShortcutFileFR),
  };
  // Callers may keep this reference, since the static outlives every page.
  return texts;
}

}  // namespace tavo::setup
