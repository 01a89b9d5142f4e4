/*
 * Builds the body of a G929HT file for a given version, as bytes for a reader to load. One walk,
 * Body, visits the fields in file order; Written runs it to put out bytes and Filled runs it to
 * give settings their values, so both agree on the fields a version has. A content is first made
 * into a family and its related lists, which then take the same writing path.
 */
#include "tests/import/g929ht_builder.h"

#include <utility>

namespace tz::test {
namespace {

const Shape& G929HTShape() {
  static const Shape shape;
  return shape;
}

// A channel's bytes after `Response`, each from its own version.
template <class IO, class C>
void Channel(IO& io, const C& c) {
  ChannelToResponse(io, c);
  // The order of this table is the byte order in the file: a channel of 1275 ends with DisturE,
  // DisturFreq, dup_call, closure and tx_int.
  const std::pair<int, std::uint8_t> later[] = {
      {1258, c.DisturE},          {1272, c.DisturFreq}, {1273, c.dup_call},      {1275, c.closure},
      {1275, c.tx_int},           {1278, c.roam_forbid}, {1280, c.set_tdma_item_en}, {1282, c.mul_emg},
      {1282, c.random_emg},       {1288, c.NormalEmgCode}, {1289, c.msg_rec},     {1291, c.ChanExt1},
      {1292, c.ChanExt2},         {1293, c.ChanExt3},   {1297, c.ChanExt4},      {1297, c.ChannelAlias}};
  for (const auto& [from, x] : later)
    if (io.version >= from) io.b.U8(x);
}

// The extended bytes after `ComVersion`, named by number; 26, 31 and 32 come before 27 to 30.
template <class IO, class F>
void ExtendedTail(IO& io, F& f) {
  auto& x = f.OptionalEx;
  const auto bytes = [&](std::initializer_list<std::pair<int, int>> numbered) {
    for (const auto& [n, from] : numbered)
      if (io.version >= from) io.Byte(x.OptExB[static_cast<std::size_t>(n - 1)]);
  };
  bytes({{1, 1258}, {2, 1259}, {3, 1260}, {4, 1262}, {5, 1263}, {6, 1264}, {7, 1265}, {8, 1265}, {9, 1265},
         {10, 1265}, {11, 1265}, {12, 1266}, {13, 1266}, {14, 1266}, {15, 1266}});
  if (io.version >= 1267)
    for (auto& q : x.OptExFreq) io.Freq(q);
  bytes({{16, 1270}, {17, 1270}, {18, 1273}, {19, 1273}, {20, 1274}});
  if (io.version >= 1276) io.Byte(x.bkpic);
  // Number 31 goes between 26 and 27 once it exists: a file of 1290 has 26, then 27 to 30; one of
  // 1291 has 26, 31, then 27 to 30.
  bytes({{21, 1277}, {22, 1277}, {23, 1279}, {24, 1279}, {25, 1279}, {26, 1281}, {31, 1291}, {32, 1298},
         {27, 1288}, {28, 1288}, {29, 1288}, {30, 1288}});
}

template <class IO, class F>
void Body(IO& io, F& f, const RelatedLists& lists) {
  RelatedHead(io, f, lists);
  Channels(io, f, [&](const auto& c) { Channel(io, c); });
  ListsAfterChannels(io, f, lists);
  AprsTail(io, f);
  Extended(io, f);
  ExtendedTail(io, f);
  TalkAlias(io, f);
  KeysAndZoneBars(io);
}

}  // namespace

std::vector<std::uint8_t> BuildG929HTBody(const G929HTFamily& f, const RelatedLists& lists, int v) {
  return BuildG929HTBody(f, lists, v, nullptr);
}
std::vector<std::uint8_t> BuildG929HTBody(const G929HTFamily& f, const RelatedLists& lists, int v,
                                          RelatedMarks* marks) {
  return Written(G929HTShape(), v, f, [&](auto& io, auto& x) { Body(io, x, lists); }, marks);
}

// Gated fields newer than v are not reached. The walk gets empty related lists, so records that
// come from those lists are not set here.
void FillG929HTSettings(G929HTFamily& f, int v, bool texts) {
  Filled(G929HTShape(), v, texts, f, [](auto& io, auto& x) { Body(io, x, {}); });
}

std::vector<std::uint8_t> BuildG929HTBody(const G929HTContent& c, int v) {
  RelatedLists lists;
  const auto f = FamilyOf<G929HTFamily>(c, [v](auto& x) { FillG929HTSettings(x, v); }, lists);
  // These come after FamilyOf has run the filling, which could otherwise overwrite them; an option
  // without a value keeps what the family has.
  G929HT_Option& o = f->RadioData.option;
  if (c.ext1) o.Ext_Opt1 = *c.ext1;
  if (c.ext2) o.Ext_Opt2 = *c.ext2;
  if (c.beep) o.Beep = *c.beep;
  return BuildG929HTBody(*f, lists, v);
}

}  // namespace tz::test
