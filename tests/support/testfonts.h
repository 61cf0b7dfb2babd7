#pragma once
// The fonts of a test run, chosen by the test binary itself. What a widget
// test measures (a text's width, a label's height, an underline's row)
// depends on the fonts; a machine with many fonts installed (Noto Sans
// becomes the desktop's sans on most of them) would otherwise measure
// otherwise than a bare one. So the main of every test binary writes a
// fontconfig configuration of its own and names it in FONTCONFIG_FILE,
// which every program a test starts inherits: it shows only the fonts of
// the packages build.sh installs (DejaVu from fonts-dejavu-core, Noto Sans
// from fonts-noto-core, Cantarell, Liberation), makes DejaVu Sans the sans
// font whatever else is there, and gives the skins' and windows' named
// fonts (Arial, Courier, MS Sans Serif ...) the one substitute a desktop
// gives them. A test that measures a font names it; the others meet
// DejaVu Sans on every machine.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>

namespace tavo::testing {

// The sans font of every test that names none.
inline constexpr char kTestSansFamily[] = "DejaVu Sans";

// The configuration itself: the font files allowed, the substitutes and
// the rendering (grey antialiasing, slight hinting, as Debian's defaults),
// with its caches in cacheFolder (the system's caches are read too; a
// program of another user writes into its own cache folder).
inline QByteArray privateFontConfig(const QString& cacheFolder) {
  QByteArray conf = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <dir>/usr/share/fonts/truetype/noto</dir>
  <dir>/usr/share/fonts/opentype/cantarell</dir>
  <dir>/usr/share/fonts/truetype/liberation2</dir>
  <cachedir>@CACHE@</cachedir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <selectfont>
    <rejectfont>
      <glob>/usr/share/fonts/truetype/dejavu/*</glob>
      <glob>/usr/share/fonts/truetype/noto/*</glob>
    </rejectfont>
    <acceptfont>
      <!-- fonts-dejavu-core's files; fonts-dejavu-extra shares the folder -->
      <glob>/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf</glob>
      <glob>/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf</glob>
      <glob>/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf</glob>
      <glob>/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf</glob>
      <glob>/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf</glob>
      <glob>/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf</glob>
      <!-- of fonts-noto-core's hundreds of families, Noto Sans alone -->
      <glob>/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf</glob>
      <glob>/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf</glob>
      <glob>/usr/share/fonts/truetype/noto/NotoSans-Italic.ttf</glob>
      <glob>/usr/share/fonts/truetype/noto/NotoSans-BoldItalic.ttf</glob>
    </acceptfont>
  </selectfont>
  <!-- Every request ends with a generic family, sans when it named none. -->
  <match target="pattern">
    <test qual="all" name="family" compare="not_eq"><string>sans-serif</string></test>
    <test qual="all" name="family" compare="not_eq"><string>serif</string></test>
    <test qual="all" name="family" compare="not_eq"><string>monospace</string></test>
    <edit name="family" mode="append_last"><string>sans-serif</string></edit>
  </match>
  <alias binding="same"><family>Arial</family><accept><family>Liberation Sans</family></accept></alias>
  <alias binding="same"><family>Helvetica</family><accept><family>Liberation Sans</family></accept></alias>
  <alias binding="same"><family>Courier</family><accept><family>Liberation Mono</family></accept></alias>
  <alias binding="same"><family>Courier New</family><accept><family>Liberation Mono</family></accept></alias>
  <alias binding="same"><family>Times New Roman</family><accept><family>Liberation Serif</family></accept></alias>
  <alias binding="strong"><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="strong"><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>
  <alias binding="strong"><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <match target="pattern">
    <edit name="antialias" mode="append"><bool>true</bool></edit>
    <edit name="hinting" mode="append"><bool>true</bool></edit>
    <edit name="hintstyle" mode="append"><const>hintslight</const></edit>
    <edit name="rgba" mode="append"><const>none</const></edit>
    <edit name="lcdfilter" mode="append"><const>lcddefault</const></edit>
  </match>
</fontconfig>
)";
  conf.replace("@CACHE@", cacheFolder.toUtf8());
  return conf;
}

class PrivateFontConfig {
 public:
  PrivateFontConfig() = default;
  PrivateFontConfig(const PrivateFontConfig&) = delete;
  PrivateFontConfig& operator=(const PrivateFontConfig&) = delete;

  // Writes the configuration; its path, or empty when it could not.
  QString write() {
    if (!folder_.isValid()) return {};
    QString path = folder_.filePath(QStringLiteral("fonts.conf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    const QByteArray conf = privateFontConfig(folder_.filePath(QStringLiteral("cache")));
    if (file.write(conf) != conf.size() || !file.flush()) return {};
    // Programs that tests start as another user (tests/faults) read it too;
    // they write their caches into their own (private) cache folder.
    const auto readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (!file.setPermissions(readable) ||
        !QFile::setPermissions(folder_.path(), readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther))
      return {};
    return path;
  }

 private:
  QTemporaryDir folder_;
};

// For a test binary's main, before Qt starts: this process and every
// program it starts see the fonts above, whatever the machine has.
inline void usePrivateFontConfig(PrivateFontConfig& fonts) {
  const QString path = fonts.write();
  if (path.isEmpty()) {
    // Said loudly: the measures of this run then follow the machine's fonts.
    std::fprintf(stderr, "test main: no private fonts configuration could be written\n");
    return;
  }
  qputenv("FONTCONFIG_FILE", path.toLocal8Bit());
  qunsetenv("FONTCONFIG_PATH");
}

}  // namespace tavo::testing
