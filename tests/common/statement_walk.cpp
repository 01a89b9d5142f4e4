/*
 * Turns the codeplug's field statements into a flat list of places, each a stated row, an entry
 * number and function pointers that find the record, so the same place works on whichever codeplug
 * is handed in. A test takes a place, derives values around the limits of its row, stores one
 * through the place and reads it back. The places reach record 0 of each table they name, so a
 * codeplug is first filled until those records are in use. Fields whose allowed values hang on
 * other lists are dropped while the places are built. Nothing is kept between calls.
 */
#include "tests/common/statement_walk.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <type_traits>

#include "core/defaults.h"
#include "core/field_refs.h"
#include "core/record_in_use.h"

namespace tz::test {
namespace {

// Whether references of `holder` lie in records of type R, and the name the statement of R
// gives a reference's field.
template <class R>
bool HeldIn(RefHolder holder) {
  // R is fixed at compile time, so each case compares the one type its holder's references lie in
  // with R. Two holders share OneKeyData, so a match here does not yet tell which part of that
  // record is meant; the prefix from StatedNameOf does. A holder outside the cases falls through
  // to false.
  switch (holder) {
    case RefHolder::Channels: return std::is_same_v<R, ChannelData>;
    case RefHolder::Zones: return std::is_same_v<R, zones>;
    case RefHolder::ScanLists: return std::is_same_v<R, ScanList>;
    case RefHolder::GroupLists: return std::is_same_v<R, GroupCallS_64>;
    case RefHolder::RoamZones: return std::is_same_v<R, Cur_RomaZones>;
    case RefHolder::ZoneBars: return std::is_same_v<R, ZoneBarData>;
    case RefHolder::Alarm: return std::is_same_v<R, alert_Information>;
    case RefHolder::QuickCalls:
    case RefHolder::HotKeys: return std::is_same_v<R, OneKeyData>;
    case RefHolder::Settings: return std::is_same_v<R, option>;
    case RefHolder::MoreSettings: return std::is_same_v<R, Optional_Ex>;
    case RefHolder::Aprs: return std::is_same_v<R, APRS_Information>;
  }
  return false;
}
std::string StatedNameOf(const RefRow& row) {
  // The prefix is compared letter for letter with the statement's row name in NarrowedByReference,
  // so its spelling, "QiuckCall." included, has to stay the same as there. With a differing prefix
  // the reference would match no row and its field would stay in the walk.
  if (row.Holder == RefHolder::HotKeys) return "OneKeys." + std::string(row.Field);
  if (row.Holder == RefHolder::QuickCalls) return "QiuckCall." + std::string(row.Field);
  return std::string(row.Field);
}

// Whether the field of R stated as `name` is a reference whose rows let fewer of its values
// stand than the statement holds: one that must name a record in use, or one of the record's
// members, or names another list by another field's value. Which of its values stand hangs on
// the other lists, so a walk of the statement alone cannot try them: the references' own
// walk does (tests/common/ref_walk.h).
template <class R>
bool NarrowedByReference(std::string_view name) {
  // One narrowing row is enough to leave the field out, even if other rows for the same field
  // would not narrow it. A reference that keeps unused targets, is not tied to the record's
  // members and has an empty WhenSpot stays in the walk.
  for (const RefRow& row : ReferenceRows())
    if (HeldIn<R>(row.Holder) && StatedNameOf(row) == name &&
        (!row.KeepsUnused || row.AmongMembers || row.WhenSpot.Size != 0))
      return true;
  return false;
}

// `record` and `recordOf` must lead to the same record, one for writing and one for reading, and
// that record must be an R, because offsets from R's statement are added to its address.
template <class R>
void AddPlaces(std::vector<StatedPlace>& out, const std::string& where, void* (*record)(Codeplug&),
               const void* (*recordOf)(const Codeplug&), bool (*inUse)(const Codeplug&), bool digital = false) {
  // The digital contacts are of the contact list's record type with a statement of their own.
  const std::span<const StatedField> rows = digital ? DigitContactStatement() : StatementOf<R>();
  for (const StatedField& row : rows) {
    if (NarrowedByReference<R>(row.Name)) continue;
    // Each entry of an array field becomes a place of its own: a Count of 4 gives names ending in
    // #0 to #3, while a Count of 1 keeps the bare name.
    for (std::uint16_t e = 0; e < row.Spot.Count; ++e) {
      std::string name = where + "." + std::string(row.Name);
      if (row.Spot.Count > 1) name += "#" + std::to_string(e);
      // The place keeps the address of the row, not a copy, so the statement's rows must outlive
      // the list of places.
      out.push_back({name, &row, e, record, recordOf, digital, inUse});
    }
  }
}

// The places of a single record reached by `Get` and of record 0 of a table reached by `Get`.
#define TZ_SINGLE(Type, expr)                                                                       \
  AddPlaces<Type>(                                                                                  \
      out, #expr, [](Codeplug& cp) -> void* { return &cp.expr; },                                   \
      [](const Codeplug& cp) -> const void* { return &cp.expr; }, [](const Codeplug&) { return true; })
// The lambdas capture nothing, which lets them turn into the plain function pointers StatedPlace
// holds. InUse runs when a test asks, on the codeplug it passes, not when the list is built.
// __VA_OPT__ adds the comma only when a further argument follows, so tables without one fall back
// to `digital = false`.
#define TZ_FIRST(Type, table, ...)                                                                  \
  AddPlaces<Type>(                                                                                  \
      out, #table "[0]", [](Codeplug& cp) -> void* { return &cp.table[0]; },                        \
      [](const Codeplug& cp) -> const void* { return &cp.table[0]; },                               \
      [](const Codeplug& cp) { return InUse(cp.table[0]); } __VA_OPT__(, ) __VA_ARGS__)

}  // namespace

std::vector<StatedPlace> StatedPlaces() {
  std::vector<StatedPlace> out;
  TZ_SINGLE(Tone5Data, RadioData.Tone5Data);
  TZ_SINGLE(DTMFData, RadioData.DTMFData);
  TZ_SINGLE(Tone2Data, RadioData.Tone2Data);
  TZ_SINGLE(option, RadioData.option);
  TZ_SINGLE(alert_Information, RadioData.alert_Information);
  TZ_SINGLE(OneKeyData, RadioData.OneKeyData);
  TZ_SINGLE(Opt_ToneTip, ToneTip);
  TZ_SINGLE(APRS_Information, Aprs);
  TZ_SINGLE(Optional_Ex, OptionalEx);
  TZ_SINGLE(Talk_Alias, TalkAlias);
  TZ_FIRST(ChannelData, Channels);
  TZ_FIRST(SelfCodeData, SelfCode);
  TZ_FIRST(zones, Zones);
  TZ_FIRST(ScanList, ScanLists);
  TZ_FIRST(CommunicationUnit, CBs);
  TZ_FIRST(Contacts, Contacts);
  TZ_FIRST(Cur_RomaZones, RoamZones);
  TZ_FIRST(emg_codes, EMGCodes);
  TZ_FIRST(ZoneBarData, ZoneBars);
  TZ_FIRST(AmChannelData, AmChannels);
  TZ_FIRST(Arc4KeyData, Arc4Keys);
  TZ_FIRST(SMSData, PreSMS);
  TZ_FIRST(Fmdata, FmChannels);
  TZ_FIRST(GroupCallS_64, GCallList);
  TZ_FIRST(EMG_Code32s, EMGCode32);
  // The same record type as the Contacts table above; the extra `true` selects the digital
  // contacts' own statement and marks the places as Digital.
  TZ_FIRST(Contacts, DigitContacts, true);
  TZ_FIRST(Wander_Channel, RoamChannels);
  TZ_FIRST(Tone2_Decode, Tone2Decodes);
  return out;
}

#undef TZ_SINGLE
#undef TZ_FIRST

std::int64_t StorageLeast(Storage kind) {
  switch (kind) {
    case Storage::I8: return std::numeric_limits<std::int8_t>::min();
    case Storage::I16: return std::numeric_limits<std::int16_t>::min();
    case Storage::I32: return std::numeric_limits<std::int32_t>::min();
    default: return 0;
  }
}

// A kind that is not one of the whole-number storages gives 0 here and in StorageLeast, so
// ProbesOf could keep no value but 0 for it.
std::int64_t StorageMost(Storage kind) {
  switch (kind) {
    case Storage::I8: return std::numeric_limits<std::int8_t>::max();
    case Storage::U8: return std::numeric_limits<std::uint8_t>::max();
    case Storage::I16: return std::numeric_limits<std::int16_t>::max();
    case Storage::U16: return std::numeric_limits<std::uint16_t>::max();
    case Storage::I32: return std::numeric_limits<std::int32_t>::max();
    case Storage::U32: return std::numeric_limits<std::uint32_t>::max();
    default: return 0;
  }
}

std::vector<Probe> ProbesOf(const StatedField& row) {
  const FieldValues& v = row.Values;
  const std::int64_t least = StorageLeast(row.Spot.Kind);
  const std::int64_t most = StorageMost(row.Spot.Kind);
  // Repeats and values the storage cannot hold are allowed here and dropped below. For a U8 field
  // with least 1 and most 5 this starts as 1, 5, 0, 6, 0, 255 and ends as 1, 5, 0, 6, 255.
  std::vector<std::int64_t> values = {v.Least(), v.Most(), v.Least() - 1, v.Most() + 1, least, most};
  if (v.HasFresh) values.push_back(v.Fresh);
  // Each end of each run of a listed set, and the gaps beside them.
  for (std::uint16_t i = 0; i < v.ListSize; ++i) {
    const std::int64_t x = v.List[i];
    // A run starts where the entry before is not x - 1 and ends where the next is not x + 1, which
    // relies on an ascending list. For 1, 2, 3, 7 the two tests add 0 and 1, then 3 and 4, then 6
    // and 7, then 7 and 8; the 2 inside a run adds nothing.
    if (i == 0 || v.List[i - 1] != x - 1) values.push_back(x - 1), values.push_back(x);
    if (i + 1 == v.ListSize || v.List[i + 1] != x + 1) values.push_back(x), values.push_back(x + 1);
  }
  std::vector<Probe> out;
  for (const std::int64_t x : values) {
    // PutWholeAt cuts a value to the storage's width, so 256 tried on a U8 field would be stored
    // as 0 and test another value than the one named.
    if (x < least || x > most) continue;
    if (std::any_of(out.begin(), out.end(), [x](const Probe& p) { return p.Value == x; })) continue;
    out.push_back({x, v.Holds(x)});
  }
  return out;
}

std::int64_t WholeOf(const StatedPlace& p, const Codeplug& cp) { return WholeAt(p.Row->Spot, p.At(cp)); }

void SetWhole(const StatedPlace& p, Codeplug& cp, std::int64_t v) { PutWholeAt(*p.Row, p.At(cp), v); }

void PutWholeAt(const StatedField& row, void* at, std::int64_t v) {
  // The type of `t` sets how many bytes are written, so neighbouring fields stay untouched, and
  // memcpy does not need `at` to be aligned for that type.
  const auto store = [&](auto t) { std::memcpy(at, &t, sizeof t); };
  switch (row.Spot.Kind) {
    case Storage::I8: return store(static_cast<std::int8_t>(v));
    case Storage::U8: return store(static_cast<std::uint8_t>(v));
    case Storage::I16: return store(static_cast<std::int16_t>(v));
    case Storage::U16: return store(static_cast<std::uint16_t>(v));
    case Storage::I32: return store(static_cast<std::int32_t>(v));
    case Storage::U32: return store(static_cast<std::uint32_t>(v));
    default: return;
  }
}

void IntoStatement(std::span<const StatedField> statement, void* record) {
  for (const StatedField& row : statement) {
    const FieldValues& v = row.Values;
    // Text and other forms are passed over, and a whole number the statement already holds keeps
    // its value.
    if (v.Kind != FieldValues::Form::Whole) continue;
    for (std::uint16_t e = 0; e < row.Spot.Count; ++e) {
      void* at = static_cast<std::byte*>(record) + row.Spot.Offset + e * row.Spot.Stride;
      if (Inside(row, at)) continue;
      const std::int64_t was = WholeAt(row.Spot, at);
      // The storages are at most 32 bits wide, so negating even the least I32 value fits in 64
      // bits.
      const std::int64_t k = was < 0 ? -was : was;
      // With Lo 1 and Hi 5, a value of 9 gives 1 + 9 % 5 = 5; with a list of three entries, 200
      // takes entry 200 % 3 = 2, the third. Values a whole span apart, such as 9 and 14, end up
      // equal. Hi must not be below Lo, since the span is the divisor.
      PutWholeAt(row, at, v.ListSize ? v.List[k % v.ListSize] : v.Lo + k % (v.Hi - v.Lo + 1));
    }
  }
}

namespace {

template <std::size_t N>
FixedText<N> Named(const char* text) {
  FixedText<N> t;
  t.AssignEnded(CpText::OfBytes(std::string_view(text)));
  return t;
}

}  // namespace

// Fills the codeplug in place and does not reset it, so the caller brings one that is already set
// up. The signalling codes further down are overwritten even when they hold something.
void MakeSweepBase(Codeplug& cp) {
  // Record 0 of every list in use, each as the radio takes it; a list whose record 0 the new
  // codeplug already uses keeps it.
  if (!InUse(cp.Channels[0])) {
    ChannelData& c = cp.Channels[0];
    c.Valid = 1;
    c.RX_Fre = 145.5;
    c.Name = Named<16>("Sweep");
  }
  if (!InUse(cp.SelfCode[0])) {
    cp.SelfCode[0].Valid = 1;
    cp.SelfCode[0].Code = 2345678;
    cp.SelfCode[0].Name = Named<26>("Radio 1");
  }
  if (!InUse(cp.Zones[0])) {
    zones& z = cp.Zones[0];
    z.Valid = 1;
    z.CH_Count = 1;
    // The fill comes first, since it would wipe the member set on the next line. One entry other
    // than -1 matches CH_Count, and it names channel 0, which was put in use above. The scan list,
    // roaming zone and group list below follow the same pattern.
    z.CH_Index.fill(-1);
    z.CH_Index[0] = 0;
    z.CurWorkCH = z.CurWorkCH_Sub = 0;
    z.ZoneName = Named<16>("Zone 1");
  }
  if (!InUse(cp.ScanLists[0])) {
    ScanList& s = cp.ScanLists[0];
    s.Valid = 1;
    s.Name = Named<16>("Scan 1");
    s.CH_Count = 1;
    s.CH_Index.fill(-1);
    s.CH_Index[0] = 0;
  }
  if (!InUse(cp.CBs[0])) {
    CommunicationUnit& u = cp.CBs[0];
    u.Valid = 1;
    u.Num = 3;
    u.CallID.Assign(CpText::OfBytes(std::string_view("123")));
    u.CBName = Named<15>("Book 1");
  }
  if (!InUse(cp.Contacts[0])) {
    Contacts& c = cp.Contacts[0];
    c.Valid = 1;
    c.Call_Type = 1;
    c.Name = Named<16>("Contact 1");
  }
  if (!InUse(cp.RoamChannels[0])) {
    Wander_Channel& w = cp.RoamChannels[0];
    w.Valid = 1;
    w.RX_Freq = 430.1;
    w.TX_Freq = 435.1;
    w.WCName = Named<16>("Roam 1");
  }
  if (!InUse(cp.RoamZones[0])) {
    Cur_RomaZones& z = cp.RoamZones[0];
    z.Valid = 1;
    z.Name = Named<16>("RoamZone 1");
    z.RomaCH_Count = 1;
    z.RomaCH_Index.fill(-1);
    z.RomaCH_Index[0] = 0;
  }
  if (!InUse(cp.EMGCodes[0])) cp.EMGCodes[0] = {1, 2};
  if (!InUse(cp.AmChannels[0])) {
    cp.AmChannels[0].Valid = 1;
    cp.AmChannels[0].RxFre = 118.0;
    cp.AmChannels[0].Name = Named<16>("Air 1");
  }
  if (!InUse(cp.Arc4Keys[0])) {
    cp.Arc4Keys[0].KeyNum = 1;
    cp.Arc4Keys[0].KeyText.Assign(CpText::OfBytes(std::string_view("0123456789")));
  }
  if (!InUse(cp.PreSMS[0])) {
    cp.PreSMS[0].Valid = 1;
    cp.PreSMS[0].Context = Named<200>("Message 1");
  }
  if (!InUse(cp.FmChannels[0])) {
    cp.FmChannels[0].Valid = 1;
    cp.FmChannels[0].RxFre = 88.0;
  }
  if (!InUse(cp.GCallList[0])) {
    GroupCallS_64& g = cp.GCallList[0];
    g.Valid = 1;
    g.G_Name = Named<35>("Group 1");
    g.G_Count = 1;
    g.G_Call.fill(-1);
    g.G_Call[0] = 0;
  }
  // The signalling codes with all the symbols their counts can ask, and every 5-tone encode
  // code in use, so that each count and each code's settings reach the radio.
  Tone5Data& t5 = cp.RadioData.Tone5Data;
  t5.UncodeTones2.Assign(CpText::OfBytes(std::string_view("1234567")));
  for (Tone5Info& e : t5.Tone5Info) {
    if (InUse(e)) continue;
    e.Valid = 1;
    e.Tones.Assign(CpText::OfBytes(std::string_view("12345")));
    // The count equals the length of "12345"; change the two together.
    e.ToneCount = 5;
  }
  DTMFData& d = cp.RadioData.DTMFData;
  // The kill and stun codes get the first 14 symbols, 0 to D, and the start and end codes all 16.
  for (DTMFCodeEntry* e : {&d.DTMFEncStart, &d.DTMFEncEnd, &d.DTMFKill, &d.DTMFStun})
    e->Code.Assign(CpText::OfBytes(std::string_view("0123456789ABCDEF").substr(0, e == &d.DTMFKill || e == &d.DTMFStun ? 14 : 16)));
  // Replaces what the loop just gave the stun code, so that kill and stun differ; placed before
  // the loop it would be lost.
  d.DTMFStun.Code.Assign(CpText::OfBytes(std::string_view("FEDCBA98765432")));
  for (DTMFCodeEntry& e : d.DTMFEncInfo) e.Code.Assign(CpText::OfBytes(std::string_view("0123456789ABCDEF")));
  if (!InUse(cp.EMGCode32[0])) {
    EMG_Code32s& k = cp.EMGCode32[0];
    k.key_id = 1;
    // Equals the number of hex digits in the key text below, four times the sixteen from 0 to F.
    k.aes_key_num = 64;
    k.EMG_Key.Assign(CpText::OfBytes(std::string_view("0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF")));
  }
  if (!InUse(cp.DigitContacts[0])) {
    Contacts& c = cp.DigitContacts[0];
    c.ID = 1;
    c.Valid = 1;
    c.Call_Type = 0;
    c.Code = 3456789;
    c.Name = Named<16>("Digital 1");
  }
  if (!InUse(cp.Tone2Decodes[0])) {
    Tone2_Decode& d = cp.Tone2Decodes[0];
    d.Valid = 1;
    d.FirstTone = 288.5;
    d.SecondTone = 310.6;
        d.ToneShow = Named<16>("Decode 1");
  }
  MakeEveryContactSlot(cp);
}

// The call is made for its effect alone: asking for the table as one block is what makes the
// slots, even through a const codeplug. It looks like a dead statement, but without it this
// function would do nothing.
void MakeEveryContactSlot(const Codeplug& cp) { (void)cp.Contacts.data(); }

}  // namespace tz::test
