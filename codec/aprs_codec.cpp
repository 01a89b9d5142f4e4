#include "codec/aprs_codec.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "codec/dispatch.h"
#include "codec/memory_map.h"
#include "core/codeplug.h"
#include "core/frequency.h"
#include "core/hex_text.h"
#include "core/extended_flags.h"
#include "core/run_settings.h"
#include "platform/fixed_text.h"

namespace tz {
namespace {

constexpr std::int32_t kSet = radio_map::kAprsSettings;
constexpr std::int32_t kPathStart = kSet + 0x24;  // characters 1 to 21
constexpr std::int32_t kPathRest = kSet + 0x82;   // characters 22 to 56
// The report channel "none": one past the last channel (the second VFO is 4001).
constexpr std::int32_t kNoChannel = 4002;

// A report channel's stored index: 4002, what the write sends for none, reads as 0; every
// other word is read whole (one past the channels is taken to the nearest and listed,
// DecodeAll), a word past what the field holds as its largest value.
std::int16_t ReportChannel(std::uint16_t w) {
  if (w == kNoChannel) return 0;
  return static_cast<std::int16_t>(std::min<std::int32_t>(w + 1, INT16_MAX));
}

// While the GPS feature is switched off the radio always uses the fixed beacon position.
bool GpsFeatureOn() { return FeatureOn(Feature::Gps); }

template <class F>
void PutFrequency(std::int32_t a, const F& mhz) {
  RefusingField(mhz, [&] { PutBcd(a, FreToText5(mhz), 4); });
}
// Eight BCD digits into `field`, divided by `unit`. Digits that are not decimal spell no
// value: the field reads as 0, not set, and the read lists it with the digits the radio holds.
template <class F>
void ReadBcd(F& field, std::int32_t a, double unit) {
  if (const auto v = GetBcd(a, 4)) {
    field = static_cast<F>(static_cast<double>(*v) / unit);
    return;
  }
  field = F{0};
  NoteDecodeTaken({RefusedField::Of(field), HexDigitsAt(a, 4), "0", [](void* at) { *static_cast<F*>(at) = F{0}; }});
}
void GetFrequency(double& mhz, std::int32_t a) { ReadBcd(mhz, a, 100000.0); }

// The receive filters by packet type, a bit each (the filter of other packets has a byte of
// its own).
void PutFilterBits(std::int64_t address, const APRS_Information& r) {
  const PackedPart parts[] = {Part(r.FilterPosition, 1, 1), Part(r.FilterMicE, 2, 1), Part(r.FilterObject, 4, 1),
                              Part(r.FilterItem, 8, 1),     Part(r.FilterMessage, 16, 1), Part(r.FilterWx, 32, 1),
                              Part(r.FilterNmea, 64, 1),    Part(r.FilterStatus, 128, 1)};
  PutPackedByte(address, parts);
}

}  // namespace

void EncodeAprsSettings() {
  const APRS_Information& r = EncodeSource().Aprs;
  PutByte(kSet + 0x00, r.AprsUpDate);
  PutFrequency(kSet + 0x01, r.AprsTxFreq);
  PutByte(kSet + 0x05, r.AprsTxDelay);
  PutByte(kSet + 0x06, r.AprsTxCdt);
  PutByte(kSet + 0x07, r.AprsCtc);
  PutLe16(kSet + 0x08, r.AprsDcs);
  PutByte(kSet + 0x0A, r.AprsTxSpace);
  PutByte(kSet + 0x0B, r.AprsFixTime);
  PutByte(kSet + 0x0C, r.AprsBeep);
  if (GpsFeatureOn())
    PutByte(kSet + 0x0D, r.FixPoinsion);
  else
    PutByte(kSet + 0x0D, 1);
  PutByte(kSet + 0x0E, r.LatiDegree);
  PutByte(kSet + 0x0F, r.LatiMinInt);
  PutByte(kSet + 0x10, r.LatiMinMark);
  PutByte(kSet + 0x11, r.LatiKind);
  PutByte(kSet + 0x12, r.LongtiDegree);
  PutByte(kSet + 0x13, r.LongtiMinInt);
  PutByte(kSet + 0x14, r.LongtiMinMark);
  PutByte(kSet + 0x15, r.LongtiKind);
  PutSingleByteText(kSet + 0x16, r.DestAdd, 6, ' ');
  PutByte(kSet + 0x1C, r.DestId);
  PutSingleByteText(kSet + 0x1D, r.SourceAdd, 6, ' ');
  PutByte(kSet + 0x23, r.SourceId);
  // The path is split over two fields of 20 and 36 characters; the radio splits it after
  // character 21.
  // A double-byte character has no single-byte code, and a character the radio ends its texts
  // at would cut the path: a dry run takes the field that holds it in its single-byte form, a
  // write names that field.
  CpText path = r.GateAdd.Text() + RTrimNullView(r.GateAddEx.Raw()).substr(0, 1);
  CpText rest(RTrimNullView(r.GateAddEx.Raw().substr(1, 35)));
  CpText taken;
  const bool tookGate = TakesSingleByteForm(r.GateAdd, r.GateAdd.View(), taken);
  if (TakesSingleByteForm(r.GateAddEx, r.GateAddEx.View(), taken) || tookGate) {
    path = SingleByteForm(path);
    rest = SingleByteForm(rest);
  }
  const auto putPath = [&](std::int32_t at, CpView text, int size) {
    if (!HoldsAsSingleByteText(CpView::OfBytes(text.Bytes().substr(0, static_cast<std::size_t>(size)))))
      NoteRefusedValue(HoldsAsSingleByteText(r.GateAdd.View()) ? RefusedField::Of(r.GateAddEx) : RefusedField::Of(r.GateAdd));
    PutSingleByteText(at, text, size, 0x00);
  };
  putPath(kPathStart, path, 21);
  PutByte(kSet + 0x39, static_cast<std::uint8_t>(r.GpsTable.Raw().Bytes()[0]));
  PutByte(kSet + 0x3A, static_cast<std::uint8_t>(r.GpsIcon.Raw().Bytes()[0]));
  PutByte(kSet + 0x3B, r.AprsTxPower);
  PutByte(kSet + 0x3C, r.AprsPrewave);
  PutByte(kSet + 0x3D, r.AprsUpKind);
  PutByte(kSet + 0x3E, r.DigiAprsUpDate);
  PutByte(kSet + 0x3F, ListIndexToByte(r.DigiUpNum, 255));
  for (int k = 0; k < kAprsReportCount; ++k)
    PutLe16(kSet + 0x40 + 2 * k, ListIndexToLong(r.DigiUpChan[static_cast<std::size_t>(k)], kNoChannel));
  for (int k = 0; k < kAprsReportCount; ++k)
    PutBcdNumber(kSet + 0x50 + 4 * k, r.DigiUpId1[static_cast<std::size_t>(k)], 4);
  for (int k = 0; k < kAprsReportCount; ++k) PutByte(kSet + 0x70 + k, r.DigiUpAttr1[static_cast<std::size_t>(k)]);
  PutByte(kSet + 0x78, r.AprsRoamSet);
  for (int k = 0; k < kAprsReportCount; ++k) PutByte(kSet + 0x79 + k, r.DigiAprsSlot[static_cast<std::size_t>(k)]);
  PutByte(kSet + 0x81, r.AprsBsEnWait);
  putPath(kPathRest, rest, 35);
  PutByte(kSet + 0xA5, r.AprsSet902);
  PutLe16(kSet + 0xA6, r.FixAltitude);
  PutFilterBits(kSet + 0xA8, r);
  PutByte(kSet + 0xA9, r.FilterOther);
  PutByte(kSet + 0xAA, r.AprsSet917);
  PutByte(kSet + 0xAB, r.AprsSet919);
  for (int k = 0; k < kAprsFreqCount; ++k) PutFrequency(kSet + 0xAC + 4 * k, r.AprsFreq[static_cast<std::size_t>(k)]);

  for (int k = 0; k < kAprsCallFilterCount; ++k) {
    const AprsCallEntry& c = r.RxFilters(k);
    const std::int32_t a = radio_map::kAprsCalls + 8 * k;
    PutByte(a, c.CallEn);
    PutSingleByteText(a + 1, c.CallSign, 6, 0x00);
    PutByte(a + 7, c.CallSsid);
  }
  PutSingleByteText(radio_map::kAprsText, r.AprsTxText, 61, 0x00);
}

void DecodeAprsSettings() {
  APRS_Information& r = Live().Aprs;
  r.AprsUpDate = GetByte(kSet + 0x00);
  GetFrequency(r.AprsTxFreq, kSet + 0x01);
  r.AprsTxDelay = GetByte(kSet + 0x05);
  r.AprsTxCdt = GetByte(kSet + 0x06);
  r.AprsCtc = GetByte(kSet + 0x07);
  // Read whole: a code past 511 is taken to the nearest one and listed (DecodeAll).
  r.AprsDcs = static_cast<std::int16_t>(GetLe16(kSet + 0x08));
  r.AprsTxSpace = GetByte(kSet + 0x0A);
  r.AprsFixTime = GetByte(kSet + 0x0B);
  r.AprsBeep = GetByte(kSet + 0x0C);
  r.FixPoinsion = GpsFeatureOn() ? GetByte(kSet + 0x0D) : 1;
  r.LatiDegree = GetByte(kSet + 0x0E);
  r.LatiMinInt = GetByte(kSet + 0x0F);
  r.LatiMinMark = GetByte(kSet + 0x10);
  r.LatiKind = GetByte(kSet + 0x11);
  r.LongtiDegree = GetByte(kSet + 0x12);
  r.LongtiMinInt = GetByte(kSet + 0x13);
  r.LongtiMinMark = GetByte(kSet + 0x14);
  r.LongtiKind = GetByte(kSet + 0x15);
  r.DestAdd.Assign(TextBytesAt(kSet + 0x16, 6));
  r.DestId = GetByte(kSet + 0x1C);
  r.SourceAdd.Assign(TextBytesAt(kSet + 0x1D, 6));
  r.SourceId = GetByte(kSet + 0x23);
  r.GateAdd.Assign(TextBytesAt(kPathStart, 20));
  // Character 21 of the path begins the second field. It is kept as it stands, a blank
  // too, so that the rest of the path does not move up by one.
  const CpText restStart = TextBytesAt(kPathStart + 20, 1);
  const char table = static_cast<char>(GetByte(kSet + 0x39));
  const char icon = static_cast<char>(GetByte(kSet + 0x3A));
  r.GpsTable.SetRaw(&table);
  r.GpsIcon.SetRaw(&icon);
  r.AprsTxPower = GetByte(kSet + 0x3B);
  r.AprsPrewave = GetByte(kSet + 0x3C);
  r.AprsUpKind = GetByte(kSet + 0x3D);
  r.DigiAprsUpDate = GetByte(kSet + 0x3E);
  // Read whole (255 none): a number past the report entries is taken and listed (DecodeAll).
  r.DigiUpNum = static_cast<std::uint8_t>(ByteToListIndex(GetByte(kSet + 0x3F), 254));
  for (int k = 0; k < kAprsReportCount; ++k)
    r.DigiUpChan[static_cast<std::size_t>(k)] = ReportChannel(GetLe16(kSet + 0x40 + 2 * k));
  for (int k = 0; k < kAprsReportCount; ++k) ReadBcd(r.DigiUpId1[static_cast<std::size_t>(k)], kSet + 0x50 + 4 * k, 1.0);
  for (int k = 0; k < kAprsReportCount; ++k) r.DigiUpAttr1[static_cast<std::size_t>(k)] = GetByte(kSet + 0x70 + k);
  r.AprsRoamSet = GetByte(kSet + 0x78);
  for (int k = 0; k < kAprsReportCount; ++k) r.DigiAprsSlot[static_cast<std::size_t>(k)] = GetByte(kSet + 0x79 + k);
  r.AprsBsEnWait = GetByte(kSet + 0x81);
  r.GateAddEx.Assign(restStart + TextBytesAt(kPathRest, 35));
  r.AprsSet902 = GetByte(kSet + 0xA5);
  r.FixAltitude = GetLe16(kSet + 0xA6);
  const std::uint8_t filters = GetByte(kSet + 0xA8);
  r.FilterPosition = filters & 1;
  r.FilterMicE = (filters >> 1) & 1;
  r.FilterObject = (filters >> 2) & 1;
  r.FilterItem = (filters >> 3) & 1;
  r.FilterMessage = (filters >> 4) & 1;
  r.FilterWx = (filters >> 5) & 1;
  r.FilterNmea = (filters >> 6) & 1;
  r.FilterStatus = (filters >> 7) & 1;
  r.FilterOther = GetByte(kSet + 0xA9);
  r.AprsSet917 = GetByte(kSet + 0xAA);
  r.AprsSet919 = GetByte(kSet + 0xAB);
  for (int k = 0; k < kAprsFreqCount; ++k) GetFrequency(r.AprsFreq[static_cast<std::size_t>(k)], kSet + 0xAC + 4 * k);

  for (int k = 0; k < kAprsCallFilterCount; ++k) {
    AprsCallEntry& c = r.RxFilters(k);
    const std::int32_t a = radio_map::kAprsCalls + 8 * k;
    c.CallEn = GetByte(a);
    c.CallSign.Assign(TextBytesAt(a + 1, 6));
    c.CallSsid = GetByte(a + 7);
  }
  r.AprsTxText.Assign(TextBytesAt(radio_map::kAprsText, 61));
}

}  // namespace tz
