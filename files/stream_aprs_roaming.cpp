// The alert tone groups, the GPS template text, the APRS settings and the roaming tables.
// The APRS record is stored in two pieces around the roaming tables; most of the fields
// that later versions added are in the second piece.
#include <cstdint>
#include <string>

#include "files/field_stream.h"
#include "files/stream_io.h"
#include "files/stream_sections.h"
#include "files/stream_support.h"

namespace tz {
namespace {

// Each row template states the order of its fields once and runs with a StreamWriter or a
// StreamReader, so saving and opening walk the same sequence. The two functions at the end call
// the templates in matching order: tone groups, GPS text, first APRS piece, roaming channels,
// roaming zones, second APRS piece. Nothing here marks where a field starts, so a row moved, added
// or dropped shifts what is read after it.
constexpr std::int32_t kToneTipTailGate = 1050;  // the fourth and fifth tone groups
constexpr std::int32_t kAbsentTipFreq = 3000;

// Frequency and duration of each tone in two bytes; larger values are stored as the largest.
template <class IO, class G>
void ToneTipGroupRows(IO& io, G& group, int g) {
  for (int t = 0; t < kToneTipToneCount; ++t) {
    auto& e = group[static_cast<std::size_t>(t)];
    // The group and tone numbers passed along with the limit name count from 1: g = 3, t = 0 is
    // told as group 4, tone 1.
    io.U16Max(e.Freq, {limit_names::kAlertToneFrequency, g + 1, t + 1});
    io.U16Max(e.Time, {limit_names::kAlertToneDuration, g + 1, t + 1});
  }
}

template <class IO, class T>
void ToneTipRows(IO& io, T& tips) {
  for (int g = 0; g < kToneTipGroupCount; ++g) {
    auto& group = tips.Group(g);
    // A stream without the tail groups has no bytes for them, so g = 3 and 4 take nothing from it
    // and the GPS text follows the third group directly.
    if (g >= 3 && !io.Holds(kToneTipTailGate)) {
      // The writer passes a const table, so these assignments must be compiled for reading only.
      if constexpr (IO::kReading) {
        for (ToneTipEntry& e : group) {
          e.Freq = kAbsentTipFreq;
          e.Time = 0;
        }
      }
      continue;
    }
    ToneTipGroupRows(io, group, g);
  }
}

template <class IO, class A>
void AprsFirstRows(IO& io, A& a) {
  io.U8(a.AprsUpDate);
  io.Dec(a.AprsTxFreq, 5, 4);
  io.U8(a.AprsTxDelay);
  io.U8(a.AprsTxCdt);
  io.U8(a.AprsCtc);
  io.U16(a.AprsDcs);
  io.U8(a.AprsTxSpace);
  io.U8(a.AprsFixTime);
  io.U8(a.AprsBeep);
  io.U8(a.FixPoinsion);
  io.U8(a.LatiDegree);
  io.U8(a.LatiMinInt);
  io.U8(a.LatiMinMark);
  io.U8(a.LatiKind);
  io.U8(a.LongtiDegree);
  io.U8(a.LongtiMinInt);
  io.U8(a.LongtiMinMark);
  io.U8(a.LongtiKind);
  io.Txt(a.DestAdd, 6);
  io.U8(a.DestId);
  io.Txt(a.SourceAdd, 6);
  io.U8(a.SourceId);
  io.Txt(a.GateAdd, 20);
  io.Fix(a.GpsTable, 1);
  io.Fix(a.GpsIcon, 1);
  io.Txt(a.AprsTxText, 60);
  io.U8(a.AprsTxPower);
  io.U8(a.AprsPrewave);
}

// The stream keeps AprsOpt11 after the frequencies, though the record holds it before them.
template <class IO, class A>
void AprsSecondRows(IO& io, A& a) {
  io.U8(a.AprsUpKind);
  io.U8(a.DigiAprsUpDate);
  io.U8(a.DigiUpNum);
  io.U8(a.DigiUpAttr);
  io.U24(a.DigiUpId);
  for (auto& c : a.DigiUpChan) io.U16(c);
  io.U8(a.AprsRoamSet);
  for (auto& s : a.DigiAprsSlot) io.U8(s);
  io.U8(a.AprsBsEnWait);
  for (auto& id : a.DigiUpId1) io.U32(id, 1013);
  for (auto& attr : a.DigiUpAttr1) io.U8(attr, 1013);
  io.U8(a.RxFilterSet(), 1029);
  for (int i = 0; i < kAprsCallFilterCount; ++i) {
    io.U8(a.RxFilters(i).Enable(), 1029);
    io.Fix(a.RxFilters(i).Call(), 6, 1029);
  }
  // The call signs' SSIDs carry a later number (1030) than their switches and calls (1029) and
  // come after all of those. Joining the two loops would interleave them and change the byte
  // order.
  for (int i = 0; i < kAprsCallFilterCount; ++i) io.U8(a.RxFilters(i).Ssid(), 1030);
  io.Fix(a.GateAddEx, 36, 1030);
  io.U8(a.AltitudeSet(), 1032);
  io.U32(a.Altitude(), 1032);
  for (int n = 1; n <= 9; ++n) io.U8(a.AprsOpt(n), 1035);
  io.U8(a.AprsOpt(10), 1037);
  io.U8(a.HighUnit(), 1038);
  for (auto& f : a.AprsFreqs()) io.Dec(f, 5, 4, 1042);
  io.U8(a.AprsOpt(11), 1047);
}

template <class IO, class C>
void RoamChannelRows(IO& io, C& c) {
  io.Dec(c.RX_Freq, 5, 4);
  io.Dec(c.TX_Freq, 5, 4);
  io.U8(c.CC);
  io.U8(c.Slot);
  io.Txt(c.WCName, 16);
}

// Members are one byte each.
template <class IO, class Z>
void RoamZoneRows(IO& io, Z& z) {
  io.Txt(z.Name, 16);
  // Only the first n members pass through the stream, n being what MemberCount gives back, not the
  // full size of the list.
  const std::int32_t n = io.MemberCount(z.RomaCH_Count, kRoamZoneMemberCount, z.RomaCH_Index);
  for (std::int32_t k = 0; k < n; ++k) io.U8(z.RomaCH_Index[static_cast<std::size_t>(k)]);
}

}  // namespace

void WriteTonesAprsRoaming(StreamWriter& w, const Codeplug& cp) {
  ToneTipRows(w, cp.ToneTip);
  w.Txt(cp.GpsExampleText, 32);
  AprsFirstRows(w, cp.Aprs);

  // The reading loops exactly this many times, so the count must equal the number of records the
  // loop below does not skip.
  w.U16(Get_Used_Count(cp.RoamChannels));
  for (std::int32_t i = 0; i < kRoamChannelCount; ++i) {
    const Wander_Channel& c = cp.RoamChannels[static_cast<std::size_t>(i)];
    if (c.Valid <= 0) continue;
    // The slot goes before its rows so that gaps survive: channels in slots 0 and 5 give the count
    // 2, then 0 and its rows, then 5 and its rows.
    w.U16(i);
    RoamChannelRows(w, c);
  }
  w.U16(Get_Used_Count(cp.RoamZones));
  for (std::int32_t i = 0; i < kRoamZoneCount; ++i) {
    const Cur_RomaZones& z = cp.RoamZones[static_cast<std::size_t>(i)];
    if (z.Valid <= 0) continue;
    w.U16(i);
    RoamZoneRows(w, z);
  }

  AprsSecondRows(w, cp.Aprs);
}

void ReadTonesAprsRoaming(StreamReader& r, Codeplug& cp) {
  ToneTipRows(r, cp.ToneTip);
  r.Txt(cp.GpsExampleText, 32);
  AprsFirstRows(r, cp.Aprs);

  std::int32_t count = 0;
  r.U16(count);
  // Only slots named in the stream are put in use below, so those in use before the reading are
  // unlisted first.
  UnlistAll(cp.RoamChannels);
  for (std::int32_t n = 0; n < count; ++n) {
    std::int16_t i = 0;
    r.U16(i);
    Wander_Channel& c = cp.RoamChannels.at(i);
    // The stream does not carry Valid; being listed is what marks a record in use, so a record
    // saved with Valid 2 comes back with 1.
    c.Valid = 1;
    RoamChannelRows(r, c);
  }

  UnlistAll(cp.RoamZones);
  r.U16(count);
  for (std::int32_t n = 0; n < count; ++n) {
    std::int16_t i = 0;
    r.U16(i);
    Cur_RomaZones& z = cp.RoamZones.at(i);
    z.Valid = 1;
    RoamZoneRows(r, z);
  }

  AprsSecondRows(r, cp.Aprs);
}

}  // namespace tz
