#include "tests/import/g315ht_builder.h"

#include <algorithm>
#include <utility>

#include "tests/common/test_support.h"

namespace tz::test {
namespace {

// The G929HT shape but for the decode code of 7 characters above 1238 and what lies one
// version later: the second switch byte, the zone hides, the later tone groups, the zone bars,
// the ARC4 keys and the APRS fields from the nine bytes before the frequencies to the
// frequencies. G315HT files have spare alarm, channel and extended bytes above 1279, the
// 4-byte digital-contact length above 1278 and the extra list above 1279; G929HTII files
// their own spare bytes and the 4-byte length above 1286.
Shape G315HTShape(bool g929ht2) {
  Shape s;
  s.shortDecode = UpToVersion(1238);
  s.tone5Ext2 = FromVersion(1295);
  s.zoneHides = FromVersion(1292);
  s.toneGroups45 = FromVersion(1297);
  s.zoneBars16 = {1292, 1294};
  s.zoneBars32 = FromVersion(1295);
  s.arc4Keys = FromVersion(1299);
  s.aprsExtFlags = FromVersion(1288);
  s.aprsExtB = FromVersion(1289);
  s.aprsExtC = FromVersion(1291);
  s.aprsFreqs = FromVersion(1294);
  if (g929ht2) {
    s.longDigitBlockFrom = 1287;
    s.channelSpare = {1279, 1281, 1281, 1288, 1290, 1291, 1292, 1293, 1298, 1298};
    s.extendedSpare = {1278, 1278, 1278, 1280, 1288, 1288, 1288, 1288, 1291, 1297};
  } else {
    s.longDigitBlockFrom = 1279;
    s.alarmSpare = s.channelSpare = {1279, 1279, 1279, 1279, 1279, 1279};
    s.extendedSpare = {1279, 1279};
  }
  return s;
}
const Shape& ShapeOf(bool g929ht2) {
  static const Shape g315ht = G315HTShape(false), two = G315HTShape(true);
  return g929ht2 ? two : g315ht;
}

// A channel's bytes after `Response`.
template <class IO, class C>
void Channel(IO& io, const C& c) {
  ChannelToResponse(io, c);
  const int v = io.version;
  if (v > 1257) io.b.U8(c.roam_forbid);
  if (v > 1271) io.b.U8(c.NormalEmgCode);
  if (v > 1272) io.Consumed(1);
  if (v > 1274) io.b.U8(c.mul_emg), io.b.U8(c.random_emg);
  if (v > 1277) io.Consumed(1);
}

// (above this version, bytes) the importer consumes.
struct Run {
  int above, bytes;
};
template <class IO>
void Consumed(IO& io, std::initializer_list<Run> runs) {
  for (const Run& r : runs)
    if (io.version > r.above) io.Consumed(r.bytes);
}

template <class IO, class F>
void Body(IO& io, F& f, const RelatedLists& lists, bool g929ht2) {
  RelatedHead(io, f, lists);
  Channels(io, f, [&](const auto& c) { Channel(io, c); });
  ListsAfterChannels(io, f, lists);
  AprsTail(io, f);
  Extended(io, f);
  // settings named after their versions, none kept but bkpic
  Consumed(io, {{1257, 1}, {1258, 1}, {1259, 1}, {1261, 1}, {1262, 1}, {1263, 1}, {1264, 5}, {1265, 4}, {1266, 16},
                {1269, 2}, {1272, 2}, {1273, 1}});
  if (io.version > 1275) io.Byte(f.OptionalEx.bkpic);
  Consumed(io, {{1276, 2}});
  ExtendedSpare(io);
  TalkAlias(io, f);
  KeysAndZoneBars(io);
  if (!g929ht2) Consumed(io, {{1279, 1612}});  // the extra list
}

}  // namespace

std::vector<std::uint8_t> BuildG315HTBody(const G315HTFamily& f, const RelatedLists& lists, int v, bool g929ht2) {
  return BuildG315HTBody(f, lists, v, g929ht2, nullptr);
}
std::vector<std::uint8_t> BuildG315HTBody(const G315HTFamily& f, const RelatedLists& lists, int v, bool g929ht2,
                                          RelatedMarks* marks) {
  return Written(ShapeOf(g929ht2), v, f, [&](auto& io, auto& x) { Body(io, x, lists, g929ht2); }, marks);
}

void FillG315HTSettings(G315HTFamily& f, int v, bool g929ht2, bool texts, std::optional<std::uint8_t> every) {
  Filled(ShapeOf(g929ht2), v, texts, f, [&](auto& io, auto& x) { Body(io, x, {}, g929ht2); }, every);
}

G315HTBody BuildG315HTBody(const G315HTContent& c, int v) {
  RelatedLists lists;
  const auto f = FamilyOf<G315HTFamily>(c, [&](auto& x) { FillG315HTSettings(x, v, c.g929ht2); }, lists);
  for (const auto& z : c.zones) {
    lists.zoneOrder.push_back(z.index);
    f->Zones[static_cast<std::size_t>(z.index)].CurWorkCH_Sub = 1;
  }
  lists.contactBlock = c.contactBlock;
  G929HT_Tone5Data& t = f->RadioData.Tone5Data;
  // A number outside the table, or one an earlier code of the content gave, follows the table's
  // entries as it stands.
  std::vector<int> given;
  for (const auto& k : c.infoCodes) {
    Tone5Infomation2 e{};
    e.CodeType = k.codeType;
    e.Tones.AssignEnded(CpBytes(k.tones));
    const bool repeated = std::find(given.begin(), given.end(), k.number) != given.end();
    given.push_back(k.number);
    if (k.number >= 1 && k.number <= kTone5InfoCodeCount && !repeated)
      t.Tone5Infomation2[static_cast<std::size_t>(k.number - 1)] = e;
    else
      lists.infoCodesOutside.emplace_back(k.number, e);
  }
  t.Tone5InfoStart = Tone5Info{};
  t.Tone5InfoStart.ToneCount = c.startToneCount;
  t.Tone5InfoStart.Tones.AssignEnded("1");
  if (c.toneGroups45)
    for (int i = 0; i < 2 * 5; ++i) f->ToneTip.Group(3 + i / 5)[static_cast<std::size_t>(i % 5)] = {i + 1, 100};
  G315HTBody out;
  out.bytes = Written(ShapeOf(c.g929ht2), v, *f, [&](auto& io, auto& x) { Body(io, x, lists, c.g929ht2); }, &out);
  return out;
}

}  // namespace tz::test
