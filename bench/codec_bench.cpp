// The radio codecs over full tables: 500,000 digital contacts packed with their sorted
// index and read back, the write-all of a codeplug with every list full, and the dry run an
// open asks of such a codeplug with 31,250, 125,000 and 500,000 digital contacts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>
#include <string>
#include <utility>

#include "codec/channel_codec.h"
#include "codec/contact_codec.h"
#include "codec/dispatch.h"
#include "codec/radio_contact_index.h"
#include "core/codeplug.h"
#include "core/comm_data.h"
#include "core/defaults.h"
#include "core/field_refs.h"
#include "core/field_values.h"
#include "core/value_place.h"
#include "core/transfer_map.h"

namespace tz {
namespace {

void FillContact(Contacts& c, std::int32_t i) {
  c.ID = i + 1;
  c.Valid = 1;
  c.Call_Type = static_cast<std::int16_t>(i % 2);
  // Spread the IDs so that the sort has work to do.
  c.Code = static_cast<std::int32_t>((static_cast<std::int64_t>(i) * 7919) % 16000000 + 1);
  c.Name.Assign(FromUtf8("Name " + std::to_string(i)));
  c.City.Assign(FromUtf8("City " + std::to_string(i % 1000)));
  c.CallSign.Assign(FromUtf8("CS" + std::to_string(i % 100000)));
  c.Prov.Assign("Province");
  c.Country.Assign("Country");
  c.Remarks.Assign(FromUtf8(i % 3 ? "" : "Remark"));
}

// The tables start as a new codeplug, once, before any benchmark fills them: what the fills
// leave alone holds what the program gives it.
void StartFromNew() {
  static const bool started = InitAllData();
  if (!started) throw std::runtime_error("no new codeplug");
}

void FillDigitContacts() {
  static bool done = false;
  if (done) return;
  StartFromNew();
  for (std::int32_t i = 0; i < kDigitContactCount; ++i) FillContact(Live().DigitContacts[static_cast<std::size_t>(i)], i);
  done = true;
}

void FillFullCodeplug() {
  static bool done = false;
  if (done) return;
  StartFromNew();
  FillDigitContacts();
  Codeplug& live = Live();
  for (std::int32_t i = 0; i < kChannelCount; ++i) {
    ChannelData& c = live.Channels[static_cast<std::size_t>(i)];
    c.ID = static_cast<std::int16_t>(i + 1);
    c.Valid = 1;
    c.RX_Fre = 400.0 + i * 0.0125;
    c.Offset_Fre = 5.0;
    c.Call_ID = i % kContactCount;
    c.GroupID = static_cast<std::int16_t>(i % 250 + 1);
    c.Name.Assign(FromUtf8("Channel " + std::to_string(i + 1)));
  }
  for (std::int32_t z = 0; z < kZoneCount; ++z) {
    zones& zone = live.Zones[static_cast<std::size_t>(z)];
    zone.Valid = 1;
    zone.CH_Count = kZoneMemberCount;
    for (std::int32_t j = 0; j < kZoneMemberCount; ++j) zone.CH_Index[static_cast<std::size_t>(j)] = static_cast<std::int16_t>((z * 16 + j) % 4000);
    // The work channels among the members, as the zone window keeps them.
    zone.CurWorkCH = zone.CH_Index[0];
    zone.CurWorkCH_Sub = zone.CH_Index[1];
    zone.ZoneName.Assign(FromUtf8("Zone " + std::to_string(z + 1)));
  }
  for (std::int32_t k = 0; k < kScanListCount; ++k) {
    ScanList& l = live.ScanLists[static_cast<std::size_t>(k)];
    l.Valid = 1;
    l.CH_Count = kScanMemberCount;
    for (std::int32_t j = 0; j < kScanMemberCount; ++j) l.CH_Index[static_cast<std::size_t>(j)] = static_cast<std::int16_t>((k * 16 + j) % 4000);
    l.Name.Assign(FromUtf8("Scan " + std::to_string(k + 1)));
  }
  for (std::int32_t i = 0; i < kSelfCodeCount; ++i) {
    SelfCodeData& r = live.SelfCode[static_cast<std::size_t>(i)];
    r.Valid = 1;
    r.Code = 1000 + i;
    r.Name.Assign(FromUtf8("Radio " + std::to_string(i + 1)));
  }
  // IDs that no digital contact has: a contact that one duplicates would leave the
  // contact index, and the write would have no contact index to sort and send.
  for (std::int32_t j = 0; j < kContactCount; ++j) {
    Contacts& c = live.Contacts[static_cast<std::size_t>(j)];
    FillContact(c, kDigitContactCount + j);
    c.ID = j + 1;
  }
  for (std::int32_t j = 0; j < kCommunicationUnitCount; ++j) {
    CommunicationUnit& u = live.CBs[static_cast<std::size_t>(j)];
    u.Valid = 1;
    u.CallID.Assign("1234567890123");
    u.Num = 13;
    u.CBName.Assign(FromUtf8("Book " + std::to_string(j)));
  }
  for (std::int32_t i = 0; i < kFmChannelCount; ++i) {
    live.FmChannels[static_cast<std::size_t>(i)].Valid = 1;
    live.FmChannels[static_cast<std::size_t>(i)].RxFre = 88.0 + i * 0.1;
    live.AmChannels[static_cast<std::size_t>(i)].Valid = 1;
    live.AmChannels[static_cast<std::size_t>(i)].RxFre = 118.0 + i * 0.025;
  }
  // What the fill leaves outside a field's values or a reference's rule (the alarm's channels
  // naming channels of the other kind) is taken as an open takes it: the write and the dry run
  // are asked of a codeplug the program keeps.
  std::vector<TakenValue> taken = TakeOutsideStatement(live);
  if (!TakeValues(live, taken) || !TakeOutsideReferencesInto(live, taken))
    throw std::runtime_error("the full codeplug cannot be taken inside");
  done = true;
}

// A write starts from a cleared image and a cleared transfer map.
void ClearForWrite() {
  ClearCommData();
  std::fill(TransferMap().begin(), TransferMap().end(), std::uint8_t{0});
}

void BM_EncodeDigitContacts(benchmark::State& state) {
  FillDigitContacts();
  CodecState().DataKinds = {1, 0};
  for (auto _ : state) {
    state.PauseTiming();
    ClearForWrite();
    state.ResumeTiming();
    CodecState().EncodeOK = true;
    InitContactIndex();
    SetCommDataByContact();
    benchmark::DoNotOptimize(RadioContactIndex().ContactIndexPadded);
  }
  if (!CodecState().EncodeOK) state.SkipWithError("encoding failed");
  state.SetItemsProcessed(state.iterations() * kDigitContactCount);
}
BENCHMARK(BM_EncodeDigitContacts)->Unit(benchmark::kMillisecond);

void BM_DecodeDigitContacts(benchmark::State& state) {
  FillDigitContacts();
  CodecState().DataKinds = {1, 0};
  ClearForWrite();
  InitContactIndex();
  SetCommDataByContact();
  for (auto _ : state) {
    CodecState().DecodeOK = true;
    GetContactFromCommData();
    benchmark::DoNotOptimize(Live().DigitContacts[kDigitContactCount - 1].Valid);
  }
  if (!CodecState().DecodeOK || Live().DigitContacts[kDigitContactCount - 1].Valid != 1)
    state.SkipWithError("decoding failed");
  state.SetItemsProcessed(state.iterations() * kDigitContactCount);
}
BENCHMARK(BM_DecodeDigitContacts)->Unit(benchmark::kMillisecond);

void BM_WriteAllFullCodeplug(benchmark::State& state) {
  FillFullCodeplug();
  for (auto _ : state) {
    state.PauseTiming();
    ClearForWrite();
    state.ResumeTiming();
    benchmark::DoNotOptimize(EncodeAll({1, 1}));
  }
  if (!CodecState().EncodeOK) state.SkipWithError("encoding failed");
  if (RadioContactIndex().ContactIndexCount != kContactCount) state.SkipWithError("contacts left out of the index");
}
BENCHMARK(BM_WriteAllFullCodeplug)->Unit(benchmark::kMillisecond);

// The full codeplug with its first `digital` digital contacts, as an open of a file of so many
// leaves it: the slots after them not made. Made once per count.
Codeplug& FullCodeplugOf(std::int64_t digital) {
  FillFullCodeplug();
  if (digital >= kDigitContactCount) return Live();
  static std::map<std::int64_t, std::unique_ptr<Codeplug>> made;
  std::unique_ptr<Codeplug>& cp = made[digital];
  if (!cp) {
    cp = std::make_unique<Codeplug>(Live());
    const auto head = std::as_const(Live().DigitContacts).Head();
    cp->DigitContacts.Assign(head.first(static_cast<std::size_t>(digital)));
  }
  return *cp;
}

// What Open adds to every road: the dry run of the encoders over the same full codeplug (the
// digital contacts asked only whether the packed area holds them), at 31,250, 125,000 and
// 500,000 digital contacts.
void BM_DryRunFullCodeplug(benchmark::State& state) {
  Codeplug& cp = FullCodeplugOf(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(DryRunRefusal(cp));
  if (const auto refused = DryRunRefusal(cp)) {
    const std::optional<ValuePlace> place = refused->empty() ? std::nullopt : PlaceOf(cp, refused->front());
    state.SkipWithError(("the dry run refused the codeplug: " + (place ? PlaceText(*place) : std::string("?"))).c_str());
  }
}
BENCHMARK(BM_DryRunFullCodeplug)->Arg(31'250)->Arg(125'000)->Arg(kDigitContactCount)->Unit(benchmark::kMillisecond);

// The walk of every reference of the same full codeplug, as the open's dry run, the radio read
// and the write ask it, beside its floor: a plain check of what may lie outside there, every
// member of every list in use within its list (a group list's up to its first empty one), each
// zone's work channels among its members and each channel's roaming zone within the zones.
void BM_ReferenceWalk(benchmark::State& state) {
  FillFullCodeplug();
  if (FirstOutsideReference(Live())) state.SkipWithError("a reference of the codeplug may not stand");
  for (auto _ : state) benchmark::DoNotOptimize(TakeOutsideReferences(Live()));
}
BENCHMARK(BM_ReferenceWalk)->Unit(benchmark::kMicrosecond);

template <class Members>
bool PlainMembersWithin(const Members& members, std::int32_t count, std::int64_t slots) {
  bool within = true;
  for (std::int32_t k = 0; k < count; ++k) {
    const std::int64_t m = members[static_cast<std::size_t>(k)];
    within &= m >= 0 && m < slots;
  }
  return within;
}

bool PlainReferencesStand(const Codeplug& c) {
  bool stand = true;
  for (const zones& z : c.Zones.Head()) {
    if (z.Valid < 1) continue;
    const std::int32_t n = std::clamp<std::int32_t>(z.CH_Count, 0, kZoneMemberCount);
    const auto* first = z.CH_Index.data();
    const auto* end = first + n;
    stand &= PlainMembersWithin(z.CH_Index, n, kMemoryChannelCount);
    stand &= std::find(first, end, z.CurWorkCH) != end && std::find(first, end, z.CurWorkCH_Sub) != end;
  }
  for (const ScanList& l : c.ScanLists.Head())
    if (l.Valid >= 1)
      stand &= PlainMembersWithin(l.CH_Index, std::clamp<std::int32_t>(l.CH_Count, 0, kScanMemberCount), kMemoryChannelCount);
  for (const GroupCallS_64& g : c.GCallList.Head()) {
    if (g.Valid < 1) continue;
    std::int32_t n = 0;
    while (n < std::clamp<std::int32_t>(g.G_Count, 0, kGroupListMemberCount) && g.G_Call[static_cast<std::size_t>(n)] >= 0) ++n;
    stand &= PlainMembersWithin(g.G_Call, n, kContactCount);
  }
  for (const Cur_RomaZones& z : c.RoamZones.Head())
    if (z.Valid >= 1)
      stand &= PlainMembersWithin(z.RomaCH_Index, std::clamp<std::int32_t>(z.RomaCH_Count, 0, kRoamZoneMemberCount), kRoamChannelCount);
  for (const ChannelData& ch : c.Channels.Head()) stand &= ch.Valid < 1 || ch.CurRoamZone <= kRoamZoneCount;
  return stand;
}

void BM_ReferenceWalk_Floor(benchmark::State& state) {
  FillFullCodeplug();
  const Codeplug& c = Live();
  if (!PlainReferencesStand(c)) state.SkipWithError("the plain check finds a reference outside");
  for (auto _ : state) benchmark::DoNotOptimize(PlainReferencesStand(c));
}
BENCHMARK(BM_ReferenceWalk_Floor)->Unit(benchmark::kMicrosecond);

// A radio whose 4000 channels carry no names: the read names every one of them.
void BM_DecodeNamelessChannels(benchmark::State& state) {
  Codeplug& live = Live();
  for (std::int32_t i = 0; i < kMemoryChannelCount; ++i) {
    ChannelData& c = live.Channels[static_cast<std::size_t>(i)];
    c.ID = static_cast<std::int16_t>(i + 1);
    c.Valid = 1;
    c.RX_Fre = 400.0 + i * 0.0125;
    c.Name.Assign("");
  }
  CodecState().DataKinds = {0, 1};
  ClearForWrite();
  CodecState().EncodeOK = true;
  SetCommDataByChannel();
  for (auto _ : state) {
    CodecState().DecodeOK = true;
    GetFreFromCommData();
    benchmark::DoNotOptimize(Live().Channels[kMemoryChannelCount - 1].Name);
  }
  if (!CodecState().DecodeOK || Live().Channels[kMemoryChannelCount - 1].Name.Text() != "Chann4000")
    state.SkipWithError("decoding failed");
  state.SetItemsProcessed(state.iterations() * kMemoryChannelCount);
}
BENCHMARK(BM_DecodeNamelessChannels)->Unit(benchmark::kMillisecond);

// The 10,000 contacts of a full codeplug read back; every one rebinds the channels and
// group lists that name it.
void BM_DecodeContacts(benchmark::State& state) {
  FillFullCodeplug();
  ClearForWrite();
  if (!EncodeAll({0, 1})) state.SkipWithError("encoding failed");
  CodecState().DataKinds = {0, 1};
  for (auto _ : state) {
    CodecState().DecodeOK = true;
    GetContactFromCommData();
    benchmark::DoNotOptimize(Live().Contacts[kContactCount - 1].Valid);
  }
  if (!CodecState().DecodeOK || Live().Contacts[kContactCount - 1].Valid != 1) state.SkipWithError("decoding failed");
  state.SetItemsProcessed(state.iterations() * kContactCount);
}
BENCHMARK(BM_DecodeContacts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tz

BENCHMARK_MAIN();
