#include "editors/channels/channel_editor.h"

#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QInputMethodEvent>
#include <QTableView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

#include "core/extended_flags.h"
#include "core/lookups.h"
#include "core/record_names.h"
#include "editors/contacts/contact_picker.h"
#include "editors/register.h"
#include "shell/ui/ui_language.h"
#include "shell/ui/ui_units.h"
#include "platform/codepage.h"
#include "shell/command_registry.h"
#include "shell/grid_view.h"
#include "shell/main_window.h"
#include "tests/editors/editor_fixture.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
namespace {

class ChannelEditorTest : public EditorTest {
 protected:
  void TearDown() override {
    editor_.reset();
    EditorTest::TearDown();
  }

  // The editor on channel `number`, shown as the main window shows it (not modal here).
  ChannelEditor& Open(int number) {
    Edit().CurRow[0] = number;
    editor_ = std::make_unique<ChannelEditor>();
    editor_->Form_Load();
    editor_->show();
    QApplication::processEvents();
    return *editor_;
  }

  static ChannelData& Channel(int index, const std::string& name, double rx = 438.5, std::int16_t type = 0) {
    ChannelData& ch = Live().Channels[index];
    ch = DefaultChannelTemplate().DefaultChannel;
    ch.ID = static_cast<std::int16_t>(index + 1);
    ch.Valid = 1;
    ch.Name.AssignEnded(CpBytes(name));
    ch.RX_Fre = rx;
    ch.Dup = 0;
    ch.Offset_Fre = 0;
    ch.Type = type;
    return ch;
  }

  static std::vector<std::string> Entries(const QComboBox* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(list->itemText(i).toStdString());
    return out;
  }

  ChannelEditor& Ed() { return *editor_; }
  std::unique_ptr<ChannelEditor> editor_;
};

TEST_F(ChannelEditorTest, ListsOfferTheWholeTablesAndTheKeysInUse) {
  for (auto& key : Live().EMGCode32) key = EMG_Code32s{};
  for (auto& key : Live().Arc4Keys) key = Arc4KeyData{};
  // Two ARC4 entries with one key number: each entry keeps its own position.
  Live().Arc4Keys[3].KeyNum = 7;
  Live().Arc4Keys[9].KeyNum = 7;
  for (auto& code : Live().RadioData.Tone5Data.Tone5Info) code.Valid = 0;
  Channel(0, "One");
  Open(1);

  QComboBox* dcs = Ed().Tone(2);
  ASSERT_EQ(dcs->count(), 1024);
  EXPECT_EQ(dcs->itemText(83).toStdString(), "D123N");
  EXPECT_EQ(dcs->itemText(595).toStdString(), "D123I");
  QComboBox* ctcss = Ed().Tone(0);
  ASSERT_EQ(ctcss->count(), 52);
  EXPECT_EQ(ctcss->itemText(51).toStdString(), "Define");
  EXPECT_EQ(ctcss->itemText(0).toStdString(), "62.5");

  EXPECT_EQ(Entries(Ed().Choice(19)), std::vector<std::string>{GetLangText(29980)});
  EXPECT_EQ(Child<QComboBox>(Ed(), "ComboBox2")->count(), 256);
  // The 5-tone code of a new channel (code 1) is not in use: shown as itself, by its number.
  EXPECT_EQ(Entries(Ed().Choice(35)), (std::vector<std::string>{GetLangText(29979), "1"}));
  EXPECT_EQ(Entries(Ed().Choice(26)).front(), "1.3k");
  EXPECT_EQ(Entries(Ed().Choice(26))[7], "2k");
  EXPECT_EQ(Entries(Ed().Choice(27))[4], "3k");

  // Picking the second "7" stores the second key's position, not the first one's.
  EXPECT_EQ(Entries(Ed().Choice(31)), (std::vector<std::string>{GetLangText(20050), "7", "7"}));
  Ed().Choice(31)->setCurrentIndex(2);
  EXPECT_EQ(EditCopies().EditChannel.Arc4Key, 10);
  Ed().Choice(31)->setCurrentIndex(1);
  EXPECT_EQ(EditCopies().EditChannel.Arc4Key, 4);
}

// Lists fed by other tables store what their entries stand for, never the visible position.
TEST_F(ChannelEditorTest, ListsOfOtherTablesStoreWhatTheirEntriesStandFor) {
  for (auto& id : Live().SelfCode) id.Valid = 0;
  for (auto& scan : Live().ScanLists) scan.Valid = 0;
  for (auto& group : Live().GCallList) group.Valid = 0;
  auto radioId = [](int i, const char* name) {
    Live().SelfCode[i].Valid = 1;
    Live().SelfCode[i].Name.AssignEnded(CpBytes(name));
  };
  radioId(3, "Base");
  radioId(8, "Mobile");
  Live().ScanLists[4].Valid = 1;
  Live().ScanLists[4].Name.AssignEnded("Scan Five");
  Live().GCallList[0].Valid = 1;
  Live().GCallList[0].G_Name.AssignEnded("Empty");  // no members: not offered
  Live().GCallList[0].G_Count = 0;
  Live().GCallList[6].Valid = 1;
  Live().GCallList[6].G_Name.AssignEnded("Seven");
  Live().GCallList[6].G_Count = 1;
  auto& dtmf = Live().RadioData.DTMFData.DTMFEncInfo;
  for (auto& code : dtmf) code.Length = 0;
  dtmf[4].Length = 3;  // code 5
  for (auto& code : Live().RadioData.Tone5Data.Tone5Info) code.Valid = 0;
  Live().RadioData.Tone5Data.Tone5Info[1].Valid = 1;  // code 2
  for (auto& decode : Live().Tone2Decodes) decode.Valid = 0;
  Live().Tone2Decodes[2].Valid = 1;  // entry 3

  ChannelData& ch = Channel(0, "One");
  ch.Own_ID = 8;
  ch.ScanList = 77;  // no such scan list: shown as its number from 1, kept
  ch.GroupID = 7;
  ch.DTMFCode = 4;
  ch.R2ToneDecGroup = 3;
  ch.ExtNumber1 = 1;
  Open(1);
  const ChannelData& e = EditCopies().EditChannel;
  EXPECT_EQ(Text(Ed().Choice(6)), "Mobile");
  EXPECT_EQ(Text(Ed().Choice(16)), "78");
  EXPECT_EQ(Ed().Choice(16)->currentIndex(), Ed().Choice(16)->count() - 1);
  EXPECT_EQ(Entries(Ed().Choice(17)), (std::vector<std::string>{GetLangText(20089), "Seven"}));
  EXPECT_EQ(Text(Ed().Choice(17)), "Seven");
  EXPECT_EQ(Text(Ed().Choice(10)), "5");
  EXPECT_EQ(Text(Ed().Choice(20)), "3");
  EXPECT_EQ(Entries(Ed().Choice(35)), (std::vector<std::string>{"2", GetLangText(29979)}));
  EXPECT_EQ(Text(Ed().Choice(35)), "2");

  Ed().Choice(6)->setCurrentIndex(0);
  EXPECT_EQ(e.Own_ID, 3);
  Ed().Choice(16)->setCurrentIndex(1);
  EXPECT_EQ(e.ScanList, 4);
  Ed().Choice(16)->setCurrentIndex(0);
  EXPECT_EQ(e.ScanList, 255);
  Ed().Choice(17)->setCurrentIndex(0);
  EXPECT_EQ(e.GroupID, 0);
  Ed().Choice(35)->setCurrentIndex(1);
  EXPECT_EQ(e.ExtNumber1, 100);
  Ed().Choice(20)->setCurrentIndex(0);
  EXPECT_EQ(e.R2ToneDecGroup, 3);
  Ed().Choice(10)->setCurrentIndex(0);
  EXPECT_EQ(e.DTMFCode, 4);
}

// A record named like the "none" entry, or two records of one name: each entry keeps its
// record's number, so "None" stores none and every record can be chosen, and a channel shows
// the record it names.
TEST_F(ChannelEditorTest, RecordsOfOneNameOrNamedNoneStayApart) {
  for (auto& id : Live().SelfCode) id.Valid = 0;
  for (auto& scan : Live().ScanLists) scan.Valid = 0;
  for (auto& group : Live().GCallList) group.Valid = 0;
  const std::string none = GetLangText(20089);
  auto named = [](auto& record, auto& name, const std::string& text) {
    record.Valid = 1;
    name.AssignEnded(CpBytes(text));
  };
  named(Live().ScanLists[1], Live().ScanLists[1].Name, "Twin");
  named(Live().ScanLists[2], Live().ScanLists[2].Name, "Twin");
  named(Live().ScanLists[4], Live().ScanLists[4].Name, none);
  named(Live().GCallList[6], Live().GCallList[6].G_Name, none);
  Live().GCallList[6].G_Count = 1;
  named(Live().SelfCode[0], Live().SelfCode[0].Name, "Me");
  named(Live().SelfCode[5], Live().SelfCode[5].Name, "Me");
  ChannelData& ch = Channel(0, "One");
  ch.ScanList = 255;
  ch.GroupID = 0;
  ch.Own_ID = 5;
  Channel(1, "Two").ScanList = 4;  // the list named like none
  Live().Channels[1].GroupID = 7;

  Open(1);
  EXPECT_EQ(Entries(Ed().Choice(16)), (std::vector<std::string>{none, "Twin", "Twin", none}));
  EXPECT_EQ(Ed().Choice(16)->currentIndex(), 0);
  EXPECT_EQ(Ed().Choice(17)->currentIndex(), 0);
  EXPECT_EQ(Ed().Choice(6)->currentIndex(), 1);  // the second "Me"
  Ed().Choice(16)->setCurrentIndex(2);  // the second "Twin"
  Ed().Choice(17)->setCurrentIndex(1);  // the group list named like none
  Ed().Choice(6)->setCurrentIndex(0);
  Ed().OkButton()->click();
  EXPECT_EQ(Live().Channels[0].ScanList, 2);
  EXPECT_EQ(Live().Channels[0].GroupID, 7);
  EXPECT_EQ(Live().Channels[0].Own_ID, 0);

  Open(2);
  EXPECT_EQ(Ed().Choice(16)->currentIndex(), 3);
  EXPECT_EQ(Ed().Choice(17)->currentIndex(), 1);
  Ed().Choice(16)->setCurrentIndex(0);  // "None": no scan list
  Ed().Choice(17)->setCurrentIndex(0);
  Ed().OkButton()->click();
  EXPECT_EQ(Live().Channels[1].ScanList, 255);
  EXPECT_EQ(Live().Channels[1].GroupID, 0);
}

// The enabling after the load over type, encryption kind, encryption type, signalling and
// report type, with the fields the load's rules write.
TEST_F(ChannelEditorTest, LoadedStateFollowsTypeEncryptionAndSignalling) {
  for (int t = 0; t < 4; ++t)
    for (int k = 0; k < 3; ++k)
      for (int enc = 0; enc < 2; ++enc)
        for (int rpga = 0; rpga < 4; ++rpga) {
          SCOPED_TRACE("type " + std::to_string(t) + " kind " + std::to_string(k) + " enc " + std::to_string(enc) +
                       " rpga " + std::to_string(rpga));
          Live().OptionalEx.DigiEmgKind = static_cast<std::uint8_t>(k);
          ChannelData& ch = Channel(4, "Five", 438.5, static_cast<std::int16_t>(t));
          ch.WN = 1;
          ch.ExtFlag4 = 1;  // AloneEx
          ch.RPGA = static_cast<std::int16_t>(rpga);
          ch.EncryptType = static_cast<std::uint8_t>(enc);
          ch.EMG_Key = static_cast<std::int16_t>(rpga % 2);
          ch.DisturE = rpga % 2 ? 12 : 0;  // 12: the custom entry
          ch.AprsUpKind = static_cast<std::uint8_t>(rpga % 3);
          Open(5);
          const ChannelData& e = EditCopies().EditChannel;
          auto on = [&](int i) { return Ed().Choice(i)->isEnabled(); };
          auto box = [&](int i) { return Ed().Check(i)->isEnabled(); };
          const bool aes = enc == 0;

          for (int i : {6, 14, 15, 17, 28}) EXPECT_EQ(on(i), t != 0) << i;
          for (int i : {2, 3, 6, 9, 13, 16}) EXPECT_EQ(box(i), t != 0) << "box " << i;
          EXPECT_EQ(Ed().ContactButton()->isEnabled(), t != 0);
          for (int i : {3, 4, 8}) EXPECT_EQ(on(i), t != 1) << i;
          EXPECT_EQ(Ed().CustomTone()->isEnabled(), t != 1);
          EXPECT_EQ(Ed().Tone(0)->isEnabled(), t != 1);
          for (int i : {2, 9, 13, 20}) EXPECT_EQ(on(i), t == 0) << i;
          for (int code = 1; code <= 3; ++code) EXPECT_EQ(on(9 + code), t == 0 && rpga == code) << 9 + code;
          EXPECT_EQ(on(35), t == 0 && rpga == 3);
          EXPECT_EQ(on(27), t == 0 || t == 2);
          EXPECT_EQ(box(1), t == 0 || t == 2);
          EXPECT_EQ(box(12), t == 0 || t == 2);
          EXPECT_EQ(on(26), (t == 0 || t == 2) && rpga % 2 == 1);
          EXPECT_EQ(on(18), t != 0 && k != 1);
          EXPECT_EQ(on(38), t != 0 && k != 0);
          EXPECT_EQ(on(37), t != 0 && k != 0);
          EXPECT_EQ(on(19), t != 0 && ((k == 1 && aes) || k == 2));
          EXPECT_EQ(on(31), t != 0 && ((k == 1 && !aes) || k == 2));
          const bool keyOn = k == 1 ? ((t != 0 && aes) || (t == 0 && rpga % 2 == 1)) : k == 2 && rpga % 2 == 1;
          EXPECT_EQ(on(32), keyOn);
          EXPECT_EQ(on(33), keyOn);
          EXPECT_EQ(on(21), rpga % 3 == 1);
          EXPECT_EQ(on(22), rpga % 3 == 2);
          EXPECT_EQ(on(24), rpga % 3 == 2);
          EXPECT_EQ(box(4), t != 0);

          EXPECT_EQ(e.WN, t == 0 ? 1 : 0);
          EXPECT_EQ(e.ExtFlag4, t == 1 ? 0 : 1);
          EXPECT_EQ(e.RPGA, t == 2 || t == 3 ? 0 : rpga);
          // Nothing reaches the table before a store.
          EXPECT_EQ(Live().Channels[4].WN, 1);
        }
}

TEST_F(ChannelEditorTest, ShowRulesForTonesSquelchFlagsAndDmrMode) {
  ExtendedFlags()[9] = 1;
  ChannelData& ch = Channel(2, "Three");
  ch.Dec_Type = 1;
  ch.Enc_Type = 2;
  ch.SQLCON = 3;
  ch.RPGA = 0;
  ch.OVIE = 2;
  ch.Invert = 1;
  ch.TalkAround = 1;
  ch.simplex = 1;
  ch.TDMA = 2;
  Open(3);
  const ChannelData& e = EditCopies().EditChannel;
  EXPECT_TRUE(Ed().Tone(0)->isVisibleTo(&Ed()));
  EXPECT_TRUE(Ed().Tone(3)->isVisibleTo(&Ed()));
  EXPECT_FALSE(Ed().Tone(1)->isVisibleTo(&Ed()));
  EXPECT_FALSE(Ed().Tone(2)->isVisibleTo(&Ed()));
  // A decode tone without signalling offers two squelch modes; the stored one, not among them,
  // shows as itself and stays.
  EXPECT_EQ(Ed().Choice(8)->count(), 3);
  EXPECT_EQ(Text(Ed().Choice(8)), GetLangText(20071));
  EXPECT_EQ(e.SQLCON, 3);
  // A flag above 1 shows checked and keeps its value; reverse and talk-around show as stored,
  // both checked: the rule that clears one applies when the user changes the other.
  EXPECT_TRUE(Ed().Check(0)->isChecked());
  EXPECT_EQ(e.OVIE, 2);
  EXPECT_EQ(e.Invert, 1);
  EXPECT_EQ(e.TalkAround, 1);
  EXPECT_TRUE(Ed().Check(7)->isChecked());
  EXPECT_EQ(Ed().Choice(30)->currentIndex(), 3);
  EXPECT_TRUE(Ed().Check(4)->isEnabled());  // the analog APRS receive switch

  // Changes while editing.
  Ed().Check(7)->setChecked(false);
  EXPECT_EQ(e.TalkAround, 0);
  EXPECT_EQ(e.Invert, 1);
  Ed().Check(7)->setChecked(true);
  EXPECT_EQ(e.TalkAround, 1);
  EXPECT_EQ(e.Invert, 0);
  Ed().Check(0)->setChecked(false);
  EXPECT_EQ(e.OVIE, 0);
  Ed().Check(0)->setChecked(true);
  EXPECT_EQ(e.OVIE, 1);  // clicked: no longer the value shown
  Ed().Check(13)->setChecked(true);
  Ed().Choice(28)->setCurrentIndex(2);
  EXPECT_EQ(e.tx_int, 2);
  EXPECT_EQ(e.dup_call, 0);
  EXPECT_FALSE(Ed().Check(13)->isChecked());
  Ed().Check(13)->setChecked(true);
  EXPECT_EQ(e.tx_int, 0);
  Ed().Choice(30)->setCurrentIndex(1);
  EXPECT_EQ(e.simplex, 0);
  EXPECT_EQ(e.TDMA, 0);
  Ed().Choice(30)->setCurrentIndex(3);
  EXPECT_EQ(e.simplex, 1);
  EXPECT_EQ(e.TDMA, 2);
  EXPECT_EQ(e.set_tdma_item_en, 3);
  // The user's squelch choice stores the full list's position.
  Ed().Choice(9)->setCurrentIndex(1);
  ASSERT_EQ(Ed().Choice(8)->count(), 5);
  Ed().Choice(8)->setCurrentIndex(4);
  EXPECT_EQ(e.SQLCON, 4);
}

// After a tone, signalling or reverse change the squelch list shows its first entry when the
// stored mode is no longer offered; OK stores what the list shows. Showing a record alone
// changes nothing: a mode the tones do not offer shows as itself.
TEST_F(ChannelEditorTest, TheSquelchModeShownIsTheModeStored) {
  struct Case {
    const char* what;
    std::int16_t stored, decode, encode, rpga, invert;
    std::function<void(ChannelEditor&)> change;
    std::int16_t shown;  // the mode the list shows
    std::int16_t kept;   // the mode OK stores
  };
  const Case cases[] = {
      {"signalling switched off", 3, 1, 0, 1, 0, [](ChannelEditor& e) { e.Choice(9)->setCurrentIndex(0); }, 0, 0},
      {"decode tone switched off", 4, 1, 0, 2, 0, [](ChannelEditor& e) { e.Choice(3)->setCurrentIndex(0); }, 0, 0},
      {"reverse: the encode tone decides", 1, 1, 0, 0, 0, [](ChannelEditor& e) { e.Check(1)->setChecked(true); }, 0, 0},
      {"still offered", 2, 0, 0, 1, 0, [](ChannelEditor& e) { e.Choice(3)->setCurrentIndex(1); }, 2, 2},
      // Not offered when shown: shown as itself until a change moves the list.
      {"shown only", 3, 1, 0, 0, 0, [](ChannelEditor&) {}, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChannelData& ch = Channel(0, "One");
    ch.SQLCON = c.stored;
    ch.Dec_Type = c.decode;
    ch.Enc_Type = c.encode;
    ch.RPGA = c.rpga;
    ch.Invert = c.invert;
    ch.TalkAround = 0;
    Open(1);
    c.change(Ed());
    EXPECT_EQ(Ed().Choice(8)->currentText().toStdString(), GetLangText(20068 + c.shown));
    ASSERT_TRUE(Ed().Store(Direction::Ok));
    EXPECT_EQ(Live().Channels[0].SQLCON, c.kept);
  }
}

TEST_F(ChannelEditorTest, TypeChangesRefillTheTxPermitListAndSwitchesShowTheAprsLists) {
  ChannelData& ch = Channel(0, "One", 438.5, 1);
  ch.RepLock = 3;
  Open(1);
  const ChannelData& e = EditCopies().EditChannel;
  auto* label = Child<QLabel>(Ed(), "Label5_7");
  EXPECT_EQ(Ed().Choice(7)->count(), 4);
  EXPECT_EQ(label->text().toStdString(), GetLangText(20081));
  EXPECT_EQ(Ed().Choice(7)->currentIndex(), 3);
  // The analog list is shorter: the first entry, and the field with it.
  Ed().Choice(0)->setCurrentIndex(2);
  EXPECT_EQ(e.Type, 2);
  EXPECT_EQ(Ed().Choice(7)->count(), 3);
  EXPECT_EQ(label->text().toStdString(), GetLangText(20027));
  EXPECT_EQ(e.RepLock, 0);
  Ed().Choice(0)->setCurrentIndex(3);
  Ed().Choice(7)->setCurrentIndex(2);
  Ed().Choice(0)->setCurrentIndex(1);
  EXPECT_EQ(Ed().Choice(7)->currentIndex(), 2);
  EXPECT_EQ(e.RepLock, 2);

  // The APRS lists show only with their switch, and keep their fields either way.
  for (std::uint8_t flag : {0, 1}) {
    ExtendedFlags()[8] = flag;
    Open(1);
    EXPECT_EQ(Ed().Choice(23)->isVisibleTo(&Ed()), flag != 0);
    EXPECT_EQ(Child<QLabel>(Ed(), "Label5_23")->isVisibleTo(&Ed()), flag != 0);
  }
}

TEST_F(ChannelEditorTest, FrequencyCorrectionAndCustomToneRules) {
  Channel(0, "One", 438.5);
  Open(1);
  const ChannelData& e = EditCopies().EditChannel;
  struct Tx {
    const char* text;
    std::int16_t dup;
    double offset;
  };
  for (Tx c : {Tx{"431.0", 2, 7.5}, Tx{"438.5", 0, 0.0}, Tx{"445.0", 1, 6.5}}) {
    Type(Ed().Frequency(1), c.text);
    Ed().FlushLeaveRules();
    EXPECT_EQ(e.Dup, c.dup) << c.text;
    EXPECT_NEAR(e.Offset_Fre, c.offset, 1e-9) << c.text;
    EXPECT_DOUBLE_EQ(e.RX_Fre, 438.5);
  }
  struct Corr {
    const char* text;
    const char* shown;
    std::int16_t stored;
  };
  for (Corr c : {Corr{"-1289", "-1270", -127}, Corr{"35", "30", 3}, Corr{"-35", "-30", -3}, Corr{"12-3", "0", 0}}) {
    Type(Ed().Frequency(2), c.text);
    Ed().FlushLeaveRules();
    EXPECT_EQ(Text(Ed().Frequency(2)), c.shown) << c.text;
    EXPECT_EQ(e.Offset_Fre_Ex, c.stored) << c.text;
  }
  struct Tone {
    const char* text;
    const char* shown;
    std::int16_t stored;
  };
  for (Tone c : {Tone{"45", "50.0", 500}, Tone{"300", "260.0", 2600}, Tone{".", "251.1", 2511}, Tone{"88.5", "88.5", 885}}) {
    Type(Ed().CustomTone(), c.text);
    Ed().FlushLeaveRules();
    EXPECT_EQ(Text(Ed().CustomTone()), c.shown) << c.text;
    EXPECT_EQ(e.Define_CTCSS, c.stored) << c.text;
  }
  // A transmit frequency apart from the receive frequency clears talk-around.
  Ed().Check(7)->setChecked(true);
  Type(Ed().Frequency(1), "431.0");
  Ed().FlushLeaveRules();
  EXPECT_EQ(e.TalkAround, 0);
}

// A correction outside what the box takes, as a file can bring any 16-bit value, is shown as
// stored (ten times the value, past the 16 bits of the record) and stays as it is until the user
// types one.
TEST_F(ChannelEditorTest, ACorrectionOfAny16BitValueShowsAsStored) {
  struct Case {
    std::int16_t stored;
    const char* shown;
  };
  for (Case c : {Case{127, "1270"}, Case{-128, "-1280"}, Case{3277, "32770"}, Case{32767, "327670"},
                 Case{-32768, "-327680"}}) {
    Channel(0, "One").Offset_Fre_Ex = c.stored;
    ChannelEditor& ed = Open(1);
    EXPECT_EQ(Text(ed.Frequency(2)), c.shown);
    ed.CancelButton()->click();
    EXPECT_EQ(Live().Channels[0].Offset_Fre_Ex, c.stored);
  }
}

TEST_F(ChannelEditorTest, EmptySlotVfoAndDefaultChannelMode) {
  Live().Channels[9].Valid = 0;
  Open(10);
  // The first default name that no channel in use has.
  const std::string free = ToUtf8(MakeNewName(0, "Channel 1", 9, 16));
  EXPECT_TRUE(IsNameUnique(-1, list_kind::kChannels, CpView::OfBytes(free)));
  EXPECT_EQ(Text(Ed().NameBox()), free);
  EXPECT_TRUE(Ed().FieldFrame()->isEnabled());
  EXPECT_EQ(EditCopies().EditChannel.Type, DefaultChannelTemplate().DefaultChannel.Type);
  EXPECT_EQ(Ed().windowTitle().toStdString(), GetLangText(20000) + "---10");

  Live().Channels[kVfoA].Name.AssignEnded("");
  Open(kVfoA + 1);
  EXPECT_FALSE(Ed().NameBox()->isEnabled());
  EXPECT_EQ(Text(Ed().NameBox()), "VFO A");

  DefaultChannelTemplate().DefaultChannelMode = true;
  DefaultChannelTemplate().DefaultChannel.Name.AssignEnded("Template");
  Open(3);
  const std::string title = Ed().windowTitle().toStdString();
  EXPECT_EQ(title.find("---"), std::string::npos);
  EXPECT_EQ(title.find('&'), std::string::npos);
  EXPECT_EQ(QString::fromStdString(title), WithoutAccelerator(QString::fromStdString(GetLangText(29008))));
  EXPECT_FALSE(Ed().PrevButton()->isVisibleTo(&Ed()));
  EXPECT_FALSE(Ed().NextButton()->isVisibleTo(&Ed()));
  Type(Ed().NameBox(), "Base");
  const ChannelData before = Live().Channels[2];
  ASSERT_TRUE(Ed().Store(Direction::Ok));
  EXPECT_EQ(DefaultChannelTemplate().DefaultChannel.Name.Text(), "Base"_cp);
  EXPECT_TRUE(std::filesystem::exists(UserFile(kDefaultChannelFile)));
  EXPECT_TRUE(FieldsEqual(before, Live().Channels[2]));
  EXPECT_TRUE(rows_.rows.empty());
}

TEST_F(ChannelEditorTest, AFailedTemplateWriteSaysSoAndKeepsTheTemplate) {
  DefaultChannelTemplate().DefaultChannelMode = true;
  // A folder where the file should be makes the write fail.
  std::filesystem::create_directories(UserFile(kDefaultChannelFile));
  Open(1);
  Type(Ed().NameBox(), "Kept");
  EXPECT_TRUE(Ed().Store(Direction::Ok));
  EXPECT_EQ(DefaultChannelTemplate().DefaultChannel.Name.Text(), "Kept"_cp);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].rfind(GetLangText(99113), 0), 0u);
  EXPECT_NE(Shown()[0].find("Default.ini"), std::string::npos);
  std::filesystem::remove_all(UserFile(kDefaultChannelFile));
}

TEST_F(ChannelEditorTest, OkByClickAndByAcceleratorStoresTheTypedFrequency) {
  for (bool accelerator : {false, true}) {
    SCOPED_TRACE(accelerator ? "accelerator" : "click");
    Channel(6, "Seven", 438.5);
    Live().Channels[6].Valid = 0;  // stored afresh: Valid becomes 1
    Channel(6, "Seven", 438.5);
    Open(7);
    Type(Ed().Frequency(1), "431.0");
    Type(Ed().Frequency(0), "439.0");
    if (accelerator) {
      Ed().activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&Ed()));
      Ed().Frequency(0)->setFocus();
      QTest::keyClick(Ed().windowHandle(), Qt::Key_O, Qt::AltModifier);
      // An accelerator presses the button as a click does, once its press has shown.
      EXPECT_TRUE(QTest::qWaitFor([&] { return Ed().result() == QDialog::Accepted; }));
    } else {
      Ed().OkButton()->click();
    }
    const ChannelData& c = Live().Channels[6];
    EXPECT_DOUBLE_EQ(c.RX_Fre, 439.0);
    EXPECT_EQ(c.Dup, 2);
    EXPECT_NEAR(c.Offset_Fre, 8.0, 1e-9);
    EXPECT_EQ(Ed().result(), QDialog::Accepted);
  }
}

TEST_F(ChannelEditorTest, TheGridOpensTheEditorAndRedrawsTheRowStoredLast) {
  RegisterEditors();
  Channel(0, "One", 438.5);
  Channel(1, "Two", 438.5);
  MainWindow window;
  window.show();
  window.NodeClick("N0");
  ListGrid& grid = window.Grid(0);
  grid.SetCurrentCell(1, 1);
  auto rowHas = [&](std::int32_t row, const std::string& text) {
    for (int c = 0; c < grid.Cells().ColumnCount(); ++c)
      if (grid.Cells().Text(row, c) == text) return true;
    return false;
  };
  ASSERT_FALSE(rowHas(2, "439.00000"));
  SetViewHooks(&window);
  ScopedModalDriver driver([&](QDialog& d) {
    auto& ed = dynamic_cast<ChannelEditor&>(d);
    ed.NextButton()->click();  // stores channel 1 and shows channel 2
    Type(ed.Frequency(0), "439.0");
    ed.OkButton()->click();
  });
  window.GridDoubleClick(0);
  EXPECT_EQ(Edit().CurRow[0], 2);
  EXPECT_DOUBLE_EQ(Live().Channels[1].RX_Fre, 439.0);
  EXPECT_TRUE(rowHas(2, "439.00000"));
  SetViewHooks(&rows_);
}

TEST_F(ChannelEditorTest, PreviousAndNextStoreMoveAndStopAtTheEnds) {
  Channel(0, "One");
  Channel(1, "Two");
  Open(1);
  EXPECT_FALSE(Ed().PrevButton()->isEnabled());
  EXPECT_TRUE(Ed().NextButton()->isEnabled());
  Type(Ed().NameBox(), "First");
  Ed().NextButton()->click();
  EXPECT_EQ(Live().Channels[0].Name.Text(), "First"_cp);
  EXPECT_EQ(Edit().CurRow[0], 2);
  EXPECT_EQ(rows_.rows, (std::vector<std::pair<std::int16_t, std::int32_t>>{{0, 1}}));
  EXPECT_EQ(Text(Ed().NameBox()), "Two");
  EXPECT_EQ(Ed().windowTitle().toStdString(), GetLangText(20000) + "---2");
  EXPECT_TRUE(Ed().PrevButton()->isEnabled());
  Ed().PrevButton()->click();
  EXPECT_EQ(Edit().CurRow[0], 1);

  Open(kChannelCount);
  EXPECT_FALSE(Ed().NextButton()->isEnabled());
  EXPECT_TRUE(Ed().PrevButton()->isEnabled());
}

TEST_F(ChannelEditorTest, SameNameRulesRefuseWithoutStoring) {
  Channel(0, "Twin", 438.5);
  Channel(1, "Other", 438.5);
  struct Case {
    std::int16_t mode;
    std::int32_t message;
  };
  for (Case c : {Case{0, 99000}, Case{1, 99013}}) {
    Settings().SameNameMode = c.mode;
    TestPrompt().Reset();
    rows_.rows.clear();
    const ChannelData before = Live().Channels[1];
    Open(2);
    Type(Ed().NameBox(), "Twin");
    EXPECT_FALSE(Ed().Store(Direction::Next));
    EXPECT_EQ(Shown(), std::vector<std::string>{GetLangText(c.message)});
    EXPECT_TRUE(FieldsEqual(before, Live().Channels[1]));
    EXPECT_EQ(Edit().CurRow[0], 2);
    EXPECT_EQ(Text(Ed().NameBox()), "Twin");
    EXPECT_TRUE(rows_.rows.empty());
  }
  // With the mode on, another colour code makes the channel unique.
  Settings().SameNameMode = 1;
  Live().Channels[1].CC = static_cast<std::int16_t>(Live().Channels[0].CC + 1);
  Open(2);
  Type(Ed().NameBox(), "Twin");
  EXPECT_TRUE(Ed().Store(Direction::Ok));
  EXPECT_EQ(Live().Channels[1].Name.Text(), "Twin"_cp);
}

TEST_F(ChannelEditorTest, AStoreMeetingAnEmptyNameDeletesOnlyMemoryChannels) {
  ChannelData& twelve = Channel(11, "Twelve");
  twelve.RX_Fre = 440.0;
  Open(12);
  Ed().NameBox()->setText("");
  // An empty name leaves only the name box usable.
  EXPECT_FALSE(Ed().FieldFrame()->isEnabled());
  EXPECT_FALSE(Ed().OkButton()->isEnabled());
  EXPECT_TRUE(Ed().Store(Direction::Next));
  EXPECT_EQ(Live().Channels[11].Valid, 0);
  EXPECT_DOUBLE_EQ(Live().Channels[11].RX_Fre, 440.0);
  EXPECT_EQ(Edit().CurRow[0], 13);

  const ChannelData vfo = Live().Channels[kVfoB];
  Open(kVfoB + 1);
  Type(Ed().Frequency(0), "439.0");
  Ed().NameBox()->setText("");
  EXPECT_TRUE(Ed().Store(Direction::Ok));
  EXPECT_TRUE(FieldsEqual(vfo, Live().Channels[kVfoB]));
}

TEST_F(ChannelEditorTest, FilteredBoxesApplyTheirSetToTextArrivingAnyWay) {
  Channel(0, "One");
  Open(1);
  QLineEdit* rx = Ed().Frequency(0);
  rx->clear();
  rx->insert("4a3b8.5x");  // as a paste from the context menu or a drop inserts it
  EXPECT_EQ(Text(rx), "438.5");
  rx->clear();
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8("43９.0é"));
  QApplication::sendEvent(rx, &commit);
  EXPECT_EQ(Text(rx), "43.0");
  QLineEdit* corr = Ed().Frequency(2);
  corr->clear();
  corr->insert("-1.2");
  EXPECT_EQ(Text(corr), "-12");

  // Ctrl+V pastes nothing; Enter moves on and never closes the window.
  QApplication::clipboard()->setText("123");
  rx->clear();
  rx->setFocus();
  QTest::keyClick(rx, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Text(rx), "");
  QTest::keyClick(rx, Qt::Key_Return);
  EXPECT_TRUE(Ed().isVisible());
  EXPECT_EQ(Ed().result(), 0);

  // A hexadecimal box takes capitals.
  QLineEdit hex;
  ApplyTextRules(&hex, {admit::kHex, true});
  hex.insert("0a1fg-Z");
  EXPECT_EQ(hex.text().toStdString(), "0A1F");
}

// A box that swallows Ctrl+C, Ctrl+V and Ctrl+X shows no such shortcut in its context menu
// (a shortcut shown must work); its items still work, through the box's filter.
TEST_F(ChannelEditorTest, ABoxMenuShowsNoShortcutTheBoxSwallows) {
  Channel(0, "One");
  Open(1);
  QLineEdit* rx = Ed().Frequency(0);
  QStringList items;
  QTimer::singleShot(0, [&items] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (const QAction* a : menu->actions())
      if (!a->isSeparator()) items << a->text();
    menu->close();
  });
  QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), rx->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(rx, &e);
  ASSERT_FALSE(items.isEmpty());
  QStringList shortcuts;
  for (const QString& item : items)
    if (item.contains('\t')) shortcuts << item.section('\t', 1);
  for (const auto key : {QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste})
    EXPECT_FALSE(shortcuts.contains(QKeySequence(key).toString(QKeySequence::NativeText))) << items.join(" / ").toStdString();
  EXPECT_TRUE(shortcuts.contains(QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText)))
      << items.join(" / ").toStdString();

  // The menu's Paste pastes what the box admits.
  QApplication::clipboard()->setText("4a38.5x");
  rx->clear();
  const std::unique_ptr<QMenu> menu(TextBoxMenu(rx));
  for (QAction* a : menu->actions())
    if (a->text().startsWith(QLineEdit::tr("&Paste"))) a->trigger();
  EXPECT_EQ(Text(rx), "438.5");
}

TEST_F(ChannelEditorTest, NameRulesCutWholeCharactersAndSwallowTheBar) {
  Channel(0, "One");
  Open(1);
  QLineEdit* name = Ed().NameBox();
  name->setFocus();
  name->clear();
  QTest::keyClicks(name, "a|b");
  EXPECT_EQ(Text(name), "ab");

  const int saved = DataCodePage();
  ASSERT_TRUE(SetDataCodePage(936));
  // Nine double-byte characters are 18 bytes: the cut keeps eight whole ones.
  name->setText(QString::fromUtf8("一二三四五六七八九"));
  EXPECT_EQ(Text(name), "一二三四五六七八");
  EXPECT_EQ(FromUtf8(Text(name)).size(), 16u);
  SetDataCodePage(saved);

  // Focus on an empty name proposes the next free default name.
  Ed().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Ed()));
  name->setFocus();
  name->clear();
  EXPECT_FALSE(Ed().FieldFrame()->isEnabled());
  name->clearFocus();
  name->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(Text(name), ToUtf8(MakeNewName(0, "Channel 1", 0, 16)));
  EXPECT_TRUE(Ed().FieldFrame()->isEnabled());
  // The whole text is selected on focus, here and in the filtered boxes.
  EXPECT_TRUE(QTest::qWaitFor([&] { return name->selectedText() == name->text(); }));
  Ed().Frequency(0)->setFocus();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Ed().Frequency(0)->selectedText() == Ed().Frequency(0)->text(); }));
}

TEST_F(ChannelEditorTest, TheWindowOpensWithTheFocusInTheNameBox) {
  Channel(0, "One");
  for (bool defaults : {false, true}) {
    DefaultChannelTemplate().DefaultChannelMode = defaults;
    Open(1);
    EXPECT_EQ(Ed().focusWidget(), Ed().NameBox()) << defaults;
  }
}

TEST_F(ChannelEditorTest, TheGridAndTheToolsMenuOpenTheEditorThroughTheRegistries) {
  RegisterEditors();
  Channel(3, "Four", 438.5);
  Edit().CurRow[0] = 4;
  int shown = 0;
  {
    ScopedModalDriver driver([&](QDialog& d) {
      ++shown;
      auto* ed = dynamic_cast<ChannelEditor*>(&d);
      ASSERT_NE(ed, nullptr);
      Type(ed->NameBox(), "Renamed");
      ed->OkButton()->click();
    });
    EXPECT_TRUE(Editors().Open(list_kind::kChannels));
  }
  EXPECT_EQ(Live().Channels[3].Name.Text(), "Renamed"_cp);

  {
    ScopedModalDriver driver([&](QDialog& d) {
      ++shown;
      EXPECT_TRUE(DefaultChannelTemplate().DefaultChannelMode);
      d.reject();
    });
    EXPECT_TRUE(Commands().Run("MnuToolDefaultCH"));
  }
  EXPECT_FALSE(DefaultChannelTemplate().DefaultChannelMode);
  EXPECT_EQ(shown, 2);
}

TEST_F(ChannelEditorTest, TheContactButtonChoosesThroughThePicker) {
  Live().Contacts.Fill(Contacts{});
  auto contact = [](int i, const char* name, std::int32_t code, std::int16_t type) {
    Contacts& c = Live().Contacts[i];
    c.Valid = 1;
    c.Name.AssignEnded(CpBytes(name));
    c.Code = code;
    c.Call_Type = type;
  };
  contact(0, "Alpha", 100, 0);
  contact(1, "Bravo", 200, 1);
  contact(2, "Bravo", 300, 1);
  contact(3, "Bravo", 300, 1);  // alike in every text: the picker tells them apart by index
  ChannelData& ch = Channel(0, "One", 438.5, 1);
  ch.Call_ID = 0;
  Open(1);
  EXPECT_EQ(Ed().ContactButton()->toolTip().toStdString(), "100 " + GetLangText(20550));
  for (const std::int32_t index : {2, 3}) {
    ScopedModalDriver driver([index](QDialog& d) {
      auto* picker = dynamic_cast<ContactPicker*>(&d);
      ASSERT_NE(picker, nullptr);
      ChooseContactAt(*picker, index);
    });
    Ed().ContactButton()->click();
    EXPECT_EQ(EditCopies().EditChannel.Call_ID, index);
  }
  ASSERT_TRUE(Ed().Store(Direction::Ok));
  EXPECT_EQ(Live().Channels[0].Call_ID, 3);
}

// OK on a channel moves only the references to the channel it took out of use or out of their
// kind: the alarm's channels at slots not in use stay through a change of another field; the
// channel turned digital leaves the analog alarm channel, which takes the first analog channel
// in use, and the other references stay.
TEST_F(ChannelEditorTest, OkMovesOnlyTheReferencesToTheChannelItTookOutOfUse) {
  Live().Channels.Fill(ChannelData{});
  Channel(4, "Analog", 438.5, 0);
  Channel(6, "Other", 438.5, 0);
  Channel(9, "Digital", 438.5, 1);
  alert_Information& alarm = Live().RadioData.alert_Information;
  alarm.AnaChan = 3000;
  alarm.DigiChan = 3001;
  const std::int16_t power = Live().Channels[4].Power;
  ChannelEditor& ed = Open(5);
  ed.Choice(1)->setCurrentIndex(ed.Choice(1)->currentIndex() == 0 ? 1 : 0);  // the power
  ASSERT_TRUE(ed.Store(Direction::Ok));
  ASSERT_NE(Live().Channels[4].Power, power);
  EXPECT_EQ(alarm.AnaChan, 3000);
  EXPECT_EQ(alarm.DigiChan, 3001);

  alarm.AnaChan = 4;
  ChannelEditor& again = Open(5);
  again.Choice(0)->setCurrentIndex(again.Choice(0)->findData(1));  // digital
  ASSERT_TRUE(again.Store(Direction::Ok));
  ASSERT_EQ(Live().Channels[4].Type, 1);
  EXPECT_EQ(alarm.AnaChan, 6);
  EXPECT_EQ(alarm.DigiChan, 3001);
}

}  // namespace
}  // namespace tz::test
