// The codeplug sample of the file tests (tests/files/tail_sample.h), compiled once.
#include "tests/files/tail_sample.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>

#include "tests/common/statement_walk.h"

namespace tz::test {

// Something in every table of the last sections: the first and the last slot, texts at
// their full lengths, every gated field not 0.
void FillTail(Codeplug& cp) {
  cp.PreSMS[0].Valid = 1;
  cp.PreSMS[0].Context = T<200>(std::string(200, 'S'));
  cp.PreSMS[99].Valid = 1;
  cp.PreSMS[99].Context = T<200>("last SMS");
  cp.FmChannels[100].Valid = 1;
  cp.FmChannels[100].RxFre = 108.0;
  cp.FmChannels[3].Valid = 1;
  cp.FmChannels[3].Scan = 1;
  cp.FmChannels[3].RxFre = 87.55;

  GroupCallS_64& g = cp.GCallList[249];
  g.Valid = 1;
  g.G_Name = T<35>(std::string(16, 'G'));  // the 16 bytes the radio keeps
  g.G_Count = 64;
  for (int k = 0; k < 64; ++k) g.G_Call[k] = 9999 - k;
  cp.GCallList[0].Valid = 1;
  cp.GCallList[0].G_Name = T<35>("one");
  cp.GCallList[0].G_Count = 1;
  cp.GCallList[0].G_Call[0] = 0;

  cp.EMGCodes[0] = {0xFFFF, 0x1234};
  cp.EMGCodes[31] = {1, 2};
  cp.AutoRepFreqs[0] = 0.001;
  cp.AutoRepFreqs[249] = 90.0;  // the most an entry holds
  cp.Tone2Decodes[15] = {15, 1, 3106.0, 288.0, 2, T<16>(std::string(16, 'D')), {}};  // the highest and lowest tones

  for (int grp = 0; grp < kToneTipGroupCount; ++grp)
    for (int t = 0; t < kToneTipToneCount; ++t)
      cp.ToneTip.Group(grp)[t] = {1000 * (grp + 1) + t, 65535 - t};
  cp.GpsExampleText = T<32>(std::string(32, 'P'));

  // Every APRS field a value of its own.
  int n = 0;
  ForEachField(cp.Aprs, [&](const char* name, auto& f) {
    using F = std::remove_reference_t<decltype(f)>;
    if (std::string_view(name) == "Reserved") return;
    if constexpr (std::is_same_v<F, std::int16_t> || std::is_same_v<F, std::uint8_t>) f = static_cast<F>(++n % 200 + 1);
  });
  // The type filters are one bit each of one byte in the radio: on and off in a pattern that
  // shows a swap of neighbours.
  const std::uint8_t filters[] = {1, 0, 1, 1, 0, 1, 0, 0};
  for (std::size_t i = 0; std::uint8_t* f : {&cp.Aprs.FilterPosition, &cp.Aprs.FilterMicE, &cp.Aprs.FilterObject,
                                             &cp.Aprs.FilterItem, &cp.Aprs.FilterMessage, &cp.Aprs.FilterWx,
                                             &cp.Aprs.FilterNmea, &cp.Aprs.FilterStatus})
    *f = filters[i++];
  cp.Aprs.AprsTxFreq = 144.39;
  cp.Aprs.DestAdd = T<6>("APZK07");
  cp.Aprs.SourceAdd = T<6>("N0CALL");
  cp.Aprs.GateAdd = T<20>("WIDE1-1,WIDE2-1,ABCD");
  cp.Aprs.GpsTable = T<1>("/");
  cp.Aprs.GpsIcon = T<1>("[");
  cp.Aprs.AprsTxText = T<60>(std::string(60, 'A'));
  cp.Aprs.DigiUpId = 16777215;
  for (int k = 0; k < kAprsReportCount; ++k) {
    cp.Aprs.DigiUpChan[k] = static_cast<std::int16_t>(4001 - k);
    cp.Aprs.DigiUpId1[k] = 90000000 + k;  // four bytes, and the radio's eight BCD digits
    cp.Aprs.AprsFreq[k] = 144.8 + k;
  }
  for (int k = 0; k < kAprsCallFilterCount; ++k) {
    cp.Aprs.AprsCallFilter[k].CallEn = 1;
    cp.Aprs.AprsCallFilter[k].CallSign = T<6>("CALL" + std::to_string(k % 10));
    cp.Aprs.AprsCallFilter[k].CallSsid = static_cast<std::int16_t>(k % 16 + 1);
  }
  cp.Aprs.GateAddEx = T<36>(std::string(36, 'X'));
  cp.Aprs.FixAltitude = 65000;  // the radio keeps two bytes

  cp.RoamChannels[249] = {1, 438.5, 431.0, 15, 1, T<16>(std::string(16, 'R'))};
  cp.RoamChannels[1] = {1, 145.5, 145.5, 0, 0, T<16>("roam")};
  cp.RoamZones[63].Valid = 1;
  cp.RoamZones[63].Name = T<16>("RZ last");
  cp.RoamZones[63].RomaCH_Count = 2;
  cp.RoamZones[63].RomaCH_Index[0] = 1;
  cp.RoamZones[63].RomaCH_Index[1] = 249;

  Optional_Ex& x = cp.OptionalEx;
  n = 0;
  ForEachField(x, [&](const char* name, auto& f) {
    using F = std::remove_reference_t<decltype(f)>;
    if (std::string_view(name) == "Reserved") return;
    if constexpr (std::is_same_v<F, std::uint8_t>) f = static_cast<F>(++n + 10);
  });
  x.AutoRepFreq0 = 136.0;
  x.AutoRepFreq1 = 174.0;
  x.AutoRepFreq2 = 400.12345;
  x.AutoRepFreq3 = 480.0;

  Talk_Alias& ta = cp.TalkAlias;
  ta.SctTxTalkAliasEn = 1;
  ta.SctTxTalkAliasKind = 2;
  ta.ExTxTalkAliasName = T<27>(std::string(27, 'T'));
  ta.SctRxTalkAliasDis = 3;
  ta.SctTalkAliasForm = 4;
  ta.WxAlarm = 5;
  ta.RepMode = 6;
  ta.KeyVoice = 7;
  ta.SpkMode = 8;
  ta.GpsAntMode = 9;

  cp.EMGCode32[0] = {1, T<64>(std::string(64, 'A')), 64, {}};
  cp.EMGCode32[254] = {255, T<64>("0123456789ABCDEF0123456789ABCDEF"), 32, {}};

  for (int i : {0, 2, 4, 100}) {
    AmChannelData& a = cp.AmChannels[i];
    a.Valid = 1;
    a.Scan = static_cast<std::int16_t>(i % 2 + 1);
    a.RxFre = 118.00833 + (i < 100 ? i : 26);  // the air band ends at 145 MHz
    a.Name = T<16>("Air " + std::to_string(i));
  }

  for (int i = 0; i < kZoneBarCount; ++i) {
    ZoneBarData& z = cp.ZoneBars[i];
    z.Enable = 1;
    z.ZoneIndex = static_cast<std::uint8_t>(i);
    z.LatDeg = 89;
    z.LatMin = 59;
    z.LatMinFrac = 99;
    z.LatNS = 1;
    z.LonDeg = 179;
    z.LonMin = 1;
    z.LonMinFrac = 2;
    z.LonEW = 1;
    z.Radius = 65535 - i;
  }
  cp.Arc4Keys[0].KeyNum = 1;
  cp.Arc4Keys[0].KeyText = T<10>("0123456789");
  cp.Arc4Keys[254].KeyNum = 255;
  cp.Arc4Keys[254].KeyText = T<10>("ABCDEF");

  // The settings' values of their own, each where the radio gives it a meaning.
  IntoStatement(cp.ToneTip);
  IntoStatement(cp.Aprs);
  IntoStatement(cp.OptionalEx);
  IntoStatement(cp.TalkAlias);
  // The current AM channel one in use (not the first, so that a swap shows).
  cp.OptionalEx.Work_AMCH = 4;
}

// What every reader gives the working-only indexes and the members after each count, so
// that a sample compares equal to what a file gives back.
void LikeReaderGives(Codeplug& cp) {
  for (ChannelData& ch : cp.Channels) ch.Call_ID_Index = ch.GroupID_Index = -1;
  for (Cur_RomaZones& z : cp.RoamZones)
    std::fill(z.RomaCH_Index.begin() + std::clamp<int>(z.RomaCH_Count, 0, kRoamZoneMemberCount), z.RomaCH_Index.end(),
              std::int16_t{-1});
}

}  // namespace tz::test
