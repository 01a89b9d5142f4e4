#pragma once
// Comparisons of codeplug tables as the program sees them (texts after RTrimNull), with the
// names of the fields that differ, for tests of the file readers and writers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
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

// Every table and record of two codeplugs; the side tables that only the older headerless
// files carry are compared only when `withSpareTables`.
inline void ExpectSameCodeplug(const Codeplug& got, const Codeplug& want, bool withSpareTables = false) {
  ExpectSameSettingsAndLists(got, want);
  ExpectSameTable(got.PreSMS, want.PreSMS, "SMS");
  ExpectSameTable(got.FmChannels, want.FmChannels, "FM channel");
  ExpectSameTable(got.GCallList, want.GCallList, "group list");
  ExpectSameTable(got.EMGCodes, want.EMGCodes, "code pair");
  ExpectSameTable(got.AutoRepFreqs, want.AutoRepFreqs, "offset");
  ExpectSameTable(got.Tone2Decodes, want.Tone2Decodes, "2-tone decode");
  EXPECT_EQ(Differences(got.ToneTip, want.ToneTip), "");
  EXPECT_EQ(got.GpsExampleText.Text(), want.GpsExampleText.Text());
  EXPECT_EQ(Differences(got.Aprs, want.Aprs), "");
  ExpectSameTable(got.RoamChannels, want.RoamChannels, "roaming channel");
  ExpectSameTable(got.RoamZones, want.RoamZones, "roaming zone");
  EXPECT_EQ(Differences(got.OptionalEx, want.OptionalEx), "");
  EXPECT_EQ(Differences(got.TalkAlias, want.TalkAlias), "");
  ExpectSameTable(got.EMGCode32, want.EMGCode32, "AES key");
  ExpectSameTable(got.AmChannels, want.AmChannels, "AM channel");
  ExpectSameTable(got.ZoneBars, want.ZoneBars, "zone bar");
  ExpectSameTable(got.Arc4Keys, want.Arc4Keys, "ARC4 key");
  if (!withSpareTables) return;
  ExpectSameTable(got.SmsBox1, want.SmsBox1, "SMS box 1");
  ExpectSameTable(got.SmsBox2, want.SmsBox2, "SMS box 2");
  ExpectSameTable(got.SmsBox3, want.SmsBox3, "SMS box 3");
  ExpectSameTable(got.SpareTable1, want.SpareTable1, "spare table 1");
  ExpectSameTable(got.SpareTable2, want.SpareTable2, "spare table 2");
  ExpectSameTable(got.SpareTable3, want.SpareTable3, "spare table 3");
  ExpectSameTable(got.SpareRecords, want.SpareRecords, "spare record");
  ExpectSameTable(got.SpareBlobs, want.SpareBlobs, "spare blob");
}

}  // namespace tz::test
