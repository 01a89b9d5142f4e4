/*
 * Keeps a table of the references between codeplug records, written out by hand, and derives test
 * cases from it. MakeRefBase lays out which slots of each list are in use, and the case builders
 * rely on exactly that layout for the values they put and expect. RefRounds then groups cases that
 * do not overwrite each other, PutRefRound writes one group into a codeplug, and RefCaseValues and
 * RefCaseLine give what to compare once the references have been taken. The last part is a fixed
 * scene of two zones that lose members, with its own setup and its own expectations.
 */
#include "tests/common/ref_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "core/default_channel.h"
#include "core/field_values.h"
#include "core/lang.h"
#include "core/records/channel_records.h"
#include "core/value_place.h"

namespace tz::test {
namespace {

using G = RefGone;
using K = RefKind;
using L = RefList;

template <std::size_t N>
void Name(FixedText<N>& f, const std::string& text) {
  f.AssignEnded(CpText::OfBytes(std::string_view(text)));
}
// Counts from one, so slot 0 is "Target 1".
std::string TargetName(std::int64_t slot) { return "Target " + std::to_string(slot + 1); }

// A channel in use of the kind asked: an even type is analog, an odd one digital.
void PutChannel(Codeplug& cp, std::int64_t slot, RefKind kind) {
  ChannelData& ch = cp.Channels[static_cast<std::size_t>(slot)];
  // The whole record is overwritten first, so nothing of an earlier channel in this slot remains.
  ch = DefaultChannelTemplate().DefaultChannel;
  ch.ID = static_cast<std::int16_t>(slot + 1);
  ch.Valid = 1;
  // The frequencies repeat after 400 slots: slot 399 gets 442.9875 and slot 400 is back at 438.0.
  ch.RX_Fre = 438.0 + 0.0125 * static_cast<double>(slot % 400);
  ch.Dup = 0;
  ch.Offset_Fre = 0;
  // Any kind other than Analog, K::Any included, gives a digital channel.
  ch.Type = kind == K::Analog ? 0 : 1;
  Name(ch.Name, TargetName(slot));
}

// Record i of a member-holding list: the first channel (contact, roaming channel) in use its
// only member, so that an import of the list keeps it in use.
std::int16_t AChannel(Codeplug& cp) {
  // A channel 0 already in use is left as it is, so the analog one of MakeRefBase stays analog;
  // only an empty slot becomes digital.
  if (!InUse(std::as_const(cp).Channels[0])) PutChannel(cp, 0, K::Digital);
  return 0;
}

// A zone or scan list in use, named, whose only member is a channel in use.
template <class R, class N>
void WithAChannel(R& r, Codeplug& cp, const std::string& name, N R::*nameField) {
  const std::int16_t member = AChannel(cp);
  r.Valid = 1;
  r.CH_Count = 1;
  // -1 marks an entry without a member, so nothing of an older list is left behind the count.
  r.CH_Index.fill(-1);
  r.CH_Index[0] = member;
  Name(r.*nameField, name);
}

}  // namespace

// Built once, on the first call, so references into it stay valid for the whole run. A row's base
// is the stored value that names slot 0: for slot 3, Work_Zone1 with base 0 holds 3, PriZoneA with
// base 1 holds 4, and a scan priority with base 2 holds 5. The values in braces are those that
// name no record.
const std::vector<DescribedRef>& ReferencesFromParts() {
  // The cross-reference upkeep's table of references and what each becomes when its record
  // is deleted; the settings' fields and the alarm and one-touch records give the ranges and
  // none values. The member lists and work channels hold what the radio's read gives back:
  // memory channels only (its read stops at the first member of 4000 or more), a work channel
  // one of its zone's members (the radio keeps its place in the member list); a hot key's
  // text a text in use (the radio's write sends any other as none). A receive group list
  // ends at its first empty member, where the write and the files cut it. The roaming zone of a channel, the zone bars, the power-on zones, the current
  // roaming zone and the APRS report channels have no upkeep there: each names none, or the
  // first record in use where it has no none.
  static const std::vector<DescribedRef> parts = {
      {Ref::ChannelContact, "Call_ID", L::Contacts, 0, 10000, {}, G::ToFirstOrKeep, K::Any, true},
      {Ref::ChannelRadioId, "Own_ID", L::RadioIds, 0, 250, {}, G::ToFirstOrKeep, K::Any, true},
      {Ref::ChannelScanList, "ScanList", L::ScanLists, 0, 250, {255}, G::ToNone, K::Any, true},
      {Ref::ChannelGroupList, "GroupID", L::GroupLists, 1, 250, {0}, G::ToNone, K::Any, true},
      {Ref::ChannelRoamZone, "CurRoamZone", L::RoamZones, 1, 64, {0}, G::ToNone, K::Any, true},
      {Ref::ChannelDtmfCode, "DTMFCode", L::DtmfCodes, 0, 16, {}, G::ToFirst, K::Any, true},
      {Ref::ChannelTwoToneCode, "RPGRCODE_2T", L::TwoToneCodes, 0, 24, {}, G::ToFirst, K::Any, true},
      {Ref::ChannelFiveToneCode, "RPGRCODE_5T", L::FiveToneCodes, 0, 100, {}, G::ToFirst, K::Any, true},
      {Ref::ChannelTwoToneDecode, "R2ToneDecGroup", L::TwoToneDecodes, 1, 16, {0}, G::ToFirst, K::Any, true},
      {Ref::ZoneMembers, "CH_Index", L::Channels, 0, 4000, {}, G::Drop, K::Any, true},
      {Ref::ZoneWorkChannelA, "CurWorkCH", L::Channels, 0, 4000, {}, G::ToFirstMember, K::Any, true, true},
      {Ref::ZoneWorkChannelB, "CurWorkCH_Sub", L::Channels, 0, 4000, {}, G::ToOtherMember, K::Any, true, true},
      {Ref::ScanMembers, "CH_Index", L::Channels, 0, 4000, {}, G::Drop, K::Any, true},
      {Ref::ScanPriority1, "ScanSet.Scn_PriorityCH1", L::Channels, 2, 4000, {0, 1}, G::ToNone, K::Any, true},
      {Ref::ScanPriority2, "ScanSet.Scn_PriorityCH2", L::Channels, 2, 4000, {0, 1}, G::ToNone, K::Any, true},
      {Ref::GroupMembers, "G_Call", L::Contacts, 0, 10000, {}, G::Drop, K::Group, true, false, true},
      {Ref::RoamZoneMembers, "RomaCH_Index", L::RoamChannels, 0, 250, {}, G::Drop, K::Any, true},
      {Ref::ZoneBarZone, "ZoneIndex", L::Zones, 0, 250, {255, 254}, G::ToNone, K::Any, true},
      {Ref::AlarmAnalogChannel, "AnaChan", L::Channels, 0, 4000, {}, G::ToFirst, K::Analog, false},
      {Ref::AlarmDigitalChannel, "DigiChan", L::Channels, 0, 4000, {}, G::ToFirst, K::Digital, false},
      {Ref::AlarmDtmfCode, "Tone_ID", L::DtmfCodes, 0, 16, {}, G::ToFirst, K::Any, false},
      {Ref::AlarmFiveToneCode, "Tone_ID", L::FiveToneCodes, 0, 100, {}, G::ToFirst, K::Any, false},
      {Ref::QuickCallDtmfCode, "Call_ID", L::DtmfCodes, 1, 16, {0}, G::ToNone, K::Any, true},
      {Ref::QuickCallTwoToneCode, "Call_ID", L::TwoToneCodes, 1, 24, {0}, G::ToNone, K::Any, true},
      {Ref::QuickCallFiveToneCode, "Call_ID", L::FiveToneCodes, 1, 100, {0}, G::ToNone, K::Any, true},
      {Ref::HotKeyQuickCall, "CallList", L::QuickCalls, 1, 4, {0}, G::ToNone, K::Any, true},
      {Ref::HotKeyContact, "CallList", L::Contacts, 1, 10000, {0}, G::ToNone, K::Any, true},
      {Ref::HotKeySms, "Content_ID", L::PrefabSms, 1, 100, {0}, G::ToNone, K::Any, false},
      {Ref::HotKeyStatusText, "Content_ID", L::StatusTexts, 1, 32, {0}, G::ToNone, K::Any, false},
      {Ref::WorkZoneA, "Work_Zone1", L::Zones, 0, 250, {}, G::ToFirst, K::Any, false},
      {Ref::WorkZoneB, "Work_Zone2", L::Zones, 0, 250, {}, G::ToFirst, K::Any, false},
      {Ref::PriorityZoneA, "PriZoneA", L::Zones, 1, 250, {0}, G::ToNone, K::Any, false},
      {Ref::PriorityZoneB, "PriZoneB", L::Zones, 1, 250, {0}, G::ToNone, K::Any, false},
      {Ref::CurrentFmChannel, "Work_FMCH", L::FmChannels, 0, 100, {}, G::ToFirst, K::Any, false},
      {Ref::UhfAutoRepOffset, "UhfAutoRep", L::AutoRepOffsets, 1, 250, {0}, G::ToNone, K::Any, false},
      {Ref::VhfAutoRepOffset, "VhfAutoRep", L::AutoRepOffsets, 1, 250, {0}, G::ToNone, K::Any, false},
      {Ref::StartZoneA, "StartZone1", L::Zones, 0, 250, {}, G::ToFirst, K::Any, true},
      {Ref::StartZoneB, "StartZone2", L::Zones, 0, 250, {}, G::ToFirst, K::Any, true},
      {Ref::CurrentRoamZone, "CurRoamZone", L::RoamZones, 0, 64, {}, G::ToFirst, K::Any, true},
      {Ref::CurrentAmChannel, "Work_AMCH", L::AmChannels, 0, 100, {}, G::ToFirst, K::Any, false},
      {Ref::AprsReportChannel, "DigiUpChan", L::Channels, 1, 4002, {0}, G::ToNone, K::Any, true},
  };
  return parts;
}

// A reference without a row throws, so one added to Ref but not to the table fails at once and
// does not go untested.
const DescribedRef& Described(Ref id) {
  for (const DescribedRef& p : ReferencesFromParts())
    if (p.Id == id) return p;
  throw std::logic_error("a reference the descriptions do not name");
}

// Clears only what marks a record as used: its Valid mark, the length of a DTMF code or an
// offset's frequency. A quick call is replaced by an empty entry. The other fields keep their old
// content, and references to the slot stay until they are settled. The slot must lie within the
// list, as nothing checks it here.
void PutTargetOutOfUse(Codeplug& cp, RefList list, std::int64_t slot) {
  const auto s = static_cast<std::size_t>(slot);
  RadioData& radio = cp.RadioData;
  switch (list) {
    case L::Channels: cp.Channels[s].Valid = 0; break;
    case L::RadioIds: cp.SelfCode[s].Valid = 0; break;
    case L::Zones: cp.Zones[s].Valid = 0; break;
    case L::ScanLists: cp.ScanLists[s].Valid = 0; break;
    case L::Contacts: cp.Contacts[s].Valid = 0; break;
    case L::GroupLists: cp.GCallList[s].Valid = 0; break;
    case L::RoamChannels: cp.RoamChannels[s].Valid = 0; break;
    case L::RoamZones: cp.RoamZones[s].Valid = 0; break;
    case L::FmChannels: cp.FmChannels[s].Valid = 0; break;
    case L::AmChannels: cp.AmChannels[s].Valid = 0; break;
    case L::AutoRepOffsets: cp.AutoRepFreqs[s] = 0; break;
    case L::DtmfCodes: radio.DTMFData.DTMFEncInfo[s].Length = 0; break;
    case L::TwoToneCodes: radio.Tone2Data.tone2inf[s].Valid = 0; break;
    case L::FiveToneCodes: radio.Tone5Data.Tone5Info[s].Valid = 0; break;
    case L::TwoToneDecodes: cp.Tone2Decodes[s].Valid = 0; break;
    case L::QuickCalls: radio.OneKeyData.QiuckCall[s] = QuickCallEntry{}; break;
    case L::PrefabSms: cp.PreSMS[s].Valid = 0; break;
    case L::StatusTexts: radio.OneKeyData.StatusInformation[s].Valid = 0; break;
  }
}

// Goes over all RefListSize slots, without the shorter bounds that MakeRefBase keeps for the
// memory, FM and AM channels.
void ClearRefList(Codeplug& cp, RefList list) {
  for (std::int64_t s = 0; s < RefListSize(list); ++s) PutTargetOutOfUse(cp, list, s);
}

// Fills one slot with a record that counts as used, with most values derived from the slot so that
// records can be told apart. The kind matters for channels and contacts only. Lists that hold
// members also put a member in use, so a call may write to a second list: zones and scan lists to
// the channels, group lists to the contacts, roaming zones to the roaming channels.
void PutTargetInUse(Codeplug& cp, RefList list, std::int64_t slot, RefKind kind) {
  const auto s = static_cast<std::size_t>(slot);
  RadioData& radio = cp.RadioData;
  const std::string name = TargetName(slot);
  switch (list) {
    case L::Channels:
      PutChannel(cp, slot, kind);
      break;
    case L::RadioIds: {
      SelfCodeData& r = cp.SelfCode[s];
      r.Valid = 1;
      r.Code = static_cast<std::int32_t>(2000000 + slot);
      Name(r.Name, name);
      break;
    }
    case L::Zones:
      WithAChannel(cp.Zones[s], cp, name, &zones::ZoneName);
      // Both work channels name the only member, since a work channel has to be one of its zone's
      // members.
      cp.Zones[s].CurWorkCH = cp.Zones[s].CurWorkCH_Sub = cp.Zones[s].CH_Index[0];
      break;
    case L::ScanLists:
      WithAChannel(cp.ScanLists[s], cp, name, &ScanList::Name);
      break;
    case L::Contacts: {
      Contacts& c = cp.Contacts[s];
      c.Valid = 1;
      c.Code = static_cast<std::int32_t>(3000000 + slot);
      // A receive group list may name group contacts only, so callers who need members for one
      // must ask for K::Group here.
      c.Call_Type = kind == K::Group ? 1 : 0;
      Name(c.Name, name);
      break;
    }
    case L::GroupLists: {
      // A group contact of its own, past those the walk's references name.
      const std::size_t contact = 9000 + s;
      // Slot 3 takes contact 9003, for example. It is put in use as a group contact, the only kind
      // a group list may hold.
      PutTargetInUse(cp, L::Contacts, static_cast<std::int64_t>(contact), K::Group);
      GroupCallS_64& g = cp.GCallList[s];
      g.Valid = 1;
      g.G_Count = 1;
      g.G_Call.fill(-1);
      g.G_Call[0] = static_cast<std::int32_t>(contact);
      Name(g.G_Name, name);
      break;
    }
    case L::RoamChannels: {
      Wander_Channel& w = cp.RoamChannels[s];
      w.Valid = 1;
      w.RX_Freq = 430.0 + 0.0125 * static_cast<double>(slot);
      w.TX_Freq = 435.0 + 0.0125 * static_cast<double>(slot);
      Name(w.WCName, name);
      break;
    }
    case L::RoamZones: {
      // A roaming channel of its own, past those the walk's references name.
      const std::int64_t channel = 200 + slot;
      // Slot 3 takes roaming channel 203, for example, which leaves the low slots as the caller
      // set them.
      PutTargetInUse(cp, L::RoamChannels, channel, K::Any);
      Cur_RomaZones& z = cp.RoamZones[s];
      z.Valid = 1;
      z.RomaCH_Count = 1;
      z.RomaCH_Index.fill(-1);
      z.RomaCH_Index[0] = static_cast<std::int16_t>(channel);
      Name(z.Name, name);
      break;
    }
    case L::FmChannels:
      cp.FmChannels[s].Valid = 1;
      cp.FmChannels[s].RxFre = 88.0 + 0.1 * static_cast<double>(slot);
      break;
    case L::AmChannels:
      cp.AmChannels[s].Valid = 1;
      cp.AmChannels[s].RxFre = 118.0 + 0.25 * static_cast<double>(slot);
      Name(cp.AmChannels[s].Name, name);
      break;
    case L::AutoRepOffsets:
      // The offset itself is the mark of use, with 0 for none, so the values start at 0.6; slot 3
      // gets 0.9.
      cp.AutoRepFreqs[s] = 0.6 + 0.1 * static_cast<double>(slot);
      break;
    case L::DtmfCodes: {
      DTMFCodeEntry& e = radio.DTMFData.DTMFEncInfo[s];
      e.Code.Assign(CpText::OfBytes(std::string_view("123")));
      // Must agree with the three digits above; a length of 0 would put the code out of use.
      e.Length = 3;
      break;
    }
    case L::TwoToneCodes: {
      tone2inf& e = radio.Tone2Data.tone2inf[s];
      e.Valid = 1;
      e.FirstTone = 1000.0 + static_cast<double>(slot);
      e.SecondTone = 1500.0 + static_cast<double>(slot);
      Name(e.ToneShow, "Tone " + std::to_string(slot + 1));
      break;
    }
    case L::FiveToneCodes: {
      Tone5Info& e = radio.Tone5Data.Tone5Info[s];
      e.Valid = 1;
      e.Tones.Assign(CpText::OfBytes(std::string_view("12345")));
      // Must agree with the five tones written above.
      e.ToneCount = 5;
      break;
    }
    case L::TwoToneDecodes: {
      Tone2_Decode& d = cp.Tone2Decodes[s];
      d.Valid = 1;
      d.FirstTone = 288.5;
      d.SecondTone = 310.6;
      break;
    }
    case L::QuickCalls:
      radio.OneKeyData.QiuckCall[s] = QuickCallEntry{1, 0};
      break;
    case L::PrefabSms:
      cp.PreSMS[s].Valid = 1;
      Name(cp.PreSMS[s].Context, "Message " + std::to_string(slot + 1));
      break;
    case L::StatusTexts:
      radio.OneKeyData.StatusInformation[s].Valid = 1;
      Name(radio.OneKeyData.StatusInformation[s].Content, "Status " + std::to_string(slot + 1));
      break;
  }
}

// Picks the record of the holder in which a reference is tested. Quick calls of the three code
// kinds share the field Call_ID, and the hot keys' references share two fields, so each gets a
// record of its own and they can stand in one codeplug together.
std::size_t WalkRecord(const RefRow& row) {
  switch (row.Id) {
    case Ref::QuickCallTwoToneCode: return 1;
    case Ref::QuickCallFiveToneCode: return 2;
    case Ref::HotKeyContact: return 1;
    case Ref::HotKeySms: return 2;
    case Ref::HotKeyStatusText: return 3;
    // A channel of its own, past those a channel list's walk names.
    case Ref::ChannelContact:
    case Ref::ChannelRadioId:
    case Ref::ChannelScanList:
    case Ref::ChannelGroupList:
    case Ref::ChannelRoamZone:
    case Ref::ChannelDtmfCode:
    case Ref::ChannelTwoToneCode:
    case Ref::ChannelFiveToneCode:
    case Ref::ChannelTwoToneDecode: return 10;
    default: return 0;
  }
}

// Writes one reference and all it needs to count: the holder in use, the row's condition, the
// member list it depends on, and the value last. `value` is the stored number with the row's base
// already added, not a slot. `members` replaces the single member that would otherwise be made
// from `value`.
void PutReference(Codeplug& cp, const RefRow& row, std::int64_t value, const std::vector<std::int64_t>& members) {
  const std::size_t i = WalkRecord(row);
  // The holder's record in use.
  const auto holder = [](auto& r, auto& name) {
    r.Valid = 1;
    Name(name, "Holder");
  };
  switch (row.Holder) {
    case RefHolder::Channels:
      // A holder already in use is kept, so several references of one round can be written into
      // the same channel one after another.
      if (!InUse(std::as_const(cp).Channels[i])) PutChannel(cp, static_cast<std::int64_t>(i), K::Digital);
      break;
    case RefHolder::Zones: holder(cp.Zones[i], cp.Zones[i].ZoneName); break;
    case RefHolder::ScanLists: holder(cp.ScanLists[i], cp.ScanLists[i].Name); break;
    case RefHolder::GroupLists: holder(cp.GCallList[i], cp.GCallList[i].G_Name); break;
    case RefHolder::RoamZones: holder(cp.RoamZones[i], cp.RoamZones[i].Name); break;
    default: break;
  }
  // A size of 0 means the row has no condition. Otherwise a copy of the row is pointed at the
  // condition's place, so that the same setter can write it.
  if (row.WhenSpot.Size != 0) {
    // The row's condition: written as the field's own width.
    RefRow when = row;
    when.Spot = row.WhenSpot;
    SetRefValueAt(cp, when, i, 0, row.WhenValue);
  }
  // Writes every entry of the list and then its count: {0, 3, 2} gives 0, 3, 2, then -1 to the
  // end, and a count of 3. There must be no more values than the list has entries, because the
  // count is taken from the values.
  const auto putMembers = [&](const RefRow& list, const std::vector<std::int64_t>& values) {
    for (std::size_t e = 0; e < static_cast<std::size_t>(list.Spot.Count); ++e)
      SetRefValueAt(cp, list, i, e, e < values.size() ? values[e] : -1);
    RefRow count = list;
    count.Spot = list.CountSpot;
    SetRefValueAt(cp, count, i, 0, static_cast<std::int64_t>(values.size()));
  };
  if (row.IsMembers()) {
    putMembers(row, members.empty() ? std::vector<std::int64_t>{value} : members);
    return;
  }
  // The member list comes first, as a work channel is judged against it. The other side gets the
  // first member, which is valid, so only the side under test can be changed.
  if (row.Id == Ref::ZoneWorkChannelA || row.Id == Ref::ZoneWorkChannelB) {
    putMembers(RefOf(Ref::ZoneMembers), members.empty() ? std::vector<std::int64_t>{value} : members);
    const Ref other = row.Id == Ref::ZoneWorkChannelA ? Ref::ZoneWorkChannelB : Ref::ZoneWorkChannelA;
    SetRefValueAt(cp, RefOf(other), i, 0, members.empty() ? value : members.front());
  }
  // Members are stored as plain slots while a priority has a base, so the base comes off: priority
  // value 5 makes slot 3 the member.
  if (row.Id == Ref::ScanPriority1 || row.Id == Ref::ScanPriority2)
    putMembers(RefOf(Ref::ScanMembers), members.empty() ? std::vector<std::int64_t>{value - row.Base} : members);
  // A field with several entries gets the same value in each one, which is why ReferenceValues
  // need read only the first.
  for (std::size_t e = 0; e < static_cast<std::size_t>(row.Spot.Count); ++e) SetRefValueAt(cp, row, i, e, value);
}

// Gives the entries in use of a member list, or the first entry alone for any other reference.
std::vector<std::int64_t> ReferenceValues(const Codeplug& cp, const RefRow& row) {
  const std::size_t i = WalkRecord(row);
  std::vector<std::int64_t> out;
  const std::size_t n = row.IsMembers() ? RefEntries(cp, row, i) : 1;
  for (std::size_t e = 0; e < n; ++e) out.push_back(RefValueAt(cp, row, i, e));
  return out;
}

// Leaves exactly the given slots of the row's list in use, apart from members that the new records
// bring along.
void PutTargets(Codeplug& cp, const RefRow& row, std::initializer_list<std::int64_t> slots) {
  ClearRefList(cp, row.List);
  for (const std::int64_t slot : slots) PutTargetInUse(cp, row.List, slot, row.Kind);
  // Clearing the list may leave references all over the codeplug naming records that are gone.
  // They are settled now, so that a later change comes from the reference under test alone.
  SettleEveryReference(cp);
}

// The number is needed because several references share a field name, such as Call_ID or CH_Index.
std::string RefName(const RefRow& row) {
  return std::string(row.Field) + " (" + std::to_string(static_cast<int>(row.Id)) + ")";
}

// Lets the codeplug's own rules correct each reference and drops the list of changes. A failure
// throws, since a test on a half-settled codeplug would mean nothing.
void SettleEveryReference(Codeplug& cp) {
  std::vector<TakenValue> taken;
  if (!TakeOutsideReferencesInto(cp, taken)) throw std::logic_error("a reference outside the codeplug");
}

// Lists each reference that counts, with a label for messages. Records out of use and rows whose
// condition does not hold are passed over. Records are counted from one and entries from zero, so
// the first member of the second zone reads "record 2 CH_Index[0]".
std::vector<std::pair<std::string, std::int64_t>> AllReferences(const Codeplug& cp) {
  std::vector<std::pair<std::string, std::int64_t>> out;
  for (const RefRow& row : ReferenceRows())
    for (std::size_t i = 0, n = HolderRecords(cp, row.Holder); i < n; ++i) {
      if (!HolderInUse(cp, row.Holder, i) || !RowHolds(cp, row, i)) continue;
      for (std::size_t e = 0, entries = RefEntries(cp, row, i); e < entries; ++e)
        out.emplace_back("holder " + std::to_string(static_cast<int>(row.Holder)) + " record " + std::to_string(i + 1) +
                             " " + std::string(row.Field) + "[" + std::to_string(e) + "]",
                         RefValueAt(cp, row, i, e));
    }
  return out;
}

}  // namespace tz::test

namespace tz::test {
namespace {

// The slots MakeRefBase gives every list: in use at 0, 1 and 3, out of use at 2.
constexpr std::int64_t kFirst = 0, kSecond = 1, kOut = 2, kThird = 3;
// The memory channels: analog at 0 and 3, digital at 1 and 4.
constexpr std::int64_t kAnalog = 0, kDigital = 1, kAnalog2 = 3, kDigital2 = 4;
// A zone's members in the work channels' cases.
const std::vector<std::int64_t> kWorkZone = {0, 3, 2};

// The value naming slot `slot` of reference `p`.
std::int64_t V(const DescribedRef& p, std::int64_t slot) { return slot + p.Base; }

// The first record in use that reference `p` may name (MakeRefBase's layout).
std::int64_t FirstOf(const DescribedRef& p) {
  // Slot 0 holds an analog channel, so a digital reference finds its first match at slot 1. The
  // others find theirs at slot 0.
  return p.Kind == RefKind::Digital ? kDigital : kFirst;
}
// What reference `p` takes once the record it names is none it may name.
std::int64_t GoneOf(const DescribedRef& p) {
  // With several none values the first in the table counts: a zone bar goes to 255, not 254. A
  // ToNone row therefore needs at least one. Rows that go to the first record add their base, so
  // the two-tone decode gets 1 for slot 0.
  return p.Gone == RefGone::ToNone ? p.None.front() : V(p, FirstOf(p));
}

}  // namespace

// Brings the codeplug to the layout the case builders count on. Contacts and roaming channels end
// with more in use than slots 0, 1 and 3, because the group lists add contacts 9000, 9001 and 9003
// and the roaming zones add channels 200, 201 and 203.
void MakeRefBase(Codeplug& cp) {
  // Several rows share a list and clear it again, so no record may be put in use before this loop
  // has ended.
  for (const DescribedRef& p : ReferencesFromParts()) {
    const std::int64_t size = RefListSize(p.List);
    // The VFO channels, FM and AM entries stay: they are no list's records a reference names
    // beside the memory channels'.
    const std::int64_t kept = p.List == RefList::Channels ? kMemoryChannelCount
                              : p.List == RefList::FmChannels ? kFmVfo
                              : p.List == RefList::AmChannels ? kAmVfo
                                                              : size;
    for (std::int64_t s = 0; s < kept; ++s) PutTargetOutOfUse(cp, p.List, s);
  }
  PutTargetInUse(cp, RefList::Channels, kAnalog, RefKind::Analog);
  PutTargetInUse(cp, RefList::Channels, kDigital, RefKind::Digital);
  PutTargetInUse(cp, RefList::Channels, kAnalog2, RefKind::Analog);
  PutTargetInUse(cp, RefList::Channels, kDigital2, RefKind::Digital);
  // K::Group makes the contacts group contacts, which the group lists' member reference asks for.
  // The other lists here ignore the kind.
  for (const RefList list : {RefList::RadioIds, RefList::Zones, RefList::ScanLists, RefList::Contacts,
                             RefList::GroupLists, RefList::RoamChannels, RefList::RoamZones, RefList::FmChannels,
                             RefList::AmChannels, RefList::AutoRepOffsets, RefList::DtmfCodes, RefList::TwoToneCodes,
                             RefList::FiveToneCodes, RefList::TwoToneDecodes, RefList::QuickCalls, RefList::PrefabSms,
                             RefList::StatusTexts})
        for (const std::int64_t s : {kFirst, kSecond, kThird}) PutTargetInUse(cp, list, s, RefKind::Group);
  // Comes after all records are in place; settled earlier, references would be moved away from
  // slots that are about to be filled.
  SettleEveryReference(cp);
  MakeEveryContactSlot(cp);
}

// Builds the cases whose value must come back unchanged, so each has the same numbers as put and
// as taken. The slots come from MakeRefBase's layout.
std::vector<RefCase> AllowedRefCases() {
  std::vector<RefCase> out;
  for (const DescribedRef& p : ReferencesFromParts()) {
    if (p.Id == Ref::ChannelRoamZone) continue;  // the radio does not carry it
    const auto add = [&](std::vector<std::int64_t> put) { out.push_back({p.Id, put, put, {}}); };
    // Member lists have base 0, so slots go in directly: a zone gets {0, 2, 3, 3999} and a roaming
    // zone {0, 2, 3, 249}.
    if (p.Gone == RefGone::Drop) {
      // A slot out of use and the last slot among records in use.
      add({kFirst, kOut, kThird, p.Slots - 1});
      continue;
    }
    // Both values are members of kWorkZone. Slot 2 is out of use and is kept all the same, since
    // membership decides here.
    if (p.AmongMembers) {
      for (const std::int64_t m : {kThird, kOut}) add({m});
      continue;
    }
    for (const std::int32_t none : p.None) add({none});
    if (p.Kind == RefKind::Analog)
      for (const std::int64_t s : {kAnalog, kAnalog2}) add({V(p, s)});
    else if (p.Kind == RefKind::Digital)
      for (const std::int64_t s : {kDigital, kDigital2}) add({V(p, s)});
    else
      for (const std::int64_t s : {kFirst, kThird}) add({V(p, s)});
    // Such a reference may name a record out of use. A channel's scan list is tried with 2 and
    // 249, and a scan priority, with base 2, with 4 and 4001.
    if (p.KeepsUnused)
      for (const std::int64_t s : {kOut, std::int64_t{p.Slots} - 1}) add({V(p, s)});
  }
  return out;
}

// Builds the cases whose value must change, each with the value put and the value expected
// afterwards. GoneOf gives the latter for plain references, while member lists and work channels
// have rules of their own.
std::vector<RefCase> RefusedRefCases() {
  std::vector<RefCase> out;
  for (const DescribedRef& p : ReferencesFromParts()) {
    if (p.Id == Ref::ChannelRoamZone) continue;
    const RefRow& row = RefOf(p.Id);
    const auto add = [&](std::vector<std::int64_t> put, std::vector<std::int64_t> taken) {
      out.push_back({p.Id, put, taken, {}});
    };
    // For a zone this puts {0, 4000, 3} and expects {0, 3}: the member after the bad one moves up
    // and is not lost.
    if (p.Gone == RefGone::Drop) {
      // One past what the radio's read gives back leaves the list.
      add({kFirst, p.Slots, kThird}, {kFirst, kThird});
      continue;
    }
    // PutRefCase makes the zone {0, 3, 2} and sets the other side to 0. Channel 1 on side A
    // therefore becomes 0, and on side B it becomes 3.
    if (p.AmongMembers) {
      // A channel in use that is no member: side A takes the first member, side B the first
      // other than side A's (the first member).
      add({kSecond}, {p.Gone == RefGone::ToFirstMember ? kWorkZone[0] : kWorkZone[1]});
      continue;
    }
    // A value the field holds (its statement) past the slots of its list: a call's number past
    // the codes or texts of its kind.
    const FieldValues* stated = nullptr;
    // Stays null for holders other than these three, and then no case past the list is made.
    if (row.Holder == RefHolder::HotKeys) stated = StatedValues<OneKeyData>("OneKeys." + std::string(p.Field));
    if (row.Holder == RefHolder::QuickCalls) stated = StatedValues<OneKeyData>("QiuckCall." + std::string(p.Field));
    if (row.Holder == RefHolder::Alarm) stated = StatedValues<alert_Information>(std::string(p.Field));
    // A hot key's message has base 1 and 100 slots, so the value tried is 101, and 0 is expected.
    // It is left out when the field's stated values do not hold it, as it would then be no value
    // of the field at all.
    if (const std::int64_t past = V(p, p.Slots); stated && stated->Holds(past)) add({past}, {GoneOf(p)});
    // For these rows a slot out of use is an allowed case, so the ones below would be wrong.
    if (p.KeepsUnused) continue;
    // A record out of use, and one of the other kind, where one in use is asked.
    add({V(p, kOut)}, {GoneOf(p)});
    // The analog alarm channel is put on 1, which is digital, and must come back as 0. The next
    // line does the reverse, from 0 to 1.
    if (p.Kind == RefKind::Analog) add({V(p, kDigital)}, {GoneOf(p)});
    if (p.Kind == RefKind::Digital) add({V(p, kAnalog)}, {GoneOf(p)});
    // In a list of four slots the last one is kThird, which is in use and would not be refused.
    if (p.Slots - 1 > kThird) add({V(p, p.Slots - 1)}, {GoneOf(p)});
  }
  return out;
}

// Shares the cases out so that many can be tested on one codeplug: each goes to the first round
// that has nothing with the same key. The rounds hold pointers into `cases`, so that vector must
// outlive them and must not change.
std::vector<std::vector<const RefCase*>> RefRounds(const std::vector<RefCase>& cases) {
  // What one case of a round may not share with another.
  const auto key = [](const RefCase& c) {
    const RefRow& row = RefOf(c.Id);
    std::string k = std::to_string(static_cast<int>(row.Holder)) + "/" + std::to_string(WalkRecord(row));
    // Zone and scan list cases also write the member list, so two of them in one record would
    // disturb each other even on different fields. They get one case per record and round.
    // Elsewhere the field keeps cases apart, so a channel's contact and its radio ID can share a
    // round.
    if (row.Holder != RefHolder::Zones && row.Holder != RefHolder::ScanLists) k += "/" + std::string(row.Field);
    return k;
  };
  std::vector<std::vector<const RefCase*>> rounds;
  std::vector<std::set<std::string>> taken;
  for (const RefCase& c : cases) {
    std::size_t r = 0;
    while (r < rounds.size() && taken[r].contains(key(c))) ++r;
    // Both vectors grow together, as index r must mean the same round in each.
    if (r == rounds.size()) rounds.emplace_back(), taken.emplace_back();
    rounds[r].push_back(&c);
    taken[r].insert(key(c));
  }
  return rounds;
}

// Chooses the member list that goes with the case. A work channel is set in kWorkZone, so the case
// decides whether it is a member. A scan priority gets a list with channel 0 only, which shows
// that the priority need not be a member.
void PutRefCase(Codeplug& cp, const RefCase& c) {
  const RefRow& row = RefOf(c.Id);
  if (row.IsMembers())
    PutReference(cp, row, c.Put.front(), c.Put);
  else if (row.AmongMembers)
    PutReference(cp, row, c.Put.front(), kWorkZone);
  else if (c.Id == Ref::ScanPriority1 || c.Id == Ref::ScanPriority2)
    PutReference(cp, row, c.Put.front(), {kFirst});
  else
    PutReference(cp, row, c.Put.front());
}

// Expects a round from RefRounds, since cases with the same key would overwrite each other. The
// names returned are for a test's messages.
std::string PutRefRound(Codeplug& cp, const std::vector<const RefCase*>& round) {
  std::string names;
  for (const RefCase* c : round) {
    PutRefCase(cp, *c);
    names += RefCaseName(*c) + "; ";
  }
  return names;
}

// Builds the line that reports a refused case, as place, old value and new value. It must not be
// given an allowed member case: with nothing dropped, the search below would run past the end of
// the values put.
std::string RefCaseLine(const Codeplug& cp, const RefCase& c) {
  const RefRow& row = RefOf(c.Id);
  std::size_t entry = 0;
  std::string from = std::to_string(c.Put.front()), to = std::to_string(c.Taken.front());
  // The first entry that differs is the dropped member. With {0, 4000, 3} put and {0, 3} taken
  // that is entry 1, reported as 4000 -> -1, although the list itself closes up.
  if (row.IsMembers()) {
    while (entry < c.Taken.size() && c.Put[entry] == c.Taken[entry]) ++entry;
    from = std::to_string(c.Put[entry]);
    to = "-1";
  }
  // The place is found from the field's position in `cp`, so this must be the codeplug the case
  // was written to.
  const std::optional<ValuePlace> place = PlaceOf(cp, {RefFieldAt(cp, row, WalkRecord(row), entry), row.Spot.Size});
  return (place ? PlaceText(*place) : std::string("?")) + ": " + from + " -> " + to;
}

std::vector<std::int64_t> RefCaseValues(const Codeplug& cp, const RefCase& c) { return ReferenceValues(cp, RefOf(c.Id)); }

// A list case reads, for example, as the field's name and number followed by "= 0,4000,3".
std::string RefCaseName(const RefCase& c) {
  std::string put;
  for (const std::int64_t v : c.Put) put += (put.empty() ? "" : ",") + std::to_string(v);
  return RefName(RefOf(c.Id)) + " = " + put;
}

}  // namespace tz::test

namespace tz::test {
namespace {

// Both are in use in MakeRefBase's layout, as slots kSecond and kThird.
constexpr std::size_t kKeptZone = 1, kEmptiedZone = 3;

// Replaces the whole member list, count included. The members must fit in CH_Index, and work
// channels `a` and `b` are stored unchecked.
void PutZoneMembers(Codeplug& cp, std::size_t z, const std::vector<std::int16_t>& members, std::int16_t a,
                    std::int16_t b) {
  zones& zone = cp.Zones[z];
  zone.CH_Index.fill(-1);
  std::copy(members.begin(), members.end(), zone.CH_Index.begin());
  zone.CH_Count = static_cast<std::int16_t>(members.size());
  zone.CurWorkCH = a;
  zone.CurWorkCH_Sub = b;
}

}  // namespace

// Sets up one zone that keeps part of its members and one that loses them all. 4001 and 4002 lie
// past the 4000 memory channels, so zone 1 is left with 5 and 8 and zone 3 with nothing. The A
// settings name the emptied zone and the B settings the kept one, so a change to either B setting
// is an error. A failed assertion leaves only this function, and the caller runs on.
void PutZonesLosingMembers(Codeplug& cp) {
  ASSERT_TRUE(InUse(std::as_const(cp).Zones[kKeptZone]) && InUse(std::as_const(cp).Zones[kEmptiedZone]));
  PutZoneMembers(cp, kKeptZone, {5, 4001, 4002, 8}, 5, 8);
  PutZoneMembers(cp, kEmptiedZone, {4001, 4002}, 4001, 4002);
  option& o = cp.RadioData.option;
  o.Work_Zone1 = static_cast<std::int16_t>(kEmptiedZone);
  // The priority zones count from one with 0 for none, while the work zones hold the slot itself:
  // zone 3 is 4 here and 3 above.
  o.PriZoneA = static_cast<std::uint8_t>(kEmptiedZone + 1);
  o.Work_Zone2 = static_cast<std::int16_t>(kKeptZone);
  o.PriZoneB = static_cast<std::uint8_t>(kKeptZone + 1);
}

// The name is read from the record, so the line is right only while the emptied zone still has it.
// The record number counts from one and is 4 here.
std::string ZoneLeftUseLine(const Codeplug& cp) {
  const zones& emptied = cp.Zones.Head()[kEmptiedZone];
  return "\"" + ToUtf8(emptied.ZoneName.View()) + "\", " + GetLangText(99655) + ", " + GetLangText(12002) + ", record " +
         std::to_string(kEmptiedZone + 1) + ": removed, as no member is left";
}

// Checks the codeplug after PutZonesLosingMembers and the taking of its references, then the lines
// that reported it. With `leftUseApart` the emptied zone's Valid change is not expected among
// `lines`.
void ExpectZonesLosingMembersTaken(const Codeplug& cp, std::vector<std::string> lines, bool leftUseApart) {
  const zones& kept = cp.Zones.Head()[kKeptZone];
  EXPECT_EQ(kept.Valid, 1);
  // The lower bound of 0 keeps a negative count from putting the end of the range before its
  // start.
  EXPECT_EQ(std::vector<int>(kept.CH_Index.begin(), kept.CH_Index.begin() + std::max<int>(kept.CH_Count, 0)),
            (std::vector<int>{5, 8}));
  EXPECT_EQ(kept.CurWorkCH, 5);
  EXPECT_EQ(kept.CurWorkCH_Sub, 8);
  const zones& emptied = cp.Zones.Head()[kEmptiedZone];
  EXPECT_EQ(emptied.Valid, 0);
  const option& o = cp.RadioData.option;
  // The two zeros differ in meaning: the work zone has no none value and goes to the first zone in
  // use, while the priority zone becomes none.
  EXPECT_EQ(o.Work_Zone1, 0);
  EXPECT_EQ(o.PriZoneA, 0);
  EXPECT_EQ(o.Work_Zone2, static_cast<std::int16_t>(kKeptZone));
  EXPECT_EQ(o.PriZoneB, kKeptZone + 1);
  // Looks the place up by the field itself, so callers must pass a field inside `cp` and not a
  // copy.
  const auto at = [&](const auto& field, const std::string& change) {
    const std::optional<ValuePlace> place = PlaceOf(cp, RefusedField::Of(field));
    return (place ? PlaceText(*place) : std::string("?")) + ": " + change;
  };
  // Members are reported at the entries they had before the list closed up, so the kept zone names
  // entries 1 and 2. The emptied zone's work channels get no line of their own.
  std::vector<std::string> expected = {at(kept.CH_Index[1], "4001 -> -1"),   at(kept.CH_Index[2], "4002 -> -1"),
                                       at(emptied.CH_Index[0], "4001 -> -1"), at(emptied.CH_Index[1], "4002 -> -1"),
                                       at(o.Work_Zone1, "3 -> 0"),            at(o.PriZoneA, "4 -> 0")};
  if (!leftUseApart) expected.push_back(at(emptied.Valid, "1 -> 0"));
  // Sorting both sides leaves the order of the report open, while a line too many, too few or
  // repeated still fails.
  std::sort(expected.begin(), expected.end());
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, expected);
}

}  // namespace tz::test
