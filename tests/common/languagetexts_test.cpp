// Putting a window's language texts on it from a table.
#include "common/languagetexts.h"
#include "common/programlog.h"
#include "tests/support/categorywarnings.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

using namespace tavo;

namespace {

// A window with one control of each kind that takes a text.
struct Window {
  // The object names are the ones the text tables use. Two tabs give an index 1 to set, and no
  // index 2.
  Window() {
    w.setObjectName("frmTest");
    label->setObjectName("Label1");
    button->setObjectName("cmdOK");
    frame->setObjectName("Frame1");
    tabs->setObjectName("tabOptions");
    tabs->addTab(new QWidget, "a");
    tabs->addTab(new QWidget, "b");
    action->setObjectName("mnuQuit");
    plain->setObjectName("picGr");
  }
  // Every control is a child of w, and w's destruction deletes them.
  QWidget w;
  QLabel* label = new QLabel("Étiquette", &w);
  QPushButton* button = new QPushButton("Valider", &w);
  QGroupBox* frame = new QGroupBox("Cadre", &w);
  QTabWidget* tabs = new QTabWidget(&w);
  QAction* action = new QAction("Quitter", &w);
  // Nested inside the group box, so a name is found below the window's direct children too.
  QWidget* plain = new QWidget(frame);
};

}  // namespace

TEST(ApplyWindowTexts, EachKindOfControlGetsItsText) {
  const struct {
    ControlText text;
    QString (*read)(const Window&);
  } cases[] = {
      {{"", TextProperty::Caption, "Title"}, [](const Window& x) { return x.w.windowTitle(); }},
      {{"frmTest", TextProperty::Caption, "Own name"}, [](const Window& x) { return x.w.windowTitle(); }},
      {{"Label1", TextProperty::Caption, "Label"}, [](const Window& x) { return x.label->text(); }},
      {{"cmdOK", TextProperty::Caption, "Validate"}, [](const Window& x) { return x.button->text(); }},
      {{"cmdOK", TextProperty::Tooltip, " Validate selection "}, [](const Window& x) { return x.button->toolTip(); }},
      {{"Frame1", TextProperty::Caption, "Frame"}, [](const Window& x) { return x.frame->title(); }},
      {{"picGr", TextProperty::Tooltip, " Chart "}, [](const Window& x) { return x.plain->toolTip(); }},
      {{"mnuQuit", TextProperty::MenuCaption, "Quit"}, [](const Window& x) { return x.action->text(); }},
      {{"tabOptions", TextProperty::TabCaption, "Second", 1}, [](const Window& x) { return x.tabs->tabText(1); }},
  };
  // A fresh Window for each case keeps one case's text from showing in the next. An empty control
  // name and the window's own name both reach the window title.
  for (const auto& c : cases) {
    Window x;
    // An empty returned list means every name in the span was found and took its text.
    EXPECT_TRUE(applyWindowTexts(&x.w, std::span(&c.text, 1)).isEmpty()) << c.text.control.toStdString();
    EXPECT_EQ(c.read(x), c.text.text) << c.text.control.toStdString();
  }
}

TEST(ApplyWindowTexts, NamesTheWindowDoesNotHoldComeBackOnceAndTheRestIsApplied) {
  Window x;
  WindowTexts texts = {{"Label9", TextProperty::Caption, "lost"},
                       {"Label1", TextProperty::Caption, "Label"},
                       {"Label9", TextProperty::Tooltip, "lost too"},
                       {"tabOptions", TextProperty::TabCaption, "Third", 2},
                       {"picGr", TextProperty::Caption, "no caption on a plain widget"},
                       {"Label1", TextProperty::MenuCaption, "not an action"}};
  // Said once, in the category of the program that puts the texts on.
  static const QLoggingCategory programCategory("tavo.test");
  setProgramLog(programCategory);
  tavo::test::CategoryWarnings warnings("tavo.test");
  const QStringList unknown = applyWindowTexts(&x.w, texts);
  // Each failing name comes back once, in the order it first failed. Label9 is missing; tab index
  // 2 is past the two tabs; a plain widget has no caption; Label1 is no action for a menu caption,
  // though its own caption was applied.
  EXPECT_EQ(unknown, QStringList({"Label9", "tabOptions", "picGr", "Label1"}));
  // A single warning covers every failure and names the window by its object name.
  ASSERT_EQ(warnings.messages().size(), 1);
  EXPECT_TRUE(warnings.messages().first().contains("frmTest")) << warnings.messages().first().toStdString();
  EXPECT_EQ(x.label->text(), "Label");
  // The failed tab text leaves tab 1 as it was.
  EXPECT_EQ(x.tabs->tabText(1), "b");
}

TEST(AppendTexts, OneTextForSeveralControlsInTheirOrder) {
  WindowTexts texts;
  // One entry is added per name, in list order, each with the same property and text.
  appendTexts(texts, {"Label31", "Label32"}, TextProperty::Caption, "the");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].control, "Label31");
  EXPECT_EQ(texts[1].control, "Label32");
  EXPECT_EQ(texts[1].text, "the");
}

TEST(AppendTexts, BilingualRowsGiveTheLanguageAskedInRowOrder) {
  const struct {
    bool isFrench;
    const char* title;
    const char* shared;
  } cases[] = {{true, "Fenêtre", "Télécharger"}, {false, "Window", "Download"}};
  for (const auto& c : cases) {
    WindowTexts texts{{"Label0", TextProperty::Caption, "kept"}};
    // Each row carries a French and an English text, and isFrench picks one. A row with no names
    // gives one entry with an empty control name, and entries already in texts stay in front.
    appendTexts(texts, c.isFrench,
                {{{}, TextProperty::Caption, "Fenêtre", "Window"},
                 {{"Label1", "Label2"}, TextProperty::Tooltip, "Télécharger", "Download"}});
    // One kept entry, one for the unnamed row and two for the two names make 4.
    ASSERT_EQ(texts.size(), 4u) << c.isFrench;
    EXPECT_EQ(texts[0].text, "kept");
    // No name: the window's own caption.
    EXPECT_EQ(texts[1].control, QString());
    EXPECT_EQ(texts[1].text, QString::fromUtf8(c.title));
    for (int i : {2, 3}) {
      // i = 2 gives Label1 and i = 3 gives Label2, matching the row's name order.
      EXPECT_EQ(texts[i].control, QStringLiteral("Label%1").arg(i - 1));
      EXPECT_EQ(texts[i].property, TextProperty::Tooltip);
      EXPECT_EQ(texts[i].text, QString::fromUtf8(c.shared));
    }
  }
}
