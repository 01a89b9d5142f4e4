#include "tests/import/wprz3x_builder.h"

#include <memory>
#include <utility>

namespace tz::test {
namespace {

// The G929HT shape but for the decode code of 7 characters from 1239, no switch bytes or later
// tone groups, and keys and zone bars of its own versions.
const Shape& WPRZ3XShape() {
  static const Shape shape = [] {
    Shape s;
    s.shortDecode = UpToVersion(1238);
    s.tone5Ext1 = s.tone5Ext2 = s.toneGroups45 = kNoVersion;
    s.shortAesKeys = UpToVersion(1268);
    s.longAesKeys = FromVersion(1269);
    s.zoneBars16 = FromVersion(1268);
    s.zoneBars32 = s.arc4Keys = kNoVersion;
    return s;
  }();
  return shape;
}

template <class IO, class C>
void Channel(IO& io, const C& c) {
  ChannelToResponse(io, c);
  const std::pair<int, std::uint8_t> later[] = {
      {1258, c.roam_forbid}, {1270, c.set_tdma_item_en}, {1271, c.NormalEmgCode}, {1273, c.rec_only}};
  for (const auto& [from, x] : later)
    if (io.version >= from) io.b.U8(x);
}

// Behind ComVersion: bytes and limits the importer consumes, by first version.
template <class IO>
void ExtendedTail(IO& io) {
  const std::pair<int, int> runs[] = {{1258, 1}, {1259, 1}, {1260, 1}, {1262, 1}, {1263, 1}, {1264, 1}, {1265, 5},
                                      {1266, 4}, {1267, 16}, {1268, 2}, {1271, 2}, {1272, 4}, {1274, 1}};
  for (const auto& [from, bytes] : runs)
    if (io.version >= from) io.Consumed(bytes);
}

template <class IO, class F>
void Body(IO& io, F& f, const RelatedLists& lists, const std::string& aesKey) {
  RelatedHead(io, f, lists);
  Channels(io, f, [&](const auto& c) { Channel(io, c); });
  ListsAfterChannels(io, f, lists);
  Extended(io, f);
  ExtendedTail(io);
  TalkAlias(io, f);
  KeysAndZoneBars(io, aesKey);
}

std::vector<std::uint8_t> Build(const WPRZ3XFamily& f, const RelatedLists& lists, int v, const std::string& aesKey) {
  Writer io(WPRZ3XShape(), v);
  Body(io, f, lists, aesKey);
  return std::move(io.b.bytes);
}

}  // namespace

std::size_t WPRZ3XChannelEntrySize(int v) {
  Writer io(WPRZ3XShape(), v);
  Channel(io, WPRZ3X_ChannelData{});
  return io.b.bytes.size();
}

std::vector<std::uint8_t> BuildWPRZ3XBody(const WPRZ3XFamily& f, const RelatedLists& lists, int v) {
  return Build(f, lists, v, {});
}

void FillWPRZ3XSettings(WPRZ3XFamily& f, int v, bool texts) {
  Filler io(WPRZ3XShape(), v, texts);
  Body(io, f, {}, {});
}

std::vector<std::uint8_t> BuildWPRZ3XBody(const WPRZ3XContent& c, int v) {
  auto f = std::make_unique<WPRZ3XFamily>();
  PresetTables(*f);
  FillWPRZ3XSettings(*f, v);
  const RelatedLists lists = PutContent(*f, c);
  f->RadioData.Tone5Data.UncodeTones.AssignEnded(c.decodeText);
  f->RadioData.Tone5Data.UncodeTones2.AssignEnded(c.decodeText);
  for (const auto& ch : c.channels) {
    WPRZ3X_ChannelData& e = f->Channels[static_cast<std::size_t>(ch.index)];
    e.roam_forbid = ch.last[0];
    e.set_tdma_item_en = ch.last[1];
    e.NormalEmgCode = ch.last[2];
    e.rec_only = ch.last[3];
  }
  return Build(*f, lists, v, c.aesKey);
}

}  // namespace tz::test
