/*
 * Builds the texts of freedesktop launcher entries, submenu directory entries and merged menu
 * files, and writes them so that a file is replaced whole or not at all. desktopEntryText quotes
 * each Exec argument with quoteExecArgument, joins them, then passes the whole line through
 * escapeStringValue, so both layers of escaping stack. writeTextFile and writeDesktopEntry both go
 * through replaceFile, which writes a temporary beside the target and renames it over.
 * makeFolderPath creates a folder chain one level at a time.
 */
#include "installer/core/desktopentry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace tavo::setup {

// Example: the argument a"b%c becomes "a\"b%%c"; the quote gets a backslash and the percent sign
// is doubled.
QString quoteExecArgument(const QString& argument) {
  QString out = QStringLiteral("\"");
  for (const QChar c : argument) {
    // These four characters still have meaning inside double quotes, so each gets a backslash.
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
      out += QLatin1Char('\\');
    else if (c == QLatin1Char('%')) out += QLatin1Char('%');
    out += c;
  }
  out += QLatin1Char('"');
  return out;
}

QString escapeStringValue(const QString& value) {
  QString out;
  out.reserve(value.size());
  // Only a blank at index 0 becomes \s; later blanks stay as they are. Example: " a b" gives "\sa
  // b".
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value.at(i);
    if (c == QLatin1Char('\\')) out += QStringLiteral("\\\\");
    else if (c == QLatin1Char('\n')) out += QStringLiteral("\\n");
    else if (c == QLatin1Char('\r')) out += QStringLiteral("\\r");
    else if (c == QLatin1Char('\t')) out += QStringLiteral("\\t");
    else if (c == QLatin1Char(' ') && i == 0) out += QStringLiteral("\\s");
    else out += c;
  }
  return out;
}

QString desktopEntryText(const DesktopEntry& entry) {
  QStringList quoted;
  // GLib looks for the program under its name before it turns "%%" into
  // "%", so a program whose path holds a percent sign is started through
  // env, whose arguments are expanded as they should be.
  if (!entry.exec.isEmpty() && entry.exec.first().contains(QLatin1Char('%'))) quoted << QStringLiteral("env");
  for (qsizetype i = 0; i < entry.exec.size(); ++i) {
    const QString& a = entry.exec.at(i);
    // A program named by a plain word (xdg-open) is found on the PATH and
    // needs no quotes.
    const bool plainWord =
        i == 0 && !a.isEmpty() && std::all_of(a.begin(), a.end(), [](QChar c) {
          return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                 (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('_');
        });
    quoted << (plainWord ? a : quoteExecArgument(a));
  }
  QString t;
  t += QStringLiteral("[Desktop Entry]\n");
  t += QStringLiteral("Type=Application\n");
  t += QStringLiteral("Version=1.0\n");
  t += QStringLiteral("Name=") + escapeStringValue(entry.name) + QLatin1Char('\n');
  // The string escapes are applied after quoting. For the argument a"b, quoteExecArgument gives
  // "a\"b", and this step turns that into "a\\"b" in the file.
  t += QStringLiteral("Exec=") + escapeStringValue(quoted.join(QLatin1Char(' '))) + QLatin1Char('\n');
  t += QStringLiteral("Path=") + escapeStringValue(entry.path) + QLatin1Char('\n');
  t += QStringLiteral("Icon=") + escapeStringValue(entry.icon) + QLatin1Char('\n');
  t += QStringLiteral("Terminal=false\n");
  // Categories are written raw, without escaping; an empty value leaves the key out entirely.
  if (!entry.categories.isEmpty()) t += QStringLiteral("Categories=") + entry.categories + QLatin1Char('\n');
  return t;
}

QString directoryEntryText(const QString& name, const QString& icon) {
  return QStringLiteral("[Desktop Entry]\nType=Directory\nVersion=1.0\nName=") + escapeStringValue(name) +
         QStringLiteral("\nIcon=") + escapeStringValue(icon) + QLatin1Char('\n');
}

QString mergedMenuText(const QString& name, const QString& directoryFile, const QStringList& entryIds) {
  QString xml;
  QXmlStreamWriter w(&xml);
  w.setAutoFormatting(true);
  w.writeStartDocument();
  w.writeDTD(
      QStringLiteral("<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                     " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">"));
  w.writeStartElement(QStringLiteral("Menu"));
  w.writeTextElement(QStringLiteral("Name"), QStringLiteral("Applications"));
  // The submenu is nested inside the Applications menu. Each entry id becomes one Filename element
  // under Include.
  w.writeStartElement(QStringLiteral("Menu"));
  w.writeTextElement(QStringLiteral("Name"), name);
  w.writeTextElement(QStringLiteral("Directory"), directoryFile);
  w.writeStartElement(QStringLiteral("Include"));
  for (const QString& id : entryIds) w.writeTextElement(QStringLiteral("Filename"), id);
  w.writeEndElement();
  w.writeEndElement();
  w.writeEndElement();
  w.writeEndDocument();
  return xml;
}

namespace {

// Writes bytes into a new file beside path and renames it over path, so
// that the file is replaced whole or not at all; mode is the new file's.
bool replaceFile(const QString& path, const QByteArray& bytes, mode_t mode, int* error) {
  QByteArray temporary = QFile::encodeName(path) + ".tavo-XXXXXX";
  // mkstemp fills in the XXXXXX in place, so temporary then holds the real name that the later
  // unlink and rename calls use.
  const int fd = ::mkstemp(temporary.data());
  const auto fail = [&](int number) {
    if (error) *error = number;
    return false;
  };
  if (fd < 0) return fail(errno);
  // Loops over partial writes and retries after EINTR; any other error removes the temporary.
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int number = errno;
      ::close(fd);
      ::unlink(temporary.constData());
      return fail(number);
    }
    done += n;
  }
  // The mode is set while the file is still open. The result of close is also checked, so a
  // failure reported only at close removes the temporary too.
  if (::fchmod(fd, mode) != 0 || ::close(fd) != 0) {
    const int number = errno;
    ::unlink(temporary.constData());
    return fail(number);
  }
  // The rename is the single step that swaps in the new content. On failure the target is left
  // untouched and the temporary is removed.
  if (::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
    const int number = errno;
    ::unlink(temporary.constData());
    return fail(number);
  }
  return true;
}

}  // namespace

bool writeTextFile(const QString& path, const QString& text, int* error) {
  return replaceFile(path, text.toUtf8(), 0644, error);
}

bool writeDesktopEntry(const QString& path, const DesktopEntry& entry, bool executable, int* error) {
  return replaceFile(path, desktopEntryText(entry).toUtf8(), executable ? 0755 : 0644, error);
}

bool makeFolderPath(const QString& folder, int* error) {
  const QString clean = QDir::cleanPath(folder);
  // Starting the search at index 1 skips a leading slash. For "/a/b/c" the loop tries "/a", then
  // "/a/b", then "/a/b/c".
  qsizetype from = 1;
  for (;;) {
    const qsizetype slash = clean.indexOf(QLatin1Char('/'), from);
    const QString part = slash < 0 ? clean : clean.left(slash);
    // A part that is already a folder is skipped. Otherwise it is made with mode 0755, which the
    // process umask may narrow.
    if (!QFileInfo(part).isDir() && ::mkdir(QFile::encodeName(part).constData(), 0755) != 0) {
      const int number = errno;
      // Made meanwhile by someone else is made all the same.
      if (number != EEXIST || !QFileInfo(part).isDir()) {
        if (error) *error = number;
        return false;
      }
    }
    // The last part has been handled, so the whole chain exists.
    if (slash < 0) return true;
    from = slash + 1;
  }
}

}  // namespace tavo::setup
