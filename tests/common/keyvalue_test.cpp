/*
 * Tests how lines of the form key=value become ordered pairs, both from a list of strings and from
 * a file on disk. readKeyValueFile also reports whether the file was there, and a file that is
 * present but unreadable is warned about once in the program's logging category.
 */
#include "common/keyvalue.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

#include "common/programlog.h"
#include "common/textfile.h"
#include "tests/support/categorywarnings.h"

using tavo::KeyValue;
using tavo::parseKeyValueLines;

TEST(KeyValue, SplitsAtFirstEqualsAndKeepsBlanks) {
  // The first '=' splits the line, so later '=' stay in the value. Spaces are kept on both sides,
  // and "x=" gives an empty value.
  const auto pairs = parseKeyValueLines({"SkinDescriptorFile=/a=b.xsd", " KbitMode=True", "Lang=EN ", "x="});
  ASSERT_EQ(pairs.size(), 4u);
  EXPECT_EQ(pairs[0], KeyValue("SkinDescriptorFile", "/a=b.xsd"));
  EXPECT_EQ(pairs[1], KeyValue(" KbitMode", "True"));
  EXPECT_EQ(pairs[2], KeyValue("Lang", "EN "));
  EXPECT_EQ(pairs[3], KeyValue("x", ""));
}

TEST(KeyValue, SkipsEmptyLinesAndLinesWithoutEquals) {
  // "   " has no '=' and is dropped like the empty and garbage lines.
  const auto pairs = parseKeyValueLines({"", "garbage line", "Lang=FR", "   "});
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].first, "Lang");
}

TEST(KeyValue, KeepsFileOrderSoLaterLinesWin) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Tavo.ini");
  // All three pairs come back in file order, so a caller taking the last match gets Lang=EN.
  ASSERT_TRUE(tavo::writeLinesAtomically(path, {"Lang=FR", "Interface=2", "Lang=EN"}));
  bool exists = false;
  const auto pairs = tavo::readKeyValueFile(path, &exists);
  EXPECT_TRUE(exists);
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs.back(), KeyValue("Lang", "EN"));
}

TEST(KeyValue, MissingFileGivesNothing) {
  // exists starts true so the test shows the reader clears it.
  bool exists = true;
  EXPECT_TRUE(tavo::readKeyValueFile("/nonexistent/dir/Tavo.ini", &exists).empty());
  EXPECT_FALSE(exists);
}

// The program that reads is told why a file that is there gave nothing, in
// its own category; a missing file is the usual first start and says
// nothing.
TEST(KeyValue, AFileThatCannotBeReadIsToldInTheProgramsCategory) {
  static const QLoggingCategory programCategory("tavo.test");
  tavo::setProgramLog(programCategory);
  QTemporaryDir dir;
  const QString unreadable = dir.filePath("Tavo.ini");
  // A folder at the file's name is present yet cannot be read as a file; the reader still reports
  // exists as false.
  ASSERT_TRUE(QDir().mkdir(unreadable));
  {
    tavo::test::CategoryWarnings warnings("tavo.test");
    bool exists = true;
    EXPECT_TRUE(tavo::readKeyValueFile(unreadable, &exists).empty());
    EXPECT_FALSE(exists);
    ASSERT_EQ(warnings.messages().size(), 1);
    EXPECT_TRUE(warnings.messages().first().contains(unreadable)) << warnings.messages().first().toStdString();
  }
  tavo::test::CategoryWarnings warnings("tavo.test");
  // The exists pointer may be left out.
  EXPECT_TRUE(tavo::readKeyValueFile(dir.filePath("missing.ini")).empty());
  EXPECT_TRUE(warnings.messages().isEmpty());
}
