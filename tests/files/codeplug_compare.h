#pragma once
// Comparisons of codeplug tables as the program sees them (texts after RTrimNull), with the
// names of the fields that differ, for tests of the file readers and writers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/codeplug.h"
#include "core/fields.h"

namespace tz::test {

template <class T>
bool Same(const T& a, const T& b) {
  // Identical bytes are the same whatever the type; most entries are decided here.
  if constexpr (std::is_trivially_copyable_v<T>)
    if (std::memcmp(&a, &b, sizeof(T)) == 0) return true;
  if constexpr (IsFixedText<T>::value) {
    return a.Text() == b.Text();
  } else if constexpr (IsStdArray<T>::value) {
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!Same(a[i], b[i])) return false;
    return true;
  } else if constexpr (HasFieldList<T>) {
    bool eq = true;
    ForEachFieldPair(a, b, [&](const char*, const auto& x, const auto& y) { eq = eq && Same(x, y); });
    return eq;
  } else {
    return a == b;
  }
}

template <class R>
std::string Differences(const R& a, const R& b) {
  std::string out;
  ForEachFieldPair(a, b, [&](const char* name, const auto& x, const auto& y) {
    if (!Same(x, y)) out += std::string(out.empty() ? "" : ", ") + name;
  });
  return out;
}

// Entry i of a table as every reader sees it, without making the slot: a slot not made holds
// its fresh-start record, which is made in `scratch`.
template <class T, std::size_t N>
const T& EntryAt(const Table<T, N>& t, std::size_t i, T& scratch) {
  if (i < t.FreshFrom()) return t.Head()[i];
  scratch = FreshRecord<T>::At(i);
  return scratch;
}

// The slots two tables may differ in: past both tables' made slots every entry is a
// fresh-start entry on both sides.
template <class T, std::size_t N>
std::size_t MadeInEither(const Table<T, N>& a, const Table<T, N>& b) {
  return std::max(a.FreshFrom(), b.FreshFrom());
}

template <class T, std::size_t N>
void ExpectSameTable(const Table<T, N>& got, const Table<T, N>& want, const char* name) {
  int reported = 0;
  T x{}, y{};
  for (std::size_t i = 0; i < MadeInEither(got, want) && reported < 3; ++i) {
    const T& a = EntryAt(got, i, x);
    const T& b = EntryAt(want, i, y);
    if (!Same(a, b)) {
      if constexpr (HasFieldList<T>)
        ADD_FAILURE() << name << " entry " << i << " differs in " << Differences(a, b);
      else
        ADD_FAILURE() << name << " entry " << i << " differs";
      ++reported;
    }
  }
}

// The main record and the lists up to the digital contacts: what the field stream carries
// before its short lists. Where the main record differs, its parts that differ are named too.
void ExpectSameSettingsAndLists(const Codeplug& got, const Codeplug& want);

// Calls part(name, a's part, b's part) for every table and single record of two codeplugs,
// in one order: the main record and the lists up to the digital contacts, the tail, then
// (with `withSpareTables`) the side tables that only the older headerless files carry.
template <class F>
void ForEachPart(const Codeplug& a, const Codeplug& b, bool withSpareTables, F&& part) {
  part("main record", a.RadioData, b.RadioData);
  part("channel", a.Channels, b.Channels);
  part("radio ID", a.SelfCode, b.SelfCode);
  part("zone", a.Zones, b.Zones);
  part("scan list", a.ScanLists, b.ScanLists);
  part("address book", a.CBs, b.CBs);
  part("contact", a.Contacts, b.Contacts);
  part("digital contact", a.DigitContacts, b.DigitContacts);
  part("SMS", a.PreSMS, b.PreSMS);
  part("FM channel", a.FmChannels, b.FmChannels);
  part("group list", a.GCallList, b.GCallList);
  part("code pair", a.EMGCodes, b.EMGCodes);
  part("offset", a.AutoRepFreqs, b.AutoRepFreqs);
  part("2-tone decode", a.Tone2Decodes, b.Tone2Decodes);
  part("tone tips", a.ToneTip, b.ToneTip);
  part("GPS text", a.GpsExampleText, b.GpsExampleText);
  part("APRS", a.Aprs, b.Aprs);
  part("roaming channel", a.RoamChannels, b.RoamChannels);
  part("roaming zone", a.RoamZones, b.RoamZones);
  part("extended settings", a.OptionalEx, b.OptionalEx);
  part("talker alias", a.TalkAlias, b.TalkAlias);
  part("AES key", a.EMGCode32, b.EMGCode32);
  part("AM channel", a.AmChannels, b.AmChannels);
  part("zone bar", a.ZoneBars, b.ZoneBars);
  part("ARC4 key", a.Arc4Keys, b.Arc4Keys);
  if (!withSpareTables) return;
  part("SMS box 1", a.SmsBox1, b.SmsBox1);
  part("SMS box 2", a.SmsBox2, b.SmsBox2);
  part("SMS box 3", a.SmsBox3, b.SmsBox3);
  part("spare table 1", a.SpareTable1, b.SpareTable1);
  part("spare table 2", a.SpareTable2, b.SpareTable2);
  part("spare table 3", a.SpareTable3, b.SpareTable3);
  part("spare record", a.SpareRecords, b.SpareRecords);
  part("spare blob", a.SpareBlobs, b.SpareBlobs);
}

template <class T>
struct IsTable : std::false_type {};
template <class T, std::size_t N>
struct IsTable<Table<T, N>> : std::true_type {};

// Every table and record of two codeplugs; the side tables that only the older headerless
// files carry are compared only when `withSpareTables`.
void ExpectSameCodeplug(const Codeplug& got, const Codeplug& want, bool withSpareTables = false);

// Whether entries [first, end) of two tables are the same in every field (texts after
// RTrimNull), the slots of neither table made. Identical bytes of slots made in both are
// decided by one comparison of their memory.
template <class P>
bool SameEntries(const P& x, const P& y, std::size_t first, std::size_t end) {
  using T = typename P::value_type;
  end = std::min(end, MadeInEither(x, y));
  if (first >= end) return true;
  if constexpr (std::is_trivially_copyable_v<T>)
    if (end <= std::min(x.FreshFrom(), y.FreshFrom()) &&
        std::memcmp(x.Head().data() + first, y.Head().data() + first, sizeof(T) * (end - first)) == 0)
      return true;
  T a{}, b{};
  for (std::size_t i = first; i < end; ++i)
    if (!Same(EntryAt(x, i, a), EntryAt(y, i, b))) return false;
  return true;
}

// Whether one table or record of two codeplugs is the same in every field.
template <class P>
bool SamePart(const P& x, const P& y) {
  if constexpr (IsTable<P>::value)
    return SameEntries(x, y, 0, P::size());
  else
    return Same(x, y);
}

// The name of the first part in which two codeplugs differ in any field (texts after
// RTrimNull), nullptr when none does. Tables whose bytes are identical are decided by one
// comparison of their memory, so equal codeplugs cost a pass over their bytes.
const char* FirstDifference(const Codeplug& a, const Codeplug& b, bool withSpareTables = true);

// This model's file does not carry the user-defined 5-tone standard, the 5-tone push-to-talk
// ID, the 2-tone decode settings outside the decode list, a radio ID's colour code, the alarm
// contact's name, city and ring, the four alarm texts, a prefab text's number, nor the number
// of a quick call of no kind: read back, they take their fresh-start values. Puts the open
// data's values into `reread`, so that what is left to compare is what the file carries.
void TakeFieldsTheFileDoesNotCarry(Codeplug& reread, const Codeplug& open);

// The comparisons of a codeplug's tables and records are compiled once, in
// codeplug_compare.cpp, not again in every test that compares.
extern template std::string Differences(const RadioData&, const RadioData&);
extern template std::string Differences(const Tone5Data&, const Tone5Data&);
extern template std::string Differences(const DTMFData&, const DTMFData&);
extern template std::string Differences(const Tone2Data&, const Tone2Data&);
extern template std::string Differences(const option&, const option&);
extern template std::string Differences(const alert_Information&, const alert_Information&);
extern template std::string Differences(const OneKeyData&, const OneKeyData&);
extern template std::string Differences(const Opt_ToneTip&, const Opt_ToneTip&);
extern template std::string Differences(const APRS_Information&, const APRS_Information&);
extern template std::string Differences(const Optional_Ex&, const Optional_Ex&);
extern template std::string Differences(const Talk_Alias&, const Talk_Alias&);
extern template bool Same(const RadioData&, const RadioData&);
extern template bool Same(const Tone5Data&, const Tone5Data&);
extern template bool Same(const DTMFData&, const DTMFData&);
extern template bool Same(const Tone2Data&, const Tone2Data&);
extern template bool Same(const option&, const option&);
extern template bool Same(const alert_Information&, const alert_Information&);
extern template bool Same(const OneKeyData&, const OneKeyData&);
extern template bool Same(const Opt_ToneTip&, const Opt_ToneTip&);
extern template bool Same(const APRS_Information&, const APRS_Information&);
extern template bool Same(const Optional_Ex&, const Optional_Ex&);
extern template bool Same(const Talk_Alias&, const Talk_Alias&);
extern template bool Same(const ChannelData&, const ChannelData&);
extern template bool Same(const SelfCodeData&, const SelfCodeData&);
extern template bool Same(const zones&, const zones&);
extern template bool Same(const ScanList&, const ScanList&);
extern template bool Same(const CommunicationUnit&, const CommunicationUnit&);
extern template bool Same(const Contacts&, const Contacts&);
extern template bool Same(const Cur_RomaZones&, const Cur_RomaZones&);
extern template bool Same(const emg_codes&, const emg_codes&);
extern template bool Same(const ZoneBarData&, const ZoneBarData&);
extern template bool Same(const AmChannelData&, const AmChannelData&);
extern template bool Same(const Arc4KeyData&, const Arc4KeyData&);
extern template bool Same(const SMSData&, const SMSData&);
extern template bool Same(const Fmdata&, const Fmdata&);
extern template bool Same(const GroupCallS_64&, const GroupCallS_64&);
extern template bool Same(const EMG_Code32s&, const EMG_Code32s&);
extern template bool Same(const Wander_Channel&, const Wander_Channel&);
extern template bool Same(const Tone2_Decode&, const Tone2_Decode&);
extern template bool Same(const SpareRecord44&, const SpareRecord44&);
extern template bool Same(const SpareRecord52&, const SpareRecord52&);
extern template bool Same(const SpareBlob&, const SpareBlob&);
extern template void ExpectSameTable(const decltype(Codeplug::Channels)&, const decltype(Codeplug::Channels)&, const char*);
extern template void ExpectSameTable(const decltype(Codeplug::SelfCode)&, const decltype(Codeplug::SelfCode)&, const char*);
extern template void ExpectSameTable(const decltype(Codeplug::Zones)&, const decltype(Codeplug::Zones)&, const char*);
extern template void ExpectSameTable(const decltype(Codeplug::ScanLists)&, const decltype(Codeplug::ScanLists)&, const char*);
extern template void ExpectSameTable(const decltype(Codeplug::CBs)&, const decltype(Codeplug::CBs)&, const char*);
extern template void ExpectSameTable(const decltype(Codeplug::Contacts)&, const decltype(Codeplug::Contacts)&, const char*);
extern template void ExpectSameTable(const decltype(Codeplug::RoamZones)&, const decltype(Codeplug::RoamZones)&, const char*);
extern template void ExpectSameTable(const decltype(Codeplug::EMGCodes)&, const decltype(Codeplug::EMGCodes)&, const char*);
extern template void ExpectSameTable(const decltype(Codeplug::ZoneBars)&, const decltype(Codeplug::ZoneBars)&, const char*);
extern template void ExpectSameTable(const decltype(Codeplug::AmChannels)&, const decltype(Codeplug::AmChannels)&, const char*);
extern template void ExpectSameTable(const decltype(Codeplug::Arc4Keys)&, const decltype(Codeplug::Arc4Keys)&, const char*);
extern template void ExpectSameTable(const decltype(Codeplug::PreSMS)&, const decltype(Codeplug::PreSMS)&, const char*);
extern template void ExpectSameTable(const decltype(Codeplug::FmChannels)&, const decltype(Codeplug::FmChannels)&, const char*);
extern template void ExpectSameTable(const decltype(Codeplug::GCallList)&, const decltype(Codeplug::GCallList)&, const char*);
extern template void ExpectSameTable(const decltype(Codeplug::EMGCode32)&, const decltype(Codeplug::EMGCode32)&, const char*);
extern template void ExpectSameTable(const decltype(Codeplug::DigitContacts)&, const decltype(Codeplug::DigitContacts)&, const char*);
extern template void ExpectSameTable(const decltype(Codeplug::AutoRepFreqs)&, const decltype(Codeplug::AutoRepFreqs)&, const char*);
extern template void ExpectSameTable(const decltype(Codeplug::RoamChannels)&, const decltype(Codeplug::RoamChannels)&, const char*);
extern template void ExpectSameTable(const decltype(Codeplug::Tone2Decodes)&, const decltype(Codeplug::Tone2Decodes)&, const char*);
extern template void ExpectSameTable(const decltype(Codeplug::SpareTable1)&, const decltype(Codeplug::SpareTable1)&, const char*);
extern template void ExpectSameTable(const decltype(Codeplug::SpareRecords)&, const decltype(Codeplug::SpareRecords)&, const char*);
extern template void ExpectSameTable(const decltype(Codeplug::SpareBlobs)&, const decltype(Codeplug::SpareBlobs)&, const char*);

}  // namespace tz::test
