#pragma once
// What the related models' streams differ in, as data. Every stream reads its sections from
// the one set of tables in import/related_sections.h; a stream's SectionLayout says at which
// versions the rows whose presence differs between streams are in its files, and the few
// other ways its sections differ (the form an emptied text takes, the scan-list reset, the
// settings the TZ306 record lacks, the number of key functions, the alarm code's reading).
// A family of a stream adds its StreamLayout at run time: spare bytes at its own gates and the
// versions at which its digital-contact block length grows and its closing list follows.
//
// The gates are stated once, in the G929HT numbering (G929HTSections); every other stream is
// that layout with its own differences.
#include <array>
#include <climits>
#include <cstdint>
#include <span>

#include "files/stream_support.h"
#include "import/field_engine.h"
#include "import/section_rows.h"

namespace tz {

inline constexpr Gate kNever{INT_MAX, false, Gate::kBelowAll};
inline constexpr Gate kAlways{};

struct SectionLayout {
  std::array<Gate, kSectionRowCount> gate{};  // every row in every file unless said otherwise
  EmptyText emptyText = EmptyText::Ended;  // how an emptied text of a reset entry is kept
  bool zeroScanSet = false;  // a scan list's reset settings are all 0 (else 20, 30, 31, 31 at the end)
  int keyFunctions = 10;     // the key-function bytes of the option record
  Encoding alarmCode = U(4);  // U(4): the 32-bit pattern; UBelow31(4): 2^31 and above fail

  constexpr SectionLayout With(SectionRow row, Gate g) const {
    SectionLayout l = *this;
    l.gate[row] = g;
    return l;
  }
  // Every gate as a file of version v finds it, whatever the file's own version: for a
  // stream that began after all of them.
  constexpr SectionLayout SettledAt(int v) const {
    SectionLayout l = *this;
    for (Gate& g : l.gate) g = g.Open(v) ? kAlways : kNever;
    return l;
  }
};

// The G929HT stream's gates; the G929HT-shaped streams start from them.
constexpr SectionLayout G929HTSections() {
  SectionLayout l;
  auto& g = l.gate;
  g[kPackingByte] = From(1253);
  g[kShortDecodeCode] = From(1239);
  g[kLongDecodeCode] = Until(1238);
  g[kTone5Ext1] = From(1283);
  g[kTone5Ext2] = From(1294);
  g[kBlueTooth] = From(1232);
  g[kMeasurePeriod] = From(1235);
  g[kBhtGains] = From(1236);
  g[kOptionExt1] = From(1237);
  g[kOptionExt2] = From(1238);
  g[kLinkMeasure] = From(1237);
  g[kSimplex] = From(1238);
  g[kChannelAprs] = From(1242);
  g[kOffsetEx] = From(1245);
  g[kChannelRoamZone] = From(1250);
  g[kResponse] = From(1252);
  g[kShortSelfName] = Until(1254);
  g[kLongSelfName] = From(1255);
  g[kZoneHideBytes] = From(1291);
  g[kFriends] = From(1236);
  g[kToneGroups45] = From(1295);
  g[kAprsPower] = From(1233);
  g[kRoamCcSlot] = From(1234);
  g[kRoamName] = From(1236);
  g[kRoamZones] = From(1248);
  g[kAprsDigital] = From(1240);
  g[kAprsRoamSet] = From(1244);
  g[kAprsSlot0] = From(1245);
  g[kAprsSlots] = From(1246);
  g[kAprsBsEnWait] = From(1251);
  g[kAnaAprsBusy] = From(1256);
  g[kAprsExtId] = From(1268);
  g[kDigiUpIds] = From(1269);
  g[kRxFilters] = From(1284);
  g[kRxFilterSsids] = From(1285);
  g[kAprsExtLong] = From(1286);
  g[kAprsExtFlags] = From(1287);
  g[kAprsExtB] = From(1288);
  g[kAprsExtC] = From(1290);
  g[kAprsFreqs] = From(1293);
  g[kAprsExtD] = From(1296);
  g[kRepeaterLimits] = From(1241);
  g[kBookOwnId] = From(1242);
  g[kAprsDistance] = From(1243);
  g[kStartChannels] = From(1245);
  g[kMenuLowPower] = From(1245);
  g[kBsCheck] = From(1247);
  g[kBsCheckTimes] = From(1248);
  g[kTxDimWait] = From(1249);
  g[kLastHeard] = From(1251);
  g[kChanNameColour] = From(1255);
  g[kRoamEffect] = From(1256);
  g[kComVersion] = From(1257);
  g[kTalkAliasFields] = From(1254);
  g[kShortAesKeys] = {1261, true, 1270};
  g[kLongAesKeys] = From(1271);
  g[kZoneBars16] = {1291, true, 1293};
  g[kZoneBars32] = From(1294);
  g[kArc4Keys] = From(1297);
  return l;
}

// What the families of one stream differ in at run time: spare bytes at their own gates (one
// byte for each gate the version is greater than), the version above which the digital-
// contact block length takes 4 bytes, and the version above which the family's closing list
// (the G315HT extra list, the G437HTII AM channels) follows. Fields whose gates lie above a
// family's last version never appear in its files.
struct StreamLayout {
  std::span<const int> alarmSpare;     // after the alarm contact's code
  std::span<const int> channelSpare;   // at the end of each channel
  int longDigitBlock = INT_MAX;
  std::span<const int> extendedSpare;  // at the end of the extended settings
  int closingList = INT_MAX;
};

}  // namespace tz
