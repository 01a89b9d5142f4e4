// The G606HT container stream read by the field-stream engine: fixtures of every version at
// each gate's boundary from the test-side builder, parsed into the family exactly; broken
// and truncated streams fail cleanly.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/fields.h"
#include "import/g606ht_container.h"
#include "import/g606ht_family.h"
#include "import/wp_rz3_records.h"
#include "tests/common/test_support.h"
#include "tests/files/file_test_support.h"
#include "tests/import/g606ht_builder.h"
#include "tests/import/import_test_support.h"

namespace tz {
namespace {

using test::Tag;
// The digital contact table's size for both sides: SetUp sizes the parsed family with it and the
// samples are built with it, so a different number on one side fails the size check.
constexpr std::size_t kDigits = 1000;

// Compares record by record in packed form and names only the first position that differs, so a
// shifted table gives one failure instead of thousands. The size check comes first, as both
// vectors are indexed by one counter.
template <class T>
void ExpectSameRecords(const std::vector<T>& got, const std::vector<T>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t p = 0; p < got.size(); ++p)
    if (PackRecord(got[p]) != PackRecord(want[p])) {
      ADD_FAILURE() << what << " differs at position " << p;
      return;
    }
}
// Contacts by what the stream carries (the spare text bytes are nobody's).
void ExpectSameContacts(const std::vector<Contacts>& got, const std::vector<Contacts>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t p = 0; p < got.size(); ++p) {
    const Contacts& a = got[p];
    const Contacts& b = want[p];
    const bool same = a.ID == b.ID && a.Valid == b.Valid && a.Call_Type == b.Call_Type && a.Code == b.Code &&
                      a.Ring == b.Ring && a.MyFriend == b.MyFriend && a.Name == b.Name && a.City == b.City &&
                      a.CallSign == b.CallSign && a.Prov == b.Prov && a.Country == b.Country && a.Remarks == b.Remarks;
    if (!same) {
      ADD_FAILURE() << what << " differs at position " << p;
      return;
    }
  }
}

// Compares the parts one by one, with EXPECT so that a difference in one does not hide the next. A
// field new to the family needs its own line here unless a packed record already covers it.
void ExpectFamily(const G606HTFamily& got, const G606HTFamily& want) {
  EXPECT_EQ(PackRecord(got.RadioData.Tone5Data), PackRecord(want.RadioData.Tone5Data));
  EXPECT_EQ(PackRecord(got.RadioData.DTMFData), PackRecord(want.RadioData.DTMFData));
  EXPECT_EQ(PackRecord(got.RadioData.Tone2Data), PackRecord(want.RadioData.Tone2Data));
  EXPECT_EQ(PackRecord(got.RadioData.option), PackRecord(want.RadioData.option));
  EXPECT_EQ(PackRecord(got.RadioData.alert_Information), PackRecord(want.RadioData.alert_Information));
  EXPECT_EQ(PackRecord(got.RadioData.OneKeyData), PackRecord(want.RadioData.OneKeyData));
  EXPECT_EQ(got.RadioData.Model.Text(), want.RadioData.Model.Text());
  EXPECT_EQ(got.RadioData.Band, want.RadioData.Band);
  ExpectSameRecords(got.Channels, want.Channels, "channels");
  ExpectSameRecords(got.SelfCode, want.SelfCode, "radio IDs");
  ExpectSameRecords(got.Zones, want.Zones, "zones");
  ExpectSameRecords(got.ScanLists, want.ScanLists, "scan lists");
  ExpectSameRecords(got.CBs, want.CBs, "address book");
  ExpectSameContacts(got.Contacts, want.Contacts, "contacts");
  ExpectSameContacts(got.DigitContacts, want.DigitContacts, "digital contacts");
  ExpectSameRecords(got.PreSMS, want.PreSMS, "SMS");
  ExpectSameRecords(got.FmChannels, want.FmChannels, "FM");
  ExpectSameRecords(got.GCallList, want.GCallList, "group lists");
  ExpectSameRecords(got.EMGCodes, want.EMGCodes, "code pairs");
  EXPECT_EQ(got.AutoRepFreqs, want.AutoRepFreqs);
  ExpectSameRecords(got.Tone2Decodes, want.Tone2Decodes, "2-tone decode");
  EXPECT_EQ(PackRecord(got.ToneTip), PackRecord(want.ToneTip));
  EXPECT_EQ(got.GpsExampleText, want.GpsExampleText);
  EXPECT_EQ(got.AutoRepFreq, want.AutoRepFreq);
  EXPECT_EQ(got.RepeaterLimitsKept, want.RepeaterLimitsKept);
  EXPECT_EQ(PackRecord(got.Aprs), PackRecord(want.Aprs));
  EXPECT_EQ(PackRecord(got.OptionalEx), PackRecord(want.OptionalEx));
}

class G606HTStream : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestPrompt().Reset();
    SizeG606HTDigitContacts(kDigits);
  }
  // The prompt is cleared first, so the messages a test looks at belong to the latest parse only.
  bool Parse(const std::vector<std::uint8_t>& body, int v) {
    test::TestPrompt().Reset();
    return G606HT_Get_FileData_Ver(body, Tag(v));
  }
  // Both conditions count: a read error followed by a second message is not accepted.
  bool ShownReadError() const { return test::TestPrompt().shown.size() == 1 && test::ShownReadError(); }
};

TEST_F(G606HTStream, EveryVersionParsesIntoTheFamilyExactly) {
  // Covers 14 versions with packing 1 and the last three again with packing 0, 17 parses in all.
  // The parse is an ASSERT, as comparing the family after a failed one would only add noise.
  for (int v = 1231; v <= 1244; ++v) {
    for (int packing : {1, 0}) {
      if (packing == 0 && v <= 1241) continue;  // the flag is in the stream from V1242 on
      SCOPED_TRACE(testing::Message() << "V" << v << " packing " << packing);
      const auto want = test::G606HTSample(v, kDigits, packing);
      ASSERT_TRUE(Parse(test::BuildG606HTStream(*want, v, packing), v));
      EXPECT_TRUE(test::TestPrompt().shown.empty());
      ExpectFamily(G606HT(), *want);
    }
  }
}

TEST_F(G606HTStream, OneByteMoreOrLessOrAnyTruncationFails) {
  const int v = 1244;
  const auto body = test::BuildG606HTStream(*test::G606HTSample(v, kDigits), v);
  auto longer = body;
  longer.push_back(0);
  EXPECT_FALSE(Parse(longer, v));
  // Read whole, with a byte left after it: the file should have ended there.
  EXPECT_EQ(test::ShownTexts(), std::vector<std::string>{test::StreamLeftOver(body.size())});
  // Each prefix is tried, from the empty stream to one byte short, so the cut falls before, inside
  // and after the single fields.
  for (std::size_t n = 0; n < body.size(); ++n) {
    const std::vector<std::uint8_t> cut(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(n));
    // The loop stops at the first bad length; a reader that takes one cut stream could take many
    // more.
    if (Parse(cut, v) || !ShownReadError()) {
      ADD_FAILURE() << "a stream cut to " << n << " of " << body.size() << " bytes";
      return;
    }
  }
}

TEST_F(G606HTStream, PositionsCountsAndWideValuesOutsideTheirTablesFail) {
  // Each case edits the sample so the builder writes one value its table cannot hold.
  struct Case {
    const char* name;
    void (*edit)(G606HTFamily&);
  };
  // The counts are each one above the member table: 250 for a zone, 50 for a scan list, 64 for a
  // group list.
  const Case cases[] = {
      {"zone with 251 members", [](G606HTFamily& f) { f.Zones[0].CH_Count = 251; }},
      {"scan list with 51 members", [](G606HTFamily& f) { f.ScanLists[0].CH_Count = 51; }},
      {"group list with 65 members", [](G606HTFamily& f) { f.GCallList[0].G_Count = 65; }},
      {"zone member with a second byte of 128", [](G606HTFamily& f) { f.Zones[0].CH_Index[0] = -1; }},
      {"friend beyond the table",
       [](G606HTFamily& f) {
         // The copy sits at position 1000, one past the last, and brings the friend mark of
         // contact 4 with it.
         f.DigitContacts.push_back(f.DigitContacts[4]);
         // Without Valid the copy is not written as a contact, so only its entry in the friend
         // list goes beyond the table.
         f.DigitContacts.back().Valid = 0;
       }},
  };
  const int v = 1244;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = test::G606HTSample(v, kDigits);
    c.edit(*f);
    EXPECT_FALSE(Parse(test::BuildG606HTStream(*f, v), v));
    EXPECT_TRUE(ShownReadError());
  }
  // A digital contact whose number is past the table is no reason to refuse the file: it is kept
  // at the first free slot after the contact before it, and said.
  auto f = test::G606HTSample(v, kDigits);
  // Only the number is changed: 1001 in a table of 1000. The contact before it in the sample is at
  // position 4, ID 5, so there are free slots after it.
  f->DigitContacts[kDigits - 1].ID = kDigits + 1;
  ASSERT_TRUE(Parse(test::BuildG606HTStream(*f, v), v));
  const std::vector<std::string> said = test::ShownRecordLines();
  ASSERT_EQ(said.size(), 1u) << testing::PrintToString(test::ShownTexts());
  EXPECT_NE(said[0].find(", Digital Contact List, record "), std::string::npos) << said[0];
  EXPECT_NE(said[0].find(" in the file: its number " + std::to_string(kDigits + 1) + " names no record of the list; kept as record "),
            std::string::npos)
      << said[0];
}

TEST_F(G606HTStream, DependentFieldsTakeOneByteWhenZero) {
  // The sample's end code, stun code and quick calls 1 and 3 are zero: one byte each. A
  // second import of a stream without entries keeps nothing of the first.
  const int v = 1240;
  // The full sample goes first so that there is something to be left behind: the checks after the
  // second parse look at places this one filled, such as the third quick call with 7.
  ASSERT_TRUE(Parse(test::BuildG606HTStream(*test::G606HTSample(v, kDigits), v), v));
  EXPECT_EQ(G606HT().RadioData.OneKeyData.QiuckCall[2].Call_ID, 7);
  auto empty = test::ExpectedFresh(v, kDigits);
  // ExpectedFresh sets no model, so the stream gets the sample's name here.
  empty->RadioData.Model.AssignEnded("G606HTE");
  ASSERT_TRUE(Parse(test::BuildG606HTStream(*empty, v), v));
  const G606HTFamily& f = G606HT();
  // Works for each table whose records have a Valid member; some of the other values are checked
  // singly below.
  const auto unused = [](const auto& table) {
    return std::all_of(table.begin(), table.end(), [](const auto& r) { return r.Valid == 0; });
  };
  EXPECT_TRUE(unused(f.Channels) && unused(f.SelfCode) && unused(f.Zones) && unused(f.ScanLists) &&
              unused(f.CBs) && unused(f.Contacts) && unused(f.DigitContacts) && unused(f.PreSMS) &&
              unused(f.FmChannels) && unused(f.GCallList) && unused(f.Tone2Decodes) &&
              unused(f.RadioData.Tone5Data.Tone5Info) && unused(f.RadioData.OneKeyData.StatusInformation));
  // After the first import these held 1, 7, 1, 5, 0 and "zone". The zone member must return to -1
  // and not to 0, since 0 names the first channel.
  EXPECT_EQ(f.DigitContacts[4].MyFriend, 0);
  EXPECT_EQ(f.RadioData.OneKeyData.QiuckCall[2].Call_ID, 0);
  EXPECT_EQ(f.RadioData.option.Beep, 0);
  EXPECT_EQ(f.AutoRepFreqs[0], 0);
  EXPECT_EQ(f.Zones[0].CH_Index[0], -1);
  EXPECT_EQ(f.Zones[0].ZoneName.Text(), ""_cp);
}

TEST(G606HTVersionTag, AcceptsItsVersionsAndNamesOthers) {
  struct Case {
    const char* tag;
    VersionCheck result;
    bool message;
  };
  // Next to the first and last readable versions stand their neighbours outside, 1230 and 1245. A
  // refused number gives a message; text that is no version tag at all gives NoTag and stays
  // silent.
  const Case cases[] = {{"V1231", VersionCheck::Readable, false}, {"V1244", VersionCheck::Readable, false},
                        {"V1230", VersionCheck::Refused, true},   {"V1245", VersionCheck::Refused, true},
                        {"V1220", VersionCheck::Refused, true},   {"Vabcd", VersionCheck::NoTag, false},
                        {"X1234", VersionCheck::NoTag, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    test::TestPrompt().Reset();
    EXPECT_EQ(G606HT_IsFileData_Ver(c.tag), c.result);
    ASSERT_EQ(test::TestPrompt().shown.size(), c.message ? 1u : 0u);
    if (c.message) {
      // The message names the newest readable version, V1244, next to the tag as it was given.
      EXPECT_EQ(test::TestPrompt().shown[0].text,
                std::string("IsFileData_Ver_Error!\r\nSoft FileVersion:V1244\r\nOpen FileVersion:") + c.tag);
    }
  }
}

TEST(G606HTModel, ChecksModelAndDataVersion) {
  EXPECT_EQ(G606HT_CheckModel("G606HTE\0", "V100"), ModelCheck::Known);
  EXPECT_EQ(G606HT_CheckModel("G606HTE ", "V102"), ModelCheck::Known);
  EXPECT_EQ(G606HT_CheckModel("G606HTE", "V103"), ModelCheck::OtherVersion);
  EXPECT_EQ(G606HT_CheckModel("TZ741", "V100"), ModelCheck::OtherModel);
}

TEST(G606HTModel, BandTextsAreOneTableForBothFamilies) {
  EXPECT_EQ(G606HT_GetBandText(9), "UHF{400 - 480 MHz} VHF{136 - 174 MHz}");
  // A code below the table falls back to entry 0.
  EXPECT_EQ(G606HT_GetBandText(-1), G606HT_GetBandText(0));
  EXPECT_EQ(G606HT_GetBandText(8), "UHF{400-520MHz} MHF{222-225MHz} VHF{136-174MHz}");
  // Comparing the data pointers shows that both functions return the very same text in memory, not
  // merely equal wording, for the codes -1 to 9.
  for (std::int16_t b = -1; b <= 9; ++b) EXPECT_EQ(WP_RZ3_GetBandText(b).data(), G606HT_GetBandText(b).data());
  EXPECT_EQ(G606HT_GetKeyName(9), "P2_L");
  EXPECT_EQ(WP_RZ3_GetKeyName(10), "");
}

}  // namespace
}  // namespace tz
