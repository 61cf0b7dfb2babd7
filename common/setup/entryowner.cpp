/*
 * Decides whether a desktop entry belongs to an installation. readEntryTarget reads the [Desktop
 * Entry] group, undoing value escapes with unescapeValue and splitting Exec with execArguments to
 * find what the entry opens. isInFolder compares cleaned absolute paths. isEntryOfInstallation
 * joins the two: it refuses a link in the entry's place, and any entry whose target or working
 * folder lies outside the installation folder.
 */
#include "common/setup/entryowner.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QUrl>

namespace tavo::setup {

namespace {

// The escapes of a string value: \s \n \t \r \\.
QString unescapeValue(const QString& value) {
  QString out;
  out.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value.at(i);
    // A backslash that ends the value is kept as it is; any other escaped character, e.g. "\x",
    // stands for itself.
    if (c != QLatin1Char('\\') || i + 1 == value.size()) {
      out += c;
      continue;
    }
    const QChar e = value.at(++i);
    if (e == QLatin1Char('s')) out += QLatin1Char(' ');
    else if (e == QLatin1Char('n')) out += QLatin1Char('\n');
    else if (e == QLatin1Char('t')) out += QLatin1Char('\t');
    else if (e == QLatin1Char('r')) out += QLatin1Char('\r');
    else out += e;
  }
  return out;
}

// The arguments of an Exec value whose string escapes are undone: blanks
// part them, double quotes hold blanks, a backslash in quotes takes the
// next character as it is, "%%" is a percent sign.
QStringList execArguments(const QString& exec) {
  QStringList args;
  QString current;
  bool quoted = false, started = false;
  for (qsizetype i = 0; i < exec.size(); ++i) {
    const QChar c = exec.at(i);
    // Only inside quotes does a backslash take the next character as it is: "a\"b" gives a"b,
    // while outside quotes a backslash is an ordinary character.
    if (quoted && c == QLatin1Char('\\') && i + 1 < exec.size()) {
      current += exec.at(++i);
    } else if (c == QLatin1Char('"')) {
      quoted = !quoted;
      // started lets a quoted empty string give an argument: "" yields one empty argument, while a
      // run of blanks yields none.
      started = true;
    } else if (c == QLatin1Char('%') && i + 1 < exec.size() && exec.at(i + 1) == QLatin1Char('%')) {
      current += exec.at(++i);
      started = true;
    } else if (c == QLatin1Char(' ') && !quoted) {
      if (started) args << current;
      current.clear();
      started = false;
    } else {
      current += c;
      started = true;
    }
  }
  if (started) args << current;
  return args;
}

}  // namespace

std::optional<EntryTarget> readEntryTarget(const QString& path) {
  QFile f(path);
  // An entry is a few hundred bytes; anything far larger is not ours.
  if (!f.open(QIODevice::ReadOnly) || f.size() > 64 * 1024) return std::nullopt;
  const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  bool inGroup = false, isEntry = false;
  QString type, exec, url, workingFolder;
  for (QString line : lines) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.startsWith(QLatin1Char('['))) {
      // Only keys under the [Desktop Entry] header are read; isEntry remembers that the header was
      // seen at all, even when another group follows it.
      inGroup = line == QLatin1String("[Desktop Entry]");
      isEntry = isEntry || inGroup;
      continue;
    }
    if (!inGroup) continue;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Lines with no '=' or with nothing before it (eq 0) carry no key.
    if (eq <= 0) continue;
    const QString key = line.left(eq).trimmed();
    const QString value = unescapeValue(line.mid(eq + 1).trimmed());
    // A key given twice keeps its first value, as desktops read it.
    if (key == QLatin1String("Type") && type.isNull()) type = value;
    else if (key == QLatin1String("Exec") && exec.isNull()) exec = value;
    else if (key == QLatin1String("URL") && url.isNull()) url = value;
    else if (key == QLatin1String("Path") && workingFolder.isNull()) workingFolder = value;
  }
  if (!isEntry) return std::nullopt;
  EntryTarget t;
  t.workingFolder = workingFolder;
  // A Link entry counts only when its URL is a file: URL; every other type is read as an
  // application and opens the first argument of its Exec.
  if (type == QLatin1String("Link")) {
    const QUrl link(url);
    if (!link.isLocalFile()) return std::nullopt;
    t.target = link.toLocalFile();
  } else {
    QStringList args = execArguments(exec);
    // "env xdg-open /opt/Tavo/x" gives the target /opt/Tavo/x.
    if (!args.isEmpty() && args.first() == QLatin1String("env")) args.removeFirst();
    if (!args.isEmpty() && args.first() == QLatin1String("xdg-open")) args.removeFirst();
    if (args.isEmpty()) return std::nullopt;
    t.target = args.first();
  }
  if (t.target.isEmpty()) return std::nullopt;
  return t;
}

bool isInFolder(const QString& path, const QString& folder) {
  if (path.isEmpty() || folder.isEmpty() || QDir::isRelativePath(path) || QDir::isRelativePath(folder)) return false;
  const QString p = QDir::cleanPath(path);
  const QString f = QDir::cleanPath(folder);
  // The appended slash keeps /opt/Tavo2 out of /opt/Tavo; when the folder is the root, every
  // absolute path lies inside it.
  return p == f || p.startsWith(f == QLatin1String("/") ? f : f + QLatin1Char('/'));
}

bool isEntryOfInstallation(const QString& entryPath, const QString& installFolder) {
  struct stat st {};
  // lstat, so a symbolic link in the entry's place is refused, not followed.
  if (::lstat(QFile::encodeName(entryPath).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const std::optional<EntryTarget> entry = readEntryTarget(entryPath);
  if (!entry) return false;
  // What it opens lies in the folder, not the folder itself.
  if (QDir::cleanPath(entry->target) == QDir::cleanPath(installFolder)) return false;
  if (!isInFolder(entry->target, installFolder)) return false;
  // An entry without Path passes; one whose Path lies outside the folder does not.
  return entry->workingFolder.isEmpty() || isInFolder(entry->workingFolder, installFolder);
}

}  // namespace tavo::setup
