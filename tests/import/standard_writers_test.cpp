// The G606HT and WP_RZ3 writers: roots, section sizes, node order and value texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "import/g606ht_family.h"
#include "import/standard_tree.h"
#include "tests/common/test_support.h"
#include "import/standard_writers.h"
#include "import/wp_rz3_records.h"

namespace tz {
namespace {

// The writers fill one store shared by the whole program, and a run replaces what the run before
// it left. A node number taken before a writer call therefore says nothing about the tree after
// it, and has to be looked up again.
const StandardTree& Tree() { return Standard(); }

// Keeps the order and any repeated names, so a comparison checks the sequence of nodes as well as
// their presence. The names are copied out of the tree's views.
std::vector<std::string> Names(const std::vector<std::int32_t>& nodes) {
  std::vector<std::string> out;
  for (std::int32_t n : nodes) out.emplace_back(Tree().Node(n).Name);
  return out;
}
// Parent -1 means the roots. A missing root is reported but does not stop the test: -1 comes back,
// and a later Find under it searches the roots instead of a section.
std::int32_t Root(std::string_view name) {
  const std::int32_t r = Tree().Find(-1, name);
  EXPECT_NE(r, -1) << name;
  return r;
}
// Nodes of a section with its root.
std::int64_t Size(std::int32_t node) {
  // Starts at 1 for the node itself, so a leaf counts 1 and an empty section also 1. A size of 46
  // means the root and 45 nodes below it, at whatever depth.
  std::int64_t n = 1;
  for (std::int32_t c : Tree().Children(node)) n += Size(c);
  return n;
}
std::string Value(std::int32_t parent, std::string_view name) {
  const std::int32_t n = Tree().Find(parent, name);
  EXPECT_NE(n, -1) << name;
  return n == -1 ? std::string("<none>") : std::string(Tree().Node(n).Value);
}
// Counts from 0 in sibling order. A section shorter than expected makes at() throw, which fails
// the test instead of reading past the list.
std::int32_t Child(std::int32_t parent, std::size_t i) { return Tree().Children(parent).at(i); }

// The roots both writers put first, in their order. The list ends at Contacts because the WP_RZ3
// tree has RX_Contacts between this part and the next, where the G606HT tree has nothing.
const std::vector<std::string> kHeadRoots = {"Model",  "Band",     "Version", "5Tone",   "DTMF",     "2Tone",
                                             "Option", "Alert",    "OneKey",  "Channel", "Person",   "Zones",
                                             "Scans",  "CBs",      "Contacts"};
const std::vector<std::string> kMiddleRoots = {"PreSMSs",      "FMDadas",       "GCall_List",  "EMG_Codes",
                                               "AutoRepFreqs", "Tone2_Decodes", "Opt_ToneTip", "GpsExampleText"};

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(StandardWriters, G606HTTreeHasItsRootsAndFullHeadSections) {
  auto f = std::make_unique<G606HTFamily>(10);
  f->RadioData.Model.AssignEnded("G606HTE");
  f->RadioData.Band = 9;
  // Blanks only: the writer drops them and the tree carries an empty text, as checked below. A
  // channel's name is treated otherwise and keeps its trailing blanks.
  f->RadioData.Version.Assign("    ");
  f->WholeRecords = true;  // a raw record file: every setting of the main record
  G606HT_DataToStandard(*f);
  G606HT_DataToStandard(*f);  // a second run starts from an empty tree
  EXPECT_EQ(Names(Tree().Roots()), Concat({kHeadRoots, kMiddleRoots, {"AutoRepFreq", "APRS"}}));
  EXPECT_EQ(Tree().Node(0).Name, "Model");
  EXPECT_EQ(Tree().Node(0).Value, "G606HTE");
  // The tree carries the band as a text of its ranges, not as the number 9 set above.
  EXPECT_EQ(Value(-1, "Band"), "UHF{400 - 480 MHz} VHF{136 - 174 MHz}");
  EXPECT_EQ(Value(-1, "Version"), "");
  EXPECT_EQ(Size(Root("5Tone")), 1049);  // with the 5-tone push-to-talk ID of the whole main record
  EXPECT_EQ(Size(Root("DTMF")), 74);
  EXPECT_EQ(Size(Root("2Tone")), 155);
  EXPECT_EQ(Size(Root("Option")), 118);
  EXPECT_EQ(Size(Root("Alert")), 30);  // with the alarm contact's name, city and ring and the four texts
  EXPECT_EQ(Size(Root("OneKey")), 267);
  // Two roots differ by one letter: the plural one holds 250 nodes, the singular one, which the
  // WP_RZ3 tree lacks, holds four.
  EXPECT_EQ(Tree().Children(Root("AutoRepFreqs")).size(), 250u);
  EXPECT_EQ(Tree().Children(Root("AutoRepFreq")).size(), 4u);
  EXPECT_EQ(Size(Root("Opt_ToneTip")), 46);
  // A list with no record in use still gets its root, only without children, and WholeRecords does
  // not bring unused records in.
  for (const char* list : {"Channel", "Person", "Zones", "Scans", "CBs", "Contacts", "PreSMSs", "FMDadas",
                           "GCall_List", "Tone2_Decodes"})
    EXPECT_TRUE(Tree().Children(Root(list)).empty()) << list;
  // The emergency codes are not filtered by use: all 32 entries are written even for a family
  // nobody filled.
  EXPECT_EQ(Tree().Children(Root("EMG_Codes")).size(), 32u);
  EXPECT_EQ(Size(Root("APRS")), 24);
}

// A G606HT field stream carries neither the 2-tone decode settings outside the decode list,
// nor the user-defined 5-tone standard, nor a radio ID's colour code, nor the 5-tone
// push-to-talk ID, the alarm contact's name, city and ring, the four alarm texts or a prefab
// text's number: a tree of a family read from one leaves them out (the import's image then
// holds their fresh-start values), a raw record file's tree carries them.
TEST(StandardWriters, OnlyARawRecordFilesTreeCarriesTheSettingsNoStreamCarries) {
  auto f = std::make_unique<G606HTFamily>(0);
  // The Person section lists only IDs in use, so without Valid there would be no PC node to look
  // for CC in. The prefab text below needs its Valid for the same reason.
  f->SelfCode[2].Valid = 1;
  f->SelfCode[2].CC = 7;
  f->RadioData.Tone2Data.Decode_FirstTone = 500.0;
  f->RadioData.Tone5Data.Ptt_ID = 2;
  G606HT_Alert& alarm = f->RadioData.alert_Information;
  alarm.AlarmContact.Name.AssignEnded("Base");
  alarm.AlarmContact.City.AssignEnded("Ulm");
  alarm.AlarmContact.Ring = 1;
  alarm.SMS_Str.AssignEnded("help");
  alarm.D_Stun_Str.AssignEnded("stun");
  alarm.D_Kill_Str.AssignEnded("kill");
  alarm.D_Awake_Str.AssignEnded("awake");
  f->PreSMS[4].Valid = 1;
  f->PreSMS[4].Code = 12345678;
  // The same family is written twice with only the flag changed, so a difference between the two
  // trees can come from nothing else. Node numbers are looked up anew in each pass, since the
  // writer rebuilds the tree.
  for (const bool whole : {false, true}) {
    SCOPED_TRACE(whole);
    f->WholeRecords = whole;
    G606HT_DataToStandard(*f);
    const std::int32_t two = Root("2Tone");
    for (const char* name : {"Decode_FirstTone", "Decode_SecondTone", "Decode_ACK", "DecodeType"})
      EXPECT_EQ(Tree().Find(two, name) != -1, whole) << name;
    EXPECT_EQ(Tree().Find(Root("5Tone"), "DefineTS") != -1, whole);
    const std::int32_t id = Tree().Find(Root("Person"), "PC");
    // This has to stop the test: with -1 as parent the next Find would search the roots, miss CC
    // there and pass the first round for the wrong reason.
    ASSERT_NE(id, -1);
    EXPECT_EQ(Tree().Find(id, "CC") != -1, whole);
    // A radio ID's Code is in both trees, which shows that the record itself was written when CC
    // is absent. A prefab text's Code, further down, is in the raw record file's tree only.
    EXPECT_EQ(Tree().Find(id, "Code") != -1, true);
    const std::int32_t alert = Root("Alert");
    for (const char* name : {"CallName", "CallCity", "CallRing", "SMS_Str", "D_Stun_Str", "D_Kill_Str", "D_Awake_Str"})
      EXPECT_EQ(Tree().Find(alert, name) != -1, whole) << name;
    EXPECT_EQ(Tree().Find(Root("5Tone"), "Ptt_ID") != -1, whole);
    const std::int32_t sms = Tree().Find(Root("PreSMSs"), "PreSMS");
    ASSERT_NE(sms, -1);
    EXPECT_EQ(Tree().Find(sms, "Code") != -1, whole);
    if (whole) {
      EXPECT_EQ(Value(two, "Decode_FirstTone"), "500");
      EXPECT_EQ(Value(id, "CC"), "7");
      EXPECT_EQ(Value(Root("5Tone"), "Ptt_ID"), "2");
      EXPECT_EQ(Value(alert, "CallName"), "Base");
      EXPECT_EQ(Value(alert, "CallCity"), "Ulm");
      EXPECT_EQ(Value(alert, "CallRing"), "1");
      EXPECT_EQ(Value(alert, "SMS_Str"), "help");
      EXPECT_EQ(Value(alert, "D_Stun_Str"), "stun");
      EXPECT_EQ(Value(alert, "D_Kill_Str"), "kill");
      EXPECT_EQ(Value(alert, "D_Awake_Str"), "awake");
      EXPECT_EQ(Value(sms, "Code"), "12345678");
    }
  }
}

TEST(StandardWriters, HeadSectionsOrderAndCountTheirEntries) {
  auto f = std::make_unique<G606HTFamily>(0);
  // The child positions checked below depend on this flag: Ptt_ID then takes child 16 of the
  // 5-tone section, and InfoCode starts at 17. Without it the entries after Ptt_ID would move
  // forward.
  f->WholeRecords = true;
  G606HT_RadioData& r = f->RadioData;
  r.Tone5Data.UncodeTones2.AssignEnded("1234");
  r.DTMFData.DTMFID.Assign("1  ");
  r.DTMFData.DTMFEncInfo[0].Code.AssignEnded("123");
  r.Tone2Data.tone2inf[0].FirstTone = 1000.5;
  r.option.KeyFunction[0] = 5;
  // Both frequencies are exact in a float, so their texts come out as "136" and "174.5" with no
  // rounding digits.
  r.option.VfoScanFreq = {136.0f, 174.5f, 0, 0};
  r.alert_Information.AlarmContact.Call_Type = 1;
  r.alert_Information.AlarmContact.Code = 9990;
  r.OneKeyData.StatusInformation[0].Content.Assign("Go home");
  G606HT_DataToStandard(*f);

  const std::int32_t t5 = Root("5Tone");
  EXPECT_EQ(Tree().Node(Child(t5, 15)).Name, "UncodeTones2");
  EXPECT_EQ(Tree().Node(Child(t5, 15)).Value, "1234");
  EXPECT_EQ(Tree().Find(t5, "UncodeTones"), -1);
  EXPECT_EQ(Tree().Node(Child(t5, 16)).Name, "Ptt_ID");  // a raw record file's main record whole
  EXPECT_EQ(Tree().Node(Child(t5, 17)).Name, "InfoCode");
  // Information codes are numbered from 1: child 17 is "1" and child 17 + 15 = 32 is "16". The
  // Info entries count likewise, from child 35 to child 35 + 99 = 134, which is "100".
  EXPECT_EQ(Tree().Node(Child(t5, 17)).Value, "1");
  EXPECT_EQ(Tree().Node(Child(t5, 32)).Value, "16");
  EXPECT_EQ(Names({Child(t5, 33), Child(t5, 34), Child(t5, 35)}),
            (std::vector<std::string>{"InfoStart", "InfoEnd", "Info"}));
  EXPECT_EQ(Tree().Node(Child(t5, 134)).Value, "100");

  const std::int32_t dtmf = Root("DTMF");
  // DTMF codes are numbered from 0, unlike the 5-tone and 2-tone entries, so here child position
  // and value agree: 0 to 15.
  EXPECT_EQ(Tree().Node(Child(dtmf, 0)).Value, "0");
  EXPECT_EQ(Tree().Node(Child(dtmf, 15)).Value, "15");
  EXPECT_EQ(Names(Tree().Children(Child(dtmf, 0))), (std::vector<std::string>{"Length", "Code"}));
  EXPECT_EQ(Value(Child(dtmf, 0), "Code"), "123");
  EXPECT_EQ(Value(dtmf, "ID"), "1");

  const std::int32_t two = Root("2Tone");
  // Ten settings stand before the codes, which are numbered from 1: child 10 is "1" and child 10 +
  // 23 = 33 is "24".
  EXPECT_EQ(Tree().Node(Child(two, 10)).Value, "1");
  EXPECT_EQ(Tree().Node(Child(two, 33)).Value, "24");
  EXPECT_EQ(Value(Child(two, 10), "FirstTone"), "1000.5");
  EXPECT_EQ(Value(Child(two, 10), "SecondTone"), "0");

  const std::int32_t opt = Root("Option");
  const auto names = Names(Tree().Children(opt));
  EXPECT_EQ(names[15], "MicLevel");
  EXPECT_EQ(names[16], "PF1_S");
  // KeyFunction[0] becomes PF1_S. The key functions are written as separate named nodes, from
  // child 16 to P2_L at child 25.
  EXPECT_EQ(Tree().Node(Child(opt, 16)).Value, "5");
  EXPECT_EQ(names[25], "P2_L");
  EXPECT_EQ(names[26], "RMV1");
  EXPECT_EQ(names[72], "AutoRepeater");
  EXPECT_EQ(names[73], "AutoRepeaterB");
  EXPECT_EQ(names[74], "BookOwnId");
  EXPECT_EQ(names.back(), "LastHeardChanSet");
  EXPECT_EQ(Value(opt, "VfoScanFreq0"), "136");
  EXPECT_EQ(Value(opt, "VfoScanFreq1"), "174.5");

  const std::int32_t alert = Root("Alert");
  const auto alertNames = Names(Tree().Children(alert));
  EXPECT_EQ(alertNames[20], "CallCode");
  EXPECT_EQ(alertNames[21], "CallType");
  EXPECT_EQ(Value(alert, "CallCode"), "9990");
  EXPECT_EQ(Value(alert, "CallType"), "1");
  // The first status entry is child 4 of the section, because four other nodes come before it.
  EXPECT_EQ(Value(Child(Root("OneKey"), 4), "Content"), "Go home");
}

TEST(StandardWriters, ListSectionsEmitUsedRecordsByPosition) {
  auto f = std::make_unique<G606HTFamily>(10);
  G606HT_ChannelData& c = f->Channels[4001];
  // A record is in use when Valid is above zero, and the number is written as it stands: 2 stays
  // "2". Channel 5, set to -1 below, is left out, so one channel is expected.
  c.Valid = 2;
  c.RX_Fre = 438.5;
  c.Call_ID = -1;
  // The length 16 is given because a plain literal would end at its first zero byte. The writer
  // cuts the name at that byte but keeps the two blanks before it, giving "Home  ".
  c.Name.Assign(CpBytes(std::string_view("Home  \0\0\0\0\0\0\0\0\0\0", 16)));
  f->Channels[5].Valid = -1;
  G606HT_Zone& z = f->Zones[3];
  z.Valid = 1;
  z.CH_Count = 2;
  z.CH_Index[0] = 7;
  // The count alone decides what is written: this -1 lies within it and appears in the tree as
  // "-1".
  z.CH_Index[1] = -1;
  z.CH_Index[2] = 99;  // beyond the count: never read
  G606HT_ScanList& s = f->ScanLists[0];
  s.Valid = 1;
  s.CH_Count = 2;
  s.CH_Index = {};
  s.CH_Index[0] = 1;
  s.Zone_Index[0] = 2;
  s.CH_Index[1] = 3;
  s.Zone_Index[1] = 4;
  f->GCallList[1].Valid = 1;
  f->GCallList[1].G_Count = 64;
  // A digital contact in use, yet the G606HT tree must have no RX_Contacts root, as checked near
  // the end; only the WP_RZ3 writer makes that section.
  f->DigitContacts[0].Valid = 1;
  f->Contacts[2].Valid = 1;
  f->Contacts[2].MyFriend = 255;
  f->Contacts[2].Code = -5;
  f->EMGCodes[0] = {65535, 65535};
  G606HT_DataToStandard(*f);

  const auto ch = Tree().Children(Root("Channel"));
  ASSERT_EQ(ch.size(), 1u);
  EXPECT_EQ(Tree().Node(ch[0]).Value, "4001");
  EXPECT_EQ(Tree().Children(ch[0]).size(), 45u);
  EXPECT_EQ(Value(ch[0], "Valid"), "2");
  EXPECT_EQ(Value(ch[0], "RX_Fre"), "438.5");
  EXPECT_EQ(Value(ch[0], "Offset_Fre"), "0");
  EXPECT_EQ(Value(ch[0], "Call_ID"), "-1");
  EXPECT_EQ(Value(ch[0], "Name"), "Home  ");
  EXPECT_EQ(Tree().Node(Tree().Children(ch[0]).back()).Name, "rec_only");

  const std::int32_t zone = Tree().Children(Root("Zones")).at(0);
  EXPECT_EQ(Tree().Node(zone).Value, "3");
  EXPECT_EQ(Names(Tree().Children(zone)),
            (std::vector<std::string>{"ID", "Valid", "CHs", "CurWorkCH", "CurWorkCH_Sub", "ZoneName"}));
  const std::int32_t chs = Tree().Find(zone, "CHs");
  EXPECT_EQ(Tree().Node(chs).Value, "2");
  EXPECT_EQ(Tree().Children(chs).size(), 2u);
  EXPECT_EQ(Tree().Node(Tree().Children(chs)[1]).Value, "-1");

  const std::int32_t scan = Tree().Children(Root("Scans")).at(0);
  EXPECT_EQ(Names(Tree().Children(scan)), (std::vector<std::string>{"ID", "Valid", "Name", "ScanSet", "CHs"}));
  EXPECT_EQ(Tree().Children(Tree().Find(scan, "ScanSet")).size(), 9u);
  const auto pairs = Tree().Children(Tree().Find(scan, "CHs"));
  // Channel and zone of a scan entry are siblings, not a nested pair, so two entries give four
  // nodes, and pairs[3] is the second entry's zone, 4.
  EXPECT_EQ(Names(pairs), (std::vector<std::string>{"CH_Index", "Zone_Index", "CH_Index", "Zone_Index"}));
  EXPECT_EQ(Tree().Node(pairs[3]).Value, "4");

  EXPECT_EQ(Tree().Children(Tree().Find(Tree().Children(Root("GCall_List")).at(0), "G_Count")).size(), 64u);
  const std::int32_t contact = Tree().Children(Root("Contacts")).at(0);
  EXPECT_EQ(Tree().Node(contact).Value, "2");
  // 255 has to come out unsigned, not as -1, while the contact's Code keeps its sign. The
  // emergency code 65535 below is unsigned too.
  EXPECT_EQ(Value(contact, "MyFriend"), "255");
  EXPECT_EQ(Value(contact, "Code"), "-5");
  EXPECT_EQ(Tree().Find(-1, "RX_Contacts"), -1);
  EXPECT_EQ(Value(Tree().Children(Root("EMG_Codes")).at(0), "Code_N"), "65535");
}

TEST(StandardWriters, WP_RZ3TreeHasItsOwnRootsOptionAndOffsets) {
  auto f = std::make_unique<WP_RZ3Family>(kWP_RZ3DigitContacts);
  // 0xC5 is 1100 0101: its six lowest bits, from the bottom up, are 1, 0, 1, 0, 0, 0 and its top
  // two make 3, matching ForcedLock to AutoRepeaterB in the table below. In 0x5E the lowest bit is
  // 0, as TxLastCallDis, and the upper four make 5, as KeyVoiceSet.
  f->RadioData.option.Flags1 = 0xC5;
  f->RadioData.option.Flags2 = 0x5E;
  f->RadioData.Band = 1;
  f->RadioData.Tone5Data.UncodeTones.AssignEnded("123");
  // Index 159999 exists only because the family was made with kWP_RZ3DigitContacts entries. The
  // contact's position, not a running count, becomes its node's value.
  f->DigitContacts[159999].Valid = 1;
  f->AutoReps[1].Offset = 0.6;
  f->AutoReps[1].EnDcsCode = 7;
  // Leaves a G606HT tree in the shared store first, so that the root list below also proves the
  // WP_RZ3 writer clears it: a leftover AutoRepFreq root would show.
  G606HT_DataToStandard(*std::make_unique<G606HTFamily>(0));
  WP_RZ3_DataToStandard(*f);
  EXPECT_EQ(Names(Tree().Roots()), Concat({kHeadRoots, {"RX_Contacts"}, kMiddleRoots, {"Wander_CHs", "APRS"}}));
  EXPECT_EQ(Value(-1, "Band"), "UHF {Rx(400 - 480MHz) Tx(430-440MHz)} VHF {Rx(136-174MHz) Tx(144-146 MHz)}");
  EXPECT_EQ(Size(Root("5Tone")), 1031);  // no user-defined standard: the family does not carry one
  EXPECT_EQ(Tree().Node(Child(Root("5Tone"), 15)).Name, "UncodeTones");
  EXPECT_EQ(Size(Root("Option")), 125);
  // Seven fewer than the 30 of a G606HT raw record file, as many as that tree's alarm contact
  // name, city and ring and four alarm texts.
  EXPECT_EQ(Size(Root("Alert")), 23);
  EXPECT_EQ(Size(Root("OneKey")), 267);
  const std::int32_t opt = Root("Option");
  // The same setting is child 73 in the G606HT tree, so an option has to be found by name when
  // both families are handled.
  EXPECT_EQ(Tree().Node(Child(opt, 114)).Name, "AutoRepeaterB");
  EXPECT_EQ(Tree().Find(opt, "BookOwnId"), -1);
  const std::vector<std::pair<const char*, const char*>> bits = {
      {"ForcedLock", "1"}, {"CallSignRedDis", "0"}, {"DisUnitSet", "1"}, {"Knob_Lock", "0"},
      {"Keyboard_Lock", "0"}, {"SideKey_Lock", "0"}, {"AutoRepeaterB", "3"}, {"TxLastCallDis", "0"},
      {"SmsFormat", "1"}, {"KeyVoiceSet", "5"}};
  for (const auto& [name, value] : bits) EXPECT_EQ(Value(opt, name), value) << name;
  const auto reps = Tree().Children(Root("AutoRepFreqs"));
  // 1750 is 250 records of seven sibling nodes: the offset, named by the record's position, then
  // six settings. Record 1 thus starts at 7 with "0.6", and its last node, EnDcsCode, is at 7 + 6
  // = 13.
  ASSERT_EQ(reps.size(), 1750u);
  EXPECT_EQ(Names({reps[7], reps[8], reps[13]}), (std::vector<std::string>{"1", "DeCdtSet", "EnDcsCode"}));
  EXPECT_EQ(Tree().Node(reps[7]).Value, "0.6");
  EXPECT_EQ(Tree().Node(reps[13]).Value, "7");
  const auto rx = Tree().Children(Root("RX_Contacts"));
  ASSERT_EQ(rx.size(), 1u);
  EXPECT_EQ(Tree().Node(rx[0]).Value, "159999");
  EXPECT_EQ(Tree().Children(rx[0]).size(), 12u);
  EXPECT_EQ(Size(Root("APRS")), 29);
  EXPECT_EQ(Tree().Find(-1, "AutoRepFreq"), -1);
}

}  // namespace
}  // namespace tz
