#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include "core/model_identity.h"
#include "core/run_settings.h"
#include "platform/folders.h"
#include "platform/ini.h"
#include "shell/main_window.h"
#include "shell/model_info.h"
#include "shell/ui/choice_lists.h"
#include "shell/ui/ui_font.h"
#include "shell/ui/ui_language.h"
#include "tests/shell/dialog_test_support.h"
#include "tests/shell/grid_test_support.h"

namespace tz {
namespace {

class WindowServicesUi : public test::ShellTest {
 protected:
  WindowServicesUi()
      : ShellTest(test::KeyNamedLanguage(test::DefaultSettingsItems(),
                                         "1500=Label text\n1501=Button text\n1502=Button tip\n1503=Window title\n"
                                         "1504=Tab one\n1505=Tab tip\n1506=Item text\n30000=Model info\n30010=Model\n"
                                         "30011=Band\n30012=Version\n")) {}
};

// A window of each kind of captioned control, keys as a designer leaves them.
struct SampleWindow {
  SampleWindow() {
    window.setProperty(kTagProperty, "1503");
    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
    label = new QLabel("design", central);
    label->setProperty(kTagProperty, "1500");
    plainLabel = new QLabel("keeps", central);
    plainLabel->setProperty(kTagProperty, "ListChannel");
    button = new QPushButton("design", central);
    button->setProperty(kTagProperty, "1501");
    button->setProperty(kToolTipProperty, "1502");
    tabs = new QTabWidget(central);
    auto* page = new QWidget;
    page->setProperty(kTagProperty, "1504");
    page->setProperty(kToolTipProperty, "1505");
    tabs->addTab(page, "design");
    QMenu* menu = window.menuBar()->addMenu("1000");
    keyedInText = menu->addAction("1032");
    keyedInTag = menu->addAction("old");
    keyedInTag->setProperty(kTagProperty, "1506");
    QToolBar* bar = window.addToolBar("bar");
    tool = bar->addAction("x");
    tool->setProperty(kToolTipProperty, "1001");
  }
  QMainWindow window;
  QLabel* label;
  QLabel* plainLabel;
  QPushButton* button;
  QTabWidget* tabs;
  QAction* keyedInText;
  QAction* keyedInTag;
  QAction* tool;
};

TEST_F(WindowServicesUi, LanguageWalkGivesTheSameCaptionsEveryTime) {
  SampleWindow s;
  for (int walk = 1; walk <= 2; ++walk) {
    ApplyFormLanguage(&s.window);
    SCOPED_TRACE(walk);
    EXPECT_EQ(s.window.windowTitle(), "Window title");
    EXPECT_EQ(s.label->text(), "Label text");
    EXPECT_EQ(s.plainLabel->text(), "keeps");
    EXPECT_EQ(s.button->text(), "Button text");
    EXPECT_EQ(s.button->toolTip(), "Button tip");
    EXPECT_EQ(s.tabs->tabText(0), "Tab one");
    EXPECT_EQ(s.tabs->tabToolTip(0), "Tab tip");
    EXPECT_EQ(s.keyedInText->text(), "K1032");
    EXPECT_EQ(s.keyedInText->property(kTagProperty).toString(), "1032");
    EXPECT_EQ(s.keyedInTag->text(), "Item text");
    EXPECT_EQ(s.window.menuBar()->actions().front()->text(), "K1000");
    EXPECT_EQ(s.tool->toolTip(), "K1001");
  }
}

TEST_F(WindowServicesUi, CommonButtonsAndTheUiFont) {
  QWidget w;
  auto* ok = new QPushButton(&w);
  ok->setObjectName("CommandOK");
  auto* cancel = new QPushButton(&w);
  cancel->setObjectName("CommandCancel");
  auto* close = new QPushButton(&w);
  close->setObjectName("CommandClose");
  SetOkCancelCaptions(&w);
  SetCloseCaption(&w);
  EXPECT_EQ(ok->text(), "K90000");
  EXPECT_EQ(cancel->text(), "K90001");
  EXPECT_EQ(close->text(), "K90002");

  auto* label = new QLabel("x", &w);
  QFont big = label->font();
  big.setPointSize(21);
  label->setFont(big);
  auto* tool = new QToolButton(&w);
  const QStringList toolFaces = tool->font().families();
  Set_Form_Font(&w);  // no face chosen: the design faces stay
  EXPECT_NE(label->font().families(), QStringList{"Face Chosen"});
  Settings().UiFontName = "Face Chosen";
  Set_Form_Font(&w);
  EXPECT_EQ(label->font().families(), QStringList{"Face Chosen"});
  EXPECT_EQ(label->font().pointSize(), 21);
  EXPECT_EQ(ok->font().families(), QStringList{"Face Chosen"});
  EXPECT_EQ(tool->font().families(), toolFaces);
}

TEST_F(WindowServicesUi, FontDialogMatchesTypedNamesWithoutRegardToCase) {
  const QStringList faces = {"Arial", "DejaVu Sans", "Courier New"};
  Settings().UiFontName = "courier new";
  FontDialog dialog(nullptr, faces);
  EXPECT_EQ(dialog.ChosenIndex(), 2);
  auto* combo = dialog.findChild<QComboBox*>("Combo1");
  combo->lineEdit()->clear();
  test::TypeText(combo->lineEdit(), "dEJAVU sans");
  EXPECT_EQ(dialog.ChosenIndex(), 1);
  dialog.findChild<QPushButton*>("CommandOK")->click();
  EXPECT_TRUE(dialog.FontChanged());
  EXPECT_EQ(Settings().UiFontName, "DejaVu Sans");
  EXPECT_EQ(ReadProfileString(UserFile("mysetup.ini"), "language", "Soft_Font", ""), "DejaVu Sans");

  FontDialog other(nullptr, faces);
  auto* otherCombo = other.findChild<QComboBox*>("Combo1");
  otherCombo->lineEdit()->selectAll();
  test::TypeText(otherCombo->lineEdit(), "z");
  EXPECT_EQ(other.ChosenIndex(), -1);
  other.findChild<QPushButton*>("CommandOK")->click();
  EXPECT_FALSE(other.FontChanged());
  EXPECT_EQ(Settings().UiFontName, "DejaVu Sans");
}

TEST_F(WindowServicesUi, FontDialogOfAFreshSetupShowsTheFaceInUse) {
  // A fresh config folder: no face chosen, the windows drawn in the system's face.
  Settings().UiFontName.clear();
  const QString inUse = QFontInfo(QApplication::font()).family();
  ASSERT_FALSE(inUse.isEmpty());
  FontDialog dialog(nullptr, {"Arial", inUse, "Courier New"});
  EXPECT_EQ(dialog.findChild<QComboBox*>("Combo1")->currentText(), inUse);
  EXPECT_EQ(dialog.ChosenIndex(), 1);
  // OK on the face shown stores nothing: the setup stays without a chosen face.
  dialog.findChild<QPushButton*>("CommandOK")->click();
  EXPECT_FALSE(dialog.FontChanged());
  EXPECT_EQ(Settings().UiFontName, "");
  EXPECT_EQ(ReadProfileString(UserFile("mysetup.ini"), "language", "Soft_Font", "none"), "none");
}

QComboBox* ListOf(std::initializer_list<std::pair<const char*, int>> entries) {
  auto* c = new QComboBox;
  for (const auto& [text, value] : entries) c->addItem(text, value);
  return c;
}

TEST(ChoiceLists, ReadSearchAndSelect) {
  std::unique_ptr<QComboBox> abc(ListOf({{"A", 5}, {"B", 7}, {"C", 9}}));
  std::unique_ptr<QComboBox> empty(ListOf({}));
  EXPECT_EQ(ComboListText(abc.get(), 5), "A");
  EXPECT_EQ(ComboListText(abc.get(), -1), "A");
  EXPECT_EQ(ComboListText(abc.get(), 2), "C");
  EXPECT_EQ(ComboListText(empty.get(), 0), "");
  EXPECT_EQ(ListTextOr(7, abc.get(), 1), "B");

  EXPECT_EQ(FindComboText(abc.get(), "B", "", ""), "B");
  EXPECT_EQ(FindComboText(abc.get(), "B", "", "B"), "A");
  EXPECT_EQ(FindComboText(abc.get(), "D", "X", ""), "X");
  EXPECT_EQ(FindComboText(abc.get(), "D", "", ""), "A");
  EXPECT_EQ(FindComboBoxText(abc.get(), "C"), "C");
  EXPECT_EQ(FindListIndex(abc.get(), "C", 9), 2);
  EXPECT_EQ(FindListIndex(abc.get(), "D", 9), 0);
  EXPECT_EQ(FindListIndex(abc.get(), "", 9), 9);

  SelectComboValue(abc.get(), 8);
  EXPECT_EQ(abc->currentIndex(), 0);
  SelectComboValue(abc.get(), 9);
  EXPECT_EQ(abc->currentIndex(), 2);
  EXPECT_EQ(GetComboValue(abc.get(), -3), 9);
  SelectComboValue(empty.get(), 1);
  EXPECT_EQ(empty->currentIndex(), -1);
  EXPECT_EQ(GetComboValue(empty.get(), -3), -3);
  EXPECT_EQ(GetComboSelection(empty.get()), (ComboSelection{"", -1}));

  std::unique_ptr<QComboBox> pairs(ListOf({{"X", 1}, {"Y", 2}, {"Y", 3}}));
  SelectComboTextValue(pairs.get(), "Y", 3);
  EXPECT_EQ(pairs->currentIndex(), 2);
  SelectComboTextValue(pairs.get(), "X", 3);
  EXPECT_EQ(pairs->currentIndex(), 0);
  EXPECT_EQ(GetComboSelection(pairs.get()), (ComboSelection{"X", 1}));

  QComboBox copy;
  CopyComboList(pairs.get(), &copy);
  ASSERT_EQ(copy.count(), 3);
  EXPECT_EQ(copy.itemData(2).toInt(), 3);

  SelectComboText(abc.get(), "Q", "");
  EXPECT_EQ(abc->currentIndex(), 0);
  SelectComboText(empty.get(), "Q", "");
  EXPECT_EQ(empty->currentIndex(), -1);
}

TEST(ChoiceLists, SmallHelpers) {
  EXPECT_EQ(BoolToFlag(-1), 1);
  EXPECT_EQ(BoolToFlag(0), 0);
  EXPECT_TRUE(FlagToBool(2));
  EXPECT_FALSE(FlagToBool(-1));
  EXPECT_EQ(ValOrDefault("12.5", -1), 12);
  EXPECT_EQ(ValOrDefault("13.5", -1), 14);
  EXPECT_EQ(ValOrDefault("abc", -1), -1);
  EXPECT_EQ(ValOrDefault("", -1), -1);
  EXPECT_EQ(ValOrDefault("99999999999", -1), -1);
  EXPECT_EQ(FileNameOfPath("C:\\data\\a.rdt"), "a.rdt");
  EXPECT_EQ(FileNameOfPath("/home/me/a.rdt"), "a.rdt");
  EXPECT_EQ(FileNameOfPath("a.rdt"), "a.rdt");
  EXPECT_EQ(FileNameOfPath("C:\\data\\"), "");
}

TEST(ModelTexts, NameVersionAndBandRanges) {
  EXPECT_EQ(GetModelName("TZ741   "), "TZ741");
  EXPECT_EQ(GetModelName(std::string("TZ741\0\0\0", 8)), "TZ741");
  EXPECT_EQ(VersionText("V200"), "V2.00");
  EXPECT_EQ(VersionText(std::string("V200\0\0", 6)), "V2.00");
  EXPECT_EQ(GetBandShowText(0), "UHF{400 - 480 MHz}\r\nVHF{136 - 174 MHz}");
  EXPECT_EQ(GetBandShowText(18),
            "UHF{ Rx(400 - 480 MHz) Tx(420 - 450 MHz)}\r\n MHF{ Rx(220 - 225 MHz) Tx(222 - 225 MHz)}\r\n"
            "VHF{Rx(136 - 174 MHz) Tx(144 - 148MHz)}");
  EXPECT_EQ(GetBandShowText(13), "UHF Rx(400 - 480 MHz)\r\nUHF Tx(403 - 470 MHz)\r\nVHF{136 - 174 MHz}");
  EXPECT_EQ(GetBandShowText(19), "");
  EXPECT_EQ(GetBandShowText(-1), "");
}

TEST_F(WindowServicesUi, ModelInformationWindowShowsTheIdentity) {
  Model().CurBandCode = 14;
  MainWindow window;
  int shown = 0;
  test::ScopedModalDriver driver([&shown](QDialog& d) {
    ++shown;
    EXPECT_EQ(d.objectName(), "Frm_Normal");
    EXPECT_EQ(d.windowTitle(), "Model info");
    EXPECT_EQ(test::Child<QLabel>(d, "Label2(1)")->text(), "Band");
    EXPECT_EQ(test::Child<QLineEdit>(d, "TextBox1(0)")->text(), "TZ741");
    EXPECT_EQ(test::Child<QPlainTextEdit>(d, "TextBox1(1)")->toPlainText(),
              "UHF{400 - 520 MHz}\nMHF{220 - 225 MHz}\nVHF{136 - 174 MHz}");
    EXPECT_EQ(test::Child<QLineEdit>(d, "TextBox1(2)")->text(), "V2.00");
    EXPECT_EQ(test::Child<QPushButton>(d, "CommandClose")->text(), "K90002");
  });
  window.NodeClick("N20");
  EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace tz
