// A window shows what the data hold: a stored value that a choice list has no entry for (a
// squelch mode the tones do not offer, a key or 5-tone code not in use, a pair of fields no DMR
// mode stands for, a value past the whole statement) shows as itself, and OK keeps it, also
// when the user has changed another field; picking another entry stores that entry's value.
// The lists covered here are those that offer part of a table or stand for more than one
// field: the channel window's, the AM and FM channel windows' scan lists and the APRS window's
// call-sign cells.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/fields.h"
#include "editors/aprs/aprs_editor.h"
#include "editors/channels/band_channel_editor.h"
#include "editors/channels/channel_editor.h"
#include "editors/common/value_lists.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/fields_apart.h"
#include "tests/editors/small_editor_support.h"

namespace tz::test {
namespace {

std::string Lang(std::int32_t key) { return GetLangText(key); }

// Picks the entry holding `value`, as the user does.
void Pick(QComboBox* list, std::int32_t value) {
  const int at = PositionOfValue(list, value);
  ASSERT_GE(at, 0) << list->objectName().toStdString() << " has no entry " << value;
  list->setCurrentIndex(at);
}

class KeptListValuesTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // No key and no 5-tone code in use but the ones a case puts there.
    for (auto& key : Live().EMGCode32) key = EMG_Code32s{};
    for (auto& key : Live().Arc4Keys) key = Arc4KeyData{};
    for (auto& code : Live().RadioData.Tone5Data.Tone5Info) code.Valid = 0;
    Live().EMGCode32[254].key_id = 77;  // the last AES entry, in use
    Live().EMGCode32[254].aes_key_num = 32;
    Live().Arc4Keys[254].KeyNum = 88;   // the last ARC4 entry, in use
    Live().RadioData.Tone5Data.Tone5Info[99].Valid = 1;  // code 100
  }

  // The AM and FM channel windows' scan lists.
  template <class Record>
  static void ExpectScanKept(const BandChannelWindow& window, Record& record, double frequency,
                             const std::function<void(BandChannelEditor&, Record&)>& touch) {
    struct Case {
      std::int16_t scan;
      std::string shown;
    };
    for (const Case& c : {Case{0, Lang(21350)}, Case{1, Lang(21351)}, Case{2, "2"}, Case{-1, "-1"}}) {
      for (const bool touchAnother : {false, true}) {
        SCOPED_TRACE(std::to_string(c.scan) + (touchAnother ? ", another field changed" : ", nothing touched"));
        record.Valid = 1;
        record.RxFre = frequency;
        record.Scan = c.scan;
        Record expected = record;
        auto ed = OpenEditorAt<BandChannelEditor>(window.Kind, 1, window);
        EXPECT_EQ(ed->ScanList()->currentText().toStdString(), c.shown);
        if (touchAnother) touch(*ed, expected);
        ASSERT_TRUE(ed->Store(Direction::Ok));
        EXPECT_TRUE(FieldsEqual(record, expected)) << FieldsApart(record, expected);
      }
    }
  }
};

// An analog channel without tones or signalling: its squelch list offers the first mode alone.
ChannelData& AnalogChannel() {
  ChannelData& ch = Live().Channels[0];
  ch = DefaultChannelTemplate().DefaultChannel;
  ch.ID = 1;
  ch.Valid = 1;
  ch.Name.AssignEnded("Kept");
  ch.RX_Fre = 438.5;
  ch.Dup = 0;
  ch.Offset_Fre = 0;
  ch.Type = 0;
  ch.Dec_Type = 0;
  ch.Enc_Type = 0;
  ch.RPGA = 0;
  ch.Power = 0;
  ch.Call_ID = 0;
  return ch;
}

TEST_F(KeptListValuesTest, TheChannelWindowShowsAndKeepsWhatItsListsDoNotOffer) {
  struct Case {
    const char* what;
    int list;  // ComboBox1(list)
    std::function<void(ChannelData&)> set;
    std::string shown;
    std::int32_t other;  // the value of another entry the user can pick
    std::function<std::int32_t(const ChannelData&)> field;
  };
  const auto sqlcon = [](const ChannelData& c) { return static_cast<std::int32_t>(c.SQLCON); };
  const auto aes = [](const ChannelData& c) { return static_cast<std::int32_t>(c.EMG_Key); };
  const auto arc4 = [](const ChannelData& c) { return static_cast<std::int32_t>(c.Arc4Key); };
  const auto bot = [](const ChannelData& c) { return static_cast<std::int32_t>(c.ExtNumber1); };
  const auto eot = [](const ChannelData& c) { return static_cast<std::int32_t>(c.ExtNumber2); };
  const auto permit = [](const ChannelData& c) { return static_cast<std::int32_t>(c.RepLock); };
  const auto tdma = [](const ChannelData& c) { return c.simplex * 256 + c.TDMA; };
  const Case cases[] = {
      {"squelch offered", 8, [](ChannelData& c) { c.SQLCON = 0; }, Lang(20068), 0, sqlcon},
      {"squelch the tones do not offer", 8, [](ChannelData& c) { c.SQLCON = 4; }, Lang(20072), 0, sqlcon},
      {"squelch past every mode", 8, [](ChannelData& c) { c.SQLCON = 9; }, "9", 0, sqlcon},
      // The mixed kinds turn the signalling off; one already off leaves the squelch mode alone.
      {"squelch a mixed channel's tones do not offer", 8,
       [](ChannelData& c) { c.Type = 2, c.WN = 0, c.SQLCON = 2; }, Lang(20070), 0, sqlcon},
      {"AES key off", 19, [](ChannelData& c) { c.EMG_Key = 0; }, Lang(29980), 255, aes},
      {"AES key the last entry", 19, [](ChannelData& c) { c.EMG_Key = 255; }, "77", 0, aes},
      {"AES key not in use", 19, [](ChannelData& c) { c.EMG_Key = 12; }, "0", 255, aes},
      {"AES key past the table", 19, [](ChannelData& c) { c.EMG_Key = 300; }, "300", 255, aes},
      {"ARC4 key off", 31, [](ChannelData& c) { c.Arc4Key = 0; }, Lang(20050), 255, arc4},
      {"ARC4 key the last entry", 31, [](ChannelData& c) { c.Arc4Key = 255; }, "88", 0, arc4},
      {"ARC4 key not in use", 31, [](ChannelData& c) { c.Arc4Key = 40; }, "0", 255, arc4},
      {"start code 1, not in use", 35, [](ChannelData& c) { c.ExtNumber1 = 0; }, "1", 100, bot},
      {"start code the last entry", 35, [](ChannelData& c) { c.ExtNumber1 = 100; }, Lang(29979), 99, bot},
      {"start code past the list", 35, [](ChannelData& c) { c.ExtNumber1 = 101; }, "101", 100, bot},
      {"end code 100", 36, [](ChannelData& c) { c.ExtNumber2 = 99; }, "100", 100, eot},
      {"end code past the list", 36, [](ChannelData& c) { c.ExtNumber2 = 255; }, "255", 99, eot},
      {"TX permit of the analog list", 7, [](ChannelData& c) { c.RepLock = 2; }, Lang(20067), 0, permit},
      {"TX permit only the digital list has", 7, [](ChannelData& c) { c.RepLock = 3; }, "3", 1, permit},
      {"DMR mode simplex", 30, [](ChannelData& c) { c.simplex = 1, c.TDMA = 0; }, Lang(299970), 1, tdma},
      {"DMR mode both off", 30, [](ChannelData& c) { c.simplex = 0, c.TDMA = 0; }, Lang(299971), 0, tdma},
      {"DMR mode TDMA 2", 30, [](ChannelData& c) { c.simplex = 0, c.TDMA = 2; }, Lang(299999), 0, tdma},
      {"DMR mode TDMA past the modes", 30, [](ChannelData& c) { c.simplex = 1, c.TDMA = 3; }, "1/3", 3, tdma},
      {"DMR mode simplex past a flag", 30, [](ChannelData& c) { c.simplex = 2, c.TDMA = 0; }, "2/0", 1, tdma},
  };
  // What picking the DMR mode of a value writes: simplex and TDMA as the mode stands for them.
  const auto modeFields = [](std::int32_t mode) {
    static const std::int32_t fields[] = {1 * 256 + 0, 0, 1 * 256 + 1, 1 * 256 + 2};
    return fields[mode];
  };
  for (const Case& c : cases) {
    for (const bool touchAnother : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (touchAnother ? ", power changed" : ", nothing touched"));
      ChannelData& ch = AnalogChannel();
      c.set(ch);
      const ChannelData stored = ch;
      auto ed = OpenEditorAt<ChannelEditor>(ListKind::Channels, 1);
      QComboBox* list = ed->Choice(c.list);
      EXPECT_EQ(list->currentText().toStdString(), c.shown);
      // A value of its own is the list's last entry, which holds the value.
      if (c.list != 30) {
        EXPECT_EQ(ChosenValue(list, -1), c.field(stored));
      }
      ChannelData expected = stored;
      if (touchAnother) {
        Pick(ed->Choice(1), 2);
        expected.Power = 2;
      }
      ASSERT_TRUE(ed->Store(Direction::Ok));
      EXPECT_TRUE(FieldsEqual(Live().Channels[0], expected)) << FieldsApart(Live().Channels[0], expected);
    }
    // Picking another entry stores the entry's value: the value kept is no longer offered.
    SCOPED_TRACE(std::string(c.what) + ", another entry picked");
    ChannelData& ch = AnalogChannel();
    c.set(ch);
    auto ed = OpenEditorAt<ChannelEditor>(ListKind::Channels, 1);
    Pick(ed->Choice(c.list), c.other);
    ASSERT_TRUE(ed->Store(Direction::Ok));
    EXPECT_EQ(c.field(Live().Channels[0]), c.list == 30 ? modeFields(c.other) : c.other);
  }
}

TEST_F(KeptListValuesTest, TheAmAndFmChannelWindowsShowAndKeepAScanValueOfTheirOwn) {
  {
    SCOPED_TRACE("AM");
    Live().AmChannels[0].Name.AssignEnded("Tower");
    ExpectScanKept<AmChannelData>(kAmChannelWindow, Live().AmChannels[0], 120.5,
                                  [](BandChannelEditor& e, AmChannelData& expected) {
                                    Type(e.NameBox(), "Approach");
                                    expected.Name.AssignEnded("Approach");
                                  });
  }
  SCOPED_TRACE("FM");
  ExpectScanKept<Fmdata>(kFmChannelWindow, Live().FmChannels[0], 98.5, [](BandChannelEditor& e, Fmdata& expected) {
    Type(e.FrequencyBox(), "99.1");
    expected.RxFre = 99.1;
  });
}

// The call-sign grid's on/off and SSID cells: a cell shows its value as its editor offers it,
// a value past the editor's list as itself; opening the cell's editor and leaving it keeps the
// value, picking an entry stores it.
TEST_F(KeptListValuesTest, TheAprsCallSignCellsShowAndKeepWhatTheirListsDoNotOffer) {
  ExtendedFlags()[9] = 1;
  struct Case {
    int column;  // 1 on/off, 3 SSID
    std::int16_t value;
    const char* shown;
    std::int32_t other;
  };
  const Case cases[] = {{1, 0, "Off", 1}, {1, 1, "On", 0}, {1, 5, "5", 0},    {1, -1, "-1", 1},
                        {3, 0, "0", 16},  {3, 16, "Off", 3}, {3, 17, "17", 0}, {3, -2, "-2", 15}};
  auto field = [](const AprsCallEntry& e, int column) { return column == 1 ? e.CallEn : e.CallSsid; };
  for (const Case& c : cases) {
    for (const bool pick : {false, true}) {
      SCOPED_TRACE(std::to_string(c.column) + ": " + std::to_string(c.value) + (pick ? ", picked" : ", left"));
      Live().Aprs = APRS_Information{};
      ASSERT_TRUE(InitAllData());
      AprsCallEntry& entry = Live().Aprs.AprsRxFilter(2);
      entry.CallEn = 1;
      entry.CallSign.Assign("AB1CD"_cp);
      entry.CallSsid = 7;
      (c.column == 1 ? entry.CallEn : entry.CallSsid) = c.value;
      const APRS_Information stored = Live().Aprs;

      AprsEditor e;
      e.Form_Load();
      e.show();
      e.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
      EXPECT_EQ(e.MSHFlexGrid1->item(2, c.column)->text().toStdString(), c.shown);
      e.ClickCell(3, c.column);
      QComboBox* editor = c.column == 1 ? e.ComboBox4 : e.ComboBox5;
      ASSERT_TRUE(editor->isVisible());
      EXPECT_EQ(editor->currentText().toStdString(), c.shown);
      if (pick) Pick(editor, c.other);
      e.ClickCell(3, 0);  // commits the cell
      EXPECT_EQ(e.MSHFlexGrid1->item(2, c.column)->text().toStdString(),
                pick ? editor->itemText(PositionOfValue(editor, c.other)).toStdString() : c.shown);
      e.Check1[2]->click();  // another field, so that OK stores
      e.OkButton()->click();
      APRS_Information expected = stored;
      // OK stores the entries without a call sign as the window shows them: off, SSID 16.
      for (int n = 0; n < kAprsCallFilterCount; ++n)
        if (n != 2) expected.AprsRxFilter(n).CallEn = 0, expected.AprsRxFilter(n).CallSsid = 16;
      expected.FilterObject = stored.FilterObject != 0 ? 0 : 1;
      if (pick) (c.column == 1 ? expected.AprsRxFilter(2).CallEn : expected.AprsRxFilter(2).CallSsid) = static_cast<std::int16_t>(c.other);
      EXPECT_EQ(field(Live().Aprs.AprsRxFilter(2), c.column), field(expected.AprsRxFilter(2), c.column));
      EXPECT_TRUE(FieldsEqual(Live().Aprs, expected)) << FieldsApart(Live().Aprs, expected);
    }
  }
}

}  // namespace
}  // namespace tz::test
