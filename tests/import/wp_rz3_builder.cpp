/*
 * Builds WP_RZ3 file bodies for tests, either from a family of records or from a short content
 * description. Body is a single walk over the format that serves two purposes: under Written it
 * puts out bytes, under Filled it gives the settings it meets values of their own. A content first
 * becomes a family in ContentFamily, which fills the settings for the version and then lays the
 * content's values over them; entries the tables have no slot for travel beside it in
 * RelatedLists. The order of calls is the order of bytes, so moving a step or changing its version
 * gate shifts everything behind it.
 */
#include "tests/import/wp_rz3_builder.h"

#include <memory>
#include <utility>

#include "tests/common/test_support.h"

namespace tz::test {
namespace {

// The G929HT shape but for no packing byte (the contacts always come packed), the decode code
// of 6 characters, `simplex` from 1237 and radio-ID names of 16 characters.
const Shape kWP_RZ3Shape{.packingByte = kNoVersion,
                         .shortDecode = kEveryVersion,
                         .simplex = FromVersion(1237),
                         .longSelfName = kNoVersion,
                         .toneGroups45 = kNoVersion};

// The flag bytes of its option record.
template <class IO, class F>
void Flags(IO& io, F& f) {
  // Both bytes arrive together at 1237. In a 1236 body the alarm and key part follows LaterOption
  // directly.
  if (io.version >= 1237) io.Byte(f.RadioData.option.Flags1), io.Byte(f.RadioData.option.Flags2);
}

// Body calls this through a lambda for each channel it writes. The record is const and goes
// straight to io.b, so this step can put out channels but cannot fill them.
template <class IO, class C>
void Channel(IO& io, const C& c) {
  ChannelFields(io, c);
  if (io.version >= 1241) io.b.U8(c.ChanExt1), io.b.U8(c.ChanExt2);
}

// The repeater offsets that differ from their reset, each with its tone settings from 1239:
// receive side first, each side CDT, CTCSS, DCS.
template <class IO, class F>
void Offsets(IO& io, F& f) {
  // The branch is compiled only for a writer. The filling pass leaves the offsets table untouched,
  // so its entries come from the caller.
  if constexpr (IO::kWrites)
    PositionedTable(io, f.AutoReps, 0,
                    [](const WP_RZ3_AutoRep& r) {
                      // The test ignores the version: at 1238 an entry with offset 0 and only a
                      // tone setting is still written, but just its zero offset goes out.
                      return r.Offset != 0 || r.DeCdtSet || r.DeCtcSet || r.DeDcsCode || r.EnCdtSet || r.EnCtcSet ||
                             r.EnDcsCode;
                    },
                    [&](const WP_RZ3_AutoRep& r) {
                      io.b.Dec(r.Offset, 5, 3);
                      // Below 1239 an entry's data is the 3-byte offset alone. From 1239 each side
                      // adds 1 + 1 + 2 bytes, which makes 11.
                      if (io.version < 1239) return;
                      io.b.U8(r.DeCdtSet), io.b.U8(r.DeCtcSet), io.b.U16(r.DeDcsCode);
                      io.b.U8(r.EnCdtSet), io.b.U8(r.EnCtcSet), io.b.U16(r.EnDcsCode);
                    });
}

// The extended settings; their versions are not in file order.
template <class IO, class F>
void OwnExtended(IO& io, F& f) {
  auto& x = f.OptionalEx;
  const int v = io.version;
  if (v >= 1237) io.Freq(x.AutoRepFreq0), io.Freq(x.AutoRepFreq1), io.Freq(x.AutoRepFreq2), io.Freq(x.AutoRepFreq3);
  if (v >= 1238) io.Byte(x.ResetEn);
  if (v >= 1239) io.Byte(x.TimeTotForbid);
  if (v >= 1240) io.Byte(x.ExtByte1);
  // These bytes are newer than the 1241 block but stand in front of it. In a 1241 body ExtByte1 is
  // followed at once by ExtWord1; in a 1243 body ExtByte2 to ExtByte4 lie between them.
  if (v >= 1242) io.Byte(x.ExtByte2), io.Byte(x.ExtByte3);
  if (v >= 1243) io.Byte(x.ExtByte4);
  // Everything below belongs to 1241, so older versions end here. The block takes 33 bytes: 11
  // words at one byte each, 3 single bytes, 3 for ExtLong and 16 for ExtList.
  if (v < 1241) return;
  io.Byte(x.ExtWord1), io.Byte(x.ExtWord2), io.Byte(x.ExtByte5);
  // The fields are 16 bits wide in memory but take one byte each in the file, so only values from
  // 0 to 255 survive.
  for (auto* w : {&x.ExtWord3, &x.ExtWord4, &x.ExtWord5, &x.ExtWord6, &x.ExtWord7, &x.ExtWord8, &x.ExtWord9,
                  &x.ExtWord10, &x.ExtWord11})
    io.Byte(*w);
  io.Byte(x.ExtByte6), io.Byte(x.ExtByte7), io.U24(x.ExtLong);
  for (auto& e : x.ExtList) io.Word(e);
}

// Flags, Channel, Offsets and OwnExtended are this format's own parts; the other steps come from
// the related builder. OwnExtended has to stay last, since it closes the body.
template <class IO, class F>
void Body(IO& io, F& f, const RelatedLists& lists) {
  Head(io, f, lists);
  DtmfAndTwoTone(io, f, lists);
  OptionToAutoRepeater(io, f);
  OptionFromDigiMoni(io, f);
  LaterOption(io, f);
  Flags(io, f);
  AlarmAndKeys(io, f);
  Channels(io, f, [&](const auto& c) { Channel(io, c); });
  IdsToFriends(io, f, lists);
  MessagesToCodes(io, f);
  Offsets(io, f);
  Tone2DecodesToGps(io, f);
  Aprs(io, f);
  OwnExtended(io, f);
}

// The family of a content: its settings filled, then what it names.
std::unique_ptr<WP_RZ3Family> ContentFamily(const WP_RZ3Content& c, int v, RelatedLists& lists) {
  // The filling has to come before the assignments below, or it would overwrite what the content
  // names. Settings the content leaves open keep their filled values.
  auto f = FamilyOf<WP_RZ3Family>(c, [v](auto& x) { FillWP_RZ3Settings(x, v); }, lists);
  lists.contactBlock = c.contactBlock;
  WP_RZ3_RadioData& r = f->RadioData;
  WP_RZ3_Tone5Data& t = r.Tone5Data;
  // Each edge is cleared first because the filling has already put values there. The count is
  // taken from the content and not from the length of the tones, so the two may differ.
  for (auto [edge, from] : {std::pair{&t.Tone5InfoStart, &c.start}, std::pair{&t.Tone5InfoEnd, &c.end}}) {
    *edge = Tone5Info{};
    edge->ToneCount = static_cast<std::int16_t>(from->count);
    edge->Tones.AssignEnded(CpBytes(from->tones));
  }
  for (const auto& k : c.codes5) {
    Tone5Info e{};
    e.Valid = 1;
    e.Tones.AssignEnded(CpBytes(k.tones));
    e.ToneShow.AssignEnded(CpBytes(k.show));
    // Numbers count from 1, so number 1 goes to slot 0. A number such as 0 has no slot and goes to
    // the outside list, which lets a body carry it all the same.
    if (k.number >= 1 && k.number <= kTone5CodeCount)
      t.Tone5Info[static_cast<std::size_t>(k.number - 1)] = e;
    else
      lists.codes5Outside.emplace_back(k.number, e);
  }
  DTMFData& d = r.DTMFData;
  for (const auto& k : c.dtmf) {
    DTMFCodeEntry e{};
    e.Length = static_cast<std::int16_t>(k.code.size());
    e.Code.AssignEnded(CpBytes(k.code));
    // Here the index counts from 0, unlike the 5-tone numbers, so 0 is a regular slot and
    // kDtmfCodeCount is the first one outside.
    if (k.index >= 0 && k.index < kDtmfCodeCount)
      d.DTMFEncInfo[static_cast<std::size_t>(k.index)] = e;
    else
      lists.dtmfOutside.emplace_back(k.index, e);
  }
  // Must keep the order of dtmfSpecial: start, end, kill, stun. An empty text sets length 0 and so
  // replaces the filled value too.
  DTMFCodeEntry* const specials[] = {&d.DTMFEncStart, &d.DTMFEncEnd, &d.DTMFKill, &d.DTMFStun};
  for (std::size_t i = 0; i < 4; ++i) {
    specials[i]->Length = static_cast<std::int16_t>(c.dtmfSpecial[i].size());
    specials[i]->Code.AssignEnded(CpBytes(c.dtmfSpecial[i]));
  }
  for (std::size_t i = 0; i < c.quickCalls.size(); ++i)
    r.OneKeyData.QiuckCall[i] = {static_cast<std::int16_t>(c.quickCalls[i].first),
                                 static_cast<std::int16_t>(c.quickCalls[i].second)};
  WP_RZ3_Option& o = r.option;
  // An optional that is not set leaves the filled value in place, so a content can ask for 0 and
  // still differ from one that asks for nothing.
  if (c.measurePeriod) o.MeasurePeriod = *c.measurePeriod;
  if (c.bhtMicGain) o.BhtMicGain = *c.bhtMicGain;
  if (c.flags1) o.Flags1 = *c.flags1;
  if (c.flags2) o.Flags2 = *c.flags2;
  if (c.alarmCode) r.alert_Information.AlarmContact.Code = static_cast<std::int32_t>(*c.alarmCode);
  // Only the first extra byte comes from the content. The index is used as it is, so it must lie
  // within the channel table.
  for (const auto& ch : c.channels) f->Channels[static_cast<std::size_t>(ch.index)].ChanExt1 = ch.ext1;
  for (const auto& e : c.book) {
    CommunicationUnit& u = f->CBs[static_cast<std::size_t>(e.index)];
    u.Valid = 1;
    // The digit count follows from the text: "123" gives 3 and an empty text gives 0.
    u.Num = static_cast<std::int16_t>(e.digits.size());
    u.CallID.AssignEnded(CpBytes(e.digits));
    u.CBName.AssignEnded(CpBytes(e.name));
  }
  for (const auto& e : c.offsets) {
    WP_RZ3_AutoRep& a = f->AutoReps[static_cast<std::size_t>(e.index)];
    a.Offset = e.mhz;
    // The six tones are the receive side, then the transmit side, each as CDT, CTCSS, DCS,
    // matching the order Offsets writes.
    a.DeCdtSet = static_cast<std::int16_t>(e.tones[0]);
    a.DeCtcSet = static_cast<std::int16_t>(e.tones[1]);
    a.DeDcsCode = static_cast<std::int16_t>(e.tones[2]);
    a.EnCdtSet = static_cast<std::int16_t>(e.tones[3]);
    a.EnCtcSet = static_cast<std::int16_t>(e.tones[4]);
    a.EnDcsCode = static_cast<std::int16_t>(e.tones[5]);
  }
  for (const auto& e : c.decodes2) {
    Tone2_Decode& d2 = f->Tone2Decodes[static_cast<std::size_t>(e.index)];
    d2.Valid = 1;
    d2.FirstTone = e.first;
    d2.SecondTone = e.second;
  }
  ToneTipGroup* const groups[] = {&f->ToneTip.S, &f->ToneTip.E, &f->ToneTip.O};
  // i / 5 picks the group and i % 5 the place in it: i = 7 is the third entry of E, by default 908
  // with time 18.
  for (std::size_t i = 0; i < c.toneTips.size(); ++i)
    (*groups[i / 5])[i % 5] = {c.toneTips[i].first, c.toneTips[i].second};
  WP_RZ3_OptionalEx& x = f->OptionalEx;
  // From here on the content's values, defaults included, replace the filled ones at any version;
  // OwnExtended decides which of them reach the file.
  x.AutoRepFreq0 = c.limits[0], x.AutoRepFreq1 = c.limits[1], x.AutoRepFreq2 = c.limits[2];
  x.AutoRepFreq3 = c.limits[3];
  x.ResetEn = c.resetEn, x.TimeTotForbid = c.timeTotForbid;
  std::uint8_t* const bytes[] = {&x.ExtByte1, &x.ExtByte2, &x.ExtByte3, &x.ExtByte4, &x.ExtByte5, &x.ExtByte6,
                                 &x.ExtByte7};
  for (std::size_t i = 0; i < 7; ++i) *bytes[i] = c.extBytes[i];
  std::int16_t* const words[] = {&x.ExtWord1, &x.ExtWord2, &x.ExtWord3, &x.ExtWord4,  &x.ExtWord5, &x.ExtWord6,
                                 &x.ExtWord7, &x.ExtWord8, &x.ExtWord9, &x.ExtWord10, &x.ExtWord11};
  for (std::size_t i = 0; i < 11; ++i) *words[i] = c.extWords[i];
  x.ExtLong = static_cast<std::int32_t>(c.extLong);
  x.ExtList = c.extList;
  return f;
}

}  // namespace

// Uses the newest version, 1243, as the tips do not depend on it. Fifteen entries of two 2-byte
// words make 60 bytes, in the group order S, E, O.
std::vector<std::uint8_t> BuildWP_RZ3ToneTips(const WP_RZ3Content& c) {
  RelatedLists lists;
  const auto f = ContentFamily(c, 1243, lists);
  Writer io(kWP_RZ3Shape, 1243);
  for (const ToneTipGroup* g : {&f->ToneTip.S, &f->ToneTip.E, &f->ToneTip.O})
    for (const ToneTipEntry& t : *g) io.Word(t.Freq), io.Word(t.Time);
  return std::move(io.b.bytes);
}

// Runs the same step that ends Body, so the result equals the tail of the whole body for that
// content and version. Below 1237 it is empty.
std::vector<std::uint8_t> BuildWP_RZ3Extended(const WP_RZ3Content& c, int v) {
  RelatedLists lists;
  const auto f = ContentFamily(c, v, lists);
  Writer io(kWP_RZ3Shape, v);
  OwnExtended(io, *f);
  return std::move(io.b.bytes);
}

std::vector<std::uint8_t> BuildWP_RZ3Body(const WP_RZ3Family& f, const RelatedLists& lists, int v) {
  return BuildWP_RZ3Body(f, lists, v, nullptr);
}
std::vector<std::uint8_t> BuildWP_RZ3Body(const WP_RZ3Family& f, const RelatedLists& lists, int v,
                                          RelatedMarks* marks) {
  // The lists are captured by the lambda because Written hands over only the stream and the
  // family.
  return Written(kWP_RZ3Shape, v, f, [&](auto& io, auto& x) { Body(io, x, lists); }, marks);
}

void FillWP_RZ3Settings(WP_RZ3Family& f, int v, bool texts) {
  // Walks the body with empty lists, so just the settings are reached. The version matters: a
  // field its gate leaves out is not filled.
  Filled(kWP_RZ3Shape, v, texts, f, [](auto& io, auto& x) { Body(io, x, {}); });
}

std::vector<std::uint8_t> BuildWP_RZ3Body(const WP_RZ3Content& c, int v) {
  RelatedLists lists;
  // ContentFamily also adds to lists, so it must run before the body is written from the pair.
  const auto f = ContentFamily(c, v, lists);
  return BuildWP_RZ3Body(*f, lists, v);
}

}  // namespace tz::test
