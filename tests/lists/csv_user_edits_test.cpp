// An import applies the user's edits: a user exports a list, edits the file in a spreadsheet or
// a text editor and imports it back; what the import changes is what the file says differently
// from our own export of the data it replaces, and nothing else. A cell that says what its
// record holds changes no field, whatever columns the user deleted beside it; a line names the
// record of its name that holds the most of what it says, then the record at its number, then
// the next of that name in order; a record left without a line is the only one whose references
// are settled, and they are listed; so is whatever an import leaves out of use.
//
// What this file holds:
// - The namesake codeplug, built here field by field apart from the reader, with records of one
//   name on both sides of every reference: two contacts "Dup" of other call types (private, and
//   the group contacts "Dup" 191 and 192) and a private "Dup " (a name ending in a blank); two
//   channels "Dup" at 438.1 and 438.2 MHz and one "Dup "; three channels "Trio" at 440.1, 440.2
//   and 440.3 MHz (numbers 11 to 13); two channels "Twin" told apart only by their contact; two
//   channels "Pair" alike in every cell; radio IDs "Dup " and "Dup" of one ID (both written
//   "Dup"); two zones "Area" told apart by one member, two scan lists "Dup" and three "SS"
//   (those alike but for their members), three group lists "GL" (the last two alike but for
//   their members), two roaming channels "Roam" and two roaming zones "RZ"; four digital
//   contacts, two of them "Ann" of one radio ID. Every other
//   list names them: channels their contacts, radio IDs, scan lists, group lists and roaming
//   zones; zones and scan lists their channels, work and priority channels; group lists their
//   contacts; hot keys contacts (menu keys among them, whose kind shows no target, and four menu
//   keys holding a target number while their target type is none); APRS report channels; the
//   alarm; zone bars and the settings their zones. Every record holds values of its own in
//   every field, those no column carries among them (where the "Pair" channels differ). The
//   same codeplug with Chinese names is the GBK codeplug (data code page 936).
// - The user's files: our own export (ListFileBytes) cut into cells as a spreadsheet shows them
//   and edited by a script, written back as UTF-8 with its byte-order mark and CR LF, as a
//   spreadsheet saves it (tests/lists/spreadsheet_save.h: UTF-8, LF, its own number forms) or
//   in GBK with CR LF.
// - What the import must leave, stated apart from it: the codeplug before the import with the
//   user's edit made by hand (a record moved to the number its line gives, every reference to
//   it following; a record whose line is gone deleted as the editors delete it, its references
//   settled as a delete settles them), compared with the codeplug after the import field by
//   field, in every table and record; and what the import lists (SettledReferenceLines,
//   MissingReferencesText).
// - UserEditTest: a table of the edits a user makes, one row each, in both modes (plain and
//   same-name) and for the namesake codeplug in both languages.
// - OwnExportColumnsTest: our own export of every list of four codeplugs (the namesake codeplug
//   in English and in Chinese, the rich codeplug of tests/lists/rich_codeplug.h and the
//   own-values codeplug of tests/lists/own_values_codeplug.h) imported back as exported, and
//   sorted by name and numbered again, with each column deleted, and for the namesake
//   codeplugs each two neighbouring columns too (every column but the record number, the
//   records' own name and a column without which the list refuses the file), in both modes: no
//   field changes and nothing is listed. (The own-values codeplug's export as exported with one
//   column deleted is csv_follow_test.cpp's UncarriedTest.)
// - HandWrittenTest: our own export of every list written again by hand (the quotes dropped where
//   the text needs none, a blank after every comma) for the rich codeplug and the namesake
//   codeplug with a third namesake " Dup" on every list, in English and in Chinese, as exported
//   and sorted and numbered again, in both modes: no field changes and nothing is listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/field_refs.h"
#include "core/lang.h"
#include "core/record_in_use.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "lists/csv_list.h"
#include "lists/csv_text.h"
#include "lists/line_pairing.h"
#include "lists/list_numbers.h"
#include "tests/common/ref_walk.h"
#include "tests/files/codeplug_compare.h"
#include "tests/lists/lists_fixture.h"
#include "tests/lists/own_values_codeplug.h"
#include "tests/lists/pairing_rule.h"
#include "tests/lists/rich_codeplug.h"
#include "tests/lists/spreadsheet_save.h"

namespace tz::test {
namespace user_edits {

// ---- The namesake codeplug.

// The slots of its records (a file numbers them from 1).
namespace ch {
constexpr std::size_t Home = 0, DupLow = 1, DupHigh = 2, DupBlank = 3, Lone = 4, TwinLeft = 5, TwinRight = 6,
                      Trio1 = 10, Trio2 = 11, Trio3 = 12, PairFirst = 14, PairSecond = 15;
}
namespace ct {
constexpr std::size_t PrivateDup = 0, Dup191 = 1, Dup192 = 2, Left = 3, Right = 4, DupBlank = 5, Alpha = 6, All = 7;
constexpr std::size_t Count = 8;
}  // namespace ct
namespace rid {
constexpr std::size_t Mine = 0, DupBlank = 1, Dup = 2;
}
namespace zn {
constexpr std::size_t Main = 0, Trios = 1, Twins = 2, Area1 = 3, Area2 = 4, Pairs = 5;
}
namespace sc {
constexpr std::size_t ScanA = 0, Dup1 = 1, Dup2 = 2, TrioScan = 3, SS1 = 4, SS2 = 5, SS3 = 6;
}
namespace gl {
constexpr std::size_t Groups = 0, GL1 = 1, GL2 = 2, GL3 = 3;
}

// A name of the namesake codeplug, in English or in Chinese.
std::string NameIn(std::string_view english, bool chinese) {
  if (!chinese) return std::string(english);
  static const std::map<std::string_view, std::string_view> chineseNames = {
      {"Home", "家"},   {"Dup", "重名"},   {"Dup ", "重名 "},    {"Trio", "三台"},          {"Twin", "双台"},
      {"Lone", "独台"}, {"Pair", "对台"},  {"Left", "左组"},     {"Right", "右组"},         {"Alpha", "甲组"},
      {"All", "全呼"},  {"My ID", "本机"}, {"Main", "主区"},     {"Trios", "三台区"},       {"Twins", "双台区"},
      {"Area", "区域"}, {"Pairs", "对区"}, {"Scan A", "扫描甲"}, {"Trio scan", "三台扫描"}, {"Groups", "组表"},
      {"GL", "组列"},   {"Roam", "漫游"},  {"Other", "其他"},    {"RZ", "漫游区"},          {"Ann", "安妮"},       {"SS", "扫组"},
      {"Bob", "鲍勃"},  {"Net", "网络"},   {"New", "新人"}};
  return std::string(chineseNames.at(english));
}

void MakeNamesakeCodeplug(Codeplug& cp, bool chinese) {
  const auto name = [&](auto& field, std::string_view english) { TypedName(field, NameIn(english, chinese)); };
  for (const RefList list : {RefList::Contacts, RefList::RadioIds, RefList::Zones, RefList::ScanLists,
                             RefList::GroupLists, RefList::RoamChannels, RefList::RoamZones})
    ClearRefList(cp, list);
  // The memory channels out of use; the two VFO channels stay, as every codeplug has them.
  for (std::size_t i = 0; i < std::min<std::size_t>(kMemoryChannelCount, cp.Channels.FreshFrom()); ++i)
    if (InUse(cp.Channels.Head()[i])) PutTargetOutOfUse(cp, RefList::Channels, static_cast<std::int64_t>(i));

  struct ChannelMade {
    std::size_t Slot;
    const char* Name;
    double Rx;
    bool Digital;
  };
  const ChannelMade channels[] = {{ch::Home, "Home", 145.5, false},  {ch::DupLow, "Dup", 438.1, true},
                                  {ch::DupHigh, "Dup", 438.2, true}, {ch::DupBlank, "Dup ", 438.3, true},
                                  {ch::Lone, "Lone", 439.9, true},   {ch::TwinLeft, "Twin", 441.1, true},
                                  {ch::Trio1, "Trio", 440.1, true},  {ch::Trio2, "Trio", 440.2, true},
                                  {ch::Trio3, "Trio", 440.3, true},  {ch::PairFirst, "Pair", 442.1, true}};
  for (const ChannelMade& c : channels)
    PutTargetInUse(cp, RefList::Channels, static_cast<std::int64_t>(c.Slot),
                   c.Digital ? RefKind::Digital : RefKind::Analog);
  for (std::size_t i = 0; i < ct::Count; ++i)
    PutTargetInUse(cp, RefList::Contacts, static_cast<std::int64_t>(i), RefKind::Group);
  for (std::size_t i = 0; i < 3; ++i) PutTargetInUse(cp, RefList::RadioIds, static_cast<std::int64_t>(i), RefKind::Any);
  for (std::size_t i = 0; i < 6; ++i) PutTargetInUse(cp, RefList::Zones, static_cast<std::int64_t>(i), RefKind::Any);
  for (std::size_t i = 0; i < 7; ++i)
    PutTargetInUse(cp, RefList::ScanLists, static_cast<std::int64_t>(i), RefKind::Any);
  for (std::size_t i = 0; i < 4; ++i)
    PutTargetInUse(cp, RefList::GroupLists, static_cast<std::int64_t>(i), RefKind::Any);
  for (std::size_t i = 0; i < 3; ++i)
    PutTargetInUse(cp, RefList::RoamChannels, static_cast<std::int64_t>(i), RefKind::Any);
  for (std::size_t i = 0; i < 2; ++i)
    PutTargetInUse(cp, RefList::RoamZones, static_cast<std::int64_t>(i), RefKind::Any);

  // A value of its own in every field, then what each record is.
  int next = 0;
  GiveOwnValuesInUse(cp.Channels, next);
  GiveOwnValuesInUse(cp.Contacts, next);
  GiveOwnValuesInUse(cp.SelfCode, next);
  GiveOwnValuesInUse(cp.Zones, next);
  GiveOwnValuesInUse(cp.ScanLists, next);
  GiveOwnValuesInUse(cp.GCallList, next);
  GiveOwnValuesInUse(cp.RoamChannels, next);
  GiveOwnValuesInUse(cp.RoamZones, next);
  GiveOwnValuesInUse(cp.ZoneBars, next);
  for (OneKeyEntry& k : cp.RadioData.OneKeyData.OneKeys) GiveOwnValues(k, next);
  IntoStatement(cp.RadioData.OneKeyData);

  // Contacts.
  struct ContactMade {
    std::size_t Slot;
    const char* Name;
    std::int16_t CallType;
    std::int32_t Id;
  };
  const ContactMade contacts[] = {{ct::PrivateDup, "Dup", 0, 2620100}, {ct::Dup191, "Dup", 1, 191},
                                  {ct::Dup192, "Dup", 1, 192},         {ct::Left, "Left", 1, 11},
                                  {ct::Right, "Right", 1, 12},         {ct::DupBlank, "Dup ", 0, 2620101},
                                  {ct::Alpha, "Alpha", 1, 9},          {ct::All, "All", 2, 16777215}};
  for (const ContactMade& c : contacts) {
    Contacts& r = cp.Contacts[c.Slot];
    name(r.Name, c.Name);
    r.Call_Type = c.CallType;
    r.Code = c.Id;
    const std::string own = std::to_string(c.Slot + 1);
    TypedName(r.City, "City " + own);
    TypedName(r.CallSign, "CS" + own);
    TypedName(r.Prov, "State " + own);
    TypedName(r.Country, "Country " + own);
    TypedName(r.Remarks, "Note " + own);
  }

  // Radio IDs: "Dup " and "Dup" of one ID (the file writes both "Dup").
  name(cp.SelfCode[rid::Mine].Name, "My ID");
  cp.SelfCode[rid::Mine].Code = 2620001;
  name(cp.SelfCode[rid::DupBlank].Name, "Dup ");
  cp.SelfCode[rid::DupBlank].Code = 2620050;
  name(cp.SelfCode[rid::Dup].Name, "Dup");
  cp.SelfCode[rid::Dup].Code = 2620050;

  // Scan lists and group lists (named before the channels name them).
  const auto scan = [&](std::size_t slot, const char* n, const std::vector<std::size_t>& members, std::int16_t p1,
                        std::int16_t p2) {
    ScanList& s = cp.ScanLists[slot];
    name(s.Name, n);
    s.CH_Index.fill(-1);
    s.CH_Count = static_cast<std::int16_t>(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) s.CH_Index[i] = static_cast<std::int16_t>(members[i]);
    s.ScanSet.Scn_PriorityCH1 = p1;
    s.ScanSet.Scn_PriorityCH2 = p2;
  };
  const auto priority = [](std::size_t channel) { return static_cast<std::int16_t>(channel + 2); };
  scan(sc::ScanA, "Scan A", {ch::DupLow, ch::DupHigh, ch::Lone, ch::Trio2}, priority(ch::Lone), priority(ch::DupHigh));
  scan(sc::Dup1, "Dup", {ch::DupLow}, 0, 0);
  scan(sc::Dup2, "Dup", {ch::DupHigh}, 0, 0);
  scan(sc::TrioScan, "Trio scan", {ch::Trio1, ch::Trio2, ch::Trio3}, priority(ch::Trio2), priority(ch::Trio3));
  // Three scan lists "SS" alike but for their members.
  for (const std::size_t s : {sc::SS2, sc::SS3}) {
    cp.ScanLists[s] = cp.ScanLists[sc::SS1];
    cp.ScanLists[s].ID = static_cast<std::int16_t>(s + 1);
  }
  scan(sc::SS1, "SS", {ch::Home}, 0, 0);
  scan(sc::SS2, "SS", {ch::TwinLeft}, 0, 0);
  scan(sc::SS3, "SS", {ch::PairFirst}, 0, 0);
  const auto group = [&](std::size_t slot, const char* n, const std::vector<std::size_t>& members) {
    GroupCallS_64& g = cp.GCallList[slot];
    name(g.G_Name, n);
    g.G_Call.fill(-1);
    g.G_Count = static_cast<std::int16_t>(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) g.G_Call[i] = static_cast<std::int32_t>(members[i]);
  };
  group(gl::Groups, "Groups", {ct::Dup191, ct::Dup192, ct::Alpha});
  group(gl::GL1, "GL", {ct::Left});
  group(gl::GL2, "GL", {ct::Right});
  cp.GCallList[gl::GL3] = cp.GCallList[gl::GL2];
  cp.GCallList[gl::GL3].ID = static_cast<std::int16_t>(gl::GL3 + 1);
  group(gl::GL3, "GL", {ct::Alpha});

  // Roaming channels and zones.
  const double roam[] = {145.1, 145.2, 145.3};
  for (std::size_t i = 0; i < 3; ++i) {
    Wander_Channel& r = cp.RoamChannels[i];
    name(r.WCName, i < 2 ? "Roam" : "Other");
    r.RX_Freq = roam[i];
    r.TX_Freq = roam[i] + 0.6;
  }
  const auto roamZone = [&](std::size_t slot, const std::vector<std::int16_t>& members) {
    Cur_RomaZones& z = cp.RoamZones[slot];
    name(z.Name, "RZ");
    z.RomaCH_Index.fill(-1);
    z.RomaCH_Count = static_cast<std::int16_t>(members.size());
    std::copy(members.begin(), members.end(), z.RomaCH_Index.begin());
  };
  roamZone(0, {0, 1, 2});
  roamZone(1, {1});

  // Channels and what they name.
  const std::int16_t noScan = static_cast<std::int16_t>(RefOf(Ref::ChannelScanList).NoneValue());
  struct ChannelRefs {
    std::size_t Slot, Contact;
    std::int16_t OwnId, Scan, Group;  // a scan list's slot, a group list's number
  };
  const auto number = [](std::size_t slot) { return static_cast<std::int16_t>(slot + 1); };
  const ChannelRefs refs[] = {{ch::Home, ct::Alpha, rid::Mine, sc::SS1, 0},
                              {ch::DupLow, ct::PrivateDup, rid::Dup, sc::Dup1, number(gl::GL1)},
                              {ch::DupHigh, ct::Dup192, rid::DupBlank, sc::Dup2, number(gl::GL2)},
                              {ch::DupBlank, ct::DupBlank, rid::Mine, sc::ScanA, number(gl::Groups)},
                              {ch::Lone, ct::Alpha, rid::Mine, sc::TrioScan, number(gl::GL3)},
                              {ch::TwinLeft, ct::Left, rid::Mine, sc::SS2, 0},
                              {ch::Trio1, ct::Dup191, rid::Mine, sc::ScanA, number(gl::Groups)},
                              {ch::Trio2, ct::All, rid::Dup, sc::TrioScan, 0},
                              {ch::Trio3, ct::Alpha, rid::DupBlank, noScan, number(gl::GL1)},
                              {ch::PairFirst, ct::Alpha, rid::Mine, sc::SS3, 0}};
  for (const ChannelMade& c : channels) {
    ChannelData& r = cp.Channels[c.Slot];
    name(r.Name, c.Name);
    r.Type = c.Digital ? 1 : 0;
    r.RX_Fre = c.Rx;
    r.Dup = 0;
    r.Offset_Fre = 0;
  }
  for (const ChannelRefs& c : refs) {
    ChannelData& r = cp.Channels[c.Slot];
    r.Call_ID = static_cast<std::int32_t>(c.Contact);
    r.Own_ID = c.OwnId;
    r.ScanList = c.Scan;
    r.GroupID = c.Group;
  }
  cp.Channels[ch::DupLow].CurRoamZone = 1;   // the first "RZ"
  cp.Channels[ch::DupHigh].CurRoamZone = 2;  // the second "RZ"
  for (const std::size_t trio : {ch::Trio1, ch::Trio2, ch::Trio3}) {
    cp.Channels[trio].Dup = 1;  // a repeater: sends 5 MHz above
    cp.Channels[trio].Offset_Fre = 5.0;
  }
  // The twins: "Twin" told apart only by the contact it calls, "Pair" by nothing a file shows;
  // each with fields of its own no column carries.
  cp.Channels[ch::PairFirst].CC = 3;
  for (const auto& [first, second] :
       {std::pair{ch::TwinLeft, ch::TwinRight}, std::pair{ch::PairFirst, ch::PairSecond}}) {
    ChannelData& twin = cp.Channels[second];
    twin = cp.Channels[first];
    twin.ID = static_cast<std::int16_t>(second + 1);
    twin.DisturFreq = static_cast<std::uint8_t>(cp.Channels[first].DisturFreq + 1);
    twin.NormalEmgCode = static_cast<std::uint8_t>(cp.Channels[first].NormalEmgCode + 1);
  }
  cp.Channels[ch::TwinRight].Call_ID = static_cast<std::int32_t>(ct::Right);

  // Zones.
  const auto zone = [&](std::size_t slot, const char* n, const std::vector<std::size_t>& members, std::size_t a,
                        std::size_t b) {
    zones& z = cp.Zones[slot];
    name(z.ZoneName, n);
    z.CH_Index.fill(-1);
    z.CH_Count = static_cast<std::int16_t>(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) z.CH_Index[i] = static_cast<std::int16_t>(members[i]);
    z.CurWorkCH = static_cast<std::int16_t>(a);
    z.CurWorkCH_Sub = static_cast<std::int16_t>(b);
  };
  zone(zn::Main, "Main", {ch::Home, ch::DupLow, ch::DupHigh, ch::Trio1, ch::Trio2, ch::Trio3, ch::Lone}, ch::Trio2,
       ch::DupHigh);
  zone(zn::Trios, "Trios", {ch::Trio1, ch::Trio2, ch::Trio3}, ch::Trio2, ch::Trio3);
  zone(zn::Twins, "Twins", {ch::TwinLeft, ch::TwinRight}, ch::TwinRight, ch::TwinLeft);
  // Two zones "Area" alike but for one member.
  cp.Zones[zn::Area2] = cp.Zones[zn::Area1];
  cp.Zones[zn::Area2].ID = static_cast<std::int16_t>(zn::Area2 + 1);
  zone(zn::Area1, "Area", {ch::Home, ch::Trio1}, ch::Home, ch::Home);
  zone(zn::Area2, "Area", {ch::Home, ch::Lone}, ch::Home, ch::Home);
  zone(zn::Pairs, "Pairs", {ch::PairFirst, ch::PairSecond}, ch::PairSecond, ch::PairFirst);

  // Hot keys: call keys on contacts of one name; menu keys holding a contact their kind does not
  // show; menu keys holding a target number while their target type is none (the radio keeps it).
  auto& keys = cp.RadioData.OneKeyData.OneKeys;
  const std::size_t called[] = {ct::PrivateDup, ct::Dup191, ct::DupBlank, ct::Alpha,
                                ct::Dup192,     ct::Left,   ct::Right,    ct::All};
  for (std::size_t k = 0; k < std::size(called); ++k) {
    keys[k].Kind = k < 4 ? 0 : 1;  // 0 a call key, 1 a menu key
    keys[k].CallAttr = 2;          // a contact
    keys[k].CallList = static_cast<std::int32_t>(called[k] + 1);
  }
  for (std::size_t k = 8; k < 12; ++k) {
    keys[k].Kind = 1;
    keys[k].CallAttr = 0;
    keys[k].CallList = static_cast<std::int32_t>(100 + k);
  }

  // The settings, the alarm, the APRS report channels and the zone bars.
  cp.Aprs.DigiUpChan[0] = static_cast<std::int16_t>(ch::Trio1 + 1);
  cp.Aprs.DigiUpChan[1] = static_cast<std::int16_t>(ch::Trio2 + 1);
  cp.Aprs.DigiUpChan[2] = static_cast<std::int16_t>(ch::DupHigh + 1);
  cp.Aprs.DigiUpChan[3] = static_cast<std::int16_t>(ch::TwinRight + 1);
  cp.Aprs.DigiUpChan[4] = static_cast<std::int16_t>(ch::PairSecond + 1);
  cp.RadioData.alert_Information.AnaChan = static_cast<std::int16_t>(ch::Home);
  cp.RadioData.alert_Information.DigiChan = static_cast<std::int16_t>(ch::DupHigh);
  cp.ZoneBars[0].Enable = 1;
  cp.ZoneBars[0].ZoneIndex = static_cast<std::uint8_t>(zn::Area2);
  cp.ZoneBars[1].ZoneIndex = static_cast<std::uint8_t>(zn::Trios);
  cp.ZoneBars[2].ZoneIndex = static_cast<std::uint8_t>(zn::Twins);
  cp.RadioData.option.Work_Zone1 = static_cast<std::int16_t>(zn::Area2);
  cp.RadioData.option.Work_Zone2 = static_cast<std::int16_t>(zn::Trios);
  cp.RadioData.option.PriZoneA = static_cast<std::uint8_t>(zn::Pairs + 1);
  cp.OptionalEx.StartZone1 = static_cast<std::uint8_t>(zn::Area2);

  // The DMR ID list: two persons "Ann" (one a friend), "Bob", a talk group.
  struct Person {
    const char* Name;
    const char* CallSign;
    std::int32_t Id;
    std::int16_t CallType, Ring;
    std::uint8_t Friend;
  };
  const Person persons[] = {{"Ann", "DL1ANN", 2620777, 0, 2, 1},
                            {"Bob", "DL2BOB", 2620778, 0, 1, 0},
                            {"Ann", "DL3ANN", 2620777, 0, 0, 0},
                            {"Net", "DB0NET", 262, 1, 0, 0}};
  for (std::size_t i = 0; i < std::size(persons); ++i) {
    Contacts& d = cp.DigitContacts[i];
    d.Valid = 1;
    d.Call_Type = persons[i].CallType;
    d.Code = persons[i].Id;
    name(d.Name, persons[i].Name);
    TypedName(d.CallSign, persons[i].CallSign);
    TypedName(d.City, "Town " + std::to_string(i + 1));
    TypedName(d.Prov, "Region " + std::to_string(i + 1));
    TypedName(d.Country, "Land " + std::to_string(i + 1));
    TypedName(d.Remarks, "Remark " + std::to_string(i + 1));
    d.Ring = persons[i].Ring;
    d.MyFriend = persons[i].Friend;
  }
  // The group contacts the fixture's channels were given at first leave: the contacts are ours.
  for (std::size_t i = ct::Count; i < cp.Contacts.FreshFrom(); ++i)
    if (InUse(cp.Contacts.Head()[i])) PutTargetOutOfUse(cp, RefList::Contacts, static_cast<std::int64_t>(i));
  // As the open of such a file leaves it.
  SettleEveryReference(cp);
}

void MakeNamesakes(Codeplug& cp) { MakeNamesakeCodeplug(cp, false); }
void MakeChineseNamesakes(Codeplug& cp) { MakeNamesakeCodeplug(cp, true); }

// ---- The user's files.

// A list file as a spreadsheet shows it: rows of cells, the header first.
using Rows = std::vector<std::vector<std::string>>;

// Our own export of list k, cut into cells (UTF-8).
Rows ExportRows(int k) {
  Rows rows;
  for (const std::string& line : ExportLines(k)) rows.push_back(spreadsheet::ReadCells(line));
  return rows;
}

// The column titled `title`.
std::size_t ColumnOf(const Rows& rows, std::string_view title) {
  const auto& header = rows.at(0);
  const auto it = std::find(header.begin(), header.end(), title);
  EXPECT_NE(it, header.end()) << "no column " << title;
  return static_cast<std::size_t>(it - header.begin());
}
// The row whose first cell is `number`; past the rows when there is none.
std::size_t RowOf(const Rows& rows, std::size_t number) {
  for (std::size_t r = 1; r < rows.size(); ++r)
    if (rows[r].at(0) == std::to_string(number)) return r;
  ADD_FAILURE() << "no line numbered " << number;
  return rows.size();
}
std::string& Cell(Rows& rows, std::size_t number, std::string_view title) {
  return rows.at(RowOf(rows, number)).at(ColumnOf(rows, title));
}
void Renumber(Rows& rows, std::size_t number, std::size_t to) {
  rows.at(RowOf(rows, number)).at(0) = std::to_string(to);
}
void DeleteLine(Rows& rows, std::size_t number) {
  rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(std::min(RowOf(rows, number), rows.size() - 1)));
}
void DeleteColumns(Rows& rows, std::vector<std::size_t> columns) {
  std::sort(columns.rbegin(), columns.rend());
  for (auto& row : rows)
    for (const std::size_t c : columns)
      if (c < row.size()) row.erase(row.begin() + static_cast<std::ptrdiff_t>(c));
}

// How the user's program writes the file back.
enum class FileForm {
  Utf8Bom,      // UTF-8 with its byte-order mark, CR LF, every cell quoted
  Spreadsheet,  // as a spreadsheet saves it: UTF-8, LF, a cell quoted only where it must be
  Gbk,          // the data code page (GBK), CR LF, every cell quoted
};
const char* FormName(FileForm form) {
  switch (form) {
    case FileForm::Utf8Bom:
      return "UTF-8 with BOM, CR LF";
    case FileForm::Spreadsheet:
      return "saved by a spreadsheet, LF";
    case FileForm::Gbk:
      return "GBK, CR LF";
  }
  return "";
}
std::string Written(const Rows& rows, FileForm form) {
  std::string text;
  for (const auto& row : rows) text += QuotedCsvLine(row) + "\r\n";
  switch (form) {
    case FileForm::Utf8Bom:
      return "\xEF\xBB\xBF" + text;
    case FileForm::Spreadsheet:
      return AsSavedBySpreadsheet("\xEF\xBB\xBF" + text);
    case FileForm::Gbk: {
      const CpText bytes = FromUtf8(text);
      EXPECT_EQ(ToUtf8(bytes), text) << "a text GBK cannot hold";
      return std::string(bytes.Bytes());
    }
  }
  return text;
}

// The column of list k a header title names; nullptr for a title of none (the code page's
// column of an export in GBK).
const CsvHeader* HeaderTitled(int k, std::string_view title) {
  const CsvListPart* part = CsvListOf(k);
  for (std::size_t i = 0; part && i < part->ColumnCount(); ++i) {
    const CsvHeader& h = part->Header(i);
    if (ColumnPresent(h) && ColumnTitle(h) == title) return &h;
  }
  return nullptr;
}
// The column the records of list k are named by; empty for a list without names. The persons
// of the DMR ID list are named too.
std::string OwnNameTitle(int k) { return k == kListDmrIds ? std::string("Name") : NameColumn(k).Title; }
// A column a user may delete: any but the record number, the records' own name and a column
// without which the list refuses the file.
bool Deletable(int k, std::string_view title) {
  const CsvHeader* h = HeaderTitled(k, title);
  return h && h->Field != 0 && !h->Needed && title != OwnNameTitle(k);
}

// ---- What the import must leave.

// Records moved: slot before -> slot after.
using Moves = std::map<std::int64_t, std::int64_t>;

// Calls f(table, list references name it by) for the table of list k; false for a list whose
// records no file numbers (or that no sort here moves).
template <class F>
bool WithListTable(Codeplug& cp, int k, F&& f) {
  switch (k) {
    case kListChannels:
      f(cp.Channels, std::optional(RefList::Channels));
      return true;
    case kListRadioIds:
      f(cp.SelfCode, std::optional(RefList::RadioIds));
      return true;
    case kListZones:
      f(cp.Zones, std::optional(RefList::Zones));
      return true;
    case kListScanLists:
      f(cp.ScanLists, std::optional(RefList::ScanLists));
      return true;
    case kListContacts:
      f(cp.Contacts, std::optional(RefList::Contacts));
      return true;
    case kListGroupLists:
      f(cp.GCallList, std::optional(RefList::GroupLists));
      return true;
    case kListDmrIds:
      f(cp.DigitContacts, std::optional<RefList>());
      return true;
    case kListAutoRepOffsets:
      f(cp.AutoRepFreqs, std::optional(RefList::AutoRepOffsets));
      return true;
    case kListRoamChannels:
      f(cp.RoamChannels, std::optional(RefList::RoamChannels));
      return true;
    case kListRoamZones:
      f(cp.RoamZones, std::optional(RefList::RoamZones));
      return true;
    case kListAmChannels:
      f(cp.AmChannels, std::optional(RefList::AmChannels));
      return true;
    default:
      return false;
  }
}

// The slots of list k's records in use, in order.
std::vector<std::int64_t> SlotsInUse(Codeplug& cp, int k) {
  std::vector<std::int64_t> slots;
  WithListTable(cp, k, [&](auto& table, std::optional<RefList>) {
    const auto made = table.Head();
    for (std::size_t i = 0; i < made.size(); ++i)
      if (InUse(made[i])) slots.push_back(static_cast<std::int64_t>(i));
  });
  return slots;
}

// Every reference to a record of `list` that moves names it where it goes.
void FollowMoved(Codeplug& cp, RefList list, const Moves& moved) {
  std::vector<std::int64_t> filled;
  for (const auto& [from, to] : moved) filled.push_back(to);
  for (const RefRow& row : ReferenceRows()) {
    if (row.List != list) continue;
    for (std::size_t i = 0, n = HolderRecords(cp, row.Holder); i < n; ++i) {
      if (!HolderInUse(cp, row.Holder, i) || !RowHolds(cp, row, i)) continue;
      for (std::size_t e = 0, entries = RefEntries(cp, row, i); e < entries; ++e) {
        const std::int64_t slot = row.SlotOf(RefValueAt(cp, row, i, e));
        if (slot < 0) continue;
        if (const auto it = moved.find(slot); it != moved.end())
          SetRefValueAt(cp, row, i, e, row.ValueOf(it->second));
        else if (!RefListInUse(cp, list, slot) && std::count(filled.begin(), filled.end(), slot) > 0)
          ADD_FAILURE() << "the codeplug's " << RefName(row) << " names an empty slot the edit fills: choose others";
      }
    }
  }
}

// Records of list k moved as their lines' numbers say, every reference following them.
void MoveRecordsOf(Codeplug& cp, int k, const Moves& moved) {
  if (moved.empty()) return;
  const bool known = WithListTable(cp, k, [&](auto& table, std::optional<RefList> list) {
    using R = typename std::remove_cvref_t<decltype(table)>::value_type;
    if (list) FollowMoved(cp, *list, moved);
    std::vector<std::pair<std::int64_t, R>> records;
    for (const auto& [from, to] : moved) records.emplace_back(to, table[static_cast<std::size_t>(from)]);
    for (const auto& [from, to] : moved)
      table[static_cast<std::size_t>(from)] = FreshRecord<R>::At(static_cast<std::size_t>(from));
    for (auto& [to, r] : records) {
      if constexpr (requires { r.ID; }) r.ID = static_cast<decltype(r.ID)>(to + 1);
      table[static_cast<std::size_t>(to)] = r;
    }
  });
  EXPECT_TRUE(known) << ListCaption(k);
}

// Record `slot` of the list deleted as the editors delete it: out of use, every reference to
// it settled.
void DeleteRecord(Codeplug& cp, RefList list, std::size_t slot) {
  const RefKinds kinds = RefKindsOf(cp, list, static_cast<std::int64_t>(slot));
  PutTargetOutOfUse(cp, list, static_cast<std::int64_t>(slot));
  SettleAfterEdit(cp, list, static_cast<std::int64_t>(slot), kinds);
}

// Where two codeplugs differ, field by field: "<table> <number>: <fields>" for each record in use
// in either (a hot key by its number), "<record>: <fields>" for each single record.
std::vector<std::string> FieldsChanged(const Codeplug& got, const Codeplug& want) {
  std::vector<std::string> out;
  ForEachPart(got, want, true, [&](const char* name, const auto& a, const auto& b) {
    using P = std::remove_cvref_t<decltype(a)>;
    if constexpr (IsTable<P>::value) {
      using R = typename P::value_type;
      R x{}, y{};
      for (std::size_t i = 0; i < MadeInEither(a, b); ++i) {
        const R& r = EntryAt(a, i, x);
        const R& w = EntryAt(b, i, y);
        if ((!InUse(r) && !InUse(w)) || Same(r, w)) continue;
        std::string what = std::string(name) + " " + std::to_string(i + 1) + ": ";
        if (InUse(r) != InUse(w))
          what += InUse(r) ? "in use, wanted out of use" : "out of use, wanted in use";
        else if constexpr (HasFieldList<R>)
          what += Differences(r, w);
        out.push_back(what);
      }
    } else if constexpr (std::is_same_v<P, RadioData>) {
      RadioData rest = a;
      const auto& keys = a.OneKeyData.OneKeys;
      for (std::size_t i = 0; i < keys.size(); ++i)
        if (!Same(keys[i], b.OneKeyData.OneKeys[i]))
          out.push_back("hot key " + std::to_string(i + 1) + ": " + Differences(keys[i], b.OneKeyData.OneKeys[i]));
      rest.OneKeyData.OneKeys = b.OneKeyData.OneKeys;
      if (!Same(rest, b)) out.push_back(std::string(name) + ": " + Differences(rest, b));
    } else if constexpr (HasFieldList<P>) {
      if (!SamePart(a, b)) out.push_back(std::string(name) + ": " + Differences(a, b));
    } else if (!SamePart(a, b)) {
      out.push_back(name);
    }
  });
  return out;
}

// Everything the applied import listed.
std::vector<std::string> Listed() {
  std::vector<std::string> out = SettledReferenceLines();
  if (const std::string m = MissingReferencesText(); !m.empty()) out.push_back(m);
  if (const std::string u = UnknownColumnsText(); !u.empty()) out.push_back(u);
  return out;
}

std::string Joined(const std::vector<std::string>& lines, std::size_t most) {
  std::string out;
  for (std::size_t i = 0; i < lines.size() && i < most; ++i) out += (i ? "\n    " : "") + lines[i];
  if (lines.size() > most) out += "\n    ... " + std::to_string(lines.size() - most) + " more";
  return out;
}

// What the prompt showed since its last reset.
std::string Said() {
  std::vector<std::string> texts;
  for (const auto& s : TestPrompt().shown) texts.push_back(s.text);
  return Joined(texts, 4);
}

// One import of the files (list, bytes), applied as the import window applies it; a repeated
// name, where asked about, kept. Why it was not applied; empty when it was.
std::string ImportFiles(const std::vector<std::pair<int, std::string>>& files) {
  StartImport();
  ResetImportState();
  TestPrompt().Reset();
  TestPrompt().Script({Answer::Yes, Answer::No});
  for (const auto& [k, bytes] : files) {
    if (!ImportFromText(k, bytes, "list.csv")) return "the import stopped: " + Said();
    if (!Import().ListHeaderOK[static_cast<std::size_t>(k)]) return ListCaption(k) + " refused: " + Said();
  }
  if (!ApplyImport()) return "not applied: " + Said();
  return {};
}

// A codeplug as our own export of each of its lists, imported back once, leaves it in the mode
// of the test (each field in the form its file gives it), and the references that first pass
// changed (none may).
using Maker = void (*)(Codeplug&);
struct Base {
  std::unique_ptr<Codeplug> Cp;
  std::vector<std::string> Moved;
};
const Base& BaseOf(Maker make, bool sameName) {
  static std::map<std::pair<Maker, bool>, Base> bases;
  Base& base = bases[{make, sameName}];
  if (!base.Cp) {
    EXPECT_TRUE(InitAllData());
    make(Live());
    EXPECT_FALSE(FirstOutsideReference(Live()).has_value());
    const auto references = AllReferences(Live());
    for (int k = 0; k < kListNoCount; ++k) {
      if (!CsvListOf(k)) continue;
      if (const std::string failed = ImportFiles({{k, ListFileBytes(k)}}); !failed.empty())
        base.Moved.push_back(ListCaption(k) + ": " + failed);
      if (const auto listed = Listed(); !listed.empty())
        base.Moved.push_back(ListCaption(k) + ": " + Joined(listed, 3));
    }
    const auto after = AllReferences(Live());
    for (std::size_t i = 0; i < std::max(after.size(), references.size()); ++i)
      if (i >= after.size() || i >= references.size() || after[i] != references[i]) {
        base.Moved.push_back(
            "references changed from " +
            (i < references.size() ? references[i].first + " = " + std::to_string(references[i].second) : "") + " on");
        break;
      }
    base.Cp = std::make_unique<Codeplug>(Live());
  }
  return base;
}

// ---- The records of the namesake codeplug are those its rows need.

class NamesakeCodeplugTest : public ListsTest, public testing::WithParamInterface<bool> {};

TEST_P(NamesakeCodeplugTest, HoldsRecordsOfOneNameOnBothSidesOfEveryReference) {
  MakeNamesakeCodeplug(Live(), GetParam());
  const Codeplug& cp = Live();
  EXPECT_FALSE(FirstOutsideReference(cp).has_value());
  const auto members = [](const auto& ids, int count) { return std::vector<int>(ids.begin(), ids.begin() + count); };
  const zones& trios = cp.Zones.Head()[zn::Trios];
  EXPECT_EQ(members(trios.CH_Index, trios.CH_Count), (std::vector<int>{10, 11, 12}));
  EXPECT_EQ((std::vector<int>{trios.CurWorkCH, trios.CurWorkCH_Sub}), (std::vector<int>{11, 12}));
  EXPECT_EQ(cp.Zones.Head()[zn::Main].CH_Count, 7);
  const ScanList& scanA = cp.ScanLists.Head()[sc::ScanA];
  EXPECT_EQ((std::vector<int>{scanA.ScanSet.Scn_PriorityCH1, scanA.ScanSet.Scn_PriorityCH2}),
            (std::vector<int>{ch::Lone + 2, ch::DupHigh + 2}));
  const GroupCallS_64& groups = cp.GCallList.Head()[gl::Groups];
  EXPECT_EQ(members(groups.G_Call, groups.G_Count), (std::vector<int>{1, 2, 6}));
  std::vector<int> called, own;
  for (const std::size_t c : {ch::DupLow, ch::DupHigh, ch::DupBlank, ch::TwinLeft, ch::TwinRight, ch::Trio1}) {
    called.push_back(cp.Channels.Head()[c].Call_ID);
    own.push_back(cp.Channels.Head()[c].Own_ID);
  }
  EXPECT_EQ(called, (std::vector<int>{0, 2, 5, 3, 4, 1}));
  EXPECT_EQ(own, (std::vector<int>{2, 1, 0, 0, 0, 0}));
  std::vector<int> keys;
  for (std::size_t k = 0; k < 8; ++k) keys.push_back(cp.RadioData.OneKeyData.OneKeys[k].CallList);
  EXPECT_EQ(keys, (std::vector<int>{1, 2, 6, 7, 3, 4, 5, 8}));
  EXPECT_EQ(cp.RadioData.OneKeyData.OneKeys[4].Kind, 1) << "a menu key";
  EXPECT_EQ(cp.RadioData.OneKeyData.OneKeys[11].CallList, 111) << "a target number no type shows";
  EXPECT_EQ(cp.Aprs.DigiUpChan[0], ch::Trio1 + 1);
  EXPECT_EQ(cp.RadioData.alert_Information.DigiChan, static_cast<int>(ch::DupHigh));
  EXPECT_EQ(cp.ZoneBars.Head()[0].ZoneIndex, zn::Area2);
  // The twins differ in no cell of their file but the contact, the pairs in none.
  const std::vector<std::string> lines = ExportLines(kListChannels);
  const auto lineOf = [&](std::size_t slot) {
    for (const std::string& l : lines)
      if (l.starts_with("\"" + std::to_string(slot + 1) + "\",")) return l.substr(l.find(','));
    return std::string();
  };
  EXPECT_EQ(lineOf(ch::PairFirst), lineOf(ch::PairSecond));
  EXPECT_NE(lineOf(ch::TwinLeft), lineOf(ch::TwinRight));
  EXPECT_EQ(Differing(cp.Channels.Head()[ch::TwinLeft], cp.Channels.Head()[ch::TwinRight]),
            (std::vector<std::string>{"ID", "Call_ID", "DisturFreq", "NormalEmgCode"}));
}

INSTANTIATE_TEST_SUITE_P(Languages, NamesakeCodeplugTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Chinese" : "English"; });

// ---- The user's edits, one row each.

// The names of the codeplug in the language of the run.
struct Ctx {
  bool Chinese = false;
  std::string N(std::string_view english) const { return NameIn(english, Chinese); }
};

// The files of one import: each list's rows, our own export until edited.
using Files = std::map<int, Rows>;
Rows& Of(Files& files, int k) {
  auto it = files.find(k);
  if (it == files.end()) it = files.emplace(k, ExportRows(k)).first;
  return it->second;
}

struct EditCase {
  const char* Name;
  bool FromNew;    // a new codeplug; else the namesake codeplug, in English and in Chinese
  bool BothModes;  // else the plain mode only
  FileForm Form;   // the English codeplug's files (the Chinese one's are GBK)
  void (*Edit)(Files&, const Ctx&);
  // The codeplug before the import made what the edit says.
  void (*Want)(Codeplug&, const Ctx&);
  int Settled;        // the references settled and listed; -1: not counted
  int NamesNotFound;  // names the file gives are said not found: 1 some, 0 none, -1 either
  const char* Said;   // a name (in English) the lists must say; "" none
  bool AlikeCounted;  // lines alike are one line with their count
};

std::size_t No(std::size_t slot) { return slot + 1; }

// The file sorted in a spreadsheet by its name column and numbered 1, 2, ... again; the number
// each line had before, by the number it has now.
std::map<std::size_t, std::size_t> SortedAndNumberedAgain(int k, Rows& rows) {
  const std::size_t column = ColumnOf(rows, OwnNameTitle(k));
  std::stable_sort(rows.begin() + 1, rows.end(),
                   [&](const auto& a, const auto& b) { return a.at(column) < b.at(column); });
  std::map<std::size_t, std::size_t> was;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    was[std::stoul(rows[r].at(0))] = r;
    rows[r].at(0) = std::to_string(r);
  }
  return was;
}
// Where the sort by name puts each scan list in use (the same sort, of the codeplug's names as
// the file writes them), by its slot.
Moves ScanListsByName(const Codeplug& w) {
  std::vector<std::pair<std::string, std::int64_t>> named;
  const auto made = w.ScanLists.Head();
  for (std::size_t i = 0; i < made.size(); ++i)
    if (InUse(made[i])) named.emplace_back(ToUtf8(made[i].Name.Text()), static_cast<std::int64_t>(i));
  std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Moves to;
  for (std::size_t i = 0; i < named.size(); ++i) to[named[i].second] = static_cast<std::int64_t>(i);
  return to;
}
template <class L>
void AddMember(L& list, std::int64_t member) {
  if constexpr (requires { list.CH_Index; }) {
    list.CH_Index[static_cast<std::size_t>(list.CH_Count)] = static_cast<std::int16_t>(member);
    ++list.CH_Count;
  } else {
    list.G_Call[static_cast<std::size_t>(list.G_Count)] = static_cast<std::int32_t>(member);
    ++list.G_Count;
  }
}

// One record renamed on every list whose records references name (and on the DMR ID list): a
// name no record bears, every other cell as exported.
std::string Renamed(const Ctx& c, std::string_view english) { return c.N(english) + "2"; }
void RenameOnEveryList(Files& f, const Ctx& c, bool columnsDeleted) {
  Cell(Of(f, kListChannels), No(ch::Lone), OwnNameTitle(kListChannels)) = Renamed(c, "Lone");
  Cell(Of(f, kListContacts), No(ct::Alpha), OwnNameTitle(kListContacts)) = Renamed(c, "Alpha");
  Cell(Of(f, kListRadioIds), No(rid::Mine), OwnNameTitle(kListRadioIds)) = Renamed(c, "My ID");
  Cell(Of(f, kListZones), No(zn::Main), OwnNameTitle(kListZones)) = Renamed(c, "Main");
  Cell(Of(f, kListScanLists), No(sc::ScanA), OwnNameTitle(kListScanLists)) = Renamed(c, "Scan A");
  Cell(Of(f, kListGroupLists), No(gl::Groups), OwnNameTitle(kListGroupLists)) = Renamed(c, "Groups");
  Cell(Of(f, kListRoamChannels), 3, OwnNameTitle(kListRoamChannels)) = Renamed(c, "Other");
  Cell(Of(f, kListRoamZones), 1, OwnNameTitle(kListRoamZones)) = Renamed(c, "RZ");
  Cell(Of(f, kListDmrIds), 2, "Name") = Renamed(c, "Bob");
  if (!columnsDeleted) return;
  for (const auto& [k, title] : {std::pair{kListChannels, T(20034)}, std::pair{kListContacts, std::string("Callsign")},
                                 std::pair{kListDmrIds, std::string("Callsign")}}) {
    Rows& r = Of(f, k);
    DeleteColumns(r, {ColumnOf(r, title)});
  }
}
void RenamedOnEveryList(Codeplug& w, const Ctx& c) {
  TypedName(w.Channels[ch::Lone].Name, Renamed(c, "Lone"));
  TypedName(w.Contacts[ct::Alpha].Name, Renamed(c, "Alpha"));
  TypedName(w.SelfCode[rid::Mine].Name, Renamed(c, "My ID"));
  TypedName(w.Zones[zn::Main].ZoneName, Renamed(c, "Main"));
  TypedName(w.ScanLists[sc::ScanA].Name, Renamed(c, "Scan A"));
  TypedName(w.GCallList[gl::Groups].G_Name, Renamed(c, "Groups"));
  TypedName(w.RoamChannels[2].WCName, Renamed(c, "Other"));
  TypedName(w.RoamZones[0].Name, Renamed(c, "RZ"));
  TypedName(w.DigitContacts[1].Name, Renamed(c, "Bob"));
}

const EditCase kEditCases[] = {
    // Three scan lists "SS" alike but for their members ("Home", "Twin", "Pair"), each named by
    // a channel. The file, sorted by name and numbered again, deletes the first and gives the
    // second a member more: the second keeps its channels with the member added; the first's
    // channel names none, and that is listed.
    {"ScanListsOfOneNameSortedFirstDeletedSecondGivenAMember", false, false, FileForm::Utf8Bom,
     [](Files& f, const Ctx& c) {
       Rows& r = Of(f, kListScanLists);
       Cell(r, No(sc::SS2), T(20303)) += "|" + c.N("Lone");
       const std::map<std::size_t, std::size_t> now = SortedAndNumberedAgain(kListScanLists, r);
       DeleteLine(r, now.at(No(sc::SS1)));
     },
     [](Codeplug& w, const Ctx&) {
       Moves to = ScanListsByName(w);
       const std::int64_t second = to.at(sc::SS2);
       DeleteRecord(w, RefList::ScanLists, sc::SS1);
       to.erase(sc::SS1);
       std::erase_if(to, [](const auto& m) { return m.first == m.second; });
       MoveRecordsOf(w, kListScanLists, to);
       AddMember(w.ScanLists[static_cast<std::size_t>(second)], ch::Lone);
     },
     1, 0, "", false},
    // The same lists' numbers rotated, each given a member more: each list keeps its channels.
    {"ScanListsOfOneNameRotatedEachGivenAMember", false, false, FileForm::Gbk,
     [](Files& f, const Ctx& c) {
       Rows& r = Of(f, kListScanLists);
       for (const std::size_t s : {sc::SS1, sc::SS2, sc::SS3}) Cell(r, No(s), T(20303)) += "|" + c.N("Lone");
       Renumber(r, No(sc::SS3), 99);
       Renumber(r, No(sc::SS2), No(sc::SS3));
       Renumber(r, No(sc::SS1), No(sc::SS2));
       Renumber(r, 99, No(sc::SS1));
     },
     [](Codeplug& w, const Ctx&) {
       MoveRecordsOf(w, kListScanLists, {{sc::SS1, sc::SS2}, {sc::SS2, sc::SS3}, {sc::SS3, sc::SS1}});
       for (const std::size_t s : {sc::SS1, sc::SS2, sc::SS3}) AddMember(w.ScanLists[s], ch::Lone);
     },
     0, 0, "", false},
    // Three group lists "GL" alike but for their members ("Left", "Right", "Alpha"): the first's
    // line deleted, the second's given group "Dup" 191 and the third's number, the third's
    // numbered 20. The second keeps its channel, the third its own; the first's are settled.
    {"GroupListsOfOneNameFirstDeletedSecondGivenAMemberAndTheThirdsNumber", false, false, FileForm::Spreadsheet,
     [](Files& f, const Ctx& c) {
       Rows& r = Of(f, kListGroupLists);
       Cell(r, No(gl::GL2), T(11503)) += "|" + c.N("Dup");
       DeleteLine(r, No(gl::GL1));
       Renumber(r, No(gl::GL3), 20);
       Renumber(r, No(gl::GL2), No(gl::GL3));
     },
     [](Codeplug& w, const Ctx&) {
       DeleteRecord(w, RefList::GroupLists, gl::GL1);
       MoveRecordsOf(w, kListGroupLists, {{gl::GL2, gl::GL3}, {gl::GL3, 19}});
       AddMember(w.GCallList[gl::GL3], ct::Dup191);
     },
     2, 0, "", false},
    // Two zones "Area" alike but for a member ("Home|Trio", "Home|Lone") trade numbers, each
    // given a member more: each keeps its zone bar and settings.
    {"ZonesOfOneNameTradeNumbersEachGivenAMember", false, false, FileForm::Utf8Bom,
     [](Files& f, const Ctx& c) {
       Rows& r = Of(f, kListZones);
       Cell(r, No(zn::Area1), T(20202)) += "|" + c.N("Twin");
       Cell(r, No(zn::Area2), T(20202)) += "|" + c.N("Pair");
       Renumber(r, No(zn::Area1), 99);
       Renumber(r, No(zn::Area2), No(zn::Area1));
       Renumber(r, 99, No(zn::Area2));
     },
     [](Codeplug& w, const Ctx&) {
       MoveRecordsOf(w, kListZones, {{zn::Area1, zn::Area2}, {zn::Area2, zn::Area1}});
       AddMember(w.Zones[zn::Area2], ch::TwinLeft);
       AddMember(w.Zones[zn::Area1], ch::PairFirst);
     },
     0, 0, "", false},
    // A channel renamed in our own export, every other cell as exported: it stays in its zones,
    // scan lists and every other reference; nothing is listed.
    {"ChannelRenamedAlone", false, true, FileForm::Utf8Bom,
     [](Files& f, const Ctx& c) {
       Cell(Of(f, kListChannels), No(ch::Lone), OwnNameTitle(kListChannels)) = Renamed(c, "Lone");
     },
     [](Codeplug& w, const Ctx& c) { TypedName(w.Channels[ch::Lone].Name, Renamed(c, "Lone")); }, 0, 0, "", false},
    // The same with the zone and scan list files imported unchanged beside it: their cells
    // still say the old name, as our export said, and keep naming the channel.
    {"ChannelRenamedWithItsZoneAndScanListFilesUnchanged", false, true, FileForm::Spreadsheet,
     [](Files& f, const Ctx& c) {
       Cell(Of(f, kListChannels), No(ch::Lone), OwnNameTitle(kListChannels)) = Renamed(c, "Lone");
       Of(f, kListZones);
       Of(f, kListScanLists);
     },
     [](Codeplug& w, const Ctx& c) { TypedName(w.Channels[ch::Lone].Name, Renamed(c, "Lone")); }, 0, 0, "", false},
    // One record renamed on every list in one import, each list's file naming the others by
    // their old names as exported: every record keeps its references and fields.
    {"OneRecordRenamedOnEveryList", false, true, FileForm::Utf8Bom,
     [](Files& f, const Ctx& c) { RenameOnEveryList(f, c, false); }, &RenamedOnEveryList, 0, 0, "", false},
    // The same with the channels' colour code and the contacts' and DMR IDs' call signs deleted:
    // the renamed contact keeps its call sign as the DMR ID list's renamed person does.
    {"OneRecordRenamedOnEveryListColumnsDeleted", false, true, FileForm::Gbk,
     [](Files& f, const Ctx& c) { RenameOnEveryList(f, c, true); }, &RenamedOnEveryList, 0, 0, "", false},
    // Two persons "Ann" of one radio ID (one a friend), told apart by their other cells, trade
    // lines in a DMR ID file without call signs: each keeps its call sign and friend mark.
    {"DmrIdTwinsTradeLinesWithoutCallsigns", false, true, FileForm::Spreadsheet,
     [](Files& f, const Ctx&) {
       Rows& r = Of(f, kListDmrIds);
       DeleteColumns(r, {ColumnOf(r, "Callsign")});
       std::swap(r.at(RowOf(r, 1)), r.at(RowOf(r, 3)));
       r.at(1).at(0) = "1";
       r.at(3).at(0) = "3";
     },
     [](Codeplug& w, const Ctx&) { MoveRecordsOf(w, kListDmrIds, {{0, 2}, {2, 0}}); }, 0, 0, "", false},
    // "Bob", the one person of his radio ID, given another name and city in a DMR ID file
    // without call signs: still Bob, who keeps his call sign and the rest the file lacks.
    {"DmrIdOnePersonOfARadioIdGivenANameAndCityWithoutCallsigns", false, true, FileForm::Gbk,
     [](Files& f, const Ctx& c) {
       Rows& r = Of(f, kListDmrIds);
       Cell(r, 2, "Name") = Renamed(c, "Bob");
       Cell(r, 2, "City") = "Hamburg";
       DeleteColumns(r, {ColumnOf(r, "Callsign")});
     },
     [](Codeplug& w, const Ctx& c) {
       TypedName(w.DigitContacts[1].Name, Renamed(c, "Bob"));
       TypedName(w.DigitContacts[1].City, "Hamburg");
     },
     0, 0, "", false},
    // A channel's contact call type edited alone (group "Dup" 191 to the private "Dup"): the
    // channel calls the private one.
    {"ChannelContactCallTypeEditedAlone", false, false, FileForm::Utf8Bom,
     [](Files& f, const Ctx&) { Cell(Of(f, kListChannels), No(ch::Trio1), T(20025) + " " + T(20521)) = T(20550); },
     [](Codeplug& w, const Ctx&) { w.Channels[ch::Trio1].Call_ID = static_cast<std::int32_t>(ct::PrivateDup); }, 0, 0,
     "", false},
    // A hot key's target call type edited alone (group "Dup" 191 to the private "Dup").
    {"HotKeyTargetCallTypeEditedAlone", false, false, FileForm::Utf8Bom,
     [](Files& f, const Ctx&) { Cell(Of(f, kListHotKeys), 2, T(30334) + " " + T(20521)) = T(20550); },
     [](Codeplug& w, const Ctx&) {
       w.RadioData.OneKeyData.OneKeys[1].CallList = static_cast<std::int32_t>(ct::PrivateDup + 1);
     },
     0, 0, "", false},
    // Three channels "Trio": the user deletes the line of 440.1, gives 440.2 the frequency
    // 440.25 and the number 50 (a sort and a fill series of the numbers). The edited line differs
    // from 440.2 in its frequencies and from 440.1 in many cells: it is 440.2, which keeps every
    // reference; 440.1's are settled: the APRS report channel, its places in zones "Main",
    // "Trios" and "Area" and in scan list "Trio scan".
    {"TrioFirstDeletedSecondEditedAndRenumbered", false, true, FileForm::Utf8Bom,
     [](Files& f, const Ctx&) {
       Rows& r = Of(f, kListChannels);
       Cell(r, No(ch::Trio2), T(20010)) = "440.25000";
       Cell(r, No(ch::Trio2), T(10002)) = "445.25000";
       Renumber(r, No(ch::Trio2), 50);
       DeleteLine(r, No(ch::Trio1));
     },
     [](Codeplug& w, const Ctx&) {
       MoveRecordsOf(w, kListChannels, {{ch::Trio2, 49}});
       w.Channels[49].RX_Fre = 440.25;
       w.Channels[49].Dup = 1;
       w.Channels[49].Offset_Fre = 445.25 - 440.25;
       DeleteRecord(w, RefList::Channels, ch::Trio1);
     },
     5, 0, "", false},
    // The same with contacts: group "Dup" 191 deleted, group "Dup" 192 given the radio ID 1192
    // and the number 40. The channel and hot key calling 192 call it still; those calling 191
    // (channel "Trio" 440.1, hot key 2) and group list "Groups"' member 191 are settled.
    {"ContactDup191DeletedDup192GivenANewIdAndRenumbered", false, true, FileForm::Spreadsheet,
     [](Files& f, const Ctx&) {
       Rows& r = Of(f, kListContacts);
       Cell(r, No(ct::Dup192), "Radio ID") = "1192";
       Renumber(r, No(ct::Dup192), 40);
       DeleteLine(r, No(ct::Dup191));
     },
     [](Codeplug& w, const Ctx&) {
       MoveRecordsOf(w, kListContacts, {{ct::Dup192, 39}});
       w.Contacts[39].Code = 1192;
       DeleteRecord(w, RefList::Contacts, ct::Dup191);
     },
     3, 0, "", false},
    // Two channels "Twin" told apart only by their contact trade lines and numbers, while the
    // contact list is reversed and numbered again in the same import (so that contact "Left"
    // takes the number "Right" had): each channel keeps its contact, its zone places and its
    // report channel.
    {"TwinsToldApartByTheirContactTradeLinesWhileTheContactsAreReversed", false, true, FileForm::Gbk,
     [](Files& f, const Ctx&) {
       Rows& channels = Of(f, kListChannels);
       const std::size_t left = RowOf(channels, No(ch::TwinLeft)), right = RowOf(channels, No(ch::TwinRight));
       std::swap(channels.at(left), channels.at(right));
       channels.at(left).at(0) = std::to_string(No(ch::TwinLeft));
       channels.at(right).at(0) = std::to_string(No(ch::TwinRight));
       Rows& contacts = Of(f, kListContacts);
       std::reverse(contacts.begin() + 1, contacts.end());
       for (std::size_t r = 1; r < contacts.size(); ++r) contacts[r][0] = std::to_string(r);
     },
     [](Codeplug& w, const Ctx&) {
       MoveRecordsOf(w, kListChannels, {{ch::TwinLeft, ch::TwinRight}, {ch::TwinRight, ch::TwinLeft}});
       Moves reversed;
       const std::vector<std::int64_t> slots = SlotsInUse(w, kListContacts);
       for (std::size_t i = 0; i < slots.size(); ++i)
         reversed[slots[i]] = static_cast<std::int64_t>(slots.size() - 1 - i);
       MoveRecordsOf(w, kListContacts, reversed);
     },
     0, 0, "", false},
    // A zone whose member cell the user wrote "Trio|Trio|#13" (three channels "Trio" at numbers
    // 11, 12, 13), its A channel "#12" and its B channel "#13": the two "Trio" are the two not
    // named otherwise, in order; the zone is as it was and no name is said not found.
    {"ZoneMemberCellNamesTrioTwice", false, true, FileForm::Utf8Bom,
     [](Files& f, const Ctx& c) {
       Rows& r = Of(f, kListZones);
       Cell(r, No(zn::Trios), T(20202)) = c.N("Trio") + "|" + c.N("Trio") + "|#13";
       Cell(r, No(zn::Trios), T(20221)) = "#12";
       Cell(r, No(zn::Trios), T(20222)) = "#13";
     },
     [](Codeplug&, const Ctx&) {}, 0, 0, "", false},
    // A group list whose member cell the user wrote "Dup|Dup|Alpha" (group contacts "Dup" 191
    // and 192): both members stay.
    {"GroupListMemberCellNamesDupTwice", false, true, FileForm::Spreadsheet,
     [](Files& f, const Ctx& c) {
       Rows& r = Of(f, kListGroupLists);
       Cell(r, No(gl::Groups), T(11503)) = c.N("Dup") + "|" + c.N("Dup") + "|" + c.N("Alpha");
     },
     [](Codeplug&, const Ctx&) {}, 0, 0, "", false},
    // The private "Dup" deleted from the contact file, imported together with the channel file
    // without its call type column, unchanged: the cell "Dup" of channel "Dup" 438.1 (and of the
    // two VFO channels) named the record deleted, and read again it would name group "Dup" 191,
    // a record another line names: the references are settled and listed as a delete would
    // settle them, with hot key 2's, whose list the import leaves as it was.
    {"PrivateDupDeletedWithTheChannelsWithoutTheirCallType", false, false, FileForm::Utf8Bom,
     [](Files& f, const Ctx&) {
       DeleteLine(Of(f, kListContacts), No(ct::PrivateDup));
       Rows& channels = Of(f, kListChannels);
       DeleteColumns(channels, {ColumnOf(channels, T(20025) + " " + T(20521))});
     },
     [](Codeplug& w, const Ctx&) { DeleteRecord(w, RefList::Contacts, ct::PrivateDup); }, 4, 0, "", false},
    // Radio IDs "Dup " (number 2) and "Dup" (number 3) of one ID, both written "Dup"; the file
    // keeps only the line of "Dup ", unchanged: "Dup " keeps its channels ("Dup" 438.2, "Trio"
    // 440.3); "Dup"'s ("Dup" 438.1, "Trio" 440.2) are settled.
    {"RadioIdDupDeletedDupBlankKept", false, true, FileForm::Gbk,
     [](Files& f, const Ctx&) { DeleteLine(Of(f, kListRadioIds), No(rid::Dup)); },
     [](Codeplug& w, const Ctx&) { DeleteRecord(w, RefList::RadioIds, rid::Dup); }, 2, 0, "", false},
    // The DMR ID list without its Callsign column and with a person inserted at the top, every
    // number one more: each person keeps its call sign and friend mark, one place down; the new
    // one has none.
    {"DmrIdLineInsertedAtTheTopCallsignColumnDeleted", false, true, FileForm::Spreadsheet,
     [](Files& f, const Ctx& c) {
       Rows& r = Of(f, kListDmrIds);
       DeleteColumns(r, {ColumnOf(r, "Callsign")});
       std::vector<std::string> added(r.at(0).size());
       const std::pair<std::string, std::string> cells[] = {
           {"Radio ID", "3100001"}, {"Name", c.N("New")}, {"City", "Newtown"},  {"State", "Shire"},
           {"Country", "Faraway"},  {"Remarks", "Added"}, {T(10505), T(20550)}, {T(10502), T(20553)}};
       for (const auto& [title, cell] : cells) added.at(ColumnOf(r, title)) = cell;
       r.insert(r.begin() + 1, added);
       for (std::size_t i = 1; i < r.size(); ++i) r[i][0] = std::to_string(i);
     },
     [](Codeplug& w, const Ctx& c) {
       Moves down;
       for (const std::int64_t s : SlotsInUse(w, kListDmrIds)) down[s] = s + 1;
       MoveRecordsOf(w, kListDmrIds, down);
       Contacts added = FreshContactSlot(0);
       added.Valid = 1;
       added.Code = 3100001;
       added.Call_Type = 0;
       added.Ring = 0;
       TypedName(added.Name, c.N("New"));
       TypedName(added.City, "Newtown");
       TypedName(added.Prov, "Shire");
       TypedName(added.Country, "Faraway");
       TypedName(added.Remarks, "Added");
       w.DigitContacts[0] = added;
     },
     0, 0, "", false},
    // Two channels "Pair" alike in every cell; the user numbers the first one's line 60: the line
    // still numbered 16 is the channel at 16, the other one moves to 60 with its zone place and
    // its report channel.
    {"PairFirstLineRenumbered", false, true, FileForm::Utf8Bom,
     [](Files& f, const Ctx&) { Renumber(Of(f, kListChannels), No(ch::PairFirst), 60); },
     [](Codeplug& w, const Ctx&) {
       MoveRecordsOf(w, kListChannels, {{ch::PairFirst, 59}});
     },
     0, 0, "", false},
    // The same two channels: the first's line deleted and the second renamed at its own number.
    // Alike in every other cell, both are the renamed line's; the one at its number is the one
    // it names, which keeps its zone places, report channel and the fields no column carries;
    // the first is gone.
    {"PairFirstDeletedSecondRenamedAtItsNumber", false, true, FileForm::Utf8Bom,
     [](Files& f, const Ctx& c) {
       Rows& r = Of(f, kListChannels);
       Cell(r, No(ch::PairSecond), OwnNameTitle(kListChannels)) = Renamed(c, "Pair");
       DeleteLine(r, No(ch::PairFirst));
     },
     [](Codeplug& w, const Ctx& c) {
       DeleteRecord(w, RefList::Channels, ch::PairFirst);
       TypedName(w.Channels[ch::PairSecond].Name, Renamed(c, "Pair"));
     },
     -1, 0, "", false},
    // The first's line numbered 60 and the second's renamed and given the first's number: the
    // line "Pair" names the first (the first of the two in order), so the renamed line names the
    // second, which no line named, not the first at its number.
    {"PairFirstRenumberedSecondRenamedAtTheFirstsNumber", false, true, FileForm::Spreadsheet,
     [](Files& f, const Ctx& c) {
       Rows& r = Of(f, kListChannels);
       Renumber(r, No(ch::PairFirst), 60);
       Cell(r, No(ch::PairSecond), OwnNameTitle(kListChannels)) = Renamed(c, "Pair");
       Renumber(r, No(ch::PairSecond), No(ch::PairFirst));
     },
     [](Codeplug& w, const Ctx& c) {
       MoveRecordsOf(w, kListChannels, {{ch::PairFirst, 59}, {ch::PairSecond, ch::PairFirst}});
       TypedName(w.Channels[ch::PairFirst].Name, Renamed(c, "Pair"));
     },
     0, 0, "", false},
    // The same two channels each given the colour code 9 and numbered 60 and 61: alike in every
    // cell, neither at its number, they are the two "Pair" in order and keep zone "Pairs" and the
    // report channel.
    {"PairLinesRenumberedAndGivenANewColourCode", false, true, FileForm::Spreadsheet,
     [](Files& f, const Ctx&) {
       Rows& r = Of(f, kListChannels);
       Cell(r, No(ch::PairFirst), T(20034)) = "9";
       Cell(r, No(ch::PairSecond), T(20034)) = "9";
       Renumber(r, No(ch::PairFirst), 60);
       Renumber(r, No(ch::PairSecond), 61);
     },
     [](Codeplug& w, const Ctx&) {
       MoveRecordsOf(w, kListChannels, {{ch::PairFirst, 59}, {ch::PairSecond, 60}});
       w.Channels[59].CC = 9;
       w.Channels[60].CC = 9;
     },
     0, 0, "", false},
    // The three channels "Trio" deleted: zone "Trios" and scan list "Trio scan", left without
    // members, leave use, and the lists say so by their names.
    {"EveryTrioDeletedTheirZoneAndScanListLeaveUse", false, true, FileForm::Utf8Bom,
     [](Files& f, const Ctx&) {
       Rows& r = Of(f, kListChannels);
       for (const std::size_t trio : {ch::Trio1, ch::Trio2, ch::Trio3}) DeleteLine(r, No(trio));
     },
     [](Codeplug& w, const Ctx&) {
       for (const std::size_t trio : {ch::Trio1, ch::Trio2, ch::Trio3}) DeleteRecord(w, RefList::Channels, trio);
     },
     -1, -1, "Trios", false},
    // New, then a zone file whose members are all names the new codeplug lacks: the zone is out
    // of use, and that is said with its name beside the names not found.
    {"NewThenAZoneOfNoChannelOfTheCodeplug", true, false, FileForm::Utf8Bom,
     [](Files& f, const Ctx&) {
       Rows& r = Of(f, kListZones);
       std::vector<std::string> line(r.at(0).size());
       line.at(0) = "1";
       line.at(ColumnOf(r, T(20211))) = "Faraway";
       line.at(ColumnOf(r, T(20202))) = "Nowhere|Elsewhere";
       line.at(ColumnOf(r, T(20221))) = "Nowhere";
       line.at(ColumnOf(r, T(20222))) = "Elsewhere";
       line.at(ColumnOf(r, "Zone Hide ")) = "0";
       r.push_back(line);
     },
     [](Codeplug&, const Ctx&) {}, -1, 1, "Faraway", false},
    // New, then a zone file whose zone takes the first place: the settings and the 32
    // position-based zones naming that place while it was empty are settled; the 32 alike are one
    // line with their count.
    {"NewThenAZoneInTheFirstPlace", true, false, FileForm::Utf8Bom,
     [](Files& f, const Ctx&) {
       const std::string first = ToUtf8(Live().Channels.Head()[0].Name.Text());
       Rows& r = Of(f, kListZones);
       r.push_back({"1", "Mine", first, first, first, "0"});
     },
     [](Codeplug& w, const Ctx&) {
       SettleGoneSlot(w, RefList::Zones, 0);
       zones z = FreshRecord<zones>::At(0);
       z.ID = 1;
       z.Valid = 1;
       TypedName(z.ZoneName, "Mine");
       z.CH_Index.fill(-1);
       z.CH_Count = 1;
       z.CH_Index[0] = 0;
       z.CurWorkCH = 0;
       z.CurWorkCH_Sub = 0;
       w.Zones[0] = z;
     },
     -1, 0, "", true},
};

struct EditRun {
  const EditCase* Case;
  bool SameName;
  bool Chinese;
};
std::vector<EditRun> EditRuns() {
  std::vector<EditRun> runs;
  for (const EditCase& c : kEditCases)
    for (const bool sameName : {false, true})
      for (const bool chinese : {false, true})
        if ((!sameName || c.BothModes) && (!chinese || !c.FromNew)) runs.push_back({&c, sameName, chinese});
  return runs;
}

void PrintTo(const EditRun& run, std::ostream* os) {
  *os << run.Case->Name << (run.SameName ? ", same-name mode" : "") << (run.Chinese ? ", Chinese names" : "");
}

class UserEditTest : public ListsTest, public testing::WithParamInterface<EditRun> {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    Settings().SameNameMode = GetParam().SameName ? 1 : 0;
  }
};

// The references the settled lines stand for: a line of alike changes counts its records.
std::size_t SettledValues(const std::vector<std::string>& lines) {
  const std::string pattern = GetLangTextWith(99165, {"A", "B", "C", "\x01"});
  const std::size_t mark = pattern.find('\x01'), c = pattern.rfind('C', mark);
  const std::string before = pattern.substr(c + 1, mark - c - 1), after = pattern.substr(mark + 1);
  std::size_t n = 0;
  for (const std::string& line : lines) {
    const std::size_t open = line.rfind(before);
    if (!line.ends_with(after) || open == std::string::npos) {
      ++n;
      continue;
    }
    const std::string count = line.substr(open + before.size(), line.size() - after.size() - open - before.size());
    n += count.find_first_not_of("0123456789") == std::string::npos && !count.empty() ? std::stoul(count) : 1;
  }
  return n;
}

TEST_P(UserEditTest, ChangesWhatTheUserChangedAndNothingElse) {
  const EditCase& c = *GetParam().Case;
  const Ctx ctx{GetParam().Chinese};
  if (c.FromNew) {
    ASSERT_TRUE(InitAllData());
  } else {
    const Base& base = BaseOf(ctx.Chinese ? &MakeChineseNamesakes : &MakeNamesakes, GetParam().SameName);
    ASSERT_EQ(base.Moved, std::vector<std::string>{});
    Live() = *base.Cp;
  }
  const auto want = std::make_unique<Codeplug>(Live());
  Files files;
  c.Edit(files, ctx);
  const FileForm form = ctx.Chinese ? FileForm::Gbk : c.Form;
  std::vector<std::pair<int, std::string>> written;
  for (const auto& [k, rows] : files) written.emplace_back(k, Written(rows, form));
  // Each road the pairing of a key's records and lines has gives the same.
  const auto before = std::make_unique<Codeplug>(Live());
  for (const PairRoad road : {PairRoad::Indexed, PairRoad::Counted}) {
    SetPairRoad(road);
    const std::string failed = ImportFiles(written);
    SetPairRoad(PairRoad::Chosen);
    ASSERT_EQ(failed, "");
    const auto took = std::make_unique<Codeplug>(Live());
    Live() = *before;
    ASSERT_EQ(ImportFiles(written), "");
    EXPECT_EQ(FieldsChanged(*took, Live()), std::vector<std::string>{})
        << (road == PairRoad::Indexed ? "indexed" : "counted");
    Live() = *before;
  }
  ASSERT_EQ(ImportFiles(written), "");

  c.Want(*want, ctx);
  EXPECT_EQ(FieldsChanged(Live(), *want), std::vector<std::string>{});
  const std::vector<std::string>& settled = SettledReferenceLines();
  if (c.Settled >= 0) {
    EXPECT_EQ(SettledValues(settled), static_cast<std::size_t>(c.Settled)) << testing::PrintToString(settled);
  }
  if (c.NamesNotFound >= 0) {
    EXPECT_EQ(!MissingReferencesText().empty(), c.NamesNotFound == 1) << MissingReferencesText();
  }
  EXPECT_EQ(UnknownColumnsText(), "");
  if (*c.Said) {
    EXPECT_NE(Joined(Listed(), 1000).find(ctx.N(c.Said)), std::string::npos) << testing::PrintToString(Listed());
  }
  if (c.AlikeCounted) {
    // No two lines alike (the same but for the numbers of the records they name), and the 32
    // position-based zones' line counts them.
    std::map<std::string, int> alike;
    for (std::string line : settled) {
      std::erase_if(line, [](char ch) { return ch >= '0' && ch <= '9'; });
      ++alike[line];
    }
    for (const auto& [line, count] : alike) EXPECT_EQ(count, 1) << line;
    EXPECT_TRUE(std::any_of(settled.begin(), settled.end(), [](const std::string& l) {
      return l.find("32") != std::string::npos;
    })) << testing::PrintToString(settled);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, UserEditTest, testing::ValuesIn(EditRuns()),
                         [](const testing::TestParamInfo<EditRun>& i) {
                           return std::string(i.param.Case->Name) + (i.param.SameName ? "_SameName" : "") +
                                  (i.param.Chinese ? "_Chinese" : "");
                         });

// ---- Many records of one name.

// Channels "Dup" (280: past 65,536 pairs of one name, where an earlier pairing took another
// road; and 300), alike but for a receive frequency of six values and a colour code of four, so
// that many are alike in every cell; a zone names four of them. The file is our export edited by
// a script: every tenth line deleted, every fifth numbered anew past the channels (so that of
// channels alike in every cell some keep their numbers and others do not), every seventh given
// another colour code. Each line names the record the rule gives, worked out here from the
// cells of the file and of our export: every pair of a record and a line sorted by the cells equal
// (most first), then the line at the record's own number, then the record's order, then the
// line's; each pair taken while both are free. Run through each road the pairing has.
class ManyNamesakesTest : public ListsTest, public testing::WithParamInterface<std::tuple<int, PairRoad>> {
 protected:
  void TearDown() override {
    SetPairRoad(PairRoad::Chosen);
    ListsTest::TearDown();
  }
};

TEST_P(ManyNamesakesTest, EachLineNamesTheRecordTheRuleGives) {
  const auto [count, road] = GetParam();
  SetPairRoad(road);
  ASSERT_TRUE(InitAllData());
  Codeplug& cp = Live();
  for (std::size_t i = 0; i < std::min<std::size_t>(kMemoryChannelCount, cp.Channels.FreshFrom()); ++i)
    if (InUse(cp.Channels.Head()[i])) PutTargetOutOfUse(cp, RefList::Channels, static_cast<std::int64_t>(i));
  ClearRefList(cp, RefList::Zones);
  for (int i = 0; i < count; ++i) {
    PutTargetInUse(cp, RefList::Channels, i, RefKind::Digital);
    ChannelData& c = cp.Channels[static_cast<std::size_t>(i)];
    TypedName(c.Name, "Dup");
    c.RX_Fre = 430.1 + 0.1 * (i % 6);
    c.Dup = 0;
    c.Offset_Fre = 0;
    c.CC = static_cast<std::uint8_t>(i % 4);
  }
  PutTargetInUse(cp, RefList::Zones, 0, RefKind::Any);
  zones& z = cp.Zones[0];
  TypedName(z.ZoneName, "Z");
  z.CH_Index.fill(-1);
  const std::int16_t held[] = {18, 93, 150, 279};
  std::copy(std::begin(held), std::end(held), z.CH_Index.begin());
  z.CH_Count = 4;
  z.CurWorkCH = 18;
  z.CurWorkCH_Sub = 93;
  SettleEveryReference(cp);
  const auto want = std::make_unique<Codeplug>(cp);

  const Rows exported = ExportRows(kListChannels);
  Rows rows{exported.at(0)};
  const std::size_t cc = ColumnOf(exported, T(20034));
  std::map<std::int64_t, std::uint8_t> edited;  // by the entry the line gives: its colour code
  for (std::size_t r = 1; r < exported.size(); ++r) {
    std::vector<std::string> line = exported[r];
    const int i = std::stoi(line.at(0)) - 1;
    if (i < count && i % 10 == 3) continue;
    // (Not the first, which the alarm's analog channel names while no analog channel is in use.)
    if (i < count && i % 5 == 0 && i > 0) line.at(0) = std::to_string(1001 + i);
    if (i < count && i % 7 == 2) {
      const auto code = static_cast<std::uint8_t>((i % 4 + 1) % 4);
      line.at(cc) = std::to_string(code);
      edited[std::stoll(line.at(0)) - 1] = code;
    }
    rows.push_back(line);
  }

  // The rule, over the lines and records "Dup" (the VFO channels are each their own).
  const std::size_t nameAt = ColumnOf(exported, OwnNameTitle(kListChannels));
  const auto sides = [&](const Rows& from) {
    std::vector<PairingRow> out;
    for (std::size_t r = 1; r < from.size(); ++r) {
      const std::int64_t entry = std::stoll(from[r].at(0)) - 1;
      if (from[r].at(nameAt) != "Dup" || entry >= kMemoryChannelCount) continue;
      PairingRow row{static_cast<std::size_t>(entry), {}, {}};  // its cells but the number and the name
      for (std::size_t c = 1; c < from[r].size(); ++c)
        if (c != nameAt) row.Cells.push_back(from[r][c]);
      out.push_back(std::move(row));
    }
    std::sort(out.begin(), out.end(), [](const PairingRow& a, const PairingRow& b) { return a.Entry < b.Entry; });
    return out;
  };
  const std::vector<PairingRow> olds = sides(exported), news = sides(rows);
  std::vector<bool> oldTaken(olds.size());
  Moves moved;
  for (const auto& [o, n] : RulePairs(olds, news)) {
    oldTaken[o] = true;
    if (olds[o].Entry != news[n].Entry)
      moved[static_cast<std::int64_t>(olds[o].Entry)] = static_cast<std::int64_t>(news[n].Entry);
  }
  ASSERT_FALSE(moved.empty());
  // The records moved, then those without a line deleted (a reference taking the first record
  // in use takes it as the import leaves the list).
  MoveRecordsOf(*want, kListChannels, moved);
  for (std::size_t o = 0; o < olds.size(); ++o)
    if (!oldTaken[o]) DeleteRecord(*want, RefList::Channels, static_cast<std::size_t>(olds[o].Entry));
  for (const auto& [entry, code] : edited) want->Channels[static_cast<std::size_t>(entry)].CC = code;

  ASSERT_EQ(ImportFiles({{kListChannels, Written(rows, FileForm::Utf8Bom)}}), "");
  EXPECT_EQ(FieldsChanged(Live(), *want), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Roads, ManyNamesakesTest,
                         testing::Combine(testing::Values(280, 300),
                                          testing::Values(PairRoad::Chosen, PairRoad::Indexed, PairRoad::Counted)),
                         [](const testing::TestParamInfo<std::tuple<int, PairRoad>>& i) {
                           const PairRoad road = std::get<1>(i.param);
                           return std::to_string(std::get<0>(i.param)) + "Channels_" +
                                  (road == PairRoad::Indexed   ? "Indexed"
                                   : road == PairRoad::Counted ? "Counted"
                                                               : "Chosen");
                         });

// ---- Our own export of every list, with columns deleted.

// The rich codeplug as an open of its file leaves it.
void MakeRichAsOpened(Codeplug& cp) {
  MakeRichCodeplug(cp);
  SettleEveryReference(cp);
}

struct SweepCodeplug {
  const char* Name;
  Maker Make;
  bool Neighbours;  // each two neighbouring columns deleted too
};
const SweepCodeplug kSweepCodeplugs[] = {{"Namesakes", &MakeNamesakes, true},
                                         {"ChineseNamesakes", &MakeChineseNamesakes, true},
                                         {"Rich", &MakeRichAsOpened, false},
                                         {"OwnValues", &MakeOwnValuesCodeplug, false}};
struct SweepRun {
  const SweepCodeplug* Codeplug;
  bool SameName;
  bool Sorted;
};
std::vector<SweepRun> SweepRuns() {
  std::vector<SweepRun> runs;
  for (const SweepCodeplug& c : kSweepCodeplugs)
    for (const bool sameName : {false, true})
      for (const bool sorted : {false, true})
        if (sorted || std::string_view(c.Name) != "OwnValues") runs.push_back({&c, sameName, sorted});
  return runs;
}

// The slot of the record each line of list k's file stands for as our export wrote it: its
// number, or for a list without numbers its place among the records in use. False for a list
// whose records no file numbers or places here.
bool LineSlots(int k, const Rows& rows, std::vector<std::int64_t>& slots) {
  slots.clear();
  if (!WithListTable(Live(), k, [](auto&, std::optional<RefList>) {})) return false;
  const std::vector<std::int64_t> places = SlotsInUse(Live(), k);
  const bool numbered = k == kListDmrIds || NameColumn(k).Numbered;
  for (std::size_t r = 1; r < rows.size(); ++r)
    slots.push_back(numbered ? std::stoll(rows[r].at(0)) - 1 : places.at(r - 1));
  return true;
}

// The file sorted in a spreadsheet by the column of the records' names and numbered 1, 2, ...
// again; `slots` follows its lines. The channel list's VFO lines stay last with their numbers.
void SortByName(int k, Rows& rows, std::vector<std::int64_t>& slots) {
  const std::size_t column = ColumnOf(rows, OwnNameTitle(k));
  std::vector<std::size_t> order, vfo;
  for (std::size_t i = 0; i + 1 < rows.size(); ++i)
    (k == kListChannels && slots[i] >= kMemoryChannelCount ? vfo : order).push_back(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return rows[a + 1].at(column) < rows[b + 1].at(column); });
  order.insert(order.end(), vfo.begin(), vfo.end());
  Rows sorted{rows.at(0)};
  std::vector<std::int64_t> sortedSlots;
  for (const std::size_t i : order) {
    sorted.push_back(rows[i + 1]);
    sortedSlots.push_back(slots[i]);
  }
  const bool numbered = k == kListDmrIds || NameColumn(k).Numbered;
  for (std::size_t r = 1; numbered && r < sorted.size(); ++r)
    if (sortedSlots[r - 1] < (k == kListChannels ? kMemoryChannelCount : std::int64_t{1} << 40))
      sorted[r][0] = std::to_string(r);
  rows = std::move(sorted);
  slots = std::move(sortedSlots);
}

// Where the import puts each record of the file's lines (`slots`: the record each line stood
// for): a line names the record of its name whose own line says the most of what it says, so its
// own; where lines say the same in every cell but the number (a column deleted, or records alike
// in every column), each of them names the record at its own number among theirs, the others
// in order. A memory channel's line never names a VFO channel.
Moves LinesToRecords(int k, const Rows& rows, const std::vector<std::int64_t>& slots) {
  const bool numbered = k == kListDmrIds || NameColumn(k).Numbered;
  std::map<std::string, std::vector<std::size_t>> alike;  // lines by what they say
  std::vector<std::string> keys;
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    std::string key;
    for (std::size_t c = 1; c < rows[i + 1].size(); ++c) key += rows[i + 1][c] + '\x1f';
    if (k == kListChannels && slots[i] >= kMemoryChannelCount) key += "VFO " + std::to_string(slots[i]);
    if (!alike.contains(key)) keys.push_back(key);
    alike[key].push_back(i);
  }
  Moves moved;
  for (const std::string& key : keys) {
    const std::vector<std::size_t>& lines = alike[key];
    std::vector<std::int64_t> records;
    for (const std::size_t i : lines) records.push_back(slots[i]);
    std::sort(records.begin(), records.end());
    std::vector<std::int64_t> to(lines.size(), -1);
    std::vector<bool> taken(records.size(), false);
    for (std::size_t j = 0; j < lines.size(); ++j) {
      const std::size_t i = lines[j];
      to[j] = numbered ? std::stoll(rows[i + 1].at(0)) - 1 : static_cast<std::int64_t>(i);
    }
    std::vector<std::int64_t> named(lines.size(), -1);
    for (std::size_t j = 0; j < lines.size(); ++j)
      for (std::size_t r = 0; r < records.size(); ++r)
        if (!taken[r] && records[r] == to[j]) {
          taken[r] = true;
          named[j] = records[r];
        }
    for (std::size_t j = 0, r = 0; j < lines.size(); ++j) {
      if (named[j] >= 0) continue;
      while (taken[r]) ++r;
      taken[r] = true;
      named[j] = records[r];
    }
    for (std::size_t j = 0; j < lines.size(); ++j)
      if (named[j] != to[j]) moved[named[j]] = to[j];
  }
  return moved;
}

void PrintTo(const SweepRun& run, std::ostream* os) {
  *os << run.Codeplug->Name << (run.SameName ? ", same-name mode" : "")
      << (run.Sorted ? ", sorted and numbered again" : "");
}

// A sweep of one codeplug, in the same-name mode or not.
class SweepRunTest : public ListsTest, public testing::WithParamInterface<SweepRun> {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    Settings().SameNameMode = GetParam().SameName ? 1 : 0;
  }

  // Imports `text` as list `k` and fails, naming `what`, where the import failed, changed a
  // field from `want`'s or listed something.
  void ExpectImportChangesNothing(const std::string& what, int k, const std::string& text, const Codeplug& want) {
    if (const std::string failed = ImportFiles({{k, text}}); !failed.empty()) {
      ADD_FAILURE() << what << ": " << failed;
      return;
    }
    const std::vector<std::string> changed = FieldsChanged(Live(), want);
    const std::vector<std::string> listed = Listed();
    if (!changed.empty() || !listed.empty())
      ADD_FAILURE() << what << "\n  changed: " << Joined(changed, 6) << "\n  listed: " << Joined(listed, 3);
  }
};

std::string SweepRunName(const testing::TestParamInfo<SweepRun>& i) {
  return std::string(i.param.Codeplug->Name) + (i.param.SameName ? "_SameName" : "_Plain") +
         (i.param.Sorted ? "_SortedAndRenumbered" : "_AsExported");
}

class OwnExportColumnsTest : public SweepRunTest {};

TEST_P(OwnExportColumnsTest, ImportedBackWithColumnsDeletedChangesNoFieldAndListsNothing) {
  const SweepRun& run = GetParam();
  const Base& base = BaseOf(run.Codeplug->Make, run.SameName);
  EXPECT_EQ(base.Moved, std::vector<std::string>{}) << "our own export, imported back, changed references";
  const FileForm forms[] = {FileForm::Utf8Bom, FileForm::Spreadsheet, FileForm::Gbk};
  std::size_t imports = 0;
  for (int k = 0; k < kListNoCount; ++k) {
    if (!CsvListOf(k)) continue;
    Live() = *base.Cp;
    Rows rows = ExportRows(k);
    std::vector<std::int64_t> slots;
    const bool placed = LineSlots(k, rows, slots);
    if (run.Sorted) {
      if (!placed || OwnNameTitle(k).empty()) continue;
      SortByName(k, rows, slots);
    }
    std::vector<std::vector<std::size_t>> deletions{{}};
    const std::vector<std::string> header = rows.at(0);
    for (std::size_t c = 0; c < header.size(); ++c) {
      if (!Deletable(k, header[c])) continue;
      deletions.push_back({c});
      if (run.Codeplug->Neighbours && c + 1 < header.size() && Deletable(k, header[c + 1]))
        deletions.push_back({c, c + 1});
    }
    Moves wanted;
    auto want = std::make_unique<Codeplug>(*base.Cp);
    for (const auto& deleted : deletions) {
      Rows edited = rows;
      DeleteColumns(edited, deleted);
      if (const Moves moved = placed ? LinesToRecords(k, edited, slots) : Moves{}; moved != wanted) {
        wanted = moved;
        *want = *base.Cp;
        MoveRecordsOf(*want, k, wanted);
      }
      const FileForm form = forms[imports++ % std::size(forms)];
      std::string what = ListCaption(k) + (run.Sorted ? " sorted and numbered again" : "");
      for (std::size_t i = 0; i < deleted.size(); ++i)
        what += (i ? " and \"" : " without \"") + header[deleted[i]] + "\"";
      what += std::string(" (") + FormName(form) + ")";
      Live() = *base.Cp;
      ExpectImportChangesNothing(what, k, Written(edited, form), *want);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Codeplugs, OwnExportColumnsTest, testing::ValuesIn(SweepRuns()),
                         SweepRunName);

}  // namespace user_edits
}  // namespace tz::test

namespace tz::test {
namespace user_edits {

// ---- Our own export written by hand.

// The namesake codeplug with a third namesake on every list that names records, its name
// beginning with a blank (" Dup", " 重名"): a channel, a contact, a radio ID, a zone, a scan
// list, a group list, a roaming channel and a roaming zone beside the "Dup" and "Dup " (and
// "Roam", "RZ") of before.
void MakeBlankEndsCodeplug(Codeplug& cp, bool chinese) {
  MakeNamesakeCodeplug(cp, chinese);
  const auto lead = [&](auto& field, std::string_view english) { TypedName(field, " " + NameIn(english, chinese)); };
  lead(cp.Channels[ch::Lone].Name, "Dup");
  lead(cp.Contacts[ct::Left].Name, "Dup");
  lead(cp.SelfCode[rid::Mine].Name, "Dup");
  lead(cp.Zones[zn::Main].ZoneName, "Dup");
  lead(cp.ScanLists[sc::ScanA].Name, "Dup");
  lead(cp.GCallList[gl::Groups].G_Name, "Dup");
  lead(cp.RoamChannels[2].WCName, "Roam");
  lead(cp.RoamZones[1].Name, "RZ");
}
void MakeBlankEnds(Codeplug& cp) { MakeBlankEndsCodeplug(cp, false); }
void MakeChineseBlankEnds(Codeplug& cp) { MakeBlankEndsCodeplug(cp, true); }

// A file as a user writes our export again by hand in a text editor: the quotes dropped from
// every cell whose text does not need them (a comma, a quote, a line end, a blank at either
// end), a blank after every comma, CR LF; in GBK (the data code page) for Chinese names.
std::string HandWritten(const Rows& rows, bool gbk) {
  std::string text;
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      const std::string& cell = row[c];
      const bool quoted = cell.find_first_of(",\"\r\n") != std::string::npos ||
                          (!cell.empty() && (cell.front() == ' ' || cell.back() == ' '));
      text += c > 0 ? ", " : "";
      text += quoted ? QuotedCsvLine({cell}) : cell;
    }
    text += "\r\n";
  }
  return gbk ? std::string(FromUtf8(text).Bytes()) : text;
}

const SweepCodeplug kHandWrittenCodeplugs[] = {{"Rich", &MakeRichAsOpened, false},
                                               {"BlankEnds", &MakeBlankEnds, false},
                                               {"ChineseBlankEnds", &MakeChineseBlankEnds, false}};
std::vector<SweepRun> HandWrittenRuns() {
  std::vector<SweepRun> runs;
  for (const SweepCodeplug& c : kHandWrittenCodeplugs)
    for (const bool sameName : {false, true})
      for (const bool sorted : {false, true}) runs.push_back({&c, sameName, sorted});
  return runs;
}

class HandWrittenTest : public SweepRunTest {};

// Our own export of every list, written by hand with a blank after every comma (`1, Dup,
// 438.10000, ...`), as exported and sorted by name and numbered again: the blanks a file puts
// outside quotes are its layout, so every line names its own record and every cell says what
// that record holds: no field changes, nothing is listed; a name whose blank stands inside its
// quotes (" Dup", "Dup ") keeps it.
TEST_P(HandWrittenTest, OurOwnExportWrittenWithABlankAfterEveryCommaChangesNothing) {
  const SweepRun& run = GetParam();
  const Base& base = BaseOf(run.Codeplug->Make, run.SameName);
  EXPECT_EQ(base.Moved, std::vector<std::string>{}) << "our own export, imported back, changed references";
  const bool gbk = std::string_view(run.Codeplug->Name).starts_with("Chinese");
  for (int k = 0; k < kListNoCount; ++k) {
    if (!CsvListOf(k)) continue;
    Live() = *base.Cp;
    Rows rows = ExportRows(k);
    std::vector<std::int64_t> slots;
    const bool placed = LineSlots(k, rows, slots);
    if (run.Sorted) {
      if (!placed || OwnNameTitle(k).empty()) continue;
      SortByName(k, rows, slots);
    }
    const auto want = std::make_unique<Codeplug>(*base.Cp);
    if (placed) MoveRecordsOf(*want, k, LinesToRecords(k, rows, slots));
    const std::string what = ListCaption(k) + (run.Sorted ? " sorted and numbered again" : "");
    ExpectImportChangesNothing(what, k, HandWritten(rows, gbk), *want);
  }
}

INSTANTIATE_TEST_SUITE_P(Codeplugs, HandWrittenTest, testing::ValuesIn(HandWrittenRuns()),
                         SweepRunName);

// The blank-ended codeplug holds its three namesakes on every list, each named by another list.
class BlankEndsCodeplugTest : public ListsTest {};
TEST_F(BlankEndsCodeplugTest, HoldsThreeNamesakesOfEachName) {
  for (const bool chinese : {false, true}) {
    ASSERT_TRUE(InitAllData());
    MakeBlankEndsCodeplug(Live(), chinese);
    const Codeplug& cp = Live();
    EXPECT_FALSE(FirstOutsideReference(cp).has_value());
    const std::string dup = NameIn("Dup", chinese);
    const auto names = [](const auto& table) {
      std::vector<std::string> out;
      for (const auto& r : table.Head())
        if (InUse(r)) {
          if constexpr (requires { r.G_Name; })
            out.push_back(ToUtf8(r.G_Name.Text()));
          else if constexpr (requires { r.WCName; })
            out.push_back(ToUtf8(r.WCName.Text()));
          else
            out.push_back(ToUtf8(r.Name.Text()));
        }
      return out;
    };
    for (const auto& list : {names(cp.Channels), names(cp.Contacts), names(cp.SelfCode)}) {
      EXPECT_NE(std::find(list.begin(), list.end(), dup), list.end());
      EXPECT_NE(std::find(list.begin(), list.end(), dup + " "), list.end());
      EXPECT_NE(std::find(list.begin(), list.end(), " " + dup), list.end());
    }
    // Each " Dup" is named: by a channel (its radio ID, scan list, group list), by a zone, a
    // scan list or a group list (its members).
    EXPECT_EQ(cp.Channels[ch::Lone].ScanList, static_cast<std::int16_t>(sc::TrioScan));
    EXPECT_EQ(cp.Channels[ch::Home].Own_ID, static_cast<std::int16_t>(rid::Mine));
    EXPECT_EQ(cp.Channels[ch::TwinLeft].Call_ID, static_cast<std::int32_t>(ct::Left));
  }
}

}  // namespace user_edits
}  // namespace tz::test
