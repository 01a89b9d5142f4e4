#pragma once
// Comparisons of codeplug tables as the program sees them (texts after RTrimNull), with the
// names of the fields that differ, for tests of the file readers and writers.
#include <gtest/gtest.h>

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

template <class T, std::size_t N>
void ExpectSameTable(const Table<T, N>& got, const Table<T, N>& want, const char* name) {
  int reported = 0;
  for (std::size_t i = 0; i < N && reported < 3; ++i)
    if (!Same(got[i], want[i])) {
      if constexpr (HasFieldList<T>)
        ADD_FAILURE() << name << " entry " << i << " differs in " << Differences(got[i], want[i]);
      else
        ADD_FAILURE() << name << " entry " << i << " differs";
      ++reported;
    }
}

// The main record and the lists up to the digital contacts: what the field stream carries
// before its short lists. Where the main record differs, its parts that differ are named too.
inline void ExpectSameSettingsAndLists(const Codeplug& got, const Codeplug& want) {
  EXPECT_EQ(Differences(got.RadioData, want.RadioData), "");
  if (!Same(got.RadioData, want.RadioData)) {
    EXPECT_EQ(Differences(got.RadioData.Tone5Data, want.RadioData.Tone5Data), "");
    EXPECT_EQ(Differences(got.RadioData.DTMFData, want.RadioData.DTMFData), "");
    EXPECT_EQ(Differences(got.RadioData.option, want.RadioData.option), "");
    EXPECT_EQ(Differences(got.RadioData.alert_Information, want.RadioData.alert_Information), "");
    EXPECT_EQ(Differences(got.RadioData.OneKeyData, want.RadioData.OneKeyData), "");
  }
  ExpectSameTable(got.Channels, want.Channels, "channel");
  ExpectSameTable(got.SelfCode, want.SelfCode, "radio ID");
  ExpectSameTable(got.Zones, want.Zones, "zone");
  ExpectSameTable(got.ScanLists, want.ScanLists, "scan list");
  ExpectSameTable(got.CBs, want.CBs, "address book");
  ExpectSameTable(got.Contacts, want.Contacts, "contact");
  ExpectSameTable(got.DigitContacts, want.DigitContacts, "digital contact");
}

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
inline void ExpectSameCodeplug(const Codeplug& got, const Codeplug& want, bool withSpareTables = false) {
  ExpectSameSettingsAndLists(got, want);
  bool listsDone = false;
  ForEachPart(got, want, withSpareTables, [&](const char* name, const auto& a, const auto& b) {
    using P = std::remove_cvref_t<decltype(a)>;
    if (!listsDone) {  // the parts up to the digital contacts are checked above, in detail
      listsDone = std::string_view(name) == "digital contact";
      return;
    }
    if constexpr (IsTable<P>::value)
      ExpectSameTable(a, b, name);
    else if constexpr (HasFieldList<P>)
      EXPECT_EQ(Differences(a, b), "") << name;
    else
      EXPECT_TRUE(Same(a, b)) << name;
  });
}

// Whether entries [first, end) of two tables are the same in every field (texts after
// RTrimNull). Identical bytes are decided by one comparison of their memory.
template <class P>
bool SameEntries(const P& x, const P& y, std::size_t first, std::size_t end) {
  using T = typename P::value_type;
  if constexpr (std::is_trivially_copyable_v<T>)
    if (std::memcmp(x.data() + first, y.data() + first, sizeof(T) * (end - first)) == 0) return true;
  for (std::size_t i = first; i < end; ++i)
    if (!Same(x[i], y[i])) return false;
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
inline const char* FirstDifference(const Codeplug& a, const Codeplug& b, bool withSpareTables = true) {
  const char* differs = nullptr;
  ForEachPart(a, b, withSpareTables, [&](const char* name, const auto& x, const auto& y) {
    if (!differs && !SamePart(x, y)) differs = name;
  });
  return differs;
}

// This model's file does not carry the user-defined 5-tone standard nor the 2-tone decode
// settings outside the decode list: read back, they take their fresh-start values. Puts the
// open data's values into `reread`, so that what is left to compare is what the file carries.
inline void TakeFieldsTheFileDoesNotCarry(Codeplug& reread, const Codeplug& open) {
  reread.RadioData.Tone5Data.CurTone5DefineTS = open.RadioData.Tone5Data.CurTone5DefineTS;
  Tone2Data& t = reread.RadioData.Tone2Data;
  const Tone2Data& o = open.RadioData.Tone2Data;
  t.Decode_FirstTone = o.Decode_FirstTone;
  t.Decode_SecondTone = o.Decode_SecondTone;
  t.Decode_ACK = o.Decode_ACK;
  t.DecodeType = o.DecodeType;
}

}  // namespace tz::test
