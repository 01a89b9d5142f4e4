#include "core/xref.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/core/services_fixture.h"

namespace tz {
namespace {

using V16 = std::vector<std::int16_t>;
using V32 = std::vector<std::int32_t>;

class XrefTest : public test::ServicesTest {
 protected:
  static void DeleteChannel(int index) {
    std::int16_t old = Live().Channels[index].Valid;
    Live().Channels[index].Valid = 0;
    UpdateChannel(index + 1, old);
  }
  static OneKeyEntry& HotKey(int k, std::int32_t callList, std::int16_t callKind) {
    OneKeyEntry& key = Live().RadioData.OneKeyData.OneKeys[k];
    key.CallAttr = 2;
    key.CallList = callList;
    key.CallKind = callKind;
    return key;
  }
};

TEST_F(XrefTest, DeletingAChannelEmptiesZonesAndMovesTheWorkChannels) {
  for (int i = 0; i < 6; ++i) {
    const CpText name = CpBytes("C" + std::to_string(i));
    Channel(i, name);
  }
  zones& only = Zone(0, "Only", {3});
  zones& work = Zone(1, "Work", {3, 4, 3, 5});
  work.CurWorkCH = 3;
  work.CurWorkCH_Sub = 3;
  zones& sub = Zone(2, "Sub", {4, 3, 4});
  sub.CurWorkCH = 4;
  sub.CurWorkCH_Sub = 3;
  ScanList& scan = Scan(0, "S", {3, 2, 3});

  DeleteChannel(3);
  EXPECT_EQ(only.Valid, 0);
  EXPECT_EQ(only.CH_Count, 0);
  EXPECT_EQ(Members(work), (V16{4, 3, 5}));  // only the first occurrence goes
  EXPECT_EQ(work.CurWorkCH, 4);
  EXPECT_EQ(work.CurWorkCH_Sub, 3);  // the first member other than the new work channel
  EXPECT_EQ(Members(sub), (V16{4, 4}));
  EXPECT_EQ(sub.CurWorkCH_Sub, 4);  // every member equals the work channel
  EXPECT_EQ(Members(scan), (V16{2, 3}));
  EXPECT_EQ(redraws_.kinds, (V16{2}));
}

TEST_F(XrefTest, ChannelUpkeepRunsOnlyWhenInUseChanged) {
  Channel(0, "A");
  zones& z = Zone(0, "Z", {0});
  UpdateChannel(1, 1);  // stored, still in use
  EXPECT_EQ(Members(z), (V16{0}));
  EXPECT_TRUE(redraws_.kinds.empty());
  // A VFO channel is never a zone member to remove.
  Channel(kVfoA, "VFO");
  Zone(1, "V", {kVfoA});
  Live().Channels[kVfoA].Valid = 0;
  UpdateChannel(kVfoA + 1, 1);
  EXPECT_EQ(Live().Zones[1].CH_Count, 1);
}

TEST_F(XrefTest, PriorityChannelsMustStayMembers) {
  Channel(0, "One");
  Channel(1, "Two");
  ScanList& a = Scan(0, "A", {0, 1});
  a.ScanSet.Scn_PriorityCH1 = 2;  // channel index 0
  a.ScanSet.Scn_PriorityCH2 = 3;  // channel index 1
  ScanList& fixed = Scan(1, "F", {0});
  fixed.ScanSet.Scn_PriorityCH1 = 1;  // a fixed choice, never a channel
  ScanList& unused = Live().ScanLists[5];
  unused.ScanSet.Scn_PriorityCH1 = 7;
  unused.ScanSet.Scn_PriorityCH2 = 1;

  DeleteChannel(0);
  EXPECT_EQ(a.ScanSet.Scn_PriorityCH1, 0);
  EXPECT_EQ(a.ScanSet.Scn_PriorityCH2, 3);
  EXPECT_EQ(fixed.Valid, 0);  // its only member went
  EXPECT_EQ(fixed.ScanSet.Scn_PriorityCH1, 0);
  EXPECT_EQ(unused.ScanSet.Scn_PriorityCH1, 0);
  EXPECT_EQ(unused.ScanSet.Scn_PriorityCH2, 0);
}

TEST_F(XrefTest, AlarmChannelsKeepAChannelOfTheirKind) {
  Channel(2, "Analog", 440.0, 0);
  Channel(4, "Digital", 440.0, 1);
  Channel(6, "Mixed", 440.0, 3);  // bit 0 set: a digital candidate
  alert_Information& alarm = Live().RadioData.alert_Information;
  alarm.AnaChan = 4;
  alarm.DigiChan = 6;
  UpdateChannel(3, 0);
  EXPECT_EQ(alarm.AnaChan, 2);
  EXPECT_EQ(alarm.DigiChan, 6);
  Live().Channels[2].Valid = 0;
  Live().Channels[4].Valid = 0;
  Live().Channels[6].Valid = 0;
  UpdateChannel(3, 0);
  EXPECT_EQ(alarm.AnaChan, 0);
  EXPECT_EQ(alarm.DigiChan, 0);
}

TEST_F(XrefTest, RadioIdUpkeep) {
  for (int i = 0; i < 3; ++i) Channel(i, "C").Own_ID = 7;
  Live().Channels[2].Valid = 0;
  // The first radio ID points every channel in use at it.
  RadioId(5, "First", 1);
  UpdateSelfCode(6, 0);
  EXPECT_EQ(Live().Channels[0].Own_ID, 5);
  EXPECT_EQ(Live().Channels[1].Own_ID, 5);
  EXPECT_EQ(Live().Channels[2].Own_ID, 7);
  EXPECT_EQ(redraws_.kinds, (V16{0}));
  // A second one changes nothing.
  Live().Channels[1].Own_ID = 5;
  RadioId(1, "Second", 2);
  UpdateSelfCode(2, 0);
  EXPECT_EQ(Live().Channels[0].Own_ID, 5);
  // Deleting the one a channel names moves it to the first in use.
  Live().SelfCode[5].Valid = 0;
  UpdateSelfCode(6, 1);
  EXPECT_EQ(Live().Channels[0].Own_ID, 1);
  // Deleting the last leaves the channels as they were.
  Live().SelfCode[1].Valid = 0;
  UpdateSelfCode(2, 1);
  EXPECT_EQ(Live().Channels[0].Own_ID, 1);
}

TEST_F(XrefTest, GroupContactTurnedPrivateLeavesTheGroupLists) {
  Contact(0, "Other", 9, 1);
  Contact(3, "TG", 91, 1);
  GroupList(0, "Only TG", {3});
  GroupList(1, "Mixed", {0, 3, 0});
  GroupList(2, "Empty already", {});
  GroupList(3, "Unused", {3}).Valid = 0;
  ChannelData& a = Channel(0, "A");
  a.GroupID = 1;
  ChannelData& b = Channel(1, "B");
  b.GroupID = 2;
  OneKeyEntry& calls = HotKey(0, 4, 1);
  OneKeyEntry& menu = HotKey(1, 4, 5);  // not a call kind: stays

  Live().Contacts[3].Call_Type = 0;
  UpdateContact(4, 1, 1);
  EXPECT_EQ(Live().GCallList[0].Valid, 0);
  EXPECT_EQ(Members(Live().GCallList[1]), (V32{0, 0}));
  EXPECT_EQ(Live().GCallList[2].Valid, 0);  // left without members, though it never held the contact
  EXPECT_EQ(Members(Live().GCallList[3]), (V32{3}));
  EXPECT_EQ(a.GroupID, 0);
  EXPECT_EQ(b.GroupID, 2);
  EXPECT_EQ(calls.CallKind, 2);  // private call
  EXPECT_EQ(menu.CallKind, 5);
  EXPECT_EQ(calls.CallList, 4);
  EXPECT_EQ(redraws_.kinds, (V16{0, 15}));  // channels (group lists), then the group lists
}

TEST_F(XrefTest, DeletedContactLeavesHotKeysAndChannels) {
  Contact(1, "A", 1, 0);
  Contact(2, "B", 2, 0);
  Channel(0, "X").Call_ID = 2;
  Channel(1, "Y").Call_ID = 1;
  OneKeyEntry& key = HotKey(0, 3, 2);
  OneKeyEntry& other = HotKey(1, 2, 2);
  Live().Contacts[2].Valid = 0;
  UpdateContact(3, 1, 0);
  EXPECT_EQ(key.CallList, 0);
  EXPECT_EQ(other.CallList, 2);
  EXPECT_EQ(Live().Channels[0].Call_ID, 1);
  EXPECT_EQ(Live().Channels[1].Call_ID, 1);
  // The first contact of an empty list becomes every channel's contact.
  Live().Contacts[1].Valid = 0;
  UpdateContact(2, 1, 0);
  Contact(7, "New", 7, 2);
  UpdateContact(8, 0, 0);
  EXPECT_EQ(Live().Channels[0].Call_ID, 7);
  EXPECT_EQ(Live().Channels[1].Call_ID, 7);
  // An all-call retype gives the hot key call kind 3.
  HotKey(2, 8, 1);
  Live().Contacts[7].Call_Type = 2;
  UpdateContact(8, 1, 1);
  EXPECT_EQ(Live().RadioData.OneKeyData.OneKeys[2].CallKind, 3);
}

TEST_F(XrefTest, ListReferencesFallBackToNone) {
  ChannelData& ch = Channel(0, "C");
  ch.ScanList = 4;
  ch.GroupID = 300;  // names no list at all
  ChannelData& other = Channel(1, "D");
  other.ScanList = 2;
  other.GroupID = 3;
  Scan(2, "S", {});
  GroupList(2, "G", {});
  UpdateChannelScanListRefs();
  UpdateChannelGroupListRefs(0);
  EXPECT_EQ(ch.ScanList, 255);  // none is 255, not 0
  EXPECT_EQ(ch.GroupID, 0);
  EXPECT_EQ(other.ScanList, 2);
  EXPECT_EQ(other.GroupID, 3);
  EXPECT_TRUE(redraws_.kinds.empty());
  UpdateChannelGroupListRefs(1);
  EXPECT_EQ(redraws_.kinds, (V16{0}));
}

TEST_F(XrefTest, SettingsReferencesKeepARecordInUse) {
  option& o = Live().RadioData.option;
  Zone(3, "Z3", {});
  Zone(7, "Z7", {});
  o.Work_Zone1 = 7;
  o.Work_Zone2 = 5;
  o.PriZoneA = 8;  // zone 7
  o.PriZoneB = 6;  // zone 5, not in use
  UpdateZoneRefs();
  EXPECT_EQ(o.Work_Zone1, 7);
  EXPECT_EQ(o.Work_Zone2, 3);
  EXPECT_EQ(o.PriZoneA, 8);
  EXPECT_EQ(o.PriZoneB, 0);

  auto& fm = Live().FmChannels;
  fm[kFmVfo].Valid = 1;
  o.Work_FMCH = 4;
  ValidateCurrentFMChannel();
  EXPECT_EQ(o.Work_FMCH, 0);  // the VFO entry is no candidate
  fm[9].Valid = 1;
  ValidateCurrentFMChannel();
  EXPECT_EQ(o.Work_FMCH, 9);
  Live().AmChannels[2].Valid = 1;
  Live().OptionalEx.Work_AMCH = 200;
  ValidateCurrentAMChannel();
  EXPECT_EQ(Live().OptionalEx.Work_AMCH, 2);

  auto& offsets = Live().AutoRepFreqs;
  offsets[0] = 0.0005;
  offsets[1] = 5.0;
  o.UhfAutoRep = 1;
  o.VhfAutoRep = 2;
  ClearEmptyAutoRepFreqRefs();
  EXPECT_EQ(o.UhfAutoRep, 0);
  EXPECT_EQ(o.VhfAutoRep, 2);
  o.VhfAutoRep = 251;  // names no offset
  ClearEmptyAutoRepFreqRefs();
  EXPECT_EQ(o.VhfAutoRep, 0);
}

TEST_F(XrefTest, ToneCodeReferencesFollowTheCodeLists) {
  RadioData& r = Live().RadioData;
  r.DTMFData.DTMFEncInfo[3].Length = 2;
  r.Tone2Data.tone2inf[5].Valid = 1;
  r.Tone5Data.Tone5Info[7].Valid = 1;
  Live().Tone2Decodes[4].Valid = 1;
  ChannelData& ch = Channel(0, "C");
  ch.DTMFCode = 1;
  ch.RPGRCODE_2T = 5;
  ch.RPGRCODE_5T = 99;
  ch.R2ToneDecGroup = 2;
  ChannelData& none = Channel(1, "D");
  none.R2ToneDecGroup = 0;
  r.alert_Information.ToneType = 2;
  r.alert_Information.Tone_ID = 3;
  r.OneKeyData.QiuckCall[0] = {1, 4};   // DTMF code 4 = code index 3: in use
  r.OneKeyData.QiuckCall[1] = {2, 1};   // 2-tone 1: not in use
  r.OneKeyData.QiuckCall[2] = {3, 8};   // 5-tone 8: in use
  r.OneKeyData.QiuckCall[3] = {0, 12};  // off: left alone

  UpdateToneCodeRefs();
  EXPECT_EQ(ch.DTMFCode, 3);
  EXPECT_EQ(ch.RPGRCODE_2T, 5);
  EXPECT_EQ(ch.RPGRCODE_5T, 7);
  EXPECT_EQ(ch.R2ToneDecGroup, 5);
  EXPECT_EQ(none.R2ToneDecGroup, 0);
  EXPECT_EQ(r.alert_Information.Tone_ID, 7);
  EXPECT_EQ(r.OneKeyData.QiuckCall[0].Call_ID, 4);
  EXPECT_EQ(r.OneKeyData.QiuckCall[1].Call_ID, 0);
  EXPECT_EQ(r.OneKeyData.QiuckCall[2].Call_ID, 8);
  EXPECT_EQ(r.OneKeyData.QiuckCall[3].Call_ID, 12);
  EXPECT_EQ(redraws_.kinds, (V16{0}));
}

TEST_F(XrefTest, RoamChannelLeavesItsZones) {
  Cur_RomaZones& a = RoamZone(0, "A", {4});
  Cur_RomaZones& b = RoamZone(1, "B", {1, 4, 2});
  RemoveRoamChannelFromZones(4);
  EXPECT_EQ(a.Valid, 0);
  EXPECT_EQ(Members(b), (V16{1, 2}));
}

TEST_F(XrefTest, ReplaceContactRefRebindsChannelsHotKeysAndGroupLists) {
  ChannelData& bound = Channel(0, "A");
  bound.Call_ID_Index = 12;
  bound.Call_ID = 12;
  ChannelData& other = Channel(1, "B");
  other.Call_ID_Index = -1;
  other.Call_ID = 12;
  OneKeyEntry& key = HotKey(0, 13, 1);
  GroupCallS_64& g = GroupList(0, "G", {12, 5, 12});
  g.G_Call[3] = 12;  // past the count: left alone
  ReplaceContactRef(12, 2);
  EXPECT_EQ(bound.Call_ID, 2);
  EXPECT_EQ(bound.Call_ID_Index, -1);
  EXPECT_EQ(other.Call_ID, 12);
  EXPECT_EQ(key.CallList, 3);
  EXPECT_EQ(Members(g), (V32{2, 5, 2}));
  EXPECT_EQ(g.G_Call[3], 12);
}

// A whole mapping in one walk: every reference is looked up once, never followed on.
TEST_F(XrefTest, ReplaceContactRefsAppliesAWholeMappingOnce) {
  ChannelData& bound = Channel(0, "A");
  bound.Call_ID_Index = 12;
  ChannelData& unmapped = Channel(1, "B");
  unmapped.Call_ID_Index = 5;
  unmapped.Call_ID = 5;
  OneKeyEntry& key = HotKey(0, 3, 1);  // position 2
  GroupCallS_64& g = GroupList(0, "G", {12, 2, 5});
  std::vector<std::int32_t> indexes(13, -1);
  indexes[12] = 2;
  indexes[2] = 7;
  ReplaceContactRefs(indexes);
  EXPECT_EQ(bound.Call_ID, 2);
  EXPECT_EQ(bound.Call_ID_Index, -1);
  EXPECT_EQ(unmapped.Call_ID_Index, 5);
  EXPECT_EQ(key.CallList, 8);
  EXPECT_EQ(Members(g), (V32{2, 7, 5}));
}

TEST_F(XrefTest, SwapRecordRefsExchangesEveryReference) {
  alert_Information& alarm = Live().RadioData.alert_Information;
  alarm.AnaChan = 10;
  alarm.DigiChan = 11;
  zones& z = Zone(0, "Z", {10, 3, 11});
  z.CurWorkCH = 11;
  z.CurWorkCH_Sub = 10;
  ScanList& s = Scan(0, "S", {11, 10});
  s.ScanSet.Scn_PriorityCH1 = 12;  // channel 10
  s.ScanSet.Scn_PriorityCH2 = 1;
  SwapRecordRefs(10, 11, 0);
  EXPECT_EQ(alarm.AnaChan, 11);
  EXPECT_EQ(alarm.DigiChan, 10);
  EXPECT_EQ(Members(z), (V16{11, 3, 10}));
  EXPECT_EQ(z.CurWorkCH, 10);
  EXPECT_EQ(z.CurWorkCH_Sub, 11);
  EXPECT_EQ(Members(s), (V16{10, 11}));
  EXPECT_EQ(s.ScanSet.Scn_PriorityCH1, 13);
  EXPECT_EQ(s.ScanSet.Scn_PriorityCH2, 1);

  option& o = Live().RadioData.option;
  o.Work_Zone1 = 4;
  o.Work_Zone2 = 5;
  o.PriZoneA = 5;  // zone 4
  o.PriZoneB = 0;
  Live().OptionalEx.StartZone1 = 5;
  Live().ZoneBars[3].ZoneIndex = 4;
  Live().ZoneBars[4].ZoneIndex = 254;
  SwapRecordRefs(4, 5, 2);
  EXPECT_EQ(o.Work_Zone1, 5);
  EXPECT_EQ(o.Work_Zone2, 4);
  EXPECT_EQ(o.PriZoneA, 6);
  EXPECT_EQ(o.PriZoneB, 0);
  EXPECT_EQ(Live().OptionalEx.StartZone1, 4);
  EXPECT_EQ(Live().ZoneBars[3].ZoneIndex, 5);
  EXPECT_EQ(Live().ZoneBars[4].ZoneIndex, 254);

  Cur_RomaZones& rz = RoamZone(0, "R", {1, 2});
  rz.RomaCH_Index[2] = 1;  // past the count
  SwapRecordRefs(1, 2, 19);
  EXPECT_EQ(Members(rz), (V16{2, 1}));
  EXPECT_EQ(rz.RomaCH_Index[2], 1);

  SwapRecordRefs(1, 2, 3);  // no references follow other kinds
  EXPECT_EQ(Members(rz), (V16{2, 1}));
}

TEST(HotKeyTypeOfCallType, MapsCallTypes) {
  EXPECT_EQ(HotKeyTypeOfCallType(1), 0);
  EXPECT_EQ(HotKeyTypeOfCallType(2), 2);
  EXPECT_EQ(HotKeyTypeOfCallType(0), 1);
  EXPECT_EQ(HotKeyTypeOfCallType(-1), 1);
}

}  // namespace
}  // namespace tz
