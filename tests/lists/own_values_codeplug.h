#pragma once
// The codeplugs the tests of a list's own export take through the import: the every-form
// codeplug (the rich codeplug of tests/lists/rich_codeplug.h with references of every form
// beside its records) and the own-values codeplug (the same with a value of its own in every
// field of the records other lists name), and the column each list's records are named by.
#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/field_refs.h"
#include "core/fields.h"
#include "core/lang.h"
#include "lists/list_numbers.h"
#include "platform/codepage.h"
#include "tests/common/ref_walk.h"
#include "tests/common/statement_walk.h"
#include "tests/lists/lists_fixture.h"
#include "tests/lists/rich_codeplug.h"

namespace tz::test {

// A name as a user types it (UTF-8), in the data code page.
template <std::size_t N>
void TypedName(FixedText<N>& f, const std::string& utf8) {
  f.AssignEnded(FromUtf8(utf8));
}

// The title of the column a list's records are named by, and whether its first column is the
// record number; no title for a list whose records no other list names by name.
struct NamedBy {
  std::string Title;
  bool Numbered = true;
};
inline NamedBy NameColumn(int k) {
  switch (k) {
    case kListChannels: return {T(20001)};
    case kListRadioIds: return {T(10103)};
    case kListZones: return {T(20211)};
    case kListScanLists: return {T(20301)};
    case kListContacts: return {"Name"};  // a fixed title in every language
    case kListGroupLists: return {T(11501)};
    case kListRoamChannels: return {T(11905)};
    case kListRoamZones: return {T(10601)};
    case kListAmChannels: return {T(10903), false};
    case kListAutoRepOffsets: return {T(11801)};  // an offset is named by its value
    default: return {};
  }
}

// A codeplug rich in cells, and beside its records references of every form: slots not in use,
// records named like the none and fixed words of the language, names with a blank at their
// start, second records of one name, a scan list in use without members, and the settings
// that must name a record in use naming slots not in use (as a file of an older version holds
// them), taken as its open takes them.
inline void MakeEveryFormCodeplug(Codeplug& cp) {
  MakeRichCodeplug(cp);
  const auto word = [](auto& field, std::int32_t key) {
    const std::string w = GetLangText(key);
    TypedName(field, w);
    if (field.Text() != FromUtf8(w)) TypedName(field, "Word " + std::to_string(key));
  };
  const auto channel = [&](std::size_t i, const std::string& name, double rx, RefKind kind = RefKind::Analog) {
    PutTargetInUse(cp, RefList::Channels, static_cast<std::int64_t>(i), kind);
    TypedName(cp.Channels[i].Name, name);
    cp.Channels[i].RX_Fre = rx;
  };
  const auto contact = [&](std::size_t i, const std::string& name, std::int32_t id) {
    PutTargetInUse(cp, RefList::Contacts, static_cast<std::int64_t>(i), RefKind::Group);
    TypedName(cp.Contacts[i].Name, name);
    cp.Contacts[i].Code = id;
  };
  channel(10, "", 439.0);
  word(cp.Channels[10].Name, 2430);
  channel(11, "", 439.5);
  word(cp.Channels[11].Name, 10320);
  channel(12, " Lead", 440.0, RefKind::Digital);
  channel(13, "Twin", 440.5, RefKind::Digital);
  channel(14, "Twin", 441.0, RefKind::Digital);
  contact(11, " Bob", 31);
  contact(12, "Twin", 32);
  contact(13, "Twin", 33);
  contact(14, "", 34);
  word(cp.Contacts[14].Name, 30350);
  PutTargetInUse(cp, RefList::ScanLists, 11, RefKind::Any);
  word(cp.ScanLists[11].Name, 20089);
  PutTargetInUse(cp, RefList::GroupLists, 11, RefKind::Any);
  PutTargetInUse(cp, RefList::GroupLists, 12, RefKind::Any);
  TypedName(cp.GCallList[11].G_Name, "Dup");
  TypedName(cp.GCallList[12].G_Name, "Dup");
  PutTargetInUse(cp, RefList::RoamChannels, 12, RefKind::Any);
  cp.RoamChannels[12].WCName = cp.RoamChannels[0].WCName;
  PutTargetInUse(cp, RefList::RoamZones, 11, RefKind::Any);
  word(cp.RoamZones[11].Name, 20050);
  PutTargetInUse(cp, RefList::Zones, 10, RefKind::Any);
  PutTargetInUse(cp, RefList::Zones, 11, RefKind::Any);
  TypedName(cp.Zones[10].ZoneName, "Area");
  TypedName(cp.Zones[11].ZoneName, "Area");
  PutTargetInUse(cp, RefList::RadioIds, 5, RefKind::Any);
  PutTargetInUse(cp, RefList::RadioIds, 6, RefKind::Any);
  TypedName(cp.SelfCode[5].Name, "Twin");
  TypedName(cp.SelfCode[6].Name, "Twin");
  // References of every form.
  ChannelData& lead = cp.Channels[12];
  lead.Call_ID = 300;     // not in use
  lead.Own_ID = 7;        // not in use
  lead.ScanList = 11;     // named like none
  lead.GroupID = 12 + 1;  // the second "Dup"
  lead.CurRoamZone = 11 + 1;  // named like off
  lead.DTMFCode = 9;
  cp.RadioData.DTMFData.DTMFEncInfo[9].Length = 0;
  cp.Channels[13].Call_ID = 11;  // " Bob"
  cp.Channels[13].Own_ID = 6;    // the second radio ID "Twin"
  cp.Channels[14].Call_ID = 13;  // the second contact "Twin"
  zones& z = cp.Zones[12];
  PutTargetInUse(cp, RefList::Zones, 12, RefKind::Any);
  z.CH_Count = 5;
  z.CH_Index[1] = 10;
  z.CH_Index[2] = 14;
  z.CH_Index[3] = 12;
  z.CH_Index[4] = 100;  // not in use
  z.CurWorkCH = 14;
  z.CurWorkCH_Sub = 100;
  ScanList& s = cp.ScanLists[12];
  PutTargetInUse(cp, RefList::ScanLists, 12, RefKind::Any);
  s.CH_Count = 4;
  s.CH_Index[1] = 10;
  s.CH_Index[2] = 11;
  s.CH_Index[3] = 14;
  s.ScanSet.Scn_PriorityCH1 = 10 + 2;
  s.ScanSet.Scn_PriorityCH2 = 14 + 2;
  ScanList& empty = cp.ScanLists[13];
  PutTargetInUse(cp, RefList::ScanLists, 13, RefKind::Any);
  TypedName(empty.Name, "No members");
  empty.CH_Count = 0;
  empty.CH_Index.fill(-1);
  GroupCallS_64& g = cp.GCallList[13];
  PutTargetInUse(cp, RefList::GroupLists, 13, RefKind::Any);
  g.G_Count = 4;
  g.G_Call[1] = 11;
  g.G_Call[2] = 13;
  g.G_Call[3] = 500;  // not in use
  Cur_RomaZones& rz = cp.RoamZones[12];
  PutTargetInUse(cp, RefList::RoamZones, 12, RefKind::Any);
  rz.RomaCH_Count = 3;
  rz.RomaCH_Index[1] = 12;  // the second of its name
  rz.RomaCH_Index[2] = 100;  // not in use
  auto& keys = cp.RadioData.OneKeyData.OneKeys;
  keys[0].CallAttr = 2;
  keys[0].CallList = 14 + 1;   // the contact named like none
  keys[1].CallAttr = 2;
  keys[1].CallList = 300 + 1;  // not in use
  keys[2].CallAttr = 2;
  keys[2].CallList = 13 + 1;   // the second "Twin"
  cp.RadioData.OneKeyData.QiuckCall[0] = QuickCallEntry{1, 10};  // a DTMF code not in use
  cp.ZoneBars[2].ZoneIndex = 11;  // the second "Area"
  cp.Aprs.DigiUpChan.fill(14 + 1);  // the second channel "Twin"
  cp.OptionalEx.StartZone1 = 11;
  // The settings that must name a record in use, as the editors keep them, then some naming
  // slots not in use.
  SettleEveryReference(cp);
  option& o = cp.RadioData.option;
  o.Work_Zone1 = 11;       // the second "Area"
  o.Work_Zone2 = 200;      // not in use
  o.PriZoneA = 200 + 1;    // not in use
  o.UhfAutoRep = 1 + 1;    // 5 MHz
  o.VhfAutoRep = 100 + 1;  // not in use
  o.Work_FMCH = 50;        // not in use
  cp.OptionalEx.Work_AMCH = 1;  // "Guard"
  cp.RadioData.alert_Information.DigiChan = 14;  // the second "Twin"
  cp.RadioData.alert_Information.AnaChan = 3000;  // not in use
  // As the open of such a file leaves them: taken, each as deleting its record would.
  SettleEveryReference(cp);
}

// Gives each whole-number field of `r` a value of its own (one after another from `next`),
// then each stated field one its statement holds (still its own): every field but the record's
// use and number, what decides a record's use or its kind of call, the counts of its member
// lists, the references (the every-form codeplug's, of every form) and the texts.
template <class R>
inline void GiveOwnValues(R& r, int& next) {
  auto* base = reinterpret_cast<std::byte*>(&r);
  std::vector<std::pair<std::size_t, std::size_t>> refs;  // offset, size
  if constexpr (kRefHolderOf<R>.has_value())
    for (const RefRow& row : ReferenceRows()) {
      if (row.Holder != *kRefHolderOf<R>) continue;
      for (std::size_t e = 0; e < row.Spot.Count; ++e) refs.emplace_back(row.Spot.Offset + e * row.Spot.Stride, row.Spot.Size);
      if (row.IsMembers()) refs.emplace_back(row.CountSpot.Offset, row.CountSpot.Size);
      if (row.WhenSpot.Size != 0) refs.emplace_back(row.WhenSpot.Offset, row.WhenSpot.Size);
    }
  const auto give = [&](auto& self, std::string_view name, auto& f) -> void {
    using T = std::remove_cvref_t<decltype(f)>;
    if constexpr (IsStdArray<T>::value) {
      for (auto& e : f) self(self, name, e);
    } else if constexpr (HasFieldList<T>) {
      ForEachField(f, [&](const char* n, auto& g) { self(self, n, g); });
    } else if constexpr (std::is_integral_v<T>) {
      const auto at = static_cast<std::size_t>(reinterpret_cast<std::byte*>(&f) - base);
      if (name == "Valid" || name == "ID" || name == "Kind" || name == "Call_Type") return;
      if (std::any_of(refs.begin(), refs.end(), [&](const auto& s) { return at >= s.first && at < s.first + s.second; }))
        return;
      f = static_cast<T>(1 + next++ % 90);
    }
  };
  ForEachField(r, [&](const char* n, auto& g) { give(give, n, g); });
  if constexpr (kStatedRecord<R>) IntoStatement(r);
}
template <class Tbl>
inline void GiveOwnValuesInUse(Tbl& t, int& next) {
  for (std::size_t i = 0; i < t.Head().size(); ++i)
    if (InUse(t.Head()[i])) GiveOwnValues(t[i], next);
}

// The every-form codeplug with a value of its own in every field of the records of the lists
// that name records by a key and of the one-touch lists, and in the DMR ID list a friend whose
// ring is the friend's online alert and a talk group of texts of its own; every reference then
// as an open takes it. (UncarriedTest::Base takes each list once through its own export: the
// fields its cells cannot hold as they were given, as its file brings them.)
inline void MakeOwnValuesCodeplug(Codeplug& cp) {
  MakeEveryFormCodeplug(cp);
  int next = 0;
  GiveOwnValuesInUse(cp.Channels, next);
  GiveOwnValuesInUse(cp.SelfCode, next);
  GiveOwnValuesInUse(cp.Zones, next);
  GiveOwnValuesInUse(cp.ScanLists, next);
  GiveOwnValuesInUse(cp.Contacts, next);
  GiveOwnValuesInUse(cp.GCallList, next);
  GiveOwnValuesInUse(cp.RoamChannels, next);
  GiveOwnValuesInUse(cp.RoamZones, next);
  GiveOwnValuesInUse(cp.FmChannels, next);
  GiveOwnValuesInUse(cp.AmChannels, next);
  GiveOwnValuesInUse(cp.ZoneBars, next);
  for (QuickCallEntry& q : cp.RadioData.OneKeyData.QiuckCall) GiveOwnValues(q, next);
  for (OneKeyEntry& k : cp.RadioData.OneKeyData.OneKeys) GiveOwnValues(k, next);
  IntoStatement(cp.RadioData.OneKeyData);
  Contacts& ann = cp.DigitContacts[0];
  ann.Valid = 1;
  ann.Call_Type = 0;
  ann.Code = 2620777;
  TypedName(ann.Name, "Ann");
  TypedName(ann.CallSign, "DL1ANN");
  TypedName(ann.City, "Bonn");
  TypedName(ann.Prov, "NRW");
  TypedName(ann.Country, "Germany");
  TypedName(ann.Remarks, "Club");
  ann.Ring = 2;
  ann.MyFriend = 1;
  Contacts& net = cp.DigitContacts[1];
  net.Valid = 1;
  net.Call_Type = 1;
  net.Code = 262;
  TypedName(net.Name, "Net");
  TypedName(net.CallSign, "DB0NET");
  TypedName(net.City, "Essen");
  TypedName(net.Prov, "Ruhr");
  TypedName(net.Country, "DL");
  TypedName(net.Remarks, "Talk group");
  net.Ring = 1;
  SettleEveryReference(cp);
}

}  // namespace tz::test
