// The short lists after the friend marks: prefab SMS texts, FM channels, receive group call
// lists, encryption code pairs, auto-repeater offsets and 2-tone decode entries. Each is a
// one-byte count and the entries it carries, each after its one-byte entry number; none of
// their fields depends on the version.
#include <cstdint>
#include <string>
#include <utility>

#include "core/members.h"
#include "files/field_stream.h"
#include "files/stream_sections.h"
#include "files/stream_support.h"

namespace tz {
namespace {

template <class IO, class F>
void FmRows(IO& io, F& f) {
  io.U8(f.Scan);
  io.Dec(f.RxFre, 2, 2);
}

template <class IO, class G>
void GroupListRows(IO& io, G& g) {
  io.Txt(g.G_Name, 35);
  const std::int32_t n = io.MemberCount(g.G_Count, kGroupListMemberCount, g.G_Call);
  for (std::int32_t k = 0; k < n; ++k) io.U16(g.G_Call[static_cast<std::size_t>(k)]);
}

// The tones are stored in tenths of Hz in two bytes; higher tones are stored as the highest.
template <class IO, class D>
void DecodeRows(IO& io, D& d, std::int32_t i) {
  io.DecMax(d.FirstTone, 1, 2, {limit_names::kTwoToneFirstTone, i + 1});
  io.DecMax(d.SecondTone, 1, 2, {limit_names::kTwoToneSecondTone, i + 1});
  io.U8(d.Decode_ACK);
  io.Txt(d.ToneShow, 16);
}

}  // namespace

void WriteShortLists(StreamWriter& w, const Codeplug& cp) {
  WriteUsedEntries(w, cp.PreSMS, [&](const SMSData& s, std::int32_t) { w.Txt(s.Context, 200); });
  WriteUsedEntries(w, cp.FmChannels, [&](const Fmdata& f, std::int32_t) { FmRows(w, f); });

  // Each list as the cut at its first empty member leaves it; one the cut leaves as it is
  // (the file image's, which the save cut) is written from its own fields, so that a value
  // the file cannot hold is named where it lies.
  const auto cutOf = [](const GroupCallS_64& g) {
    GroupCallS_64 cut = g;
    Compact_MemberList(cut);
    return cut;
  };
  std::int32_t used = 0;
  for (const GroupCallS_64& g : cp.GCallList)
    if (g.Valid > 0 && cutOf(g).Valid > 0) ++used;
  w.U8(used);
  for (std::int32_t i = 0; i < kGroupListCount; ++i) {
    const GroupCallS_64& g = cp.GCallList[static_cast<std::size_t>(i)];
    if (g.Valid <= 0) continue;
    const GroupCallS_64 cut = cutOf(g);
    if (cut.Valid <= 0) continue;
    w.Index8(i);
    GroupListRows(w, cut.G_Count == g.G_Count ? g : cut);
  }

  const auto pairs = Get_Changed_EmgCodes(cp.EMGCodes);
  w.U8(pairs.size());
  for (const auto& e : pairs) {
    w.Index8(e.Index);
    // The table's own entry, so that a value the file cannot hold is named by its place.
    const emg_codes& code = cp.EMGCodes[e.Index];
    w.U16(code.Code_N);
    w.U16(code.Code_E);
  }

  const auto offsets = Get_Changed_AutoRepFreqs(cp.AutoRepFreqs);
  w.U8(offsets.size());
  for (const auto& e : offsets) {
    w.Index8(e.Index);
    // Three bytes of 10 Hz units hold up to 167.77215 MHz. The table's own entry, so that an
    // offset the file cannot hold is named by its place.
    w.DecMax(std::as_const(cp.AutoRepFreqs)[e.Index], 5, 3, {limit_names::kAutoRepeaterOffset, e.Index + 1});
  }

  WriteUsedEntries(w, cp.Tone2Decodes, [&](const Tone2_Decode& d, std::int32_t i) { DecodeRows(w, d, i); });
}

void ReadShortLists(StreamReader& r, Codeplug& cp) {
  std::int32_t count = r.Count8();
  UnlistAll(cp.PreSMS);
  ReadUsedEntries(r, count, cp.PreSMS, [&](SMSData& s, std::int32_t) { r.Txt(s.Context, 200); });

  count = r.Count8();
  UnlistAll(cp.FmChannels);
  ReadUsedEntries(r, count, cp.FmChannels, [&](Fmdata& f, std::int32_t) { FmRows(r, f); });

  count = r.Count8();
  UnlistAll(cp.GCallList);
  ReadUsedEntries(r, count, cp.GCallList, [&](GroupCallS_64& g, std::int32_t) { GroupListRows(r, g); });

  count = r.Count8();
  Set_Ver_Default_EMG_Codes(cp);
  for (std::int32_t n = 0; n < count; ++n) {
    emg_codes& e = cp.EMGCodes[static_cast<std::size_t>(r.Index8(0, kEmgCodeCount - 1))];
    r.U16(e.Code_N);
    r.U16(e.Code_E);
  }

  count = r.Count8();
  Set_Ver_Default_AutoRepFreqs(cp);
  for (std::int32_t n = 0; n < count; ++n)
    r.Dec(cp.AutoRepFreqs[static_cast<std::size_t>(r.Index8(0, kAutoRepFreqCount - 1))], 5, 3);

  count = r.Count8();
  UnlistAll(cp.Tone2Decodes);
  ReadUsedEntries(r, count, cp.Tone2Decodes, [&](Tone2_Decode& d, std::int32_t i) { DecodeRows(r, d, i); });
}

}  // namespace tz
