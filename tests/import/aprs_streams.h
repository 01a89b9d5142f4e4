#pragma once
// The APRS stretch of the related models' file bodies, stated field by field from the bodies'
// description and apart from the importer (it names no record, table or gate of the program):
// from the APRS record's first field up to the extended settings. The stretch holds the APRS
// record's head, the transmit power and pre-carrier time with the roaming channels, the
// roaming zones, the digital reports and, in the later files of some families, the settings
// after the reports' slots. A family's files hold a field from the version its row names on
// (a range where a field was held by some versions only); a stream is the family's rows in
// file order. The roaming lists are stated by their counts only: the stretch's files list none.
//
// Streams: G929HT; WPRZ3X; WP_RZ3; G315HT, whose files G929HTII's are (G315HT files end at
// 1280, before its later rows); TZ306, whose files G437HTII's are (TZ306 files end at 1028).
#include <climits>
#include <cstdint>
#include <optional>
#include <span>

namespace tz::test::aprs {

// The fields of the stretch, by what they hold. The names up to `AnalogBusy` are those of the
// records every family shares; the later ones say what the family's field holds, which the
// families name each their own way.
enum class Field {
  // the head, in every file
  UpDate, TxFreq, TxDelay, TxCdt, Ctc, Dcs, TxSpace, FixTime, Beep, FixPosition, LatDegree, LatMinute,
  LatMinuteMark, LatKind, LonDegree, LonMinute, LonMinuteMark, LonKind, Dest, DestId, Source, SourceId,
  Path,  // the path's first 20 characters
  SymbolTable, Symbol, Text,
  TxPower, Prewave, RoamChannelCount, RoamZoneCount,
  // the digital reports: the single report of the older files (kind, setting, number, call type,
  // ID), the eight reports' channels and slots
  UpKind, DigiUpDate, UpNum, UpAttr, UpId, UpChan, RoamSet, Slot, BsEnWait,
  AnalogBusy,  // the analog busy check, which this radio does not have
  // after the slots
  ExtId, ExtAttr,             // an ID and its call type, which this radio does not have
  ReportId, ReportAttr,       // the eight reports' IDs and call types
  FiltersOn,                  // the receive filters' switch
  FilterEnCall,               // each of the 32 filters: its switch, then its call sign
  FilterSsid,                 // the 32 filters' SSIDs
  PathRest,                   // the path past its first 20 characters
  DisplayTime, Altitude,      // the display time, the fixed altitude in feet
  TypeFilter,                 // the nine receive filters by packet type
  AnalogTx, AltitudeUnit, Freq, PassAll,
};

// How the file holds a place: a byte; a number of 2, 3 or 4 bytes, least significant first; a
// frequency (4 bytes, a count of 10 Hz); a text of at most n bytes, ended by a 0 byte when it is
// shorter (`Bounded`); a text of exactly n bytes, 0-filled (`Fixed`); a filter's switch byte
// followed by its call sign of 6 fixed bytes (`EnAndCall`).
enum class Code { U8, U16, U24, U32, TenHz, Bounded, Fixed, EnAndCall };

// The versions v with first <= v <= last.
struct Held {
  int first = INT_MIN;
  int last = INT_MAX;
  bool Has(int v) const { return v >= first && v <= last; }
};
inline constexpr Held kAlways{};
constexpr Held From(int v) { return {v, INT_MAX}; }  // "from Vn"
constexpr Held Above(int v) { return {v + 1, INT_MAX}; }  // "read when the version > n"
constexpr Held Only(int v) { return {v, v}; }

// One row: the places `first` .. `first + count - 1` of a field, in that order, each as `code`
// (`n` bytes for a text), in the files of the versions `held`. A file that does not hold them
// gives each place `absent` where the family states a value for older files, and nothing
// where it does not: the settings after the analog busy check, which a file that does not
// hold them leaves as a fresh start has them.
struct Row {
  Field field;
  Code code;
  int n = 0;
  int first = 0;
  int count = 1;
  Held held = kAlways;
  std::optional<std::int64_t> absent = 0;
};

// A row of one place.
constexpr Row One(Field f, Code c, Held h = kAlways, std::optional<std::int64_t> absent = 0) {
  return {f, c, 0, 0, 1, h, absent};
}
// A text of `n` bytes at most (`Bounded`) or exactly (`Fixed`), in every file.
constexpr Row Chars(Field f, Code c, int n) { return {f, c, n, 0, 1, kAlways, 0}; }
// `count` places from `first`.
constexpr Row Places(Field f, Code c, int first, int count, Held h, std::optional<std::int64_t> absent = 0) {
  return {f, c, 0, first, count, h, absent};
}
// Rows whose files that do not hold them leave the setting as a fresh start has it.
constexpr Row Later(Field f, Code c, int count, Held h, int n = 0) { return {f, c, n, 0, count, h, std::nullopt}; }

using enum Field;
using enum Code;

// The APRS record's head, as every family's files hold it.
#define APRS_HEAD_ROWS                                                                                          \
  One(UpDate, U8), One(TxFreq, TenHz), One(TxDelay, U8), One(TxCdt, U8), One(Ctc, U8), One(Dcs, U16),          \
      One(TxSpace, U8), One(FixTime, U8), One(Beep, U8), One(FixPosition, U8), One(LatDegree, U8),            \
      One(LatMinute, U8), One(LatMinuteMark, U8), One(LatKind, U8), One(LonDegree, U8), One(LonMinute, U8),   \
      One(LonMinuteMark, U8), One(LonKind, U8), Chars(Dest, Bounded, 6), One(DestId, U8),                      \
      Chars(Source, Bounded, 6), One(SourceId, U8), Chars(Path, Bounded, 20), Chars(SymbolTable, Fixed, 1),      \
      Chars(Symbol, Fixed, 1), Chars(Text, Bounded, 60)

// G929HT: "from Vn" gates; files of 1231 to 1298.
inline constexpr Row kG929HT[] = {
    APRS_HEAD_ROWS,
    One(TxPower, U8, From(1233)), One(Prewave, U8, From(1233)), One(RoamChannelCount, U16, From(1233)),
    One(RoamZoneCount, U16, From(1248)),
    One(UpKind, U8, From(1240)), One(DigiUpDate, U8, From(1240)), One(UpNum, U8, From(1240), 1),
    One(UpAttr, U8, From(1240)), One(UpId, U24, From(1240), 1), Places(UpChan, U16, 0, 8, From(1240)),
    One(RoamSet, U8, From(1244)), Places(Slot, U8, 0, 1, From(1245)), Places(Slot, U8, 1, 7, From(1246)),
    One(BsEnWait, U8, From(1251)), One(AnalogBusy, U8, From(1256)),
    Later(ExtId, U32, 1, From(1268)), Later(ExtAttr, U8, 1, From(1268)),
    Later(ReportId, U32, 8, From(1269)), Later(ReportAttr, U8, 8, From(1269)),
    Later(FiltersOn, U8, 1, From(1284)), Later(FilterEnCall, EnAndCall, 32, From(1284)),
    Later(FilterSsid, U8, 32, From(1285)), Later(PathRest, Fixed, 1, From(1285), 36),
    Later(DisplayTime, U8, 1, From(1286)), Later(Altitude, U32, 1, From(1286)),
    Later(TypeFilter, U8, 9, From(1287)), Later(AnalogTx, U8, 1, From(1288)),
    Later(AltitudeUnit, U8, 1, From(1290)), Later(Freq, TenHz, 8, From(1293)), Later(PassAll, U8, 1, From(1296)),
};

// WPRZ3X: "from Vn" gates; files of 1231 to 1274. A V1245 file holds the first slot alone.
inline constexpr Row kWPRZ3X[] = {
    APRS_HEAD_ROWS,
    One(TxPower, U8, From(1233)), One(Prewave, U8, From(1233)), One(RoamChannelCount, U16, From(1233)),
    One(RoamZoneCount, U16, From(1248)),
    One(UpKind, U8, From(1240)), One(DigiUpDate, U8, From(1240)), One(UpNum, U8, From(1240), 1),
    One(UpAttr, U8, From(1240)), One(UpId, U24, From(1240), 1), Places(UpChan, U16, 0, 8, From(1240)),
    One(RoamSet, U8, From(1244)), Places(Slot, U8, 0, 1, Only(1245)), Places(Slot, U8, 0, 8, From(1246)),
    One(BsEnWait, U8, From(1251)), One(AnalogBusy, U8, From(1256)),
};

// WP_RZ3: the head, then from V1233 the power, the pre-carrier time and the roaming channels;
// files of 1231 to 1243.
inline constexpr Row kWP_RZ3[] = {
    APRS_HEAD_ROWS,
    One(TxPower, U8, From(1233)), One(Prewave, U8, From(1233)), One(RoamChannelCount, U16, From(1233)),
};

// G315HT and G929HTII: "read when the version > n" gates; G315HT files of 1231 to 1280,
// G929HTII files of 1231 to 1299. A V1245 file holds the first slot alone.
inline constexpr Row kG315HT[] = {
    APRS_HEAD_ROWS,
    One(TxPower, U8, Above(1232)), One(Prewave, U8, Above(1232)), One(RoamChannelCount, U16, Above(1232)),
    One(RoamZoneCount, U16, Above(1247)),
    One(UpKind, U8, Above(1239)), One(DigiUpDate, U8, Above(1239)), One(UpNum, U8, Above(1239), 1),
    One(UpAttr, U8, Above(1239)), One(UpId, U24, Above(1239), 1), Places(UpChan, U16, 0, 8, Above(1239)),
    One(RoamSet, U8, Above(1243)), Places(Slot, U8, 0, 1, Only(1245)), Places(Slot, U8, 0, 8, Above(1245)),
    One(BsEnWait, U8, Above(1250)), One(AnalogBusy, U8, Above(1255)),
    Later(ExtId, U32, 1, Above(1267)), Later(ExtAttr, U8, 1, Above(1267)),
    Later(ReportId, U32, 8, Above(1268)), Later(ReportAttr, U8, 8, Above(1268)),
    Later(FiltersOn, U8, 1, Above(1283)), Later(FilterEnCall, EnAndCall, 32, Above(1283)),
    Later(FilterSsid, U8, 32, Above(1284)), Later(PathRest, Fixed, 1, Above(1284), 36),
    Later(DisplayTime, U8, 1, Above(1285)), Later(Altitude, U32, 1, Above(1285)),
    Later(TypeFilter, U8, 9, Above(1287)), Later(AnalogTx, U8, 1, Above(1288)),
    Later(AltitudeUnit, U8, 1, Above(1290)), Later(Freq, TenHz, 8, Above(1293)), Later(PassAll, U8, 1, Above(1295)),
};

// TZ306 and G437HTII: "V > n" gates; TZ306 files of 1000 to 1028, G437HTII files of 1000 to
// 1035, neither of 1007. Every field up to the slots' waiting time is in every file; the
// analog busy check is in none. The eight 4-byte numbers and eight bytes past 1013 are the
// reports' IDs and call types, as G437HTII's files name them (TZ306's name them nothing).
inline constexpr Row kTZ306[] = {
    APRS_HEAD_ROWS,
    One(TxPower, U8), One(Prewave, U8), One(RoamChannelCount, U16), One(RoamZoneCount, U16),
    One(UpKind, U8), One(DigiUpDate, U8), One(UpNum, U8), One(UpAttr, U8), One(UpId, U24),
    Places(UpChan, U16, 0, 8, kAlways), One(RoamSet, U8), Places(Slot, U8, 0, 8, kAlways), One(BsEnWait, U8),
    Later(ReportId, U32, 8, Above(1013)), Later(ReportAttr, U8, 8, Above(1013)),
    Later(FiltersOn, U8, 1, Above(1029)), Later(FilterEnCall, EnAndCall, 32, Above(1029)),
    Later(FilterSsid, U8, 32, Above(1030)), Later(PathRest, Fixed, 1, Above(1030), 36),
    Later(DisplayTime, U8, 1, Above(1032)), Later(Altitude, U32, 1, Above(1032)),
};

#undef APRS_HEAD_ROWS

}  // namespace tz::test::aprs
