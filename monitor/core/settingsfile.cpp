/*
 * Holds the monitor's settings and keeps them in a key=value file in the program folder.
 * InitDefaults puts every value at its default. LoadSettings then applies the file's lines in
 * order through applyLine and announces the resulting values once at the end, with or without a
 * file. SaveSettings rewrites the whole file from the current state. The selected interface is
 * kept in the shared TrafficCounters, and its range check needs the interface table read before
 * the file is loaded.
 */
#include "monitor/core/settingsfile.h"

#include "common/keyvalue.h"
#include "common/numbers.h"
#include "common/textfile.h"
#include "monitor/core/monitorlog.h"
#include "monitor/core/ratehistories.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace tavo::monitor {

namespace {

constexpr std::int16_t kDefaultDLLimit = 1024;
constexpr int kOpaque = 255;
// Ticks between redraws for each time base of the mini graph.
constexpr std::int16_t kRedrawEverySecond = 1;
constexpr std::int16_t kRedrawEveryMinute = 60;
// The window position is kept in 16 bits, as the screen coordinates it was
// saved from.
constexpr double kMinPosition = -32768.0, kMaxPosition = 32767.0;

// Turns the stored time base into the tick count the redraw follows. Only kGraphPerMinute gives 60
// ticks; any other value, even an unknown one, gives 1.
std::int16_t redrawPeriod(std::int16_t graphRefresh) {
  return graphRefresh == kGraphPerMinute ? kRedrawEveryMinute : kRedrawEverySecond;
}

// Pairs a file key with the option it switches, so applyLine can handle all flag keys with one
// loop.
struct BooleanKey {
  const char* key;
  Option option;
};
// A flag is on only when its value is exactly "Vrai" or "True". Any other value, empty included,
// turns the option off.
constexpr BooleanKey kBooleanKeys[] = {
    {"KbitMode", Option::Inbits},
    {"KbyteMode", Option::InBytes},
    {"CumuledMode", Option::Cumul},
    {"MeanMode", Option::Mean},
    {"ShowDL", Option::DL},
    {"ShowUL", Option::UL},
    {"MinimizeAllMode", Option::MinAll},
    {"MinimizeTavoMode", Option::MinTavo},
};

}  // namespace

// The counters and regional format are kept by reference, so both must outlive this object.
SettingsFile::SettingsFile(const QString& folder, TrafficCounters& counters, const RegionalFormat& regional)
    : folder_(folder), counters_(counters), regional_(regional) {}

QString SettingsFile::settingsPath() const { return folder_ + QStringLiteral("/Tavo.ini"); }
QString SettingsFile::skinsFolder() const { return folder_ + QStringLiteral("/skins"); }

// GraphRefresh and graphRefreshPeriod_ are set together so the redraw period matches the time
// base. Interface 0 stands for all interfaces.
void SettingsFile::InitDefaults() {
  graphRefreshPeriod_ = kRedrawEverySecond;
  settings_.setGraphRefresh(kGraphPerSecond);
  settings_.setDLLimit(kDefaultDLLimit);
  counters_.selectInterface(0);
  settings_.setWindowPosition(QPointF(0, 0));
  settings_.setOption(Option::DL, true);
  settings_.setChkUpdate(0);
  settings_.setOption(Option::InBytes, true);
  settings_.setOption(Option::MinAll, true);
  settings_.setScrTransp(kOpaque);
  settings_.setChkLogging(0);
  // Without it the skins are the built-in one only; the monitor runs on.
  if (!QFileInfo::exists(skinsFolder()) && !QDir(folder_).mkdir(QStringLiteral("skins")))
    qCWarning(monitorLog) << "the skins folder could not be made:" << skinsFolder();
  settings_.setSkinDescriptorFile(builtInSkinName());
}

// Keys are compared exactly. Unknown keys are ignored, and a key given twice keeps its last value
// because lines arrive in file order.
void SettingsFile::applyLine(const QString& key, const QString& value) {
  if (key == QLatin1String("Lang")) {
    // Only "FR" keeps French; any other value, "fr" included, switches to English.
    isFrench_ = value == QLatin1String("FR");
    return;
  }
  for (const auto& [name, option] : kBooleanKeys) {
    if (key == QLatin1String(name)) {
      settings_.setOption(option, value == QLatin1String("Vrai") || value == QLatin1String("True"));
      return;
    }
  }
  if (key == QLatin1String("Interface")) {
    int n = readInt16(value);
    // Beyond the interfaces read at start, or beyond the table: all interfaces.
    if (n > counters_.interfaces().InterfaceCount || n < 0 || n >= kTableEntries) n = 0;
    counters_.selectInterface(n);
  } else if (key == QLatin1String("Transparency")) {
    settings_.setScrTransp(readInt16(value));
  } else if (key == QLatin1String("DLLimit")) {
    settings_.setDLLimit(readInt16(value));
  } else if (key == QLatin1String("GraphRefresh")) {
    // An unknown time base draws per second.
    settings_.setGraphRefresh(readInt16(value) == kGraphPerMinute ? kGraphPerMinute : kGraphPerSecond);
  } else if (key == QLatin1String("DetailedLog")) {
    settings_.setChkLogging(readInt16(value));
  } else if (key == QLatin1String("CheckVersion")) {
    settings_.setChkUpdate(readInt16(value));
  } else if (key == QLatin1String("SkinDescriptorFile")) {
    settings_.setSkinDescriptorFile(value);
  } else if (key == QLatin1String("WindowPositionX") || key == QLatin1String("WindowPositionY")) {
    // The value is clamped to the 16-bit range. Only one coordinate of the stored point changes,
    // so the X and Y lines may come in either order.
    const double v = std::clamp(leadingNumber(value), kMinPosition, kMaxPosition);
    QPointF p = settings_.windowPosition();
    if (key.endsWith(QLatin1Char('X'))) p.setX(v);
    else p.setY(v);
    settings_.setWindowPosition(p);
  }
}

// A missing file is silent and leaves the defaults. A file that exists but cannot be read is
// reported only when a failures sink is set.
void SettingsFile::LoadSettings() {
  const TextReadResult file = readTextLines(settingsPath());
  if (file.ok) {
    for (const auto& [key, value] : parseKeyValueLines(file.lines)) applyLine(key, value);
  } else if (pathKind(settingsPath()) != PathKind::Missing && failures_) {
    // There, but not to be read (a named pipe, a folder, a link to nothing):
    // the defaults hold, and the user hears why.
    failures_->failed({FileFailure::Action::ReadSettings, settingsPath(), file.error, {}});
  }
  // What the loader applies once at the end, also without a file.
  emit settings_.scrTranspChanged(settings_.scrTransp());
  // These signals fire once even when no line changed a value, so listeners also receive the
  // defaults.
  emit settings_.dlLimitChanged(settings_.DLLimit());
  graphRefreshPeriod_ = redrawPeriod(settings_.GraphRefresh());
  emit settings_.graphRefreshChanged(settings_.GraphRefresh());
  // Announces the shown direction: download when it is on, otherwise upload.
  emit settings_.optionChanged(settings_.optDL() ? Option::DL : Option::UL, true);
}

// Keys are written in a fixed order. Flags use the regional true and false words, and numbers
// other than the position use plain digits.
void SettingsFile::SaveSettings() {
  const QString t = regional_.trueWord();
  const QString f = regional_.falseWord();
  auto b = [&](bool on) { return on ? t : f; };
  QLocale loc = regional_.locale();
  // Without group separators, a coordinate of 1234 is written as "1234", not with the locale's
  // thousands mark.
  loc.setNumberOptions(QLocale::OmitGroupSeparator);
  // The live window position is preferred over the one last loaded or set.
  const QPointF pos = windowPosition_ ? windowPosition_() : settings_.windowPosition();
  // The value is rounded through float and written with up to 7 significant digits in the locale's
  // decimal mark. For example, 10.5 in a French locale becomes "10,5".
  auto px = [&](double v) { return loc.toString(double(float(v)), 'g', 7); };
  const MonitorSettings& s = settings_;
  const QStringList lines = {
      QStringLiteral("Lang=") + (isFrench_ ? QStringLiteral("FR") : QStringLiteral("EN")),
      QStringLiteral("Interface=") + QString::number(counters_.interfaces().SelectedInterface),
      QStringLiteral("Transparency=") + QString::number(s.scrTransp()),
      QStringLiteral("KbitMode=") + b(s.optInbits()),
      QStringLiteral("KbyteMode=") + b(s.optInBytes()),
      QStringLiteral("CumuledMode=") + b(s.optCumul()),
      QStringLiteral("MeanMode=") + b(s.optMean()),
      QStringLiteral("DLLimit=") + QString::number(s.DLLimit()),
      QStringLiteral("GraphRefresh=") + QString::number(s.GraphRefresh()),
      QStringLiteral("ShowDL=") + b(s.optDL()),
      QStringLiteral("ShowUL=") + b(s.optUL()),
      QStringLiteral("MinimizeAllMode=") + b(s.optMinAll()),
      QStringLiteral("MinimizeTavoMode=") + b(s.optMinTavo()),
      QStringLiteral("DetailedLog=") + QString::number(s.chkLogging()),
      QStringLiteral("CheckVersion=") + QString::number(s.chkUpdate()),
      QStringLiteral("SkinDescriptorFile=") + s.SkinDescriptorFile(),
      QStringLiteral("WindowPositionX=") + px(pos.x()),
      QStringLiteral("WindowPositionY=") + px(pos.y()),
  };
  QString error;
  // The file is replaced as a whole, so a failed write leaves the previous file.
  const bool saved = writeLinesAtomically(settingsPath(), lines, &error);
  if (failures_) {
    if (saved) failures_->succeeded(settingsPath());
    else failures_->failed({FileFailure::Action::SaveSettings, settingsPath(), error, {}});
  }
  // A failure is also logged, whether or not a failures sink is set.
  if (!saved) qCWarning(monitorLog) << "Tavo.ini could not be replaced:" << error;
}

void SettingsFile::removeLeftOverTemporaries() {
  // Each left-over that could not be removed is logged, and startup goes on.
  for (const QString& kept : removeReplacementLeftOvers(folder_, QStringLiteral("Tavo.ini")))
    qCWarning(monitorLog) << "a left-over of an earlier settings save could not be removed:" << kept;
}

// The DL limit is always applied. The delay index changes the time base and the redraw period only
// when it is one of the two known values; any other index leaves both as they were.
void SettingsFile::applyGraphSettings(std::int16_t dlLimit, int graphDelayIndex) {
  settings_.setDLLimit(dlLimit);
  if (graphDelayIndex == kGraphPerSecond || graphDelayIndex == kGraphPerMinute) {
    settings_.setGraphRefresh(std::int16_t(graphDelayIndex));
    graphRefreshPeriod_ = redrawPeriod(std::int16_t(graphDelayIndex));
  }
}

}  // namespace tavo::monitor
