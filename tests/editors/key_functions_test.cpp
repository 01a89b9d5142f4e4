// The key-function catalogue and the keys page: the master list, the key lists, the byte a
// chosen function stores, the long presses that a short press blocks and the lock bits.
#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>
#include <string>

#include "core/key_functions.h"
#include "editors/common/value_lists.h"
#include "editors/settings/frm_opt.h"
#include "editors/settings/settings_lists.h"
#include "shell/quick_help.h"
#include "tests/editors/settings_fixture.h"

namespace tz::test {
namespace {

class KeyFunctionsTest : public SettingsTest {
 protected:
  // A new codeplug keeps some key bytes of the one before: every key starts without a function.
  void SetUp() override {
    SettingsTest::SetUp();
    Opt().PfKey.fill(0);
    Optional_Ex& x = Live().OptionalEx;
    x.KeyPushS = x.KeyPushL = 0;
    for (OptExName n : {OptExName::HsKeyFunA1, OptExName::HsKeyFunA2, OptExName::HsKeyFunA3, OptExName::HsKeyFunB1,
                        OptExName::HsKeyFunB2, OptExName::HsKeyFunB3, OptExName::HsKeyFunC1, OptExName::HsKeyFunC2,
                        OptExName::HsKeyFunC3})
      x.OptEx(n) = 0;
  }
  static option& Opt() { return Live().RadioData.option; }
  static void Choose(FrmOpt& w, int k, const std::string& text) {
    const int at = w.List(k)->findText(QString::fromStdString(text));
    ASSERT_GE(at, 0) << k << " " << text;
    w.List(k)->setCurrentIndex(at);
  }
  static void AllSwitchesOn() {
    for (int byte = 5; byte <= 13; ++byte) ExtendedFlags()[static_cast<std::size_t>(byte)] = 1;
  }
};

TEST_F(KeyFunctionsTest, ListsAreBuiltOverTheMasterListAndStoreItsPositions) {
  AllSwitchesOn();
  FrmOpt w;
  EXPECT_EQ(w.ComboBox3->count(), 60);
  const struct {
    int k;
    int count;
  } sizes[] = {{14, 57}, {20, 59}, {135, 54}, {163, 54}, {162, 56}, {184, 56}, {187, 53}, {201, 53}};
  for (const auto& s : sizes) EXPECT_EQ(w.List(s.k)->count(), s.count) << s.k;
  // Codes 5 and 7 are never offered; the long presses also lack codes 11 and 17.
  EXPECT_LT(w.List(14)->findText("K30054"), 0);
  EXPECT_LT(w.List(135)->findText("K30060"), 0);
  EXPECT_LT(w.List(135)->findText("K39222"), 0);
  EXPECT_LT(w.List(14)->findText("K39380"), 0);

  const struct {
    int k;
    const char* text;
    int stored;
  } choices[] = {{20, "K39380", 46}, {21, "K39381", 47}, {20, "K39227", 59}, {14, "K30055", 6},
                 {14, "K30057", 7},  {15, "K39215", 45}, {15, "K39006", 0}};
  for (const auto& c : choices) {
    Choose(w, c.k, c.text);
    EXPECT_EQ(EditCopies().EditOption.pf(c.k - 14), c.stored) << c.text;
  }
  Choose(w, 162, "K39221");
  EXPECT_EQ(EditCopies().EditOptionalEx.KeyPushS, 53);
}

TEST_F(KeyFunctionsTest, AMissingTextShiftsEveryLaterValueDown) {
  std::string language = SettingsLanguage();
  language.erase(language.find("30051=K30051\n"), std::string("30051=K30051\n").size());
  LangFixture shorter(language);
  ClearProfileCache();
  AllSwitchesOn();
  FrmOpt w;
  EXPECT_EQ(w.ComboBox3->count(), 59);
  // The key lists lose their last code but still offer code 2 as an empty entry; the function
  // whose value the shift puts on 5, which the radio gives no meaning, is not offered either.
  EXPECT_EQ(w.List(20)->count(), 57);
  EXPECT_LT(PositionOfValue(w.List(20), 5), 0);
  EXPECT_GE(w.List(20)->findText(""), 0);
  Choose(w, 20, "K39380");
  EXPECT_EQ(EditCopies().EditOption.pf(6), 45);
  // The empty entry has no master position: the key keeps its value.
  Choose(w, 20, "");
  EXPECT_EQ(EditCopies().EditOption.pf(6), 45);
}

TEST_F(KeyFunctionsTest, FunctionsAListDoesNotOfferAreShownAsThemselvesAndKept) {
  // GPS off: code 16 (stored 15) is in the master list but not in the key lists.
  Opt().pf(0) = 15;
  Opt().pf(1) = 5;    // code 5: never offered
  Opt().pf(10) = 10;  // code 11 on a long press
  Opt().pf(2) = 200;  // beyond the master list
  Opt().pf(3) = 38;   // code 39 with APRS off
  Opt().pf(4) = 9;    // code 10: offered
  FrmOpt w;
  EXPECT_EQ(w.ComboBox3->itemText(15), "K30065");
  // By the master list's text where it has one, else by the stored number.
  const std::map<int, std::string> shown = {{14, "K30065"}, {15, "K30054"}, {135, "K30060"}, {16, "200"}, {17, "K39208"}};
  for (const auto& [k, text] : shown) {
    EXPECT_EQ(Shown(w.List(k)), text) << k;
    EXPECT_EQ(w.List(k)->currentIndex(), w.List(k)->count() - 1) << k;  // an entry of its own
  }
  EXPECT_EQ(Shown(w.List(18)), "K30059");
  w.CommandOK->click();
  const std::map<int, int> kept = {{0, 15}, {1, 5}, {10, 10}, {2, 200}, {3, 38}, {4, 9}};
  for (const auto& [i, value] : kept) EXPECT_EQ(Opt().pf(i), value) << i;
}

TEST_F(KeyFunctionsTest, AShortPressBlocksItsLongPressWhichKeepsItsByte) {
  Opt().pf(12) = 3;
  Opt().pf(6) = 46;  // key A opens holding its own function: long A blocked
  Live().OptionalEx.KeyPushS = 16;
  FrmOpt w;
  w.show();
  QCoreApplication::processEvents();
  EXPECT_FALSE(w.List(141)->isEnabled());
  EXPECT_TRUE(w.List(137)->isEnabled());
  Choose(w, 16, "K30060");
  EXPECT_FALSE(w.List(137)->isEnabled());
  EXPECT_EQ(EditCopies().EditOption.pf(2), 10);
  Choose(w, 16, "K30050");
  EXPECT_TRUE(w.List(137)->isEnabled());
  // 39222 blocks keys 1 to 6, not A to D.
  Choose(w, 14, "K39222");
  EXPECT_FALSE(w.List(135)->isEnabled());
  Choose(w, 20, "K39222");
  EXPECT_TRUE(w.List(141)->isEnabled());
  Choose(w, 20, "K39381");
  EXPECT_FALSE(w.List(141)->isEnabled());

  // The further key's long press is blocked by its rule but enabled again with the page.
  w.SSTab1->setCurrentIndex(5);
  EXPECT_TRUE(w.List(163)->isEnabled());
  Choose(w, 162, "K30060");
  Choose(w, 162, "K30066");
  EXPECT_FALSE(w.List(163)->isEnabled());
  w.SSTab1->setCurrentIndex(6);
  w.SSTab1->setCurrentIndex(5);
  EXPECT_TRUE(w.List(163)->isEnabled());

  w.CommandOK->click();
  EXPECT_EQ(Opt().pf(12), 3);
  EXPECT_EQ(Live().OptionalEx.KeyPushS, 16);
}

TEST_F(KeyFunctionsTest, AHandsetKeyBlocksItsTwoPartners) {
  Live().OptionalEx.OptEx(OptExName::HsKeyFunA1) = 10;  // code 11
  Live().OptionalEx.OptEx(OptExName::HsKeyFunB1) = 3;
  FrmOpt w;
  w.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(Shown(w.List(184)), "K30060");
  EXPECT_FALSE(w.List(187)->isEnabled());
  EXPECT_FALSE(w.List(199)->isEnabled());
  EXPECT_TRUE(w.List(188)->isEnabled());
  // Page enabling leaves them alone.
  w.SSTab1->setCurrentIndex(1);
  EXPECT_FALSE(w.List(187)->isEnabled());
  Choose(w, 184, "K39006");
  EXPECT_TRUE(w.List(187)->isEnabled());
  EXPECT_TRUE(w.List(199)->isEnabled());
  Choose(w, 185, "K39222");
  EXPECT_FALSE(w.List(200)->isEnabled());
  w.CommandOK->click();
  EXPECT_EQ(Live().OptionalEx.OptEx(OptExName::HsKeyFunB1), 3);
}

TEST_F(KeyFunctionsTest, LockSwitchesChangeOnlyTheirBit) {
  Opt().Ext_Opt1 = 0xFF;
  FrmOpt w;
  EXPECT_EQ(Shown(w.List(105)), "K39007");
  w.List(105)->setCurrentIndex(0);
  EXPECT_EQ(EditCopies().EditOption.Ext_Opt1, 0xF7);
  w.List(113)->setCurrentIndex(0);
  EXPECT_EQ(EditCopies().EditOption.Ext_Opt1, 0xF6);
  w.List(106)->setCurrentIndex(0);
  w.List(107)->setCurrentIndex(0);
  EXPECT_EQ(EditCopies().EditOption.Ext_Opt1, 0xC6);
  w.List(107)->setCurrentIndex(1);
  EXPECT_EQ(EditCopies().EditOption.Ext_Opt1, 0xE6);
}

TEST_F(KeyFunctionsTest, HelpIsWrittenForExactEnglishNamesOnly) {
  const QuickHelpState saved = QuickHelp();
  std::string box = "before";
  QuickHelp().SetText = [&box](const std::string& text) { box = text; };
  ShowKeyFunHelp("Gps");
  EXPECT_EQ(box, "Enable / disable the GPS function ");
  ShowKeyFunHelp("GPS");
  EXPECT_EQ(box, "Enable / disable the GPS function");
  ShowKeyFunHelp("Hot Key 3");
  EXPECT_EQ(box, "Selects Hot Keys 1-6 Note: Hot key setup details on next page");
  ShowKeyFunHelp("VFO Scan");
  EXPECT_EQ(box, "Press the key to start or stop the VFO scan.   \nThe VFO scan start and end frequency should be set "
                 "in CPS -Optional Setting - VFO Scan.");
  ShowKeyFunHelp("gps");
  ShowKeyFunHelp("K39221");
  EXPECT_EQ(box, "Press the key to start or stop the VFO scan.   \nThe VFO scan start and end frequency should be set "
                 "in CPS -Optional Setting - VFO Scan.");
  QuickHelp() = saved;
}

}  // namespace
}  // namespace tz::test
