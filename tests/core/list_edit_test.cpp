#include "core/list_edit.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/list_clipboard.h"
#include "core/lookups.h"
#include "tests/core/services_fixture.h"

namespace tz {
namespace {

using V16 = std::vector<std::int16_t>;
using V32 = std::vector<std::int32_t>;

class ListEditTest : public test::ServicesTest {
 protected:
  static std::string Name(const ChannelData& c) { return ToUtf8(c.Name.View()); }
  static bool Filled(int kind) { return ClipboardFlags().ClipboardFilled[kind] != 0; }
};

TEST_F(ListEditTest, DefaultNamesCountUpPastTheNamesInUse) {
  EXPECT_EQ(NewChannelName(0), "Channel 1"_cp);
  Channel(0, "Channel 1");
  EXPECT_EQ(NewChannelName(0), "Channel 1"_cp);  // the record itself does not count
  EXPECT_EQ(NewChannelName(1), "Channel 2"_cp);
  for (int i = 1; i < 9; ++i) {
    const CpText name = CpBytes("Channel " + std::to_string(i + 1));
    Channel(i, name);
  }
  EXPECT_EQ(NewChannelName(20), "Channel10"_cp);
  Zone(0, "Zone 1", {});
  EXPECT_EQ(NewZoneName(1), "Zone 2"_cp);
  EXPECT_EQ(NewScanListName(0), "Scan List 1"_cp);
  EXPECT_EQ(NewRoamZoneName(0), "Roam Zone 1"_cp);
  EXPECT_EQ(NewGroupListName(0), "Group List 1"_cp);
  EXPECT_EQ(NewRoamChannelName(0), "Roam Channel 1"_cp);
  RadioId(0, "Radio 1", 1);
  EXPECT_EQ(NewRadioIdName(1), "Radio 2"_cp);
}

TEST_F(ListEditTest, NewContactNameLooksAtTheContactListShown) {
  ClearDigitContacts();
  ContactIn(Live().DigitContacts, 300000, "Contact 1", 5, 0);
  Edit().ListKind = 17;
  EXPECT_EQ(NewContactName(0), "Contact 2"_cp);
  Edit().ListKind = 5;
  EXPECT_EQ(NewContactName(0), "Contact 1"_cp);
  Contact(0, "Contact 1", 1, 0);
  Edit().ListKind = 0;  // another list shown: the contact list
  EXPECT_EQ(NewContactName(1), "Contact 2"_cp);
}

TEST_F(ListEditTest, ChannelCutPasteAndTheVfoRows) {
  Channel(0, "Alpha");
  Channel(1, "Beta");
  zones& z = Zone(0, "Z", {0, 1});
  Channel(kVfoA, "VFO A");

  EXPECT_TRUE(CutRecord(0, 1));
  EXPECT_TRUE(Filled(0));
  EXPECT_EQ(Live().Channels[0].Valid, 0);
  EXPECT_EQ(Members(z), (V16{1}));  // the upkeep ran

  EXPECT_TRUE(PasteRecord(0, 6));
  const ChannelData& pasted = Live().Channels[5];
  EXPECT_EQ(pasted.ID, 6);
  EXPECT_EQ(Name(pasted), "Alpha");
  EXPECT_TRUE(PasteRecord(0, 7));
  EXPECT_EQ(Name(Live().Channels[6]), "Alpha1");  // made unique, within 16 bytes

  // The VFO rows are copied but never emptied, and keep their own name on a paste.
  EXPECT_FALSE(CutRecord(0, kVfoA + 1));
  EXPECT_EQ(Live().Channels[kVfoA].Valid, 1);
  DeleteRecord(0, kVfoA + 1);
  EXPECT_EQ(Live().Channels[kVfoA].Valid, 1);
  CopyRecord(0, 2);
  EXPECT_TRUE(PasteRecord(0, kVfoB + 1));
  EXPECT_EQ(Name(Live().Channels[kVfoB]), "");  // VFO B had no name and keeps none
  EXPECT_EQ(Live().Channels[kVfoB].Valid, 1);
  EXPECT_EQ(Live().Channels[kVfoB].ID, kVfoB + 1);
  CopyRecord(0, 10);  // a channel not in use
  EXPECT_FALSE(PasteRecord(0, kVfoA + 1));
  EXPECT_EQ(Name(Live().Channels[kVfoA]), "VFO A");
}

TEST_F(ListEditTest, PastePerListKind) {
  // Nothing to paste: nothing changes.
  EXPECT_FALSE(PasteRecord(2, 1));
  EXPECT_EQ(Live().Zones[0].Valid, 0);

  Zone(0, "Full Zone Name A", {});
  CopyRecord(2, 1);
  EXPECT_TRUE(PasteRecord(2, 4));
  EXPECT_EQ(Live().Zones[3].ID, 4);
  EXPECT_EQ(Live().Zones[3].ZoneName.Text(), "ull Zone Name A1"_cp);  // a full name loses its first character

  Contact(0, "Ann", 555, 0);
  CopyRecord(5, 1);
  EXPECT_TRUE(PasteRecord(5, 42));
  const Contacts& c = Live().Contacts[41];
  EXPECT_EQ(c.ID, 42);
  EXPECT_EQ(c.Code, 42);  // the row number becomes the ID
  EXPECT_EQ(c.Name.Text(), "Ann1"_cp);

  GroupList(0, "Group list name!", {});
  CopyRecord(15, 1);
  ChannelData& ch = Channel(0, "C");
  ch.GroupID = 9;  // names a list not in use
  EXPECT_TRUE(PasteRecord(15, 2));
  EXPECT_EQ(Live().GCallList[1].G_Name.Text(), "roup list name!1"_cp);  // 16 bytes, though the field holds 35
  EXPECT_EQ(ch.GroupID, 9);  // the paste took no list out of use

  RoamChannel(0, "RC");
  CopyRecord(19, 1);
  EXPECT_TRUE(PasteRecord(19, 3));
  EXPECT_EQ(Live().RoamChannels[2].WCName.Text(), "RC1"_cp);

  // Radio IDs, the address book and the digital contacts are copied but never pasted.
  RadioId(0, "R", 1);
  CopyRecord(1, 1);
  EXPECT_TRUE(Filled(1));
  EXPECT_FALSE(PasteRecord(1, 2));
  Live().CBs[0].Valid = 1;
  CopyRecord(4, 1);
  EXPECT_FALSE(PasteRecord(4, 2));
  EXPECT_EQ(Live().CBs[1].Valid, 0);

  // Lists without list-edit operations.
  for (std::int16_t kind : {7, 8, 10, 14, 16, 18}) {
    CopyRecord(kind, 1);
    EXPECT_FALSE(Filled(kind));
    EXPECT_FALSE(CutRecord(kind, 1));
    EXPECT_FALSE(PasteRecord(kind, 1));
  }
}

TEST_F(ListEditTest, APastedContactsNameCountsInLaterUniquenessTests) {
  Contact(0, "Ann", 1, 0);
  CopyRecord(5, 1);
  ASSERT_TRUE(PasteRecord(5, 42));  // stored as "Ann1"
  // Other work touches other contacts before the next question.
  for (int i = 100; i < 120; ++i) Live().Contacts[i].Valid = 0;
  EXPECT_FALSE(IsNameUnique(5, 5, "Ann1"));
}

TEST_F(ListEditTest, APrivateContactPastedOverAGroupContactLeavesTheGroupLists) {
  Contact(0, "Private", 7, 0);
  Contact(1, "Group A", 8, 1);
  Contact(2, "Group B", 9, 1);
  GroupCallS_64& g = GroupList(0, "List", {1, 2});
  CopyRecord(5, 1);
  ASSERT_TRUE(PasteRecord(5, 2));  // the private contact over "Group A"
  EXPECT_EQ(Live().Contacts[1].Call_Type, 0);
  EXPECT_EQ(g.G_Count, 1);
  EXPECT_EQ(g.G_Call[0], 2);
}

TEST_F(ListEditTest, DigitalContactRowsCountFromTheirPage) {
  ClearDigitContacts();
  ContactIn(Live().DigitContacts, 20004, "Far", 1, 0);
  Edit().ListPage = 1;
  CopyRecord(17, 5);
  EXPECT_EQ(Clipboard().DigitContact.Name.Text(), "Far"_cp);
  EXPECT_FALSE(PasteRecord(17, 6));
  EXPECT_TRUE(CutRecord(17, 5));
  EXPECT_EQ(Live().DigitContacts[20004].Valid, 0);
}

TEST_F(ListEditTest, TheSmsListsShareOneBuffer) {
  Live().SmsBox3[0].Valid = 1;
  Live().SmsBox3[0].Context.Assign("from the box");
  Live().AmChannels[0].Valid = 1;
  CopyRecord(11, 1);
  CopyRecord(9, 1);  // an AM copy leaves the SMS buffer alone
  EXPECT_FALSE(PasteRecord(11, 2));  // the box takes no paste
  EXPECT_TRUE(PasteRecord(12, 3));
  EXPECT_EQ(Live().PreSMS[2].Context.Text(), "from the box"_cp);
  EXPECT_EQ(Live().PreSMS[2].ID, 3);

  Live().PreSMS[5].Valid = 1;
  CopyRecord(12, 6);
  EXPECT_FALSE(Filled(11));
  EXPECT_TRUE(Filled(12));
  EXPECT_TRUE(PasteRecord(9, 4));  // an SMS copy leaves the AM buffer alone
  EXPECT_EQ(Live().AmChannels[3].Valid, 1);
}

TEST_F(ListEditTest, FmAndAmVfoRowsStayAndTakeOnlyAChannelInUse) {
  auto& fm = Live().FmChannels;
  fm[0].Valid = 1;
  fm[0].RxFre = 88.0;
  fm[kFmVfo].Valid = 1;
  Live().RadioData.option.Work_FMCH = 0;
  EXPECT_FALSE(CutRecord(13, kFmVfo + 1));
  EXPECT_EQ(fm[kFmVfo].Valid, 1);
  CopyRecord(13, 50);  // not in use
  EXPECT_FALSE(PasteRecord(13, kFmVfo + 1));
  EXPECT_TRUE(PasteRecord(13, 50));
  EXPECT_TRUE(CutRecord(13, 1));
  EXPECT_EQ(fm[0].Valid, 0);
  EXPECT_TRUE(PasteRecord(13, kFmVfo + 1));
  EXPECT_DOUBLE_EQ(fm[kFmVfo].RxFre, 88.0);
  EXPECT_EQ(fm[kFmVfo].ID, kFmVfo + 1);

  auto& am = Live().AmChannels;
  am[kAmVfo].Valid = 1;
  am[4].Valid = 1;
  Live().OptionalEx.Work_AMCH = 4;
  DeleteRecord(9, kAmVfo + 1);
  EXPECT_EQ(am[kAmVfo].Valid, 1);
  DeleteRecord(9, 5);
  EXPECT_EQ(am[4].Valid, 0);
  EXPECT_EQ(Live().OptionalEx.Work_AMCH, 0);
}

TEST_F(ListEditTest, CutAndDeleteRunTheirListsUpkeep) {
  Zone(2, "Z", {});
  Live().RadioData.option.Work_Zone1 = 2;
  Zone(5, "Y", {});
  DeleteRecord(2, 3);
  EXPECT_EQ(Live().RadioData.option.Work_Zone1, 5);

  Scan(1, "S", {});
  ChannelData& ch = Channel(0, "C");
  ch.ScanList = 1;
  ch.GroupID = 1;
  EXPECT_TRUE(CutRecord(3, 2));
  EXPECT_EQ(ch.ScanList, 255);
  GroupList(0, "G", {});
  DeleteRecord(15, 1);
  EXPECT_EQ(ch.GroupID, 0);

  RoamChannel(3, "R");
  RoamZone(0, "RZ", {3, 1});
  DeleteRecord(19, 4);
  EXPECT_EQ(Members(Live().RoamZones[0]), (V16{1}));

  RadioId(0, "A", 1);
  RadioId(1, "B", 2);
  ch.Own_ID = 1;
  DeleteRecord(1, 2);
  EXPECT_EQ(ch.Own_ID, 0);
}

TEST_F(ListEditTest, TheLastGroupContactStays) {
  Contact(0, "Group", 9, 1);
  Contact(1, "Private", 8, 0);
  EXPECT_TRUE(IsLastGroupContact(0));
  EXPECT_FALSE(IsLastGroupContact(1));
  EXPECT_TRUE(CutRecord(5, 1));  // copied only
  EXPECT_TRUE(Filled(5));
  EXPECT_EQ(Live().Contacts[0].Valid, 1);
  DeleteRecord(5, 1);
  EXPECT_EQ(Live().Contacts[0].Valid, 1);
  Contact(2, "Group 2", 10, 1);
  EXPECT_FALSE(IsLastGroupContact(0));
  DeleteRecord(5, 1);
  EXPECT_EQ(Live().Contacts[0].Valid, 0);
}

TEST_F(ListEditTest, InsertingAChannelMovesItsReferencesAlong) {
  Channel(0, "A");
  Channel(1, "B");
  Channel(3, "D");
  zones& z = Zone(0, "Z", {0, 1, 3});
  z.CurWorkCH = 1;
  z.CurWorkCH_Sub = 2;  // names an empty slot: follows it, and names no channel still
  ScanList& s = Scan(0, "S", {3, 0});
  s.ScanSet.Scn_PriorityCH1 = 2;  // channel 0
  s.ScanSet.Scn_PriorityCH2 = 1;  // fixed choice
  Live().RadioData.alert_Information.AnaChan = 3;
  Channel(kVfoA, "VFO");
  Channel(0, "A");
  CopyRecord(0, 1);

  EXPECT_TRUE(InsertRecord(0, 1));
  const auto& ch = Live().Channels;
  EXPECT_EQ(Name(ch[0]), "A1");  // the pasted copy, named uniquely
  EXPECT_EQ(Name(ch[1]), "A");
  EXPECT_EQ(Name(ch[2]), "B");
  EXPECT_EQ(ch[3].Valid, 0);
  EXPECT_EQ(Name(ch[4]), "D");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ch[i].ID, i + 1);
  EXPECT_EQ(Name(ch[kVfoA]), "VFO");
  EXPECT_EQ(Members(z), (V16{1, 2, 4}));
  EXPECT_EQ(z.CurWorkCH, 2);
  EXPECT_EQ(z.CurWorkCH_Sub, 3);
  EXPECT_EQ(Members(s), (V16{4, 1}));
  EXPECT_EQ(s.ScanSet.Scn_PriorityCH1, 3);
  EXPECT_EQ(s.ScanSet.Scn_PriorityCH2, 1);
  EXPECT_EQ(Live().RadioData.alert_Information.AnaChan, 4);
}

TEST_F(ListEditTest, InsertIsRefusedWhileTheLastSlotIsInUse) {
  Channel(0, "A");
  Channel(kMemoryChannelCount - 1, "Last");
  zones& z = Zone(0, "Z", {0, kMemoryChannelCount - 1});
  CopyRecord(0, 1);
  EXPECT_FALSE(InsertRecord(0, 1));
  ASSERT_EQ(test::TestPrompt().shown.size(), 1u);
  EXPECT_EQ(test::TestPrompt().shown[0].text, "The last slot is in use.");
  EXPECT_EQ(Name(Live().Channels[0]), "A");
  EXPECT_EQ(Name(Live().Channels[kMemoryChannelCount - 1]), "Last");
  EXPECT_EQ(Members(z), (V16{0, kMemoryChannelCount - 1}));

  // On the last row, whose own record would go, in the same words.
  EXPECT_FALSE(InsertRecord(0, kMemoryChannelCount));
  EXPECT_EQ(test::TestPrompt().shown.size(), 2u);
  EXPECT_EQ(Name(Live().Channels[kMemoryChannelCount - 1]), "Last");

  Contact(kContactCount - 1, "Last", 1, 0);
  EXPECT_FALSE(InsertRecord(5, 1));
  EXPECT_FALSE(InsertRecord(5, kContactCount));
  EXPECT_EQ(test::TestPrompt().shown.size(), 4u);

  // Rows the insert never serves, and other lists.
  test::TestPrompt().Reset();
  Live().Channels[kMemoryChannelCount - 1].Valid = 0;
  EXPECT_FALSE(InsertRecord(0, kVfoA + 1));
  EXPECT_FALSE(InsertRecord(0, 0));
  EXPECT_FALSE(InsertRecord(2, 1));
  EXPECT_TRUE(test::TestPrompt().shown.empty());
  // The last slot free: an insert on its row pastes there.
  EXPECT_TRUE(InsertRecord(0, kMemoryChannelCount));
  EXPECT_EQ(Name(Live().Channels[kMemoryChannelCount - 1]), "A1");
  EXPECT_TRUE(test::TestPrompt().shown.empty());
}

TEST_F(ListEditTest, InsertingAContactMovesTheReferencesToContacts) {
  Contact(0, "A", 1, 1);
  Contact(1, "B", 2, 1);
  ChannelData& ch = Channel(0, "C");
  ch.Call_ID = 1;
  ChannelData& first = Channel(1, "D");
  first.Call_ID = 0;
  GroupCallS_64& g = GroupList(0, "G", {1, 0});
  OneKeyEntry& key = Live().RadioData.OneKeyData.OneKeys[0];
  key.CallAttr = 2;
  key.CallList = 2;  // contact index 1
  OneKeyEntry& quick = Live().RadioData.OneKeyData.OneKeys[1];
  quick.CallAttr = 1;
  quick.CallList = 2;  // a quick call number, not a contact

  EXPECT_TRUE(InsertRecord(5, 2));  // nothing copied: the slot stays empty
  EXPECT_EQ(Live().Contacts[1].Valid, 0);
  EXPECT_EQ(Live().Contacts[2].Name.Text(), "B"_cp);
  EXPECT_EQ(Live().Contacts[2].ID, 3);
  EXPECT_EQ(ch.Call_ID, 2);
  EXPECT_EQ(first.Call_ID, 0);
  EXPECT_EQ(Members(g), (V32{2, 0}));
  EXPECT_EQ(key.CallList, 3);
  EXPECT_EQ(quick.CallList, 2);
}

// The menu's move takes the references with the record, as the tool bar's does: a zone that
// held the channel holds it still.
TEST_F(ListEditTest, MenuMoveExchangesRecordsWithTheirReferences) {
  Channel(0, "A");
  Channel(1, "B");
  zones& z = Zone(0, "Z", {0});
  MoveRecord(0, 1, 1);
  EXPECT_EQ(Name(Live().Channels[0]), "B");
  EXPECT_EQ(Name(Live().Channels[1]), "A");
  EXPECT_EQ(Live().Channels[0].ID, 1);
  EXPECT_EQ(Live().Channels[1].ID, 2);
  EXPECT_EQ(Members(z), (V16{1}));  // still "A"

  MoveRecord(0, 1, -1);  // the first row does not move up
  EXPECT_EQ(Name(Live().Channels[0]), "B");
  // Nothing crosses the VFO border: the zone's member could not follow into a VFO slot.
  Channel(kMemoryChannelCount - 1, "Last");
  Channel(kVfoA, "VFO A");
  Channel(kVfoB, "VFO B");
  Zone(1, "Edge", {kMemoryChannelCount - 1});
  MoveRecord(0, kMemoryChannelCount, 1);
  MoveRecord(0, kVfoA + 1, -1);
  MoveRecord(0, kVfoA + 1, 1);
  MoveRecord(0, kVfoB + 1, 1);
  EXPECT_EQ(Name(Live().Channels[kMemoryChannelCount - 1]), "Last");
  EXPECT_EQ(Name(Live().Channels[kVfoA]), "VFO A");
  EXPECT_EQ(Name(Live().Channels[kVfoB]), "VFO B");
  EXPECT_EQ(Members(Live().Zones[1]), (V16{kMemoryChannelCount - 1}));

  Contact(kContactCount - 1, "Last", 1, 0);
  MoveRecord(5, kContactCount, 1);
  EXPECT_EQ(Live().Contacts[kContactCount - 1].Name.Text(), "Last"_cp);
  MoveRecord(5, kContactCount, -1);
  EXPECT_EQ(Live().Contacts[kContactCount - 2].Name.Text(), "Last"_cp);
  EXPECT_EQ(Live().Contacts[kContactCount - 2].ID, kContactCount - 1);

  // Other lists copy instead of moving.
  Zone(3, "Copied", {});
  MoveRecord(2, 4, -1);
  EXPECT_TRUE(Filled(2));
  EXPECT_EQ(Clipboard().Zone.ZoneName.Text(), "Copied"_cp);
  EXPECT_EQ(Live().Zones[3].ZoneName.Text(), "Copied"_cp);
}

TEST_F(ListEditTest, ToolBarMoveTakesTheReferencesAlong) {
  Channel(0, "A");
  Channel(1, "B");
  zones& z = Zone(0, "Z", {0});
  z.CurWorkCH = 0;
  EXPECT_EQ(MoveRecordWithRefs(0, 1, 1), 2);
  EXPECT_EQ(Name(Live().Channels[1]), "A");
  EXPECT_EQ(Live().Channels[1].ID, 2);
  EXPECT_EQ(Members(z), (V16{1}));  // still the channel it held
  EXPECT_EQ(z.CurWorkCH, 1);

  // Not across the VFO border, and not past either end.
  EXPECT_EQ(MoveRecordWithRefs(0, kMemoryChannelCount, 1), 0);
  EXPECT_EQ(MoveRecordWithRefs(0, kVfoA + 1, -1), 0);
  EXPECT_EQ(MoveRecordWithRefs(0, kVfoB + 1, 1), 0);
  EXPECT_EQ(MoveRecordWithRefs(0, 1, -1), 0);
  EXPECT_EQ(MoveRecordWithRefs(2, kZoneCount, 1), 0);
  EXPECT_EQ(MoveRecordWithRefs(5, 2, -1), 0);  // contacts have no tool-bar move

  Zone(1, "Z1", {});
  Live().RadioData.option.Work_Zone1 = 1;
  EXPECT_EQ(MoveRecordWithRefs(2, 2, -1), 1);
  EXPECT_EQ(Live().Zones[0].ZoneName.Text(), "Z1"_cp);
  EXPECT_EQ(Live().Zones[0].ID, 1);
  EXPECT_EQ(Live().RadioData.option.Work_Zone1, 0);

  RoamChannel(5, "R5");
  Cur_RomaZones& rz = RoamZone(0, "RZ", {5});
  EXPECT_EQ(MoveRecordWithRefs(19, 6, 1), 7);
  EXPECT_EQ(Live().RoamChannels[6].WCName.Text(), "R5"_cp);
  EXPECT_EQ(Members(rz), (V16{6}));
}

}  // namespace
}  // namespace tz
