/*
 * Tests references to signalling codes against the code lists, and converts 5-tone standards
 * between code and name. Each public index function wraps a used test that checks the range before
 * it reads the list. The overloads without a RadioData argument read the shared tables afresh at
 * every call, so they follow edits at once; the others read only the tables passed in. Nothing is
 * cached or written.
 */
#include "core/signal_lookups.h"

#include <array>

#include "core/codeplug.h"
#include "core/lang.h"
#include "core/lookups.h"

namespace tz {

namespace {

const RadioData& Radio() { return LookupTables().RadioData; }

bool FiveToneUsed(const RadioData& r, int position) {
  return position >= 0 && position < kTone5CodeCount && InUse(r.Tone5Data.Tone5Info[position]);
}
bool TwoToneUsed(const RadioData& r, int position) {
  return position >= 0 && position < kTone2CodeCount && InUse(r.Tone2Data.tone2inf[position]);
}
// A DTMF code has no use flag: it is in use while it has digits.
bool DtmfUsed(const RadioData& r, int position) {
  return position >= 0 && position < kDtmfCodeCount && r.DTMFData.DTMFEncInfo[position].Length > 0;
}
bool FiveToneUsed(int position) { return FiveToneUsed(Radio(), position); }
bool TwoToneUsed(int position) { return TwoToneUsed(Radio(), position); }
bool DtmfUsed(int position) { return DtmfUsed(Radio(), position); }

// Keeps a used position, otherwise scans from the front. With codes 2 and 5 in use, position 7
// gives 2 and position 5 stays 5. The fallback is returned untested, and only when the list has no
// code in use.
template <class Used>
std::int16_t ValidIndex(std::int16_t position, std::int16_t fallback, int count, Used used) {
  if (used(position)) return position;
  for (int p = 0; p < count; ++p)
    if (used(p)) return static_cast<std::int16_t>(p);
  return fallback;
}

// A name's index is its standard code ("CCIR1" is 6), so the order must not change, and a name
// added at the end would take 15, the user standard's code.
constexpr std::array<const char*, 15> kStandardNames = {
    "ZVEI1", "ZVEI2", "ZVEI3", "PZVEI", "DZVEI", "PDZVEI", "CCIR1", "CCIR2",
    "PCCIR", "EEA",   "EURO SIGNAL", "NATEL", "MODAT", "CCITT", "EIA"};
constexpr std::int16_t kUserStandard = 15;

}  // namespace

std::int16_t ValidFiveToneIndex(std::int16_t position, std::int16_t fallback) {
  return ValidIndex(position, fallback, kTone5CodeCount, [](int p) { return FiveToneUsed(p); });
}
std::int16_t ValidTwoToneIndex(std::int16_t position, std::int16_t fallback) {
  return ValidIndex(position, fallback, kTone2CodeCount, [](int p) { return TwoToneUsed(p); });
}
std::int16_t ValidDtmfIndex(std::int16_t position, std::int16_t fallback) {
  return ValidIndex(position, fallback, kDtmfCodeCount, [](int p) { return DtmfUsed(p); });
}
std::int16_t ValidFiveToneIndex(const RadioData& radio, std::int16_t position, std::int16_t fallback) {
  return ValidIndex(position, fallback, kTone5CodeCount, [&](int p) { return FiveToneUsed(radio, p); });
}
std::int16_t ValidTwoToneIndex(const RadioData& radio, std::int16_t position, std::int16_t fallback) {
  return ValidIndex(position, fallback, kTone2CodeCount, [&](int p) { return TwoToneUsed(radio, p); });
}
std::int16_t ValidDtmfIndex(const RadioData& radio, std::int16_t position, std::int16_t fallback) {
  return ValidIndex(position, fallback, kDtmfCodeCount, [&](int p) { return DtmfUsed(radio, p); });
}

// Number 3 tests position 2. Number 0 becomes position -1, which the range check refuses, so
// "none" stays 0.
std::int16_t FiveToneIndexIfUsed(std::int16_t number) { return FiveToneUsed(number - 1) ? number : 0; }
std::int16_t TwoToneIndexIfUsed(std::int16_t number) { return TwoToneUsed(number - 1) ? number : 0; }
std::int16_t DtmfIndexIfUsed(std::int16_t number) { return DtmfUsed(number - 1) ? number : 0; }

std::string ToneStandardName(std::int16_t code) {
  if (code >= 0 && code < static_cast<int>(kStandardNames.size())) return kStandardNames[code];
  if (code == kUserStandard) return GetLangText(3102);
  return {};
}

// The fixed names are tried before the language text, so they win if the two are equal. The result
// 0 is also the code of "ZVEI1": a caller cannot tell an unknown name from that one.
std::int16_t ToneStandardFromName(std::string_view text) {
  const std::string_view name = RTrimNullView(text);
  for (std::size_t code = 0; code < kStandardNames.size(); ++code)
    if (name == kStandardNames[code]) return static_cast<std::int16_t>(code);
  if (name == GetLangText(3102)) return kUserStandard;
  return 0;
}

}  // namespace tz
