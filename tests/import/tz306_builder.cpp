#include "tests/import/tz306_builder.h"

#include <span>

namespace tz::test {
namespace {

// Every field of the G929HT versions is in every file but for those the TZ306 records lack;
// the rest goes by its own versions. G437HTII files add two channel bytes past 1026 and the
// 4-byte digital-contact length past 1034.
Shape TZ306Shape(bool g437) {
  Shape s;
  for (Versions* every :
       {&s.packingByte, &s.blueTooth, &s.measurePeriod, &s.bhtGains, &s.optionExt1, &s.optionExt2, &s.linkMeasure,
        &s.simplex, &s.channelAprs, &s.offsetEx, &s.channelRoamZone, &s.response, &s.longSelfName, &s.friends,
        &s.aprsPower, &s.roamCcSlot, &s.roamName, &s.roamZones, &s.aprsDigital, &s.aprsRoamSet, &s.aprsSlot0,
        &s.aprsSlots, &s.aprsBsEnWait, &s.repeaterLimits, &s.bookOwnId, &s.startChannels, &s.bsCheck,
        &s.bsCheckTimes, &s.txDimWait, &s.lastHeard, &s.chanNameColour, &s.talkAlias})
    *every = kEveryVersion;
  for (Versions* none : {&s.shortDecode, &s.tone5Ext2, &s.zoneHides, &s.toneGroups45, &s.anaAprsBusy, &s.aprsDistance,
                         &s.menuLowPower, &s.roamEffect, &s.comVersion, &s.zoneBars16, &s.zoneBars32, &s.arc4Keys})
    *none = kNoVersion;
  // the APRS fields after AprsBsEnWait: past 1013 the report IDs; in G437HTII files past 1029
  // the receive filters, past 1030 their SSIDs and the rest of the path, past 1032 a byte and
  // a number
  s.aprsExtId = s.aprsExtFlags = s.aprsExtB = s.aprsExtC = s.aprsFreqs = s.aprsExtD = kNoVersion;
  s.digiUpIds = FromVersion(1014);
  s.rxFilters = FromVersion(1030);
  s.rxFilterSsids = FromVersion(1031);
  s.aprsExtLong = FromVersion(1033);
  s.tone5Ext1 = FromVersion(1029);
  s.fullOption = false;
  s.keyFunctions = 20;
  s.shortAesKeys = {1005, 1010};
  s.longAesKeys = FromVersion(1011);
  if (g437) {
    s.longDigitBlockFrom = 1035;
    s.channelSpare = {1026, 1026};
  }
  return s;
}
const Shape& ShapeOf(bool g437) {
  static const Shape tz306 = TZ306Shape(false), g437ht2 = TZ306Shape(true);
  return g437 ? g437ht2 : tz306;
}

// (past this version, bytes) of the extended settings after the current roaming zone; bkpic
// is the byte past 1017.
struct Later {
  int after, bytes;
};
constexpr Later kExtended[] = {{1000, 4}, {1005, 1}, {1006, 1}, {1007, 2}, {1008, 4}, {1009, 1}, {1010, 2},
                               {1010, 2}, {1017, 1}, {1014, 2}, {1015, 1}, {1016, 1}, {1018, 1}, {1019, 1},
                               {1021, 1}, {1022, 1}, {1023, 3}, {1025, 1}, {1026, 4}, {1027, 1}};
// G437HTII: the same up to the byte of 1025, then two bytes past 1027 and one past 1033.
constexpr Later kG437Extended[] = {{1000, 4}, {1005, 1}, {1006, 1}, {1007, 2}, {1008, 4}, {1009, 1},
                                   {1010, 2}, {1010, 2}, {1017, 1}, {1014, 2}, {1015, 1}, {1016, 1},
                                   {1018, 1}, {1019, 1}, {1021, 1}, {1022, 1}, {1023, 3}, {1025, 1},
                                   {1027, 2}, {1033, 1}};
std::span<const Later> ExtendedOf(bool g437) { return g437 ? std::span<const Later>(kG437Extended) : kExtended; }

// A channel's bytes after `Response`: set_tdma_item_en past 1012 among bytes nothing keeps.
template <class IO, class C>
void Channel(IO& io, const C& c) {
  ChannelToResponse(io, c);
  const int v = io.version;
  if (v > 1002) io.Consumed(5);
  if (v > 1003) io.Consumed(1);
  if (v > 1012) io.b.U8(c.set_tdma_item_en);
  if (v > 1015) io.Consumed(3);
  if (v > 1020) io.Consumed(1);
  if (v > 1024) io.Consumed(1);
}

// The AM channels (G437HTII past 1027): 2-byte frequencies up to 1031, then 4-byte ones and
// the names.
void AmChannels(Writer& io, const std::vector<TZ306Content::AmChannel>& am) {
  StreamBytes& b = io.b;
  const int v = io.version;
  b.U8(static_cast<std::int64_t>(am.size()));
  for (const auto& a : am) {
    b.U8(a.index), b.U8(0);
    v > 1031 ? b.Dec(a.rx, 5, 4) : b.Dec(a.rx, 2, 2);
  }
  if (v > 1031)
    for (const auto& a : am) b.Fix(a.name, 16);
}

template <class IO, class F>
void Body(IO& io, F& f, const RelatedLists& lists, bool g437,
          const std::vector<TZ306Content::AmChannel>& am = {}) {
  RelatedHead(io, f, lists);
  Channels(io, f, [&](const auto& c) { Channel(io, c); });
  ListsAfterChannels(io, f, lists);
  AprsTail(io, f);
  Extended(io, f);
  for (const Later& l : ExtendedOf(g437))
    if (io.version > l.after) l.after == 1017 ? io.Byte(f.OptionalEx.bkpic) : io.Consumed(l.bytes);
  TalkAlias(io, f);
  if (io.version > 1001) io.Consumed(5);
  KeysAndZoneBars(io);
  if constexpr (IO::kWrites)
    if (g437 && io.version > 1027) AmChannels(io, am);
}

}  // namespace

int TZ306ExtendedGatedBytes(int v, bool g437) {
  int n = 0;
  for (const Later& l : ExtendedOf(g437))
    if (v > l.after) n += l.bytes;
  return n;
}

int TZ306AesTableBytes(int v) {
  Writer io(ShapeOf(false), v);
  KeysAndZoneBars(io);
  return static_cast<int>(io.b.bytes.size());
}

std::vector<std::uint8_t> BuildTZ306Body(const TZ306Family& f, const RelatedLists& lists, int v, bool g437) {
  return BuildTZ306Body(f, lists, v, g437, nullptr);
}
std::vector<std::uint8_t> BuildTZ306Body(const TZ306Family& f, const RelatedLists& lists, int v, bool g437,
                                         RelatedMarks* marks) {
  return Written(ShapeOf(g437), v, f, [&](auto& io, auto& x) { Body(io, x, lists, g437); }, marks);
}

void FillTZ306Settings(TZ306Family& f, int v, bool g437, bool texts) {
  Filled(ShapeOf(g437), v, texts, f, [&](auto& io, auto& x) { Body(io, x, {}, g437); });
}

std::vector<std::uint8_t> BuildTZ306Body(const TZ306Content& c, int v, TZ306Marks* marks) {
  RelatedLists lists;
  const auto f = FamilyOf<TZ306Family>(c, [&](auto& x) { FillTZ306Settings(x, v, c.g437); }, lists);
  f->RadioData.option.pf = c.keys;
  f->OptionalEx.bkpic = c.bkpic;
  for (const auto& ch : c.channels) {
    TZ306_ChannelData& e = f->Channels[static_cast<std::size_t>(ch.index)];
    e.DigiAprsUpDate = ch.digiAprsUpDate;
    e.set_tdma_item_en = ch.setTdma;
  }
  return Written(
      ShapeOf(c.g437), v, *f, [&](auto& io, auto& x) { Body(io, x, lists, c.g437, c.amChannels); }, marks);
}

}  // namespace tz::test
