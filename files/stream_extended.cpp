// The last sections of the stream: the extended settings, the talker alias, the AES keys,
// the AM channels, the position-based zones and the ARC4 keys. The key tables hold the
// user's keys as the hexadecimal texts the records keep.
#include <cstdint>
#include <string>
#include <vector>

#include "files/field_stream.h"
#include "files/stream_sections.h"
#include "files/stream_support.h"

namespace tz {
namespace {

constexpr std::int32_t kAmChannelGate = 1027;
constexpr std::int32_t kAmWideFrequencyGate = 1031;  // five decimals and the names
constexpr std::int32_t kZoneBarGate = 1040;
constexpr std::int32_t kAllZoneBarsGate = 1044;  // 16 entries before, 32 after
constexpr std::uint8_t kNoZone = 255;

// Stream order differs from the record's: AutoRepeaterB before the four limits,
// CurRoamZone after TimeRoamOn, and OptEx36, 35, 34 reversed.
template <class IO, class X>
void OptionalExRows(IO& io, X& x) {
  io.U8(x.AutoRepeaterB);
  io.Dec(x.AutoRepFreq0, 5, 4);
  io.Dec(x.AutoRepFreq1, 5, 4);
  io.Dec(x.AutoRepFreq2, 5, 4);
  io.Dec(x.AutoRepFreq3, 5, 4);
  io.U8(x.BookOwnId);
  io.U8(x.StartChUse);
  io.U8(x.StartZone1);
  io.U8(x.StartZone2);
  io.U8(x.StartCurChan1);
  io.U8(x.StartCurChan2);
  io.U8(x.BsModeCheck);
  io.U8(x.TimeBsCheck);
  io.U8(x.BsCheckTimes);
  io.U8(x.FixRomanStartOp);
  io.U8(x.TxDimWait);
  io.U8(x.DiviDisEn);
  io.U8(x.LastHeardChanSet);
  io.U8(x.ChanNameColour);
  io.U8(x.OutRepNote);
  io.U8(x.RxDimWait);
  io.U8(x.TimeRoamOn);
  io.U8(x.CurRoamZone);
  io.U8(x.OutNoteTimes, 1000);
  io.U8(x.TimeTotForbid, 1000);
  io.U8(x.VOX, 1000);
  io.U8(x.VoxDelay, 1000);
  io.U8(x.BhtHoldTime, 1004);
  io.U8(x.HandSpkPath, 1006);
  io.U8(x.CallSignRedDis, 1007);
  io.U8(x.DisUnitSet, 1007);
  io.U8(x.BhtPttHold, 1008);
  io.U8(x.PttSleepTime, 1008);
  io.U8(x.FanCtrl, 1008);
  io.U8(x.CurWxChan, 1008);
  io.U8(x.GpsMode, 1009);
  io.U8(x.DialGroupHold, 1010);
  io.U8(x.DialPrivateHold, 1010);
  io.U8(x.KeyPushS, 1011);
  io.U8(x.KeyPushL, 1011);
  io.U8(x.ChanNameColourB, 1014);
  io.U8(x.WorkCharDisColour, 1014);
  io.U8(x.DigiEmgKind, 1015);
  io.U8(x.comVersion, 1016);
  io.U8(x.bkpic, 1017);
  io.U8(x.TotPreEn, 1018);
  io.U8(x.BhtHoldDelay, 1019);
  io.U8(x.SteTime, 1021);
  struct OptExGate {
    int first, last;
    std::int32_t gate;
  };
  static constexpr OptExGate kOptEx[] = {
      {1, 1, 1022},   {2, 4, 1023},   {5, 5, 1025},   {6, 7, 1027},   {8, 8, 1033},   {9, 13, 1036},
      {14, 23, 1039}, {24, 24, 1040}, {25, 26, 1042}, {27, 28, 1043}, {29, 33, 1045}, {36, 36, 1046},
      {35, 35, 1048}, {34, 34, 1048}, {37, 38, 1049}, {39, 39, 1051}, {40, 44, 1053},
  };
  for (const OptExGate& g : kOptEx)
    for (int n = g.first; n <= g.last; ++n) io.U8(x.OptEx(n), g.gate);
}

template <class IO, class T>
void TalkAliasRows(IO& io, T& t) {
  io.U8(t.SctTxTalkAliasEn);
  io.U8(t.SctTxTalkAliasKind);
  io.U8(t.SctRxTalkAliasDis);
  io.U8(t.SctTalkAliasForm);
  io.Txt(t.ExTxTalkAliasName, 27);
  io.U8(t.WxAlarm, 1001);
  io.U8(t.RepMode, 1001);
  io.U8(t.KeyVoice, 1001);
  io.U8(t.SpkMode, 1001);
  io.U8(t.GpsAntMode, 1001);
}

// Files 1005 to 1011 keep 32 digits of each AES key, later files 64.
template <class IO>
std::int32_t AesKeyWidth(const IO& io) {
  if constexpr (IO::kReading) {
    if (!io.Holds(1011)) return 32;
  }
  return 64;
}

template <class IO, class K>
void AesKeyRows(IO& io, K& k) {
  io.Fix(k.EMG_Key, AesKeyWidth(io), 1004);
  io.U8(k.key_id, 1004);
  io.U8(k.aes_key_num, 1004);
}

// Files up to 1031 keep the AM frequencies in two decimals.
template <class IO, class A>
void AmChannelRows(IO& io, A& a) {
  io.U8(a.Scan);
  if (io.Holds(kAmWideFrequencyGate)) io.Dec(a.RxFre, 5, 4);
  else io.Dec(a.RxFre, 2, 2);
}

// The radius is stored in two bytes; a larger one is stored as the largest.
template <class IO, class Z>
void ZoneBarRows(IO& io, Z& z, int i) {
  io.U8(z.Enable);
  io.U8(z.ZoneIndex);
  io.U8(z.LatDeg);
  io.U8(z.LatMin);
  io.U8(z.LatMinFrac);
  io.U8(z.LatNS);
  io.U8(z.LonDeg);
  io.U8(z.LonMin);
  io.U8(z.LonMinFrac);
  io.U8(z.LonEW);
  io.U16Max(z.Radius, {limit_names::kPositionZoneRadius, i + 1});
}

template <class IO, class K>
void Arc4KeyRows(IO& io, K& k) {
  io.U8(k.arc4_key_num(), 1052);
  io.Fix(k.Arc4_Key(), 10, 1052);
}

}  // namespace

void WriteExtendedAndKeys(StreamWriter& w, const Codeplug& cp) {
  OptionalExRows(w, cp.OptionalEx);
  TalkAliasRows(w, cp.TalkAlias);
  for (const EMG_Code32s& k : cp.EMGCode32) AesKeyRows(w, k);

  // Indexes and rows first, then the names of the same entries in the same order.
  WriteUsedEntries(w, cp.AmChannels, [&](const AmChannelData& a, std::int32_t) { AmChannelRows(w, a); });
  for (const AmChannelData& a : cp.AmChannels)
    if (a.Valid > 0) w.Fix(a.Name, 16);

  for (int i = 0; i < kZoneBarCount; ++i) ZoneBarRows(w, cp.ZoneBars[static_cast<std::size_t>(i)], i);
  for (const Arc4KeyData& k : cp.Arc4Keys) Arc4KeyRows(w, k);
}

void ReadExtendedAndKeys(StreamReader& r, Codeplug& cp) {
  OptionalExRows(r, cp.OptionalEx);
  TalkAliasRows(r, cp.TalkAlias);
  for (EMG_Code32s& k : cp.EMGCode32) AesKeyRows(r, k);

  for (std::int32_t i = 0; i < kAmChannelCount; ++i) {
    AmChannelData& a = cp.AmChannels[static_cast<std::size_t>(i)];
    a.ID = static_cast<std::int16_t>(i + 1);
    a.Valid = 0;
    a.Scan = 0;
  }
  if (r.Holds(kAmChannelGate)) {
    const std::int32_t count = r.Count8();
    std::vector<std::int32_t> carried;
    ReadUsedEntries(r, count, cp.AmChannels, [&](AmChannelData& a, std::int32_t i) {
      AmChannelRows(r, a);
      carried.push_back(i);
    });
    // The k-th name belongs to the k-th entry read.
    if (r.Holds(kAmWideFrequencyGate)) {
      for (std::int32_t i : carried) r.Fix(cp.AmChannels[static_cast<std::size_t>(i)].Name, 16);
    } else {
      for (AmChannelData& a : cp.AmChannels) ClearText(a.Name);
    }
  }

  // Files up to 1044 carry 16 entries, older ones none; an entry the file does not carry is
  // off, with no zone.
  const int carried = !r.Holds(kZoneBarGate) ? 0 : !r.Holds(kAllZoneBarsGate) ? 16 : kZoneBarCount;
  for (int i = 0; i < kZoneBarCount; ++i) {
    ZoneBarData& z = cp.ZoneBars[static_cast<std::size_t>(i)];
    if (i < carried) {
      ZoneBarRows(r, z, i);
      continue;
    }
    z.Enable = 0;
    z.ZoneIndex = kNoZone;
    z.LatDeg = z.LatMin = z.LatMinFrac = z.LatNS = 0;
    z.LonDeg = z.LonMin = z.LonMinFrac = z.LonEW = 0;
    z.Radius = 0;
  }

  for (Arc4KeyData& k : cp.Arc4Keys) Arc4KeyRows(r, k);
}

}  // namespace tz
