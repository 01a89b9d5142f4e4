// What every reference between records may point at (core/field_refs.h), beside what the
// fields may hold (core/records/*_values.cpp).
//
// A slot not in use may stay referenced unless a row says it must name a record in use: the
// radio keeps the number, and an open, a read, a window and a CSV list keep it. The "current"
// settings (the work zones, the current FM and AM channels, the alarm channels and codes, the
// priority zones and the selected repeater offsets) and a hot key's text name a record in use
// or none, as the editors' upkeep keeps them and the radio sends them. A zone's work channel
// is one of its members. What a reference becomes when its record leaves use follows the
// editors' upkeep: the contact and radio ID of a channel the first one in use, the signalling
// codes the first in use, the member lists drop the member, a zone's work channels the first
// member naming a channel in use, the rest none.
//
// Not references of a list: a power-on channel (StartCurChan1/2) is a position in the power-on
// zone's member list, and a scan list's Zone_Index is kept beside its members and never sent.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/codeplug.h"
#include "core/field_refs.h"

namespace tz {
namespace {

// One row, built a property at a time; a field name the record lacks does not compile.
template <class R>
struct RowOf {
  RefRow r;
  constexpr RowOf(Ref id, RefHolder holder, std::string_view field, RefList list, std::int32_t slots) {
    r.Id = id;
    r.Field = field;
    r.Holder = holder;
    r.Spot = field_spot::In<R>(field);
    r.List = list;
    r.Slots = slots;
  }
  // Stores the slot + base: 1 for a number from 1, 2 for a scan list's priority channel.
  constexpr RowOf From(std::int32_t base) const {
    RowOf o = *this;
    o.r.Base = base;
    return o;
  }
  constexpr RowOf None(std::int32_t v) const {
    RowOf o = *this;
    if (o.r.NoneCount >= o.r.None.size()) throw "two none values at the most";
    o.r.None[o.r.NoneCount++] = v;
    return o;
  }
  constexpr RowOf Members(std::string_view count) const {
    RowOf o = *this;
    o.r.CountSpot = field_spot::In<R>(count);
    o.r.Gone = RefGone::Drop;
    return o;
  }
  // The write and the files cut the list at its first empty (negative) member.
  constexpr RowOf EndsAtEmpty() const {
    RowOf o = *this;
    o.r.EndsAtEmpty = true;
    return o;
  }
  constexpr RowOf When(std::string_view field, std::int32_t value) const {
    RowOf o = *this;
    o.r.WhenSpot = field_spot::In<R>(field);
    o.r.WhenValue = value;
    return o;
  }
  constexpr RowOf Of(RefKind kind) const {
    RowOf o = *this;
    o.r.Kind = kind;
    return o;
  }
  // The field names a record in use or none.
  constexpr RowOf InUseOnly() const {
    RowOf o = *this;
    o.r.KeepsUnused = false;
    return o;
  }
  // The field names one of the record's own members.
  constexpr RowOf AmongMembers() const {
    RowOf o = *this;
    o.r.AmongMembers = true;
    return o;
  }
  constexpr RowOf Gone(RefGone gone) const {
    RowOf o = *this;
    o.r.Gone = gone;
    return o;
  }
  constexpr RowOf Csv(bool bare, bool emptyIsFirst, std::int32_t none1 = 0, std::int32_t none2 = 0) const {
    RowOf o = *this;
    o.r.Csv = RefCsv{bare, emptyIsFirst, {none1, none2}};
    return o;
  }
  constexpr operator RefRow() const { return r; }
};

using H = RefHolder;
using L = RefList;

// The words of a CSV cell: a scan or group list's "none", the "off" of a roaming zone, a
// quick call's or hot key's "none" target, and a scan list's two fixed priority choices.
constexpr std::int32_t kNoneWord = 20089;
constexpr std::int32_t kOffWord = 20050;
constexpr std::int32_t kNoTargetWord = 30350;
constexpr std::int32_t kPriorityOffWord = 2430;
constexpr std::int32_t kPrioritySelectedWord = 10320;

constexpr std::array<RefRow, kRefCount> kRows = {
    RowOf<ChannelData>(Ref::ChannelContact, H::Channels, "Call_ID", L::Contacts, kContactCount)
        .Gone(RefGone::ToFirstOrKeep)
        .Csv(false, true),
    RowOf<ChannelData>(Ref::ChannelRadioId, H::Channels, "Own_ID", L::RadioIds, kSelfCodeCount)
        .Gone(RefGone::ToFirstOrKeep)
        .Csv(false, true),
    RowOf<ChannelData>(Ref::ChannelScanList, H::Channels, "ScanList", L::ScanLists, kScanListCount)
        .None(255)
        .Csv(true, false, kNoneWord),
    RowOf<ChannelData>(Ref::ChannelGroupList, H::Channels, "GroupID", L::GroupLists, kGroupListCount)
        .From(1)
        .None(0)
        .Csv(true, false, kNoneWord),
    RowOf<ChannelData>(Ref::ChannelRoamZone, H::Channels, "CurRoamZone", L::RoamZones, kRoamZoneCount)
        .From(1)
        .None(0)
        .Csv(false, false, kOffWord),
    RowOf<ChannelData>(Ref::ChannelDtmfCode, H::Channels, "DTMFCode", L::DtmfCodes, kDtmfCodeCount)
        .Gone(RefGone::ToFirst)
        .Csv(true, false),
    RowOf<ChannelData>(Ref::ChannelTwoToneCode, H::Channels, "RPGRCODE_2T", L::TwoToneCodes, kTone2CodeCount)
        .Gone(RefGone::ToFirst)
        .Csv(true, false),
    RowOf<ChannelData>(Ref::ChannelFiveToneCode, H::Channels, "RPGRCODE_5T", L::FiveToneCodes, kTone5CodeCount)
        .Gone(RefGone::ToFirst)
        .Csv(true, false),
    RowOf<ChannelData>(Ref::ChannelTwoToneDecode, H::Channels, "R2ToneDecGroup", L::TwoToneDecodes,
                       kTone2DecodeCount)
        .From(1)
        .None(0)
        .Gone(RefGone::ToFirst)
        .Csv(true, false),
    // The radio's read of a zone's or scan list's members stops at the first past the memory
    // channels: a VFO channel is no member.
    RowOf<zones>(Ref::ZoneMembers, H::Zones, "CH_Index", L::Channels, kMemoryChannelCount)
        .Members("CH_Count")
        .Csv(false, false),
    // The radio keeps a work channel as a place in the zone's member list.
    RowOf<zones>(Ref::ZoneWorkChannelA, H::Zones, "CurWorkCH", L::Channels, kMemoryChannelCount)
        .AmongMembers()
        .Gone(RefGone::ToFirstMember)
        .Csv(false, false),
    RowOf<zones>(Ref::ZoneWorkChannelB, H::Zones, "CurWorkCH_Sub", L::Channels, kMemoryChannelCount)
        .AmongMembers()
        .Gone(RefGone::ToOtherMember)
        .Csv(false, false),
    RowOf<ScanList>(Ref::ScanMembers, H::ScanLists, "CH_Index", L::Channels, kMemoryChannelCount)
        .Members("CH_Count")
        .Csv(false, false),
    // Any memory channel: the radio keeps the channel's number from 1, the last one's 4000 too.
    RowOf<ScanList>(Ref::ScanPriority1, H::ScanLists, "ScanSet.Scn_PriorityCH1", L::Channels, kMemoryChannelCount)
        .From(2)
        .None(0)
        .None(1)
        .Csv(false, false, kPriorityOffWord, kPrioritySelectedWord),
    RowOf<ScanList>(Ref::ScanPriority2, H::ScanLists, "ScanSet.Scn_PriorityCH2", L::Channels, kMemoryChannelCount)
        .From(2)
        .None(0)
        .None(1)
        .Csv(false, false, kPriorityOffWord, kPrioritySelectedWord),
    // A receive group list holds group call contacts only.
    RowOf<GroupCallS_64>(Ref::GroupMembers, H::GroupLists, "G_Call", L::Contacts, kContactCount)
        .Members("G_Count")
        .EndsAtEmpty()
        .Of(RefKind::Group)
        .Csv(false, false),
    RowOf<Cur_RomaZones>(Ref::RoamZoneMembers, H::RoamZones, "RomaCH_Index", L::RoamChannels, kRoamChannelCount)
        .Members("RomaCH_Count")
        .Csv(false, false),
    // The radio's off is 254; the window, the files and the lists give 255.
    RowOf<ZoneBarData>(Ref::ZoneBarZone, H::ZoneBars, "ZoneIndex", L::Zones, kZoneCount).None(255).None(254).Csv(true,
                                                                                                               false),
    RowOf<alert_Information>(Ref::AlarmAnalogChannel, H::Alarm, "AnaChan", L::Channels, kMemoryChannelCount)
        .Of(RefKind::Analog)
        .InUseOnly()
        .Gone(RefGone::ToFirst),
    RowOf<alert_Information>(Ref::AlarmDigitalChannel, H::Alarm, "DigiChan", L::Channels, kMemoryChannelCount)
        .Of(RefKind::Digital)
        .InUseOnly()
        .Gone(RefGone::ToFirst),
    RowOf<alert_Information>(Ref::AlarmDtmfCode, H::Alarm, "Tone_ID", L::DtmfCodes, kDtmfCodeCount)
        .When("ToneType", 1)
        .InUseOnly()
        .Gone(RefGone::ToFirst),
    RowOf<alert_Information>(Ref::AlarmFiveToneCode, H::Alarm, "Tone_ID", L::FiveToneCodes, kTone5CodeCount)
        .When("ToneType", 2)
        .InUseOnly()
        .Gone(RefGone::ToFirst),
    RowOf<QuickCallEntry>(Ref::QuickCallDtmfCode, H::QuickCalls, "Call_ID", L::DtmfCodes, kDtmfCodeCount)
        .When("Kind", 1)
        .From(1)
        .None(0)
        .Csv(true, false, kNoTargetWord),
    RowOf<QuickCallEntry>(Ref::QuickCallTwoToneCode, H::QuickCalls, "Call_ID", L::TwoToneCodes, kTone2CodeCount)
        .When("Kind", 2)
        .From(1)
        .None(0)
        .Csv(true, false, kNoTargetWord),
    RowOf<QuickCallEntry>(Ref::QuickCallFiveToneCode, H::QuickCalls, "Call_ID", L::FiveToneCodes, kTone5CodeCount)
        .When("Kind", 3)
        .From(1)
        .None(0)
        .Csv(true, false, kNoTargetWord),
    RowOf<OneKeyEntry>(Ref::HotKeyQuickCall, H::HotKeys, "CallList", L::QuickCalls, kQuickCallCount)
        .When("CallAttr", 1)
        .From(1)
        .None(0)
        .Csv(false, false, kNoTargetWord),
    RowOf<OneKeyEntry>(Ref::HotKeyContact, H::HotKeys, "CallList", L::Contacts, kContactCount)
        .When("CallAttr", 2)
        .From(1)
        .None(0)
        .Csv(false, false, kNoTargetWord),
    // The radio sends only a text in use: a key naming another sends none.
    RowOf<OneKeyEntry>(Ref::HotKeySms, H::HotKeys, "Content_ID", L::PrefabSms, kSmsCount)
        .When("CallKind", 4)
        .From(1)
        .None(0)
        .InUseOnly()
        .Csv(true, false),
    RowOf<OneKeyEntry>(Ref::HotKeyStatusText, H::HotKeys, "Content_ID", L::StatusTexts, kStatusTextCount)
        .When("CallKind", 6)
        .From(1)
        .None(0)
        .InUseOnly()
        .Csv(true, false),
    RowOf<option>(Ref::WorkZoneA, H::Settings, "Work_Zone1", L::Zones, kZoneCount).InUseOnly().Gone(RefGone::ToFirst),
    RowOf<option>(Ref::WorkZoneB, H::Settings, "Work_Zone2", L::Zones, kZoneCount).InUseOnly().Gone(RefGone::ToFirst),
    RowOf<option>(Ref::PriorityZoneA, H::Settings, "PriZoneA", L::Zones, kZoneCount).From(1).None(0).InUseOnly(),
    RowOf<option>(Ref::PriorityZoneB, H::Settings, "PriZoneB", L::Zones, kZoneCount).From(1).None(0).InUseOnly(),
    // The VFO entry after the hundred FM channels is no current channel.
    RowOf<option>(Ref::CurrentFmChannel, H::Settings, "Work_FMCH", L::FmChannels, kFmVfo)
        .InUseOnly()
        .Gone(RefGone::ToFirst),
    RowOf<option>(Ref::UhfAutoRepOffset, H::Settings, "UhfAutoRep", L::AutoRepOffsets, kAutoRepFreqCount)
        .From(1)
        .None(0)
        .InUseOnly(),
    RowOf<option>(Ref::VhfAutoRepOffset, H::Settings, "VhfAutoRep", L::AutoRepOffsets, kAutoRepFreqCount)
        .From(1)
        .None(0)
        .InUseOnly(),
    RowOf<Optional_Ex>(Ref::StartZoneA, H::MoreSettings, "StartZone1", L::Zones, kZoneCount).Gone(RefGone::ToFirst),
    RowOf<Optional_Ex>(Ref::StartZoneB, H::MoreSettings, "StartZone2", L::Zones, kZoneCount).Gone(RefGone::ToFirst),
    RowOf<Optional_Ex>(Ref::CurrentRoamZone, H::MoreSettings, "CurRoamZone", L::RoamZones, kRoamZoneCount)
        .Gone(RefGone::ToFirst),
    RowOf<Optional_Ex>(Ref::CurrentAmChannel, H::MoreSettings, "Work_AMCH", L::AmChannels, kAmVfo)
        .InUseOnly()
        .Gone(RefGone::ToFirst),
    // A channel's number, the VFO channels included.
    RowOf<APRS_Information>(Ref::AprsReportChannel, H::Aprs, "DigiUpChan", L::Channels, kChannelCount)
        .From(1)
        .None(0)
        .Csv(true, false),
};

constexpr bool InRefOrder() {
  for (std::size_t i = 0; i < kRows.size(); ++i)
    if (static_cast<std::size_t>(kRows[i].Id) != i) return false;
  return true;
}
static_assert(InRefOrder(), "the rows stand in the order of Ref");

}  // namespace

std::span<const RefRow> ReferenceRows() { return kRows; }

const RefRow& RefOf(Ref id) { return kRows[static_cast<std::size_t>(id)]; }

}  // namespace tz
