// The general settings window: its pages and lists, the feature switches, showing and
// storing values, page enabling, OK and Cancel.
#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <set>

#include "core/fields.h"
#include "core/lang.h"
#include "editors/settings/frm_opt.h"
#include "editors/settings/settings_lists.h"
#include "shell/quick_help.h"
#include "shell/ui/ui_units.h"
#include "tests/editors/settings_fixture.h"

namespace tz::test {
namespace {

// Checks the settings window from the outside: a test writes the live codeplug and the feature
// switches, builds a FrmOpt, works its lists and boxes, and reads the result back. Building the
// window loads the live values into the working copies of EditCopies(), and a choice in a list
// changes only those copies. OK writes them to the live data and Cancel drops them. So the data
// and the switches must be set before the window is built, and the live data may be checked only
// after OK or Cancel.
class SettingsWindowTest : public SettingsTest {
 protected:
  // Both shortcuts refer to the live codeplug, not to the working copies, so a value read through
  // them after OK shows that it was really stored.
  static option& Opt() { return Live().RadioData.option; }
  static Optional_Ex& Ex() { return Live().OptionalEx; }
  // Opens the window as the user sees it (shown and active) and returns it.
  static void Show(FrmOpt& w) {
    // Handling the pending events once lets the work queued by show() run before a test looks at
    // visibility, enabling or focus.
    w.show();
    QCoreApplication::processEvents();
  }
};

TEST_F(SettingsWindowTest, TheTablePlacesEveryListOnceWithItsCaption) {
  std::set<int> seen;
  // insert() reports false for a number already seen, so a list placed twice fails here with its
  // number; the size check then catches a missing one.
  for (const SettingList& row : SettingLists()) EXPECT_TRUE(seen.insert(row.K).second) << row.K;
  EXPECT_EQ(seen.size(), 214u);
  FrmOpt w;
  // Captions share the numbers of their lists and run in three blocks, checked at both ends. List
  // 79 gives 30120 + 79 = 30199, list 176 gives 39100 + (176 - 80) = 39196, and list 213 gives
  // 391000 + (213 - 177) = 391036.
  EXPECT_EQ(w.Label8[0]->text(), "K30120");
  EXPECT_EQ(w.Label8[79]->text(), "K30199");
  EXPECT_EQ(w.Label8[80]->text(), "K39100");
  EXPECT_EQ(w.Label8[176]->text(), "K39196");
  EXPECT_EQ(w.Label8[177]->text(), "K391000");
  EXPECT_EQ(w.Label8[213]->text(), "K391036");
  EXPECT_EQ(w.SSTab1->count(), 17);
  EXPECT_EQ(w.SSTab1->tabText(16), "K39416");
  EXPECT_EQ(w.windowTitle(), "K30100");
  EXPECT_EQ(w.CommandOK->text(), "K90000");
  // A list lies in the frame of its page; the hidden ones outside the tabs.
  EXPECT_TRUE(w.Frame3[7]->isAncestorOf(w.List(112)));
  EXPECT_TRUE(w.AM->isAncestorOf(w.List(175)));
  // A list outside the tabs is still built and still carries its value: the transmit dim wait rows
  // further down use this same list 127.
  EXPECT_FALSE(w.SSTab1->isAncestorOf(w.List(127)));
  EXPECT_TRUE(w.List(127)->isHidden());
}

TEST_F(SettingsWindowTest, EveryQuickHelpTagOfTheListsHasAText) {
  // The help tree is state shared by the whole program and is loaded anew here, so the earlier one
  // is put aside first and put back at the end.
  const QuickHelpState saved = QuickHelp();
  SetDataDir(TZ_SOURCE_DATA_DIR);
  SetLanguage(1);
  ASSERT_TRUE(LoadHelpTips());
  std::int32_t form = 0;
  const auto& nodes = QuickHelp().HelpNodes;
  // Walks the top level of the tree from node 0 along the sibling links. A negative link ends the
  // walk, so a form that is still not negative afterwards is the node looked for.
  while (form >= 0 && nodes[static_cast<std::size_t>(form)].Name != "FrmOptSetting")
    form = nodes[static_cast<std::size_t>(form)].NextSibling;
  ASSERT_GE(form, 0);
  // A list without a tag has no help text and is passed over; a tag must be the name of a node
  // under the window's own form.
  for (const SettingList& row : SettingLists())
    if (row.Tag) EXPECT_GE(FindChildByName(form, row.Tag), 0) << row.K << " " << row.Tag;
  {
    // The text boxes are not in the table of lists; their tags are properties set on the widgets,
    // so a window has to be built to read them. The block closes it before the help tree is put
    // back.
    FrmOpt w;
    for (const QLineEdit* box : w.findChildren<QLineEdit*>()) {
      const QString tag = box->property(kHelpTipProperty).toString();
      if (!tag.isEmpty()) EXPECT_GE(FindChildByName(form, tag.toStdString()), 0) << tag.toStdString();
    }
  }
  QuickHelp() = saved;
}

TEST_F(SettingsWindowTest, WithAllSwitchesOffTheOptionalSettingsAreHidden) {
  FrmOpt w;
  Show(w);
  // The page is hidden, not removed, so the pages after it keep their numbers: page 3 is still
  // K39403 and the opening page is still 6.
  EXPECT_FALSE(w.SSTab1->isTabVisible(1));
  for (int k : {37, 89, 95, 96, 104, 92, 93, 94, 97, 98}) EXPECT_TRUE(w.List(k)->isHidden()) << k;
  EXPECT_TRUE(w.Label8[95]->isHidden());
  EXPECT_TRUE(w.TextBox7->isHidden());
  // List 90 goes the other way round from the lists above: it shows with the switches off and
  // hides when they are on.
  EXPECT_FALSE(w.List(90)->isHidden());
  EXPECT_TRUE(w.AM->isHidden());
  EXPECT_EQ(w.Frame3[3]->title(), "FM");
  EXPECT_EQ(w.Label8[7]->text().toStdString(), GetLangText(30127));
  EXPECT_EQ(w.SSTab1->tabText(3), "K39403");
  // The window opens on page 6 every time.
  EXPECT_EQ(w.SSTab1->currentIndex(), 6);
}

TEST_F(SettingsWindowTest, TheKeyboardReachesTheBluetoothPageOnlyWithItsSwitch) {
  // Ctrl+Tab and Ctrl+Shift+Tab step through the pages the user can see; the page picked
  // last is where the step went.
  auto step = [](FrmOpt& w, int from, Qt::KeyboardModifiers mods) {
    // The starting page is set directly, so the result depends on this one key press and not on
    // where an earlier step ended.
    w.SSTab1->setCurrentIndex(from);
    QTest::keyClick(w.SSTab1, Qt::Key_Tab, mods);
    return w.SSTab1->currentIndex();
  };
  for (bool bluetooth : {false, true}) {
    // The switch is set before the window is built, and each state gets a window of its own.
    ExtendedFlags()[6] = bluetooth ? 1 : 0;
    FrmOpt w;
    Show(w);
    // The page a forward step from page 0 must reach: page 1 with the switch on, or page 2 with it
    // off, since the hidden page is skipped. Backwards from page 2 the same rule gives page 1 or
    // page 0.
    const int beyond0 = bluetooth ? 1 : 2;
    EXPECT_EQ(step(w, 0, Qt::ControlModifier), beyond0) << bluetooth;
    EXPECT_EQ(step(w, 2, Qt::ControlModifier | Qt::ShiftModifier), bluetooth ? 1 : 0) << bluetooth;
    // The tab bar's own arrows agree.
    w.SSTab1->setCurrentIndex(0);
    QTest::keyClick(w.SSTab1->tabBar(), Qt::Key_Right);
    EXPECT_EQ(w.SSTab1->currentIndex(), beyond0) << bluetooth;
  }
}

TEST_F(SettingsWindowTest, SwitchesShowTheirSettings) {
  for (int byte : {5, 6, 7, 11}) ExtendedFlags()[static_cast<std::size_t>(byte)] = 1;
  ExtendedFlags()[10] = 1;
  {
    FrmOpt w;
    Show(w);
    EXPECT_TRUE(w.SSTab1->isTabVisible(1));
    for (int k : {37, 89, 95, 96, 104, 92, 98}) EXPECT_FALSE(w.List(k)->isHidden()) << k;
    EXPECT_FALSE(w.TextBox7->isHidden());
    EXPECT_FALSE(w.FraBluetoothHandset->isHidden());
    EXPECT_TRUE(w.List(90)->isHidden());
    EXPECT_FALSE(w.AM->isHidden());
    EXPECT_EQ(w.Frame3[3]->title(), "AM/FM");
    EXPECT_EQ(w.Label8[7]->text().toStdString(), GetLangText(99471));
    // Never-shown lists stay hidden whatever the switches say.
    EXPECT_TRUE(w.List(191)->isHidden());
  }
  // A 2 in the AM byte counts as off in this window.
  ExtendedFlags()[10] = 2;
  // The first window is already gone, and a new one is built so that it reads the changed byte.
  // Only the value 1 turns the AM settings on.
  FrmOpt w;
  Show(w);
  EXPECT_TRUE(w.AM->isHidden());
  EXPECT_EQ(w.Frame3[3]->title(), "FM");
}

// Opening shows each stored value and stores what is shown; OK keeps it.
TEST_F(SettingsWindowTest, StoredValuesAreShownAndKeptWhereTheirListHasNoEntry) {
  using Set = std::function<void()>;
  using Get = std::function<std::int32_t()>;
  // Each row is one trip through the window: set writes the live value, shown is the text the list
  // must then display, and after reads the live value once OK is clicked. Many rows come in pairs
  // around the end of a list: STE type 5 has the entry "55HZ", while 6 has none and shows as "6".
  const struct {
    const char* what;
    int k;
    Set set;
    // A number here may be an entry's text and not the stored value: pre-wave 8 shows its entry
    // "10", while 9 has no entry and shows as "9".
    const char* shown;
    Get after;
    // Wide enough for each field used in the table, signed or not, so that key beep -1 and rekey
    // 255 compare as they are. The value equals what set wrote, also for Ext_Opt2, where the list
    // shows one bit and the whole 6 must remain.
    std::int32_t stored;
  } cases[] = {
      {"STE type 5", 5, [] { Opt().STE_Type = 5; }, "55HZ", [] { return Opt().STE_Type; }, 5},
      {"STE type 6", 5, [] { Opt().STE_Type = 6; }, "6", [] { return Opt().STE_Type; }, 6},
      {"STE time 99", 169, [] { Ex().SteTime = 99; }, "1000MS", [] { return Ex().SteTime; }, 99},
      {"STE time 100", 169, [] { Ex().SteTime = 100; }, "100", [] { return Ex().SteTime; }, 100},
      {"group hold 1", 30, [] { Opt().GroupTalkHold = 1; }, "1K39005", [] { return Opt().GroupTalkHold; }, 1},
      {"group hold 31", 30, [] { Opt().GroupTalkHold = 31; }, "30min", [] { return Opt().GroupTalkHold; }, 31},
      {"group hold 32", 30, [] { Opt().GroupTalkHold = 32; }, "K30766", [] { return Opt().GroupTalkHold; }, 32},
      {"group hold 0", 30, [] { Opt().GroupTalkHold = 0; }, "0", [] { return Opt().GroupTalkHold; }, 0},
      {"private dial hold 33", 161, [] { Ex().DialPrivateHold = 33; }, "33",
       [] { return Ex().DialPrivateHold; }, 33},
      {"preamble 60", 31, [] { Opt().Preamble = 60; }, "1200K39022", [] { return Opt().Preamble; }, 60},
      {"preamble 61", 31, [] { Opt().Preamble = 61; }, "61", [] { return Opt().Preamble; }, 61},
      {"pre-wave 8", 35, [] { Ex().OptEx(OptExName::PreWaveTime) = 8; }, "10",
       [] { return Ex().OptEx(OptExName::PreWaveTime); }, 8},
      {"pre-wave 9", 35, [] { Ex().OptEx(OptExName::PreWaveTime) = 9; }, "9",
       [] { return Ex().OptEx(OptExName::PreWaveTime); }, 9},
      {"key beep 10", 12, [] { Opt().Beep = 10; }, "K39080", [] { return Opt().Beep; }, 10},
      {"key beep 11", 12, [] { Opt().Beep = 11; }, "11", [] { return Opt().Beep; }, 11},
      {"key beep -1", 12, [] { Opt().Beep = -1; }, "-1", [] { return Opt().Beep; }, -1},
      {"mic level 5", 29, [] { Opt().MicLevel = 5; }, "5", [] { return Opt().MicLevel; }, 5},
      {"max volume 8", 63, [] { Opt().MaxVol = 8; }, "8", [] { return Opt().MaxVol; }, 8},
      {"recording note 3", 95, [] { Opt().WtRecordNote = 3; }, "3", [] { return Opt().WtRecordNote; }, 3},
      {"recording delay 25", 90, [] { Opt().RecordDelay = 25; }, "5.0K39005", [] { return Opt().RecordDelay; }, 25},
      {"monitor type 1", 34, [] { Opt().MonType = 1; }, "K39024", [] { return Opt().MonType; }, 1},
      {"monitor type 2", 34, [] { Opt().MonType = 2; }, "2", [] { return Opt().MonType; }, 2},
      {"backlight 6", 50, [] { Opt().AutoBKLightTime = 6; }, "30K39005", [] { return Opt().AutoBKLightTime; }, 6},
      {"tx dim wait 30", 127, [] { Ex().TxDimWait = 30; }, "30", [] { return Ex().TxDimWait; }, 30},
      {"tx dim wait 31", 127, [] { Ex().TxDimWait = 31; }, "31", [] { return Ex().TxDimWait; }, 31},
      {"SMS format 3", 112, [] { Ex().OptEx(OptExName::SmsFormat) = 3; }, "3",
       [] { return Ex().OptEx(OptExName::SmsFormat); }, 3},
      {"idle tone 1", 181, [] { Ex().OptEx(OptExName::IdleChanToneEn) = 1; }, "K39007",
       [] { return Ex().OptEx(OptExName::IdleChanToneEn); }, 1},
      {"long key time 5", 69, [] { Opt().PfLongTime = 5; }, "5", [] { return Opt().PfLongTime; }, 5},
      {"BT volume A 32", 207, [] { Ex().OptEx(OptExName::BtVolA) = 32; }, "32",
       [] { return Ex().OptEx(OptExName::BtVolA); }, 32},
      {"BT volume A 33", 207, [] { Ex().OptEx(OptExName::BtVolA) = 33; }, "33",
       [] { return Ex().OptEx(OptExName::BtVolA); }, 33},
      {"BT hold time 31", 153, [] { Ex().BhtHoldTime = 31; }, "K30766", [] { return Ex().BhtHoldTime; }, 31},
      {"handset backlight 12", 192, [] { Ex().OptEx(OptExName::HsBacklightTime) = 12; }, "35min",
       [] { return Ex().OptEx(OptExName::HsBacklightTime); }, 12},
      {"handset backlight 14", 192, [] { Ex().OptEx(OptExName::HsBacklightTime) = 14; }, "1Hour",
       [] { return Ex().OptEx(OptExName::HsBacklightTime); }, 14},
      {"BT delay 0", 168, [] { Ex().BhtHoldDelay = 0; }, "30ms", [] { return Ex().BhtHoldDelay; }, 0},
      {"BT delay 10", 168, [] { Ex().BhtHoldDelay = 10; }, "5.5s", [] { return Ex().BhtHoldDelay; }, 10},
      {"handset long key code 17", 188, [] { Ex().OptEx(OptExName::HsKeyFunB2) = 16; }, "K30066",
       [] { return Ex().OptEx(OptExName::HsKeyFunB2); }, 16},
      {"TOT 3", 24, [] { Opt().TOT = 3; }, "90K39005", [] { return Opt().TOT; }, 3},
      {"TOT 9", 24, [] { Opt().TOT = 9; }, "9", [] { return Opt().TOT; }, 9},
      {"rekey 255", 146, [] { Ex().TimeTotForbid = 255; }, "255", [] { return Ex().TimeTotForbid; }, 255},
      {"call hold 31", 75, [] { Opt().AnaHoldTime = 31; }, "31", [] { return Opt().AnaHoldTime; }, 31},
      {"vox delay 25", 148, [] { Ex().VoxDelay = 25; }, "3.0", [] { return Ex().VoxDelay; }, 25},
      {"step 3", 26, [] { Opt().Step = 3; }, "8.33K", [] { return Opt().Step; }, 3},
      {"hand mode 0", 170, [] { Ex().OptEx(OptExName::HandOpKind) = 0; }, "K30780",
       [] { return Ex().OptEx(OptExName::HandOpKind); }, 0},
      {"language, no edition", 25, [] { Opt().Language = 0; }, "0", [] { return Opt().Language; }, 0},
      {"channel info 13", 180, [] { Ex().OptEx(OptExName::ChanInfoDis) = 13; }, "K39007",
       [] { return Ex().OptEx(OptExName::ChanInfoDis); }, 13},
      {"last call bit of 6", 111, [] { Opt().Ext_Opt2 = 6; }, "K39006", [] { return Opt().Ext_Opt2; }, 6},
      {"menu time 11", 59, [] { Opt().IdleWait = 11; }, "60", [] { return Opt().IdleWait; }, 11},
      {"menu time 12", 59, [] { Opt().IdleWait = 12; }, "12", [] { return Opt().IdleWait; }, 12},
      {"picture 2", 109, [] { Ex().bkpic = 2; }, "K390690", [] { return Ex().bkpic; }, 2},
      {"picture 3", 109, [] { Ex().bkpic = 3; }, "3", [] { return Ex().bkpic; }, 3},
      {"rx dim 31", 132, [] { Ex().RxDimWait = 31; }, "31", [] { return Ex().RxDimWait; }, 31},
      {"time zone 13", 52, [] { Opt().TmZone = 13; }, "UTC", [] { return Opt().TmZone; }, 13},
      {"time zone 32", 52, [] { Opt().TmZone = 32; }, "32", [] { return Opt().TmZone; }, 32},
      {"ranging 3", 96, [] { Opt().MeasurePeriod = 3; }, "3", [] { return Opt().MeasurePeriod; }, 3},
      {"ranging 255", 96, [] { Opt().MeasurePeriod = 255; }, "255", [] { return Opt().MeasurePeriod; }, 255},
      {"GPS antenna 5", 152, [] { Live().TalkAlias.GpsAntMode = 5; }, "5",
       [] { return Live().TalkAlias.GpsAntMode; }, 5},
      {"repeater mode 2", 149, [] { Live().TalkAlias.RepMode = 2; }, "2",
       [] { return Live().TalkAlias.RepMode; }, 2},
      {"roaming period 255", 101, [] { Opt().WanderPerod = 255; }, "256", [] { return Opt().WanderPerod; }, 255},
      {"detection 9", 124, [] { Ex().TimeBsCheck = 9; }, "50", [] { return Ex().TimeBsCheck; }, 9},
      {"detection 10", 124, [] { Ex().TimeBsCheck = 10; }, "10", [] { return Ex().TimeBsCheck; }, 10},
      {"offset 251", 77, [] { Opt().UhfAutoRep = 251; }, "251", [] { return Opt().UhfAutoRep; }, 251},
      {"AM squelch 5", 177, [] { Ex().OptEx(OptExName::AmSqlLevel) = 5; }, "5",
       [] { return Ex().OptEx(OptExName::AmSqlLevel); }, 5},
      {"power-off kind 1", 173, [] { Ex().OptEx(OptExName::AutoPowerOffKind) = 1; }, "K30782",
       [] { return Ex().OptEx(OptExName::AutoPowerOffKind); }, 1},
  };
  for (const auto& c : cases) {
    // Starts each row from fresh data, so that a value set by an earlier row cannot affect this
    // one. It must come before set, which it would otherwise undo.
    ASSERT_TRUE(InitAllData());
    c.set();
    FrmOpt w;
    EXPECT_EQ(Shown(w.List(c.k)), c.shown) << c.what;
    // Nothing was chosen in the window, so a different value afterwards means that opening it or
    // pressing OK altered the data.
    w.CommandOK->click();
    EXPECT_EQ(c.after(), c.stored) << c.what;
  }
}

TEST_F(SettingsWindowTest, DisplayModeOffForcesBothModesToZeroAndDisablesThem) {
  Opt().DSP = 0;
  Opt().RMV1 = 1;
  Opt().RMV2 = 1;
  FrmOpt w;
  Show(w);
  // The copies are forced to 0 on opening, before the user does anything, while the live fields
  // keep their 1 until OK.
  EXPECT_EQ(EditCopies().EditOption.RMV1, 0);
  EXPECT_EQ(EditCopies().EditOption.RMV2, 0);
  EXPECT_FALSE(w.List(1)->isEnabled());
  EXPECT_FALSE(w.List(47)->isEnabled());
  // Page 0 keeps them disabled; the other lists of the page are enabled.
  w.SSTab1->setCurrentIndex(0);
  EXPECT_FALSE(w.List(1)->isEnabled());
  EXPECT_TRUE(w.List(41)->isEnabled());

  // The user turns the display mode on: both are enabled and keep position 0; off again
  // forces them back to 0.
  w.List(0)->setCurrentIndex(1);
  EXPECT_TRUE(w.List(1)->isEnabled());
  EXPECT_EQ(w.Position(1), 0);
  // A 1 has to be in the copy first; otherwise the 0 expected after turning the display mode off
  // would prove nothing.
  w.List(47)->setCurrentIndex(1);
  EXPECT_EQ(EditCopies().EditOption.RMV2, 1);
  w.List(0)->setCurrentIndex(0);
  EXPECT_EQ(EditCopies().EditOption.RMV2, 0);
  EXPECT_FALSE(w.List(47)->isEnabled());

  w.CommandOK->click();
  EXPECT_EQ(Opt().RMV1, 0);
  EXPECT_EQ(Opt().RMV2, 0);
}

// A zone list shows each zone in use by its name and keeps its index, so that two zones of one
// name stay apart; a stored index that is no valid zone is shown as itself and kept until the
// user chooses. The power-on channel lists offer the members of the zone chosen, not of the
// first zone of its name.
TEST_F(SettingsWindowTest, ZoneListsKeepTheIndexOfEachZone) {
  Codeplug& c = Live();
  // Leaves only the three zones set up below in use, so the positions 0, 1 and 2 of a zone list
  // stand for the zones 2, 4 and 7.
  for (zones& z : c.Zones) z.Valid = 0;
  // Gives a zone a single member, so that the channel list filled from it tells which zone was
  // taken, even when two zones have the same name.
  auto zone = [&c](int i, const char* name, std::int16_t member) {
    c.Zones[i].Valid = 1;
    c.Zones[i].ZoneName.AssignEnded(CpBytes(name));
    c.Zones[i].CH_Count = 1;
    c.Zones[i].CH_Index[0] = member;
  };
  for (int ch : {0, 1, 2}) {
    c.Channels[ch].Valid = 1;
    c.Channels[ch].Name.AssignEnded(CpBytes("Ch" + std::to_string(ch + 1)));
  }
  zone(2, "North", 0);
  zone(4, "Twin", 1);
  zone(7, "Twin", 2);
  Opt().Work_Zone1 = 0;  // not a valid zone: shown as its number from 1
  Opt().Work_Zone2 = 7;  // the second "Twin"
  Ex().StartZone1 = 7;
  FrmOpt w;
  EXPECT_EQ(Shown(w.List(2)), "1");
  EXPECT_EQ(EditCopies().EditOption.Work_Zone1, 0);
  EXPECT_EQ(Shown(w.List(48)), "Twin");
  // The text "Twin" fits two entries, so the position is what decides: the third valid zone is
  // index 7.
  EXPECT_EQ(w.Position(48), 2);
  EXPECT_EQ(EditCopies().EditOption.Work_Zone2, 7);
  EXPECT_EQ(w.Position(118), 2);
  // Zone 7 holds channel index 2, which is named Ch3. The member is looked for at entry 1, as
  // entry 0 is not one of the zone's members.
  EXPECT_EQ(w.List(119)->itemText(1).toStdString(), "Ch3");  // the second Twin's member
  // The kept entry for the stored zone does not shift the others: positions 1 and 2 still store 4
  // and 7.
  w.List(2)->setCurrentIndex(1);  // the first "Twin"
  EXPECT_EQ(EditCopies().EditOption.Work_Zone1, 4);
  w.List(2)->setCurrentIndex(2);  // the second
  EXPECT_EQ(EditCopies().EditOption.Work_Zone1, 7);
  // Choosing another zone refills the channel list at once: position 1 is zone 4, whose member is
  // channel index 1, Ch2.
  w.List(118)->setCurrentIndex(1);
  EXPECT_EQ(w.List(119)->itemText(1).toStdString(), "Ch2");  // the first Twin's member
  w.CommandOK->click();
  EXPECT_EQ(Opt().Work_Zone1, 7);
  EXPECT_EQ(Opt().Work_Zone2, 7);
  EXPECT_EQ(Ex().StartZone1, 4);

  // Without any valid zone the lists are empty and the stored zones stay.
  for (zones& z : c.Zones) z.Valid = 0;
  // Unlike the first window, this one adds no entry for the stored 9. With nothing to choose,
  // opening and OK must leave the field alone.
  Opt().Work_Zone1 = 9;
  FrmOpt empty;
  EXPECT_EQ(empty.List(2)->count(), 0);
  empty.CommandOK->click();
  EXPECT_EQ(Opt().Work_Zone1, 9);
}

TEST_F(SettingsWindowTest, PageEnablingTreatsOnlyTheCurrentPagesVisibleLists) {
  FrmOpt w;
  Show(w);
  EXPECT_TRUE(w.List(24)->isEnabled());   // page 6
  EXPECT_FALSE(w.List(30)->isEnabled());  // page 7
  // Stands in for a key rule that disabled this list; the page change to 5 below must not enable
  // it again.
  w.List(135)->setEnabled(false);
  w.SSTab1->setCurrentIndex(7);
  EXPECT_TRUE(w.List(30)->isEnabled());
  EXPECT_FALSE(w.List(24)->isEnabled());
  // The long-press key lists keep the state their own rules gave them.
  w.SSTab1->setCurrentIndex(5);
  EXPECT_FALSE(w.List(135)->isEnabled());
  // List 13 on the same page is enabled, which shows that the page was treated and that list 135
  // is disabled by its own state, not for lying on another page.
  EXPECT_TRUE(w.List(13)->isEnabled());
  // The pages scroll in their frame; OK and Cancel stand outside it.
  EXPECT_TRUE(w.Frame23->isAncestorOf(w.SSTab1));
  EXPECT_FALSE(w.Frame23->isAncestorOf(w.CommandOK));
  EXPECT_FALSE(w.Frame23->isAncestorOf(w.CommandCancel));
}

TEST_F(SettingsWindowTest, CancelChangesNothingAndOkStoresEveryRecord) {
  Live().TalkAlias.WxAlarm = 1;
  Live().GpsExampleText.AssignEnded("Kept");
  Opt().Beep = 11;                  // out of its list: the working copy takes 0 at once
  Ex().SteTime = 120;
  // These are copies by value, taken before the window opens, so that they cannot follow a later
  // change of the live data.
  const option option0 = Opt();
  const Optional_Ex ex0 = Ex();
  const Opt_ToneTip tones0 = Live().ToneTip;
  const Talk_Alias alias0 = Live().TalkAlias;
  const GpsExampleText gps0 = Live().GpsExampleText;
  {
    FrmOpt w;
    Show(w);
    // The edits touch the options, the GPS text, the alias record and the tone record, so Cancel
    // is tested on more than one of the records that OK stores.
    w.List(12)->setCurrentIndex(3);
    w.TextBox7->setText("Changed");
    EditCopies().EditTalkAlias.WxAlarm = 0;  // as a list of the window would
    w.TextBox5[0]->setText("2500");
    w.CommandCancel->click();
  }
  EXPECT_TRUE(FieldsEqual(option0, Opt()));
  EXPECT_TRUE(FieldsEqual(ex0, Ex()));
  EXPECT_TRUE(FieldsEqual(tones0, Live().ToneTip));
  EXPECT_TRUE(FieldsEqual(alias0, Live().TalkAlias));
  EXPECT_EQ(gps0, Live().GpsExampleText);

  ExtendedFlags()[5] = 1;
  FrmOpt w;
  // A new window starts from the live data again, so the text typed before Cancel must not turn up
  // here.
  EXPECT_EQ(w.TextBox7->text(), "Kept");
  w.List(12)->setCurrentIndex(3);
  w.TextBox7->setText("Changed");
  EditCopies().EditTalkAlias.WxAlarm = 0;
  w.TextBox5[0]->setText("2500");
  w.CommandOK->click();
  EXPECT_EQ(Opt().Beep, 3);
  EXPECT_EQ(Ex().SteTime, ex0.SteTime);  // no entry of its list: kept
  EXPECT_EQ(Live().ToneTip.S[0].Freq, 2500);
  EXPECT_EQ(Live().TalkAlias.WxAlarm, 0);
  // The field is 32 bytes long: the 7 letters, a zero that ends the text, and 24 spaces that fill
  // the rest. Comparing the raw bytes also shows that the ending and the filling are right, which
  // the text alone would not.
  EXPECT_EQ(Live().GpsExampleText.Raw().Bytes(), std::string("Changed") + '\0' + std::string(24, ' '));
}

// The window opens on the first field of its page, and the field shows its focus mark from the
// start, before any key is pressed.
TEST_F(SettingsWindowTest, TheFirstFieldShowsItsFocusMarkAsTheWindowOpens) {
  FrmOpt w;
  Show(w);
  w.activateWindow();
  // Focus is drawn only in an active window, so the test stops here if the system does not
  // activate it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QWidget* first = w.focusWidget();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(w.SSTab1->currentWidget()->isAncestorOf(first)) << first->objectName().toStdString();
  // The picture must be taken while the field still has the focus. Moving the focus to Cancel then
  // changes nothing but the mark, so two equal pictures mean that the field did not show one.
  const QImage marked = first->grab().toImage();
  w.CommandCancel->setFocus();
  EXPECT_NE(first->grab().toImage(), marked) << first->objectName().toStdString() << " shows no focus mark";
}

}  // namespace
}  // namespace tz::test
