/*
 * Checks the texts that a grid row shows for each kind of list, and the mask of greyed cells for
 * channel rows. Each test writes records straight into the shared Live() data, asks for one row by
 * its kind number and its row number, and compares the cells with the expected list. Rows count
 * from 1 while records count from 0, so row 5 reads record 4. The data must be set before the row
 * is asked for, and a test that renders twice depends on what its earlier lines left in the same
 * record. Edit() chooses the page of digital contacts, and EditCopies() appears only to prove that
 * it has no influence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/edit_state.h"
#include "shell/grid_geometry.h"
#include "shell/row_render.h"
#include "tests/shell/grid_test_support.h"

namespace tz {
namespace {

using Cells = std::vector<std::string>;

class RowRender : public test::ShellTest {
 protected:
  // The column count comes from the grid geometry of the same kind, so the expected lists below
  // must grow or shrink with that geometry, the empty first and last cells included.
  GridRowTexts Row(std::int16_t kind, std::int32_t row) {
    return RenderGridRow(kind, row, GetGridGeometry(kind).Columns);
  }
  Cells Texts(std::int16_t kind, std::int32_t row) { return Row(kind, row).Cells; }
  // Only the content of the cells counts: a row of empty strings passes whatever its length, and
  // so does one without cells.
  static bool Blank(const Cells& c) {
    for (const std::string& s : c)
      if (!s.empty()) return false;
    return true;
  }
};

// Changes the live record itself and returns a reference to it. Just the mark and the name are
// set, so a test must set every other field whose text it compares.
ChannelData& NamedChannel(int index, const char* name) {
  ChannelData& ch = Live().Channels[index];
  ch.Valid = 1;
  ch.Name.AssignEnded(CpBytes(name));
  return ch;
}

// The call type defaults to 0. Like the channel helper it leaves the remaining fields alone and
// hands back the live record for further changes.
Contacts& UsedContact(int index, const char* name, std::int16_t callType = 0) {
  Contacts& c = Live().Contacts[index];
  c.Valid = 1;
  c.Call_Type = callType;
  c.Name.AssignEnded(CpBytes(name));
  return c;
}

TEST_F(RowRender, ChannelRowsShowTheirFieldsAndGreyWhatTheirTypeDoesNotUse) {
  UsedContact(3, "Bob");
  SelfCodeData& me = Live().SelfCode[2];
  me.Valid = 1;
  me.Name.AssignEnded("Me");

  // Bit n greys the cell at index n of the row. Types 1 and 3 grey cells 5, 6, 7 and 11, while
  // types 0 and 2 grey cells 9 and 10, the contact and the radio ID. The texts are still written
  // in greyed cells.
  constexpr GreyMask analogCells = (1 << 5) | (1 << 6) | (1 << 7) | (1 << 11);
  constexpr GreyMask digitalCells = (1 << 9) | (1 << 10);
  const struct {
    std::int16_t type;
    GreyMask grey;
  } cases[] = {{0, digitalCells}, {1, analogCells}, {2, digitalCells}, {3, analogCells}};
  for (const auto& c : cases) {
    ChannelData& ch = NamedChannel(4, "Alpha");
    ch.RX_Fre = 438.5;
    // With this value the offset is added to the receive frequency: 438.5 + 5 gives the 443.50000
    // expected in cell 2.
    ch.Dup = 1;
    ch.Offset_Fre = 5;
    ch.Type = c.type;
    ch.Power = 1;
    ch.WN = 0;
    ch.Dec_Type = 1;
    ch.Dec_CTCSS = 11;
    ch.Enc_Type = 2;
    // The code is shown in octal, so 19 becomes 023, and the added 512 turns the ending into I:
    // D023I.
    ch.Enc_DCS = 19 + 512;
    // Both references are record indexes from 0: 3 finds the contact Bob and 2 the radio ID Me,
    // which were set up above.
    ch.Call_ID = 3;
    ch.Own_ID = 2;
    ch.RPGA = 2;
    const GridRowTexts row = Row(0, 5);
    EXPECT_EQ(row.Cells, (Cells{"", "438.50000", "443.50000", "K" + std::to_string(10053 + c.type), "K20058", "K10061",
                                "94.8", "D023I", "Alpha", "Bob", "Me", "K10065", ""}))
        << "type " << c.type;
    ASSERT_TRUE(row.Grey.has_value());
    EXPECT_EQ(*row.Grey, c.grey) << "type " << c.type;
  }
}

TEST_F(RowRender, ChannelRowEdgeCases) {
  // A channel not in use: a blank row that leaves the colours alone.
  Live().Channels[7].Valid = 0;
  // Row 8 is the channel with index 7. The missing mask matters as much as the empty cells: it is
  // different from a mask of 0.
  const GridRowTexts empty = Row(0, 8);
  EXPECT_TRUE(Blank(empty.Cells));
  EXPECT_FALSE(empty.Grey.has_value());

  // The two VFO rows are always drawn.
  EXPECT_FALSE(Texts(0, 4001)[1].empty());
  EXPECT_FALSE(Texts(0, 4002)[1].empty());

  // References to records not in use or outside their tables show the slot's number from 1,
  // as every window shows them (the radio keeps them); a signalling value past the language
  // keys still draws the row.
  ChannelData& ch = NamedChannel(9, "Odd");
  ch.Call_ID = 123456;
  ch.Own_ID = 300;
  ch.RPGA = 30000;
  // A value that selects no offset direction leaves the second frequency equal to the first,
  // 145.50000.
  ch.Dup = 3;
  ch.RX_Fre = 145.5;
  const Cells c = Texts(0, 10);
  EXPECT_EQ(c[2], "145.50000");
  EXPECT_EQ(c[9], "123457");
  EXPECT_EQ(c[10], "301");
  EXPECT_EQ(c[11], "");
}

TEST_F(RowRender, RadioIdAndZoneRows) {
  SelfCodeData& id = Live().SelfCode[0];
  id.Valid = 1;
  id.Code = 1234567;
  id.Name.AssignEnded("Base");
  EXPECT_EQ(Texts(1, 1), (Cells{"", "1234567", "", "Base", ""}));

  NamedChannel(10, "Work A");
  Live().Channels[11].Name.AssignEnded("Unused B");
  Live().Channels[11].Valid = 0;
  zones& z = Live().Zones[4];
  z.Valid = 1;
  z.ZoneName.AssignEnded("Hills");
  z.CurWorkCH = 10;
  // Index 11 is the channel marked not in use above, so its cell must read 12 although the record
  // still holds a name.
  z.CurWorkCH_Sub = 11;
  z.CH_Count = 0;
  // Without members the work channels are not shown, even though they name channels.
  EXPECT_EQ(Texts(2, 5), (Cells{"", "", "", "Hills", "0", "", "", ""}));
  z.CH_Count = 2;
  // A work channel not in use shows as the slot it names, not by the name it kept.
  EXPECT_EQ(Texts(2, 5), (Cells{"", "", "", "Hills", "2", "Work A", "12", ""}));
  z.CurWorkCH_Sub = 5000;
  EXPECT_EQ(Texts(2, 5)[6], "5001");
}

TEST_F(RowRender, ScanListRows) {
  NamedChannel(4, "Alpha");
  Live().Channels[6].Valid = 0;
  ScanList& s = Live().ScanLists[0];
  s.Valid = 1;
  s.Name.AssignEnded("Scan A");
  s.CH_Count = 3;
  s.ScanSet.Scn_Mode = 1;
  s.ScanSet.Scn_PriorityCH1 = 0;
  s.ScanSet.Scn_PriorityCH2 = 1;
  // These four values are in tenths: 15 shows as 1.5, 31 as 3.1 and 255 as 25.5.
  s.ScanSet.Scn_LookBackTimeA = 15;
  s.ScanSet.Scn_LookBackTimeB = 0;
  s.ScanSet.Scn_DropoutDelay = 31;
  s.ScanSet.Scn_DwellTime = 255;
  s.ScanSet.Scn_Time1 = 0;
  s.ScanSet.Scn_Time2 = 30;
  s.ScanSet.Scn_Seconds = 12;
  EXPECT_EQ(Texts(3, 1), (Cells{"", "Scan A", "3", "K2431", "K2430", "K10320", "1.5", "0.0", "3.1", "25.5", "1K39005",
                                "30min", "12s", ""}));

  // Priority channels name a channel (stored + 2), by its number from 1 when it is not in
  // use; time positions outside their lists show the first entry.
  s.ScanSet.Scn_PriorityCH1 = 2 + 4;
  // 8 - 2 is channel index 6, marked not in use at the start of the test, so the cell shows 7. The
  // values 0 and 1 are taken by the two fixed choices checked above, which is why the channels
  // start at 2.
  s.ScanSet.Scn_PriorityCH2 = 2 + 6;
  s.ScanSet.Scn_Time1 = 31;
  s.ScanSet.Scn_Time2 = 32;
  s.ScanSet.Scn_Seconds = 31;
  const Cells c = Texts(3, 1);
  EXPECT_EQ(c[4], "Alpha");
  EXPECT_EQ(c[5], "7");
  EXPECT_EQ(c[10], "K30766");
  EXPECT_EQ(c[11], "1K39005");
  EXPECT_EQ(c[12], "0s");
}

TEST_F(RowRender, AddressBookRoamingAndCodePairRows) {
  CommunicationUnit& cb = Live().CBs[0];
  cb.Valid = 1;
  cb.CallID.AssignEnded("12345678");
  // The length limits the number shown: the first 4 of the 8 stored digits give 1234.
  cb.Num = 4;
  cb.CBName.AssignEnded("Home");
  EXPECT_EQ(Texts(4, 1), (Cells{"", "1234", "Home", ""}));

  Cur_RomaZones& rz = Live().RoamZones[1];
  rz.Valid = 1;
  rz.Name.AssignEnded("Roamers");
  rz.RomaCH_Count = 5;
  EXPECT_EQ(Texts(6, 2), (Cells{"", "Roamers", "5", ""}));

  emg_codes& pair = Live().EMGCodes[0];
  pair.Code_N = kEmgCodeUnset;
  pair.Code_E = kEmgCodeUnset;
  EXPECT_EQ(Texts(7, 1), (Cells{"", "FFFF", "FFFF", ""}));
  pair.Code_N = 0x1A2B;
  // Only the last four hexadecimal digits are shown, so 0x12345 reads 2345.
  pair.Code_E = 0x12345;
  EXPECT_EQ(Texts(7, 1), (Cells{"", "1A2B", "2345", ""}));

  Wander_Channel& rc = Live().RoamChannels[3];
  rc.Valid = 1;
  rc.RX_Freq = 438.5;
  rc.TX_Freq = 430;
  rc.CC = 16;
  rc.Slot = 1;
  rc.WCName.AssignEnded("Relay");
  EXPECT_EQ(Texts(19, 4), (Cells{"", "438.50000", "430.00000", "K11912", "K11911", "Relay", ""}));
  rc.Valid = 0;
  EXPECT_TRUE(Blank(Texts(19, 4)));
}

TEST_F(RowRender, ContactRowsShowTheRingColumnAndEveryOptionalField) {
  Contacts& c = UsedContact(9, "Carol", 1);
  c.Code = 9001;
  c.City.AssignEnded("Paris");
  c.CallSign.AssignEnded("F1ABC");
  c.Prov.AssignEnded("IDF");
  c.Country.AssignEnded("France");
  c.Remarks.AssignEnded("note");
  // The friend mark counts only when the ring value is 2, where it chooses between two texts. Ring
  // 0 with the mark set still shows the same text as ring 3, a value that falls back to it.
  const struct {
    std::int16_t ring;
    std::uint8_t friendMark;
    const char* text;
  } rings[] = {{1, 0, "K10554"}, {2, 1, "K20558"}, {2, 0, "K20557"}, {0, 1, "K10553"}, {3, 0, "K10553"}};
  for (const auto& r : rings) {
    c.Ring = r.ring;
    c.MyFriend = r.friendMark;
    // The optional columns are written whatever the feature switches; only their width hides them.
    EXPECT_EQ(Texts(5, 10), (Cells{"", "9001", r.text, "Carol", "Paris", "K10551", "F1ABC", "IDF", "France", "note", ""}))
        << "ring " << r.ring << " friend " << int(r.friendMark);
  }
  c.Valid = 0;
  EXPECT_TRUE(Blank(Texts(5, 10)));
}

TEST_F(RowRender, DigitalContactRowsReadTheirPage) {
  Contacts& d = Live().DigitContacts[60000];
  d.Valid = 1;
  d.Code = 3100001;
  d.Name.AssignEnded("Page three");
  Edit().ListPage = 3;
  EXPECT_EQ(Texts(17, 1)[1], "3100001");
  EXPECT_EQ(Texts(17, 1)[3], "Page three");
  // The index lookup has to agree with the drawn row, or an action on the row would reach another
  // record. Both depend on the page set above.
  EXPECT_EQ(RecordIndexOfRow(17, 1), 60000);
  Edit().ListPage = 0;
  EXPECT_TRUE(Blank(Texts(17, 1)));
}

TEST_F(RowRender, ZoneBarRadiusFollowsTheLiveDistanceUnit) {
  Live().Zones[0].ZoneName.Assign("North");
  Live().Zones[0].Valid = 1;
  ZoneBarData& bar = Live().ZoneBars[0];
  bar.Enable = 1;
  bar.ZoneIndex = 0;
  bar.LatDeg = 48;
  bar.LatMin = 51;
  bar.LatMinFrac = 24;
  bar.LatNS = 1;
  bar.LonDeg = 2;
  bar.LonMin = 21;
  bar.LonMinFrac = 7;
  bar.LonEW = 0;
  bar.Radius = 100;

  Live().OptionalEx.DisUnitSet = 0;
  EXPECT_EQ(Texts(8, 1), (Cells{"", "K39007", "North           ", "48", "51", "24", "K22041", "2", "21", "7", "K22042",
                                "100", ""}));
  // The unit is the settings' own, whatever an editor's working copy last held.
  EditCopies().EditOptionalEx.DisUnitSet = 1;
  EXPECT_EQ(Texts(8, 1)[11], "100");
  // The two copies now hold opposite units, so reading the wrong one would show 100 instead of
  // 328.
  Live().OptionalEx.DisUnitSet = 1;
  EditCopies().EditOptionalEx.DisUnitSet = 0;
  EXPECT_EQ(Texts(8, 1)[11], "328");

  const struct {
    std::uint8_t zone;
    const char* text;
  } zonesShown[] = {{255, "Off"}, {252, ""}, {7, "8"}};
  for (const auto& z : zonesShown) {
    bar.ZoneIndex = z.zone;
    EXPECT_EQ(Texts(8, 1)[2], z.text) << int(z.zone);
  }
  EditCopies().EditOptionalEx.DisUnitSet = 0;
}

TEST_F(RowRender, AmFmSmsAndKeyRows) {
  AmChannelData& am = Live().AmChannels[100];
  am.Valid = 1;
  am.RxFre = 120.5;
  am.Scan = 1;
  am.Name.Assign("Tower");
  // The AM name is shown as stored, padding and all.
  EXPECT_EQ(Texts(9, 101), (Cells{"", "120.50000", "K11351", "Tower           ", ""}));

  Fmdata& fm = Live().FmChannels[100];
  fm.Valid = 1;
  fm.RxFre = 98.7;
  fm.Scan = 0;
  EXPECT_EQ(Texts(13, 101), (Cells{"", "98.70", "K11350", ""}));

  SMSData& sms = Live().PreSMS[0];
  sms.Valid = 1;
  sms.Code = 12345678;
  sms.Attr = 2;
  // The line break of two characters becomes a single bar, which keeps the message on one grid
  // line.
  sms.Context.AssignEnded("Hi\r\nthere");
  EXPECT_EQ(Texts(12, 1), (Cells{"", "12345678", "", "K11252", "Hi|there", ""}));
  // The same record in another box gives a different text for the same Attr value, so that text
  // depends on the kind of list too.
  Live().SmsBox3[0] = sms;
  EXPECT_EQ(Texts(11, 1)[3], "K11152");

  Arc4KeyData& arc4 = Live().Arc4Keys[0];
  arc4.KeyNum = 0;
  arc4.KeyText.Assign("0A1B2C3D4E");
  // Key number 0 shows a text instead of the digit; other numbers, such as 7 below, are shown as
  // they are. The AES rows follow the same rule.
  EXPECT_EQ(Texts(10, 1), (Cells{"", "K39006", "0A1B2C3D4E", ""}));
  arc4.KeyNum = 7;
  EXPECT_EQ(Texts(10, 1)[1], "7");

  EMG_Code32s& aes = Live().EMGCode32[0];
  aes.key_id = 0;
  aes.EMG_Key.Assign("ABCD");
  // The key is shown with its padding, 4 characters and 60 spaces, 64 in all.
  EXPECT_EQ(Texts(16, 1), (Cells{"", "K39006", "ABCD" + std::string(60, ' '), ""}));
  aes.key_id = 3;
  EXPECT_EQ(Texts(16, 1)[1], "3");
}

TEST_F(RowRender, GroupListsJoinTheirMemberNames) {
  UsedContact(0, "A", 1);
  Live().Contacts[1].Valid = 0;
  UsedContact(2, "B", 1);
  GroupCallS_64& g = Live().GCallList[0];
  g.Valid = 1;
  g.G_Name.AssignEnded("Team");
  g.G_Count = 3;
  // Filling with -1 first keeps the entries after the three members from naming contact 0.
  g.G_Call.fill(-1);
  g.G_Call[0] = 0;
  g.G_Call[1] = 1;
  g.G_Call[2] = 2;
  // A member naming a slot not in use shows its number from 1, as the group list window does.
  EXPECT_EQ(Texts(15, 1), (Cells{"", "Team", "3", "A|2|B", ""}));
  // The three members stay in the array, so the empty cell proves that the count alone decides how
  // many names are joined.
  g.G_Count = 0;
  EXPECT_EQ(Texts(15, 1)[3], "");
}

TEST_F(RowRender, AutoRepeaterOffsetsAndTheUnusedList) {
  const struct {
    double mhz;
    const char* text;
  } offsets[] = {{0, ""}, {0.5, "500.00 KHz"}, {5, "5.00000 MHz"}};
  for (const auto& o : offsets) {
    Live().AutoRepFreqs[0] = o.mhz;
    EXPECT_EQ(Texts(18, 1), (Cells{"", o.text, ""})) << o.mhz;
  }
  EXPECT_TRUE(Blank(Texts(14, 1)));
}

TEST_F(RowRender, ScanTimesShowTheirChoices) {
  ScanList& scan = Live().ScanLists[0];
  scan.Valid = 1;
  const struct {
    std::uint8_t time;
    std::uint8_t seconds;
    const char* timeText;
    const char* secondsText;
  } cases[] = {{0, 0, "1K39005", "0s"}, {29, 30, "30K39005", "30s"}, {30, 31, "30min", "0s"}, {31, 7, "K30766", "7s"},
               {40, 255, "1K39005", "0s"}};
  for (const auto& c : cases) {
    // Both time fields get the same value because cells 10 and 11 must offer the same choices.
    scan.ScanSet.Scn_Time1 = scan.ScanSet.Scn_Time2 = c.time;
    scan.ScanSet.Scn_Seconds = c.seconds;
    const Cells cells = Texts(3, 1);
    EXPECT_EQ(cells[10], c.timeText) << int(c.time);
    EXPECT_EQ(cells[11], c.timeText) << int(c.time);
    EXPECT_EQ(cells[12], c.secondsText) << int(c.seconds);
  }
}

}  // namespace
}  // namespace tz
