#include "common/textfile.h"

#include "common/programlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavo {

QByteArray encodeText(const QString& text) {
  QStringEncoder enc(QStringConverter::System);
  return enc.encode(text);
}

QString decodeText(const QByteArray& bytes) {
  QStringDecoder dec(QStringConverter::System);
  return dec.decode(bytes);
}

namespace {

QByteArray encodeLines(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) {
    bytes += encodeText(line);
    bytes += kLineEnd;
  }
  return bytes;
}

}  // namespace

QStringList splitLines(const QString& text, bool* endsWithLineEnd) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      lines.append(text.mid(start, i - start));
      if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
      start = i + 1;
    }
  }
  const bool ended = start == n;
  if (!ended) lines.append(text.mid(start));
  if (endsWithLineEnd) *endsWithLineEnd = ended;
  return lines;
}

PathKind pathKindOfMode(unsigned mode) {
  if (S_ISREG(mode)) return PathKind::File;
  if (S_ISDIR(mode)) return PathKind::Folder;
  if (S_ISFIFO(mode)) return PathKind::Pipe;
  return PathKind::Special;
}

PathKind pathKind(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat st {};
  if (::lstat(name.constData(), &st) != 0) return PathKind::Missing;
  if (S_ISLNK(st.st_mode)) {
    struct stat target {};
    return ::stat(name.constData(), &target) != 0 ? PathKind::DanglingLink : pathKindOfMode(target.st_mode);
  }
  return pathKindOfMode(st.st_mode);
}

QString pathKindReason(PathKind kind, bool french) {
  switch (kind) {
    case PathKind::Folder: return french ? QStringLiteral("c'est un dossier") : QStringLiteral("it is a folder");
    case PathKind::DanglingLink:
      return french ? QStringLiteral("c'est un lien vers un fichier absent")
                    : QStringLiteral("it is a link to a missing file");
    case PathKind::Pipe:
      return french ? QStringLiteral("c'est un tube nomm\u00e9 (FIFO), pas un fichier")
                    : QStringLiteral("it is a named pipe (FIFO), not a file");
    case PathKind::Special:
      return french ? QStringLiteral("c'est un fichier sp\u00e9cial, pas un fichier ordinaire")
                    : QStringLiteral("it is a special file, not a regular file");
    case PathKind::Missing:
    case PathKind::File: break;
  }
  return {};
}

QString translatedPathKindReason(const QString& reason, bool french) {
  for (PathKind k : {PathKind::Folder, PathKind::DanglingLink, PathKind::Pipe, PathKind::Special})
    if (reason == pathKindReason(k, !french) || reason == pathKindReason(k, french)) return pathKindReason(k, french);
  return reason;
}

TextReadResult readTextLines(const QString& path, qint64 maxBytes) {
  TextReadResult r;
  // Without blocking: a named pipe in a file's place would hold the
  // reader until something writes into it.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    r.error = QString::fromLocal8Bit(std::strerror(errno));
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    r.error = S_ISDIR(st.st_mode) ? QString::fromLocal8Bit(std::strerror(EISDIR))
                                  : pathKindReason(pathKindOfMode(st.st_mode), false);
    ::close(fd);
    return r;
  }
  QFile f;
  if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    r.error = f.errorString();
    return r;
  }
  if (f.size() > maxBytes) {
    r.error = QString::fromLocal8Bit(std::strerror(EFBIG));
    return r;
  }
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) {
    r.error = f.errorString();
    return r;
  }
  r.ok = true;
  r.lines = splitLines(decodeText(bytes), &r.endsWithLineEnd);
  return r;
}

bool writeLinesAtomically(const QString& path, const QStringList& lines, QString* error) {
  QSaveFile f(path);
  auto fail = [&] {
    if (error) *error = f.errorString();
    return false;
  };
  if (QFileInfo(path).isDir()) {
    if (error) *error = QString::fromLocal8Bit(std::strerror(EISDIR));
    return false;
  }
  // Unbuffered, so that a write cut short by a full disk is seen here: a
  // buffered one reports every byte taken, and its commit then puts a cut
  // file in the old one's place.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fail();
  const QByteArray bytes = encodeLines(lines);
  if (f.write(bytes) != bytes.size()) {
    const QString reason = f.errorString();
    f.cancelWriting();
    if (error) *error = reason;
    return false;
  }
  return f.commit() || fail();
}

namespace {

// Writes every byte, going on after short writes; false at the first error.
bool writeAll(int fd, const char* data, qint64 size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size_t(size));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;  // nothing taken and no reason given: the disk is full
    if (n <= 0) return false;
    data += n;
    size -= n;
  }
  return true;
}

QString systemReason(int err) { return QString::fromLocal8Bit(std::strerror(err ? err : EIO)); }

// A new file's name is only safe on the disk once its folder is flushed.
// The line itself is there: a folder that cannot be flushed is told, not
// a failure of the append.
void syncFolderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0)
    qCWarning(tavo::programLog) << "the new file" << QFile::decodeName(path)
                                << "may not be on the disk yet: its folder could not be flushed:"
                                << systemReason(errno);
  if (fd >= 0) ::close(fd);
}

}  // namespace

bool appendLineDurably(const QString& path, const QString& line, QString* error) {
  return appendLinesDurably(path, {line}, error);
}

bool appendLinesDurably(const QString& path, const QStringList& lines, QString* error) {
  auto reason = [&](int err) {
    if (error) *error = QString::fromLocal8Bit(std::strerror(err ? err : EIO));
  };
  const QByteArray name = QFile::encodeName(path);
  bool created = false;
  // O_NONBLOCK: a named pipe or a device in the file's place must not hold
  // the monitor in its open; it is refused below as not a file.
  constexpr int kFlags = O_RDWR | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  int fd = ::open(name.constData(), kFlags);
  if (fd < 0 && errno == ENOENT) {
    if (pathKind(path) == PathKind::DanglingLink) {
      // Never created through a link whose target is gone: the user's link
      // says where the file belongs, and that place is not there now.
      if (error) *error = pathKindReason(PathKind::DanglingLink, false);
      return false;
    }
    fd = ::open(name.constData(), kFlags | O_CREAT | O_EXCL, 0666);
    created = fd >= 0;
  }
  if (fd < 0) {
    reason(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) reason(EISDIR);
    else if (error) *error = pathKindReason(pathKindOfMode(st.st_mode), false);
    ::close(fd);
    return false;
  }
  // Written in full, blocking as any file write: only the open was not to wait.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  const off_t before = st.st_size;
  QByteArray bytes;
  if (before > 0) {
    // A file that ends in the middle of a line (left so by an older
    // program) gets its line ended first, so the new record is not glued
    // to the fragment.
    char last = 0;
    if (::pread(fd, &last, 1, before - 1) == 1 && last != '\n' && last != '\r') bytes += kLineEnd;
  }
  bytes += encodeLines(lines);
  const bool ok = writeAll(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0;
  if (!ok) {
    reason(errno);
    // Whatever part of the line reached the file goes again: a fragment
    // would stand as a broken record before every later line.
    // The caller learns why the append failed; that the file could not be
    // put back as it was is told here.
    if (created) {
      if (::unlink(name.constData()) != 0)
        qCWarning(tavo::programLog) << "could not remove" << path
                                    << "again after a failed append:" << systemReason(errno);
    } else if (::ftruncate(fd, before) != 0 || ::fsync(fd) != 0) {
      qCWarning(tavo::programLog) << "could not cut" << path << "back to" << qint64(before)
                                  << "bytes after a failed append, a part of a line may stay:" << systemReason(errno);
    }
  }
  ::close(fd);
  if (ok && created) syncFolderOf(name);
  return ok;
}

bool endsWithLines(const QString& path, const QStringList& lines) {
  const QByteArray block = encodeLines(lines);
  QFile f(path);
  // Not a file (a named pipe would hold the open): it holds no lines.
  if (pathKind(path) != PathKind::File || !f.open(QIODevice::ReadOnly)) return false;
  const qint64 size = f.size();
  if (size < block.size()) return false;
  const qint64 from = size - block.size() - (size > block.size() ? 1 : 0);
  if (!f.seek(from)) return false;
  const QByteArray tail = f.readAll();
  if (!tail.endsWith(block)) return false;
  if (tail.size() == block.size()) return true;
  return tail.front() == '\n' || tail.front() == '\r';
}

QStringList removeReplacementLeftOvers(const QString& folder, const QString& name) {
  const QRegularExpression pattern(QStringLiteral("^") + QRegularExpression::escape(name) +
                                   QStringLiteral("\\.[A-Za-z0-9]{6}$"));
  QStringList kept;
  const QDir dir(folder);
  for (const QFileInfo& entry :
       dir.entryInfoList({name + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden | QDir::System)) {
    if (entry.isSymLink() || !entry.isFile() || !pattern.match(entry.fileName()).hasMatch()) continue;
    if (!QFile::remove(entry.filePath())) kept << entry.filePath();
  }
  return kept;
}

bool canWriteIn(const QString& folder, QString* error) {
  const QByteArray dir = QFile::encodeName(folder);
  auto fail = [&](int err) {
    if (error) *error = QString::fromLocal8Bit(std::strerror(err));
    return false;
  };
  // One block is what the smallest new line needs: a full disk refuses it.
  const char probe[] = "Tavo\r\n";
  int fd = ::open(dir.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  QByteArray named;
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    named = dir + "/.Tavo-probe-XXXXXX";
    fd = ::mkostemp(named.data(), O_CLOEXEC);
  }
  if (fd < 0) return fail(errno);
  const bool ok = writeAll(fd, probe, qint64(sizeof probe - 1)) && ::fdatasync(fd) == 0;
  const int err = errno;
  ::close(fd);
  if (!named.isEmpty() && ::unlink(named.constData()) != 0)
    qCWarning(tavo::programLog) << "could not remove the probe file" << QFile::decodeName(named) << ":"
                                << systemReason(errno);
  return ok ? true : fail(err ? err : EIO);
}

}  // namespace tavo
