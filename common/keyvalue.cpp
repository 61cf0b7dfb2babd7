#include "common/keyvalue.h"

#include "common/programlog.h"
#include "common/textfile.h"

#include <QFileInfo>

namespace tavo {

std::vector<KeyValue> parseKeyValueLines(const QStringList& lines) {
  std::vector<KeyValue> pairs;
  pairs.reserve(static_cast<size_t>(lines.size()));
  for (const QString& line : lines) {
    if (line.isEmpty()) continue;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    pairs.emplace_back(line.left(eq), line.mid(eq + 1));
  }
  return pairs;
}

std::vector<KeyValue> readKeyValueFile(const QString& path, bool* exists) {
  const TextReadResult text = readTextLines(path);
  if (exists) *exists = text.ok;
  if (!text.ok) {
    // A missing file is the usual first start; one that is there and
    // cannot be read is a failure the caller only sees as no pairs.
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
      qCWarning(tavo::programLog) << "could not read" << path << ":" << text.error;
    return {};
  }
  return parseKeyValueLines(text.lines);
}

}  // namespace tavo
