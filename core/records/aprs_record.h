/*
 * Holds the APRS settings as plain fields and gives other callers a second and third way to reach
 * them by reference, so no name has storage of its own. Access by number goes through a check
 * first: CallIndex guards the call-sign rows, while TypeFilterNumber turns an editor index into an
 * option number that AprsOpt resolves to a field. A number out of range ends in SubscriptError.
 * The RecordFields lists at the end name the fields again in declaration order, so a change to a
 * struct has to be made in its list too.
 */
#pragma once
// The APRS settings: one record, in the field order and widths of the raw record file.
//
// The later fields carry three sets of names: the record's own (AprsSet316, FixAltitude,
// FilterPosition .. FilterOther, AprsSet917 .. AprsSet919, AprsFreq), the codeplug file
// stream's (RxFilterSet, RxFilters, AltitudeSet, Altitude, AprsOpt1 .. AprsOpt11, HighUnit,
// AprsFreqs) and the APRS editor's (AprsOptFlag, AprsRxFilter, AprsDisTime, AprsAltitude,
// AprsRxTypeFilter, AnaAprsTx, AprsAltUnit, AprsPassAll, AprsTxFreqs, AprsReserved). The
// accessors below are the one place where the other names meet the fields.
#include <array>
#include <cstdint>
#include <tuple>

#include "core/fields.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"

namespace tz {

// Sizes the four parallel report arrays together, so entry k exists in all of them or in none.
// Changing it alters the widths of the record and moves every field after DigiUpChan.
inline constexpr int kAprsReportCount = 8;       // digital report entries
inline constexpr int kAprsCallFilterCount = 32;  // rows of the receive call-sign list
inline constexpr int kAprsFreqCount = 8;
// Bounds TypeFilterNumber and matches cases 1 to 9 of AprsOpt. Those cases are written out, so a
// new packet type needs a new case as well as a larger count.
inline constexpr int kAprsTypeFilterCount = 9;   // receive filters by packet type
// The nine packet-type filters plus AprsSet917 and AprsSet919. AprsSet918 lies between those two
// but is not an option number.
inline constexpr int kAprsOptCount = 11;

// One row of the receive call-sign list.
struct AprsCallEntry {
  std::int16_t CallEn;
  FixedText<6> CallSign;
  std::int16_t CallSsid;

  // The file stream's names.
  std::int16_t& Enable() { return CallEn; }
  const std::int16_t& Enable() const { return CallEn; }
  FixedText<6>& Call() { return CallSign; }
  const FixedText<6>& Call() const { return CallSign; }
  std::int16_t& Ssid() { return CallSsid; }
  const std::int16_t& Ssid() const { return CallSsid; }
  // The APRS editor's names.
  std::int16_t& RxEnable() { return CallEn; }
  const std::int16_t& RxEnable() const { return CallEn; }
  FixedText<6>& RxCall() { return CallSign; }
  const FixedText<6>& RxCall() const { return CallSign; }
  std::int16_t& RxSsid() { return CallSsid; }
  const std::int16_t& RxSsid() const { return CallSsid; }
};

// Numeric fields have no initial values: a local record declared without braces holds
// indeterminate numbers, while APRS_Information{} sets them to zero.
struct APRS_Information {
  std::int16_t AprsUpDate;
  // A double after a 16-bit field may be preceded by padding in memory, so the bytes of the struct
  // need not match the packed file layout. The record should be handled field by field, not copied
  // as one block.
  double AprsTxFreq;
  std::int16_t AprsTxDelay;
  std::int16_t AprsTxCdt;
  std::int16_t AprsCtc;
  std::int16_t AprsDcs;
  std::int16_t AprsTxSpace;
  std::int16_t AprsFixTime;
  std::int16_t AprsBeep;
  std::int16_t FixPoinsion;
  std::int16_t LatiDegree;
  std::int16_t LatiMinInt;
  std::int16_t LatiMinMark;
  std::int16_t LatiKind;
  std::int16_t LongtiDegree;
  std::int16_t LongtiMinInt;
  std::int16_t LongtiMinMark;
  std::int16_t LongtiKind;
  FixedText<6> DestAdd;
  std::int16_t DestId;
  FixedText<6> SourceAdd;
  std::int16_t SourceId;
  // The path is split, with many fields between its halves. A path of 30 characters has 20 here
  // and the last 10 in GateAddEx, so both must be read or written together.
  FixedText<20> GateAdd;  // path, characters 1 to 20
  FixedText<1> GpsTable;
  FixedText<1> GpsIcon;
  FixedText<60> AprsTxText;
  std::uint8_t AprsTxPower;
  std::uint8_t AprsPrewave;
  std::uint8_t AprsUpKind;
  std::uint8_t DigiAprsUpDate;
  std::uint8_t DigiUpNum;
  // Digital report entry k is element k of DigiUpChan, DigiAprsSlot, DigiUpId1 and DigiUpAttr1.
  std::array<std::int16_t, kAprsReportCount> DigiUpChan;
  // Stays between the arrays although the reports have their own IDs in DigiUpId1: taking it out
  // would shift every later field of the file record.
  std::int32_t DigiUpId;   // single report ID of older files
  std::uint8_t DigiUpAttr;  // single report call type of older files
  std::uint8_t AprsRoamSet;
  std::array<std::uint8_t, kAprsReportCount> DigiAprsSlot;
  std::uint8_t AprsBsEnWait;
  std::array<std::int32_t, kAprsReportCount> DigiUpId1;
  std::array<std::uint8_t, kAprsReportCount> DigiUpAttr1;
  std::uint8_t AprsSet316;
  std::array<AprsCallEntry, kAprsCallFilterCount> AprsCallFilter;
  FixedText<36> GateAddEx;  // path, characters 21 to 56
  std::int16_t AprsSet902;
  std::int32_t FixAltitude;  // feet
  std::uint8_t FilterPosition;
  std::uint8_t FilterMicE;
  std::uint8_t FilterObject;
  std::uint8_t FilterItem;
  std::uint8_t FilterMessage;
  std::uint8_t FilterWx;
  std::uint8_t FilterNmea;
  std::uint8_t FilterStatus;
  std::uint8_t FilterOther;
  std::uint8_t AprsSet917;
  std::uint8_t AprsSet918;  // the altitude unit
  std::uint8_t AprsSet919;
  std::array<double, kAprsFreqCount> AprsFreq;
  // The size 22 is repeated in the return types of AprsReserved, which must change along with it.
  std::array<std::uint8_t, 22> Reserved;

  // The file stream's names.
  std::uint8_t& RxFilterSet() { return AprsSet316; }
  const std::uint8_t& RxFilterSet() const { return AprsSet316; }
  // The row is checked before the array is touched, since operator[] of std::array does no
  // checking that can be relied on. Rows 0 to 31 are valid.
  AprsCallEntry& RxFilters(int i) { return AprsCallFilter[CallIndex(i)]; }
  const AprsCallEntry& RxFilters(int i) const { return AprsCallFilter[CallIndex(i)]; }
  std::int16_t& AltitudeSet() { return AprsSet902; }
  const std::int16_t& AltitudeSet() const { return AprsSet902; }
  std::int32_t& Altitude() { return FixAltitude; }
  const std::int32_t& Altitude() const { return FixAltitude; }
  // n = 1 .. 9 the packet-type filters, 10 AprsSet917, 11 AprsSet919 (SubscriptError otherwise).
  std::uint8_t& AprsOpt(int n);
  // Shares the one switch with the other overload. That overload only selects a field and writes
  // nothing, so the cast does not alter the record, and the result is const again for the caller.
  const std::uint8_t& AprsOpt(int n) const { return const_cast<APRS_Information*>(this)->AprsOpt(n); }
  std::uint8_t& HighUnit() { return AprsSet918; }
  const std::uint8_t& HighUnit() const { return AprsSet918; }
  std::array<double, kAprsFreqCount>& AprsFreqs() { return AprsFreq; }
  const std::array<double, kAprsFreqCount>& AprsFreqs() const { return AprsFreq; }

  // The APRS editor's names.
  std::uint8_t& AprsOptFlag() { return AprsSet316; }
  const std::uint8_t& AprsOptFlag() const { return AprsSet316; }
  // Goes through RxFilters, so the editor gets the same range check and the same exception as the
  // file stream.
  AprsCallEntry& AprsRxFilter(int i) { return RxFilters(i); }
  const AprsCallEntry& AprsRxFilter(int i) const { return RxFilters(i); }
  // The same field as AltitudeSet, despite the different name: a write through either one is seen
  // through the other.
  std::int16_t& AprsDisTime() { return AprsSet902; }
  const std::int16_t& AprsDisTime() const { return AprsSet902; }
  std::int32_t& AprsAltitude() { return FixAltitude; }
  const std::int32_t& AprsAltitude() const { return FixAltitude; }
  // i = 0 .. 8: position, Mic-E, object, item, message, weather, NMEA, status, other.
  std::uint8_t& AprsRxTypeFilter(int i) { return AprsOpt(TypeFilterNumber(i)); }
  const std::uint8_t& AprsRxTypeFilter(int i) const { return AprsOpt(TypeFilterNumber(i)); }
  std::uint8_t& AnaAprsTx() { return AprsSet917; }
  const std::uint8_t& AnaAprsTx() const { return AprsSet917; }
  std::uint8_t& AprsAltUnit() { return AprsSet918; }
  const std::uint8_t& AprsAltUnit() const { return AprsSet918; }
  std::uint8_t& AprsPassAll() { return AprsSet919; }
  const std::uint8_t& AprsPassAll() const { return AprsSet919; }
  std::array<double, kAprsFreqCount>& AprsTxFreqs() { return AprsFreq; }
  const std::array<double, kAprsFreqCount>& AprsTxFreqs() const { return AprsFreq; }
  std::array<std::uint8_t, 22>& AprsReserved() { return Reserved; }
  const std::array<std::uint8_t, 22>& AprsReserved() const { return Reserved; }

 private:
  static std::size_t CallIndex(int i) {
    // Negative values must be refused before the cast, which would turn -1 into a huge unsigned
    // index.
    if (i < 0 || i >= kAprsCallFilterCount) throw SubscriptError("Subscript out of range");
    return static_cast<std::size_t>(i);
  }
  static int TypeFilterNumber(int i) {
    // Checks against 9, not the 11 options, so i = 9 throws here instead of reaching AprsSet917 as
    // option 10.
    if (i < 0 || i >= kAprsTypeFilterCount) throw SubscriptError("Subscript out of range");
    return i + 1;
  }
};

// Selects by a switch because the options are separate members, not an array, and are not all
// adjacent: number 11 skips over AprsSet918. Callers get the field itself, so assigning to the
// result changes the record, with no check of the value. Both 0 and 12 throw.
inline std::uint8_t& APRS_Information::AprsOpt(int n) {
  switch (n) {
    case 1: return FilterPosition;
    case 2: return FilterMicE;
    case 3: return FilterObject;
    case 4: return FilterItem;
    case 5: return FilterMessage;
    case 6: return FilterWx;
    case 7: return FilterNmea;
    case 8: return FilterStatus;
    case 9: return FilterOther;
    case 10: return AprsSet917;
    case 11: return AprsSet919;
    default: throw SubscriptError("Subscript out of range");
  }
}

// Describes one row of AprsCallFilter, whose elements are records themselves.
template <> struct RecordFields<AprsCallEntry> {
  static constexpr auto list = FieldList(TZ_FIELD(AprsCallEntry, CallEn), TZ_FIELD(AprsCallEntry, CallSign),
                                               TZ_FIELD(AprsCallEntry, CallSsid));
};

// Order matters here: each entry stands where its field stands in the struct, from AprsUpDate to
// Reserved. A field added to the struct alone would be absent from this list, and two swapped
// entries of equal width would still compile.
template <> struct RecordFields<APRS_Information> {
  static constexpr auto list = FieldList(
      TZ_FIELD(APRS_Information, AprsUpDate), TZ_FIELD(APRS_Information, AprsTxFreq),
      TZ_FIELD(APRS_Information, AprsTxDelay), TZ_FIELD(APRS_Information, AprsTxCdt),
      TZ_FIELD(APRS_Information, AprsCtc), TZ_FIELD(APRS_Information, AprsDcs),
      TZ_FIELD(APRS_Information, AprsTxSpace), TZ_FIELD(APRS_Information, AprsFixTime),
      TZ_FIELD(APRS_Information, AprsBeep), TZ_FIELD(APRS_Information, FixPoinsion),
      TZ_FIELD(APRS_Information, LatiDegree), TZ_FIELD(APRS_Information, LatiMinInt),
      TZ_FIELD(APRS_Information, LatiMinMark), TZ_FIELD(APRS_Information, LatiKind),
      TZ_FIELD(APRS_Information, LongtiDegree), TZ_FIELD(APRS_Information, LongtiMinInt),
      TZ_FIELD(APRS_Information, LongtiMinMark), TZ_FIELD(APRS_Information, LongtiKind),
      TZ_FIELD(APRS_Information, DestAdd), TZ_FIELD(APRS_Information, DestId), TZ_FIELD(APRS_Information, SourceAdd),
      TZ_FIELD(APRS_Information, SourceId), TZ_FIELD(APRS_Information, GateAdd), TZ_FIELD(APRS_Information, GpsTable),
      TZ_FIELD(APRS_Information, GpsIcon), TZ_FIELD(APRS_Information, AprsTxText),
      TZ_FIELD(APRS_Information, AprsTxPower), TZ_FIELD(APRS_Information, AprsPrewave),
      TZ_FIELD(APRS_Information, AprsUpKind), TZ_FIELD(APRS_Information, DigiAprsUpDate),
      TZ_FIELD(APRS_Information, DigiUpNum), TZ_FIELD(APRS_Information, DigiUpChan),
      TZ_FIELD(APRS_Information, DigiUpId), TZ_FIELD(APRS_Information, DigiUpAttr),
      TZ_FIELD(APRS_Information, AprsRoamSet), TZ_FIELD(APRS_Information, DigiAprsSlot),
      TZ_FIELD(APRS_Information, AprsBsEnWait), TZ_FIELD(APRS_Information, DigiUpId1),
      TZ_FIELD(APRS_Information, DigiUpAttr1), TZ_FIELD(APRS_Information, AprsSet316),
      TZ_FIELD(APRS_Information, AprsCallFilter), TZ_FIELD(APRS_Information, GateAddEx),
      TZ_FIELD(APRS_Information, AprsSet902), TZ_FIELD(APRS_Information, FixAltitude),
      TZ_FIELD(APRS_Information, FilterPosition), TZ_FIELD(APRS_Information, FilterMicE),
      TZ_FIELD(APRS_Information, FilterObject), TZ_FIELD(APRS_Information, FilterItem),
      TZ_FIELD(APRS_Information, FilterMessage), TZ_FIELD(APRS_Information, FilterWx),
      TZ_FIELD(APRS_Information, FilterNmea), TZ_FIELD(APRS_Information, FilterStatus),
      TZ_FIELD(APRS_Information, FilterOther), TZ_FIELD(APRS_Information, AprsSet917),
      TZ_FIELD(APRS_Information, AprsSet918), TZ_FIELD(APRS_Information, AprsSet919),
      TZ_FIELD(APRS_Information, AprsFreq), TZ_FIELD(APRS_Information, Reserved));
};

}  // namespace tz
