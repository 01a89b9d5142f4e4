/*
 * Writes WPRZ3X file bodies for the import tests by running one description of the layout, Body,
 * over a family. Written runs it to produce bytes and Filled to give the settings values, so both
 * follow the same fields and version gates. The content overload fills a family first, lays the
 * content's own values over it, and then writes it. Sections carry no markers here, so their order
 * in Body is the format itself.
 */
#include "tests/import/wprz3x_builder.h"

#include <utility>

#include "tests/common/test_support.h"

namespace tz::test {
namespace {

// The G929HT shape but for the decode code of 7 characters from 1239, no switch bytes or later
// tone groups, and keys and zone bars of its own versions.
const Shape kWPRZ3XShape{.shortDecode = UpToVersion(1238),
                         .tone5Ext1 = kNoVersion,
                         .tone5Ext2 = kNoVersion,
                         .toneGroups45 = kNoVersion,
                         .shortAesKeys = UpToVersion(1268),
                         .longAesKeys = FromVersion(1269),
                         .zoneBars16 = FromVersion(1268),
                         .zoneBars32 = kNoVersion,
                         .arc4Keys = kNoVersion};

template <class IO, class C>
void Channel(IO& io, const C& c) {
  ChannelToResponse(io, c);
  // Each byte is written from its first version on: a file of 1270 ends the entry with roam_forbid
  // and set_tdma_item_en, one of 1273 has all four. The rows must stay in file order.
  const std::pair<int, std::uint8_t> later[] = {
      {1258, c.roam_forbid}, {1270, c.set_tdma_item_en}, {1271, c.NormalEmgCode}, {1273, c.rec_only}};
  for (const auto& [from, x] : later)
    if (io.version >= from) io.b.U8(x);
}

// Behind ComVersion: bytes and limits the importer consumes, by first version.
template <class IO>
void ExtendedTail(IO& io) {
  // Pairs of first version and byte count, which add up. A file of 1260 has 3 of these bytes and
  // one of 1274 has 40.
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

std::vector<std::uint8_t> Build(const WPRZ3XFamily& f, const RelatedLists& lists, int v, const std::string& aesKey,
                                RelatedMarks* marks = nullptr) {
  return Written(kWPRZ3XShape, v, f, [&](auto& io, auto& x) { Body(io, x, lists, aesKey); }, marks);
}

}  // namespace

// Measured by writing a default entry and counting its bytes, so the size follows the layout
// without a table of its own.
std::size_t WPRZ3XChannelEntrySize(int v) {
  Writer io(kWPRZ3XShape, v);
  Channel(io, WPRZ3X_ChannelData{});
  return io.b.bytes.size();
}

std::vector<std::uint8_t> BuildWPRZ3XBody(const WPRZ3XFamily& f, const RelatedLists& lists, int v) {
  return BuildWPRZ3XBody(f, lists, v, nullptr);
}
std::vector<std::uint8_t> BuildWPRZ3XBody(const WPRZ3XFamily& f, const RelatedLists& lists, int v,
                                          RelatedMarks* marks) {
  return Build(f, lists, v, {}, marks);
}

void FillWPRZ3XSettings(WPRZ3XFamily& f, int v, bool texts) {
  Filled(kWPRZ3XShape, v, texts, f, [](auto& io, auto& x) { Body(io, x, {}, {}); });
}

std::vector<std::uint8_t> BuildWPRZ3XBody(const WPRZ3XContent& c, int v) {
  RelatedLists lists;
  const auto f = FamilyOf<WPRZ3XFamily>(c, [v](auto& x) { FillWPRZ3XSettings(x, v); }, lists);
  // A decode text of the content comes with its own count: the radio takes the count's digits.
  if (!c.decodeText.empty()) {
    f->RadioData.Tone5Data.UncodeTones.AssignEnded(CpBytes(c.decodeText));
    f->RadioData.Tone5Data.UncodeTones2.AssignEnded(CpBytes(c.decodeText));
    f->RadioData.Tone5Data.UncodeToneCount = static_cast<std::uint8_t>(c.decodeText.size());
  }
  // These four fields are set whatever the version is; Channel drops the ones a file of that
  // version does not hold.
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
