#include <gtest/gtest.h>

#include "codec/dispatch.h"
#include "core/defaults.h"
#include "core/model_identity.h"
#include "tests/codec/codec_fixture.h"
#include "tests/files/codeplug_compare.h"

namespace tz {
namespace {

using test::Bytes;
using test::ReadBytes;

constexpr std::int32_t kChannel0 = 0x00800000;

Contacts NamedContact(std::int32_t code, const std::string& name) {
  Contacts c{};
  c.Valid = 1;
  c.Code = code;
  c.Call_Type = 1;
  c.Name.Assign(CpBytes(name));
  return c;
}

ChannelData Channel(std::int32_t n, double mhz, std::int32_t contact) {
  ChannelData c{};
  c.ID = static_cast<std::int16_t>(n + 1);
  c.Valid = 1;
  c.RX_Fre = mhz;
  c.Call_ID = contact;
  c.Call_ID_Index = -1;
  c.Name.Assign(CpBytes("Ch" + std::to_string(n)));
  return c;
}

class Dispatch : public test::CodecTest {
 protected:
  void SetUp() override {
    CodecTest::SetUp();
    for (std::int32_t i = 0; i < kChannelCount; ++i) Live().Channels[i].ID = static_cast<std::int16_t>(i + 1);
    // The signalling settings as a new codeplug holds them: all zero is no setting the radio
    // takes (a tone of 0 ms, no DTMF separator), and the write refuses it.
    InitTone5Data(Live());
    InitDTMFData(Live());
    InitTone2Data(Live());
  }
  // Contacts "A" (100) and "B" (200) in slots 0 and 2, channel 0 naming contact `contact`, and
  // both VFO channels.
  void TwoContactsAndAChannel(std::int32_t contact) {
    Live().Contacts[0] = NamedContact(100, "A");
    Live().Contacts[2] = NamedContact(200, "B");
    Live().Channels[0] = Channel(0, 438.5, contact);
    Live().Channels[kVfoA] = Channel(kVfoA, 145.0, 0);
    Live().Channels[kVfoB] = Channel(kVfoB, 435.0, 0);
  }
};

TEST_F(Dispatch, WriteAndReadBackTheOtherData) {
  TwoContactsAndAChannel(2);
  Live().SelfCode[0].Valid = 1;
  Live().SelfCode[0].Code = 7;
  Live().Zones[0].Valid = 1;
  Live().Zones[0].CH_Count = 2;
  Live().Zones[0].CH_Index[0] = 0;
  Live().Zones[0].CH_Index[1] = 0;
  Live().OptionalEx.OptEx(OptExName::FmBandRange) = 1;
  ASSERT_TRUE(EncodeAll({0, 1}));
  EXPECT_TRUE(Messages().empty());
  // The contact preparation moved contact 2 to 1 and the channel with it.
  EXPECT_EQ(Live().Channels[0].Call_ID, 1);
  EXPECT_EQ(ReadBytes(kChannel0 + 20, 4), (Bytes{0x01, 0, 0, 0}));
  EXPECT_TRUE(test::BlockMarked(kChannel0));
  EXPECT_TRUE(test::BlockMarked(0x04800000));  // the contact index

  Live() = Blank();
  ASSERT_TRUE(DecodeAll({0, 1}));
  EXPECT_EQ(Live().Channels[0].Call_ID, 1);
  EXPECT_EQ(Live().Channels[0].Call_ID_Index, -1);  // rebound to a contact in use
  EXPECT_EQ(Live().Contacts[1].Name.Text(), "B"_cp);
  EXPECT_EQ(Live().SelfCode[0].Code, 7);
  EXPECT_EQ(Live().Zones[0].CH_Count, 1);  // repeated members removed after the read
  EXPECT_DOUBLE_EQ(Live().Channels[kVfoB].RX_Fre, 435.0);
  EXPECT_EQ(Live().DigitContacts[0].Valid, 0);
  // The FM band limits follow the band setting that was read.
  EXPECT_EQ(Model().FmBandLow, 76.0);
  ResetModelIdentity();
}

TEST_F(Dispatch, EveryEncoderRunsAndEachFailureShowsItsMessage) {
  // Failures that lie past the fields' values: a channel whose number has no place in the
  // radio, and past it in the order of the encoders, an address-book number counted as more
  // digits than a byte holds.
  Live().Channels[0] = Channel(0, 438.5, 0);
  Live().Channels[0].ID = kChannelCount + 1;
  Live().CBs[0].Valid = 1;
  Live().CBs[0].CallID.Assign("123");
  Live().CBs[0].Num = 300;
  Live().Contacts[0] = NamedContact(5, "C");
  EXPECT_FALSE(EncodeAll({0, 1}));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"SetCommDataByChannelError",
                                                  "SetCommDataByCBError\nAddress Book, record 1, field Num"}));
  EXPECT_EQ(CommData().Get(0x02640000), 0xFE);  // the contacts still went in

  test::TestPrompt().Reset();
  Live().Channels[0].ID = 1;
  Live().CBs[0].Num = 3;
  EXPECT_TRUE(EncodeAll({0, 1}));  // each write starts afresh
}

TEST_F(Dispatch, DigitalContactsAloneTouchNothingElse) {
  Live().Channels[0] = Channel(0, 438.5, 0);
  Live().Contacts[3] = NamedContact(5, "C");
  Live().DigitContacts[4] = NamedContact(6, "D");
  ASSERT_TRUE(EncodeAll({1, 0}));
  EXPECT_FALSE(test::AnyByteSet(kChannel0, kChannel0 + 64));
  EXPECT_FALSE(test::AnyByteSet(0x02600000, 0x02600010));
  EXPECT_EQ(Live().Contacts[3].Valid, 1);  // not compacted
  EXPECT_EQ(Live().DigitContacts[0].Name.Text(), "D"_cp);
  EXPECT_EQ(ReadBytes(0x04840000, 4), (Bytes{1, 0, 0, 0}));
}

TEST_F(Dispatch, FailedReadLeavesTheWorkingDataAsTheyWere) {
  // The channels decode; the radio IDs, read after them, fail on an ID that is not decimal.
  test::PutBytes(0x024C1500, {0x01});
  test::PutBytes(kChannel0, {0x43, 0x85, 0x00, 0x00});
  test::PutBytes(0x024C1320, {0x01});
  test::PutBytes(0x02580000, {0xAB});
  Live().Channels[0] = Channel(0, 146.0, 0);
  Live().SelfCode[0].Code = 99;
  Live().Zones[0].ZoneName.Assign("kept");
  const Codeplug before = Live();

  EXPECT_FALSE(DecodeAll({1, 1}));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].rfind("GetPersonFromCommData_Error:0---2580000", 0), 0u);
  for (std::int32_t i = 0; i < kChannelCount; ++i)
    test::ExpectSameFields(before.Channels[i], Live().Channels[i], {}, "channel " + std::to_string(i));
  EXPECT_EQ(Live().SelfCode[0].Code, 99);
  EXPECT_EQ(Live().Zones[0].ZoneName.Text(), "kept"_cp);
}

// A read that fails after earlier reads puts back the data as they stood just before it, not
// as an earlier read found them, whatever changed them in between: one contact and one
// channel edited, many contacts edited, or the whole working data replaced.
TEST_F(Dispatch, FailedReadAfterEarlierReadsLeavesTheDataAsTheEditsLeftThem) {
  TwoContactsAndAChannel(1);
  ASSERT_TRUE(EncodeAll({0, 1})) << testing::PrintToString(Messages());
  const Codeplug written = Live();
  struct Edit {
    const char* what;
    void (*edit)(Codeplug&);
  };
  const Edit edits[] = {
      {"one contact and one channel",
       [](Codeplug& cp) {
         cp.Contacts[1].Name.Assign(CpBytes("edited"));
         cp.Channels[0].RX_Fre = 439.5;
       }},
      {"every contact",
       [](Codeplug& cp) {
         for (std::int32_t i = 0; i < kContactCount; ++i) cp.Contacts[i].Code = 5000 + i;
       }},
      {"the whole data replaced", [](Codeplug& cp) { cp = Blank(); }},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.what);
    // A read of what the write sent: it succeeds.
    test::PutBytes(0x024C1320, {0x00});
    ASSERT_TRUE(DecodeAll({0, 1})) << testing::PrintToString(Messages());
    e.edit(Live());
    const Codeplug edited = Live();
    // The radio IDs, read after the channels and contacts, fail on an ID that is not decimal.
    test::PutBytes(0x024C1320, {0x01});
    test::PutBytes(0x02580000, {0xAB});
    EXPECT_FALSE(DecodeAll({0, 1}));
    if (const char* differs = test::FirstDifference(Live(), edited)) ADD_FAILURE() << "differs in " << differs;
    Live() = written;
  }
}

}  // namespace
}  // namespace tz
