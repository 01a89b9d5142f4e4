// The prepared SMS texts, the one-touch record, the alarm and the receive group lists.
#include <gtest/gtest.h>

#include "codec/group_list_codec.h"
#include "codec/onekey_alarm_codec.h"
#include "codec/sms_codec.h"
#include "tests/codec/codec_fixture.h"

namespace tz {
namespace {

using test::Bytes;
using test::Cat;
using test::Field;
using test::ReadBytes;
using test::Repeat;

// Checks the codecs of the preset SMS, the one-touch record, the alarm and the receive group lists
// in both directions. A test fills Live(), runs an encoder and compares the raw bytes of the
// communication image at the addresses below, then runs the decoder on that image, often after
// blanking Live() or changing a few bytes. Outcomes show in the EncodeOK and DecodeOK flags of
// CodecState() and in Messages(). References such as o, a and g stay bound to the live data across
// Live() = Blank(), since that assigns in place.
constexpr std::int32_t kSmsFirst = 0x01640880;
constexpr std::int32_t kSmsUsed = 0x01640800;
std::int32_t SmsHeader(int n) { return 0x01640000 + 16 * n; }
// Texts lie 0x100 apart, eight to a bank, and banks are 0x40000 apart: slot 7 is at 0x02140700 and
// slot 8 at 0x02180000.
std::int32_t SmsText(int n) { return 0x02140000 + (n / 8) * 0x40000 + (n % 8) * 0x100; }
constexpr std::int32_t kQuickCalls = 0x025C0000;
// 32 texts of 32 bytes take 0x400 bytes and so end exactly where the hot keys begin.
constexpr std::int32_t kStatusTexts = 0x025C0100;
// Hot keys are 48 bytes apart, which puts key 23 at offset 0x450.
constexpr std::int32_t kHotKeys = 0x025C0500;
constexpr std::int32_t kStatusBitmap = 0x025C0B00;
constexpr std::int32_t kAlarm = 0x024C1400;
constexpr std::int32_t kAlarmContact = 0x024C1440;
constexpr std::int32_t kGroupBitmap = 0x025C0B10;
// A list has 64 member slots of four bytes, then its name at offset 256.
std::int32_t GroupList(int k) { return 0x02980000 + 0x200 * k; }

SMSData Sms(std::int16_t attr, std::int32_t code, const std::string& text) {
  SMSData s{};
  s.Valid = 1;
  s.Attr = attr;
  s.Code = code;
  s.Context.Assign(CpBytes(text));
  return s;
}

// A used slot written from the layout: header, used-list byte and text.
void PutSlot(int n, std::uint8_t next, std::uint8_t own, const std::string& text) {
  // Byte 2 links to the next slot, byte 3 names the slot holding the text, byte 7 is the attribute
  // and bytes 12 to 15 are the code in decimal digits, here 1.
  test::PutBytes(SmsHeader(n), {0, 0, next, own, 0, 0, 0, 1, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0x01});
  CommData().Set(kSmsUsed + n, 0x00);
  // The text goes to the slot named by own, not to n, because the header's byte 3 is what points
  // to it.
  test::PutBytes(SmsText(own), Field(text, 201));
}

class CallListsCodec : public test::CodecTest {
 protected:
  // In the used list 0x00 means in use and 0xFF free, so a zeroed image would claim all 100 slots.
  // Tests that clear the image and then read must fill this list again.
  void SetUp() override {
    CodecTest::SetUp();
    test::PutBytes(kSmsUsed, Repeat(0xFF, 100));
  }
  // Skips unused records, so a comparison shows the order of the texts but not their positions.
  static std::vector<std::string> SmsTexts() {
    std::vector<std::string> out;
    for (const SMSData& s : Live().PreSMS)
      if (s.Valid > 0) out.push_back(s.Context.Text().ByteString());
    return out;
  }
};

// Slots follow the record numbers on writing: the first-used byte names 3, header 3 links to 7,
// and header 7 ends the chain with 0xFF.
TEST_F(CallListsCodec, SmsChainOfRecordsThreeAndSeven) {
  Live().PreSMS[3] = Sms(255, 12345, "first");
  // Both limits at once: the largest code of eight digits and a text of 200 characters, which
  // leaves one zero byte in its 201-byte field.
  Live().PreSMS[7] = Sms(0, 99999999, std::string(200, 'x'));
  SetCommDataByPreSMS();
  ASSERT_TRUE(CodecState().EncodeOK);
  EXPECT_EQ(CommData().Get(kSmsFirst), 0x03);
  // Code 12345 is stored two digits to a byte, padded on the left: 00 01 23 45.
  EXPECT_EQ(ReadBytes(SmsHeader(3), 16), (Bytes{0, 0, 0x07, 0x03, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0x00, 0x01, 0x23, 0x45}));
  EXPECT_EQ(ReadBytes(SmsHeader(7), 4), (Bytes{0, 0, 0xFF, 0x07}));
  EXPECT_EQ(ReadBytes(kSmsUsed, 100), Cat({Repeat(0xFF, 3), {0x00}, Repeat(0xFF, 3), {0x00}, Repeat(0xFF, 92)}));
  EXPECT_EQ(SmsText(7), 0x02140700);
  EXPECT_EQ(SmsText(8), 0x02180000);
  EXPECT_EQ(ReadBytes(SmsText(3), 201), Field("first", 201));
  EXPECT_EQ(ReadBytes(SmsText(7), 201), Field(std::string(200, 'x'), 201));
  // The end address is not included; header 7 itself has been written.
  EXPECT_FALSE(test::AnyByteSet(SmsHeader(4), SmsHeader(7)));
  EXPECT_TRUE(test::BlockMarked(SmsText(7) + 192));
  // This block starts past the 100 bytes of the list and is marked all the same.
  EXPECT_TRUE(test::BlockMarked(kSmsUsed + 112));
  EXPECT_TRUE(test::BlockMarked(kSmsFirst));

  Live() = Blank();
  Live().PreSMS[1].Type = 5;  // not carried: kept
  GetPreSMSFromCommData();
  ASSERT_TRUE(CodecState().DecodeOK);
  // Reading packs the chain into the table from record 0 on, so slots 3 and 7 come back as records
  // 0 and 1.
  EXPECT_EQ(SmsTexts(), (std::vector<std::string>{"first", std::string(200, 'x')}));
  EXPECT_EQ(Live().PreSMS[0].Attr, 255);
  EXPECT_EQ(Live().PreSMS[0].Code, 12345);
  EXPECT_EQ(Live().PreSMS[1].Code, 99999999);
  EXPECT_EQ(Live().PreSMS[1].Type, 5);

  // Nothing in use: the first-used byte and every used-list byte say so, and no slot is
  // written.
  ClearCommData();
  Live() = Blank();
  SetCommDataByPreSMS();
  EXPECT_EQ(CommData().Get(kSmsFirst), 0xFF);
  EXPECT_EQ(ReadBytes(kSmsUsed, 100), Repeat(0xFF, 100));
  EXPECT_FALSE(test::AnyByteSet(SmsHeader(0), SmsHeader(100)));
  GetPreSMSFromCommData();
  EXPECT_TRUE(SmsTexts().empty());
}

// Every one of these is a normal end: the read succeeds and keeps the texts collected so far. For
// example 4, 9, 1 and back to 4 gives three texts and stops, so a loop can't hang the decoder.
TEST_F(CallListsCodec, SmsChainEnds) {
  struct Case {
    const char* what;
    std::uint8_t first;
    std::vector<std::array<std::uint8_t, 2>> slots;  // slot and its next slot
    std::vector<std::string> texts;
  } cases[] = {
      {"at a link past the last slot", 2, {{2, 5}, {5, 200}}, {"2", "5"}},
      {"at a free slot", 2, {{2, 6}}, {"2"}},
      {"at nothing in use", 0xFF, {{2, 0xFF}}, {}},
      {"at a slot already read", 4, {{4, 9}, {9, 1}, {1, 4}}, {"4", "9", "1"}},
      {"at a slot pointing at itself", 3, {{3, 3}}, {"3"}},
  };
  for (const Case& c : cases) {
    ClearCommData();
    test::PutBytes(kSmsUsed, Repeat(0xFF, 100));
    CommData().Set(kSmsFirst, c.first);
    // Each text is its own slot number, which makes the result list show the path taken. In the
    // case with nothing in use slot 2 is filled, yet the first-used byte of 0xFF hides it.
    for (const auto& [n, next] : c.slots) PutSlot(n, next, n, std::to_string(n));
    Live() = Blank();
    GetPreSMSFromCommData();
    ASSERT_TRUE(CodecState().DecodeOK) << c.what;
    EXPECT_EQ(SmsTexts(), c.texts) << c.what;
  }
}

TEST_F(CallListsCodec, SmsReadFailuresLeaveTheList) {
  CommData().Set(kSmsFirst, 5);
  PutSlot(5, 0xFF, 5, "five");
  // Slot 5 ends the chain, so slot 6 is in use but not linked. Its bad header still fails the
  // read: being outside the chain doesn't exempt a used slot.
  PutSlot(6, 0xFF, 6, "six");
  CommData().Set(SmsHeader(6) + 12, 0x1A);  // a code that is not decimal
  Live().PreSMS[0] = Sms(1, 1, "old");
  GetPreSMSFromCommData();
  EXPECT_FALSE(CodecState().DecodeOK);
  // Slot 5 was readable, but nothing reaches the table when any used slot fails.
  EXPECT_EQ(SmsTexts(), std::vector<std::string>{"old"});
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"GetPreSMSFromCommData_Error:6---\r\n1640060\r\n00 00 FF 06 00 00 00 01 00 00 00 00 1A 00 00 01"});

  // A header whose own slot names no text slot.
  test::TestPrompt().Reset();
  // The flag is still down from the first read; without raising it the check below would pass
  // whatever this read does.
  CodecState().DecodeOK = true;
  CommData().Set(SmsHeader(6) + 12, 0x00);
  // Slots run from 0 to 99, so 100 is the first number that names none. The code was repaired
  // above to leave this as the single fault.
  CommData().Set(SmsHeader(6) + 3, 100);
  GetPreSMSFromCommData();
  EXPECT_FALSE(CodecState().DecodeOK);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].rfind("GetPreSMSFromCommData_Error:6---\r\n1640060\r\n", 0), 0u);
  EXPECT_EQ(SmsTexts(), std::vector<std::string>{"old"});
}

// Four bytes hold eight decimal digits and 100000000 has nine. The message counts records from 1,
// so PreSMS[0] is record 1.
TEST_F(CallListsCodec, SmsCodeOfMoreThanEightDigitsFailsTheWrite) {
  Live().PreSMS[0] = Sms(1, 100000000, "x");
  SetCommDataByPreSMS();
  EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByPreSMSError\nPreset SMS, record 1, field Code"});
}

TEST_F(CallListsCodec, OneTouch) {
  OneKeyData& o = Live().RadioData.OneKeyData;
  o.QiuckCall[0] = {3, 100};
  o.QiuckCall[1] = {1, 0};
  o.QiuckCall[3] = {2, 25};
  o.StatusInformation[0].Valid = 1;
  // 32 characters don't fit with the closing zero: 31 are sent.
  o.StatusInformation[0].Content.Assign(CpBytes(std::string(32, 'S')));
  o.StatusInformation[5].Content.Assign("not in use");
  o.StatusInformation[31].Valid = 1;
  o.StatusInformation[31].Content.Assign("last");
  Live().PreSMS[1].Valid = 1;
  o.OneKeys[0] = {1, 2, 2, 10000, 4, 2, 7, 8};   // SMS 2 is in use
  // A text not in use is no reference a key may keep, which the write refuses before the
  // encoders: they send the number as the data hold it.
  o.OneKeys[1] = {3, 4, 1, 0, 4, 3, -1, -1};     // SMS 3 is not
  o.OneKeys[2] = {5, 6, 0, 1, 6, 32, -1, -1};    // status text 32 is in use
  o.OneKeys[3] = {7, 8, 1, 5, 6, 6, -1, -1};     // status text 6 is not
  o.OneKeys[23] = {255, 255, 2, 1, 5, 77, -1, -1};
  SetCommDataByOneKey();
  ASSERT_TRUE(CodecState().EncodeOK);
  // Numbers are sent one lower and 0 becomes 0xFF: 100 gives 0x63, 25 gives 0x18.
  EXPECT_EQ(ReadBytes(kQuickCalls, 8), (Bytes{3, 0x63, 1, 0xFF, 0, 0xFF, 2, 0x18}));
  EXPECT_EQ(ReadBytes(kStatusTexts, 32), Field(std::string(31, 'S'), 32));
  // A text without its Valid flag is sent as zeros, whatever its content.
  EXPECT_EQ(ReadBytes(kStatusTexts + 5 * 32, 32), Repeat(0, 32));
  // One bit per text, lowest first: text 0 is bit 0 of the first byte, text 31 the top bit of the
  // fourth.
  EXPECT_EQ(ReadBytes(kStatusBitmap, 4), (Bytes{0x01, 0, 0, 0x80}));
  // After two bytes sent as they are, the rest goes out one lower: attribute 2 as 1, kind 4 as 3,
  // contact 10000 as 9999 (0F 27 00 00) and content 2 as 1. In the next key contact 0 becomes FF
  // FF FF FF.
  EXPECT_EQ(ReadBytes(kHotKeys, 9), (Bytes{1, 2, 1, 3, 0x0F, 0x27, 0x00, 0x00, 1}));
  EXPECT_EQ(ReadBytes(kHotKeys + 48, 9), (Bytes{3, 4, 0, 3, 0xFF, 0xFF, 0xFF, 0xFF, 2}));
  EXPECT_EQ(ReadBytes(kHotKeys + 96 + 8, 1), Bytes{31});
  EXPECT_EQ(ReadBytes(kHotKeys + 144 + 8, 1), Bytes{5});
  EXPECT_EQ(ReadBytes(kHotKeys + 23 * 48, 9), (Bytes{255, 255, 1, 4, 0, 0, 0, 0, 76}));
  EXPECT_EQ(o.OneKeys[1].Content_ID, 3);  // the table is not changed
  // The last 16 bytes of key 23, so marking covers its full 48 bytes and not just the nine
  // compared here.
  EXPECT_TRUE(test::BlockMarked(0x025C0970));
  EXPECT_TRUE(test::BlockMarked(kStatusBitmap));

  // Read back: a status text whose bit is set but whose text is empty is not in use.
  CommData().Set(kStatusBitmap, 0x03);
  Live() = Blank();
  OneKeyData& r = Live().RadioData.OneKeyData;
  r.StatusInformation[1].Content.Assign("kept");
  r.StatusInformation[2].Content.Assign("cleared");
  r.OneKeys[0].Call_ID_Index = 4;
  r.OneKeys[23].Content_ID = 9;  // call kind 5: read back all the same, as every key's
  GetOneKeyFromCommData();
  ASSERT_TRUE(CodecState().DecodeOK);
  EXPECT_EQ(r.QiuckCall[0].Call_ID, 100);
  EXPECT_EQ(r.QiuckCall[1].Call_ID, 0);
  // Numbers are read whole, whatever their kind; the code upkeep checks them against it.
  EXPECT_EQ(r.QiuckCall[3].Call_ID, 25);
  EXPECT_EQ(r.StatusInformation[0].Content.Text().Bytes(), std::string(31, 'S'));
  EXPECT_EQ(r.StatusInformation[1].Valid, 0);
  // A set bit over an empty text leaves the old content in the table, while a clear bit, as for
  // text 2, empties it.
  EXPECT_EQ(r.StatusInformation[1].Content.Text(), "kept"_cp);
  EXPECT_EQ(r.StatusInformation[2].Content.Text(), ""_cp);
  EXPECT_EQ(r.StatusInformation[31].Content.Text(), "last"_cp);
  EXPECT_EQ(r.OneKeys[0].CallList, 10000);
  EXPECT_EQ(r.OneKeys[0].CallAttr, 2);
  EXPECT_EQ(r.OneKeys[0].Content_ID, 2);
  // The index is not part of the image, so the value set before the read survives.
  EXPECT_EQ(r.OneKeys[0].Call_ID_Index, 4);
  EXPECT_EQ(r.OneKeys[1].CallList, 0);
  EXPECT_EQ(r.OneKeys[1].Content_ID, 3);
  EXPECT_EQ(r.OneKeys[2].CallAttr, 0);
  EXPECT_EQ(r.OneKeys[2].Content_ID, 32);
  EXPECT_EQ(r.OneKeys[3].Content_ID, 6);
  EXPECT_EQ(r.OneKeys[23].Kind, 255);
  EXPECT_EQ(r.OneKeys[23].CallAttr, 2);
  EXPECT_EQ(r.OneKeys[23].CallKind, 5);
  EXPECT_EQ(r.OneKeys[23].Content_ID, 77);

  // 256 is one more than a byte holds. The message counts keys from 1, so OneKeys[4] is named as
  // OneKeys[5].
  o.OneKeys[4].MenuType = 256;
  SetCommDataByOneKey();
  EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByOneKeyError\nOne-Touch Keys, field OneKeys[5].MenuType"});
}

TEST_F(CallListsCodec, Alarm) {
  alert_Information& a = Live().RadioData.alert_Information;
  a = alert_Information{};
  a.AnaKind = 1, a.ToneType = 2, a.Tone_ID = 99, a.Time = 20, a.Tx_Time = 31, a.Rx_Time = 31, a.AnaChan = 3999;
  a.Set1 = 8, a.Cycle = 9, a.DigiKind = 10, a.DigiChan = 300, a.Digi_Time = 11, a.Digi_Tx_Time = 12;
  a.Digi_Rx_Time = 13, a.Digi_Set = 14, a.Digi_Cycle = 15, a.AloneTime = 16, a.AloneProTime = 17, a.AloneAck = 18;
  a.DigiAlarmRevEn = 1;
  a.AlarmContact.Call_Type = 1;
  a.AlarmContact.Name.Assign(CpBytes(std::string(16, 'N')));
  a.AlarmContact.City.Assign("City");
  a.AlarmContact.Code = 1234567;
  a.AlarmContact.Ring = 17;
  a.AlarmContact.Remarks.Assign("not carried");
  a.SMS_Str.Assign("not carried");
  SetCommDataByAlarm();
  ASSERT_TRUE(CodecState().EncodeOK);
  // The two channels are two-byte values, low byte first: 3999 is 9F 0F and 300 is 2C 01. The
  // digital channel follows the three digital times, not its place in the assignments above.
  EXPECT_EQ(ReadBytes(kAlarm, 22), (Bytes{1, 2, 99, 20, 31, 31, 0x9F, 0x0F, 8, 9, 10, 11, 12, 13, 0x2C, 0x01, 14, 15,
                                          16, 17, 18, 1}));
  // The contact takes 1 + 18 + 16 bytes before its code, which therefore starts at offset 0x23,
  // followed by the ring.
  EXPECT_EQ(ReadBytes(kAlarmContact, 40),
            Cat({{1}, Field(std::string(16, 'N'), 18), Field("City", 16), {0x01, 0x23, 0x45, 0x67, 0x11}}));
  EXPECT_TRUE(test::BlockMarked(kAlarmContact + 32));

  // A copy is needed because a refers to the live record, which the read replaces.
  const alert_Information sent = a;
  Live().RadioData.alert_Information.D_Kill_Str.Assign("old");
  GetAlarmFromCommData();
  ASSERT_TRUE(CodecState().DecodeOK);
  const alert_Information& r = Live().RadioData.alert_Information;
  EXPECT_EQ(r.AlarmContact.Code, 1234567);
  EXPECT_EQ(r.AlarmContact.Ring, 17);  // whole: DecodeAll takes what the statement does not hold
  EXPECT_EQ(r.AlarmContact.Remarks.Raw().Bytes(), std::string(16, '\0'));
  EXPECT_EQ(r.SMS_Str.Raw().Bytes(), std::string(250, '\0'));
  // Texts the image doesn't carry come back as zeros instead of keeping "old", unlike the
  // one-touch index or the SMS type.
  EXPECT_EQ(r.D_Kill_Str.Raw().Bytes(), std::string(250, '\0'));
  test::ExpectSameFields(sent, r, {"AlarmContact", "SMS_Str"});
  test::ExpectSameFields(sent.AlarmContact, r.AlarmContact, {"Remarks"});

  // A radio ID that is not decimal fails the read and leaves the record.
  CommData().Set(kAlarmContact + 0x23, 0xA1);
  // The image holds 20 here, so a 5 after the failed read proves that the record was not touched.
  Live().RadioData.alert_Information.Time = 5;
  GetAlarmFromCommData();
  EXPECT_FALSE(CodecState().DecodeOK);
  EXPECT_EQ(Live().RadioData.alert_Information.Time, 5);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].rfind("GetAlarmFromCommData_Error:---\r\n24C1400\r\n01 02 63", 0), 0u);

  Live().RadioData.alert_Information.AlarmContact.Code = -1;
  SetCommDataByAlarm();
  // The message of the failed read is still in the list, so only the newest one is compared.
  EXPECT_EQ(Messages().back(), "SetCommDataByAlarmError\nAlarm Settings, field AlarmContact.Code");
}

TEST_F(CallListsCodec, GroupLists) {
  auto& g = Live().GCallList;
  // The count claims three members but the third slot holds -1. The encoder goes by the slots and
  // corrects the count to 2.
  g[0].Valid = 1, g[0].G_Count = 3;
  g[0].G_Call.fill(-1);
  g[0].G_Call[0] = 0, g[0].G_Call[1] = 9999;
  g[0].G_Name.Assign(CpBytes(std::string(20, 'G')));
  g[1].Valid = 1, g[1].G_Count = 1;
  // With -1 in its first slot the list has no members: the encoder clears Valid and writes neither
  // record nor bit.
  g[1].G_Call[0] = -1;
  g[249].Valid = 1, g[249].G_Count = 64;
  for (int j = 0; j < 64; ++j) g[249].G_Call[j] = j;
  SetCommDataByGCall();
  EXPECT_EQ(g[0].G_Count, 2);  // the working table is cut too
  EXPECT_EQ(g[1].Valid, 0);
  // Members are sent unchanged, not one lower: 9999 is 0F 27 00 00. The 62 free slots are filled
  // with FF, and the name is cut from 20 to 16 characters.
  EXPECT_EQ(ReadBytes(GroupList(0), 273),
            Cat({{0, 0, 0, 0, 0x0F, 0x27, 0, 0}, Repeat(0xFF, 248), Field(std::string(16, 'G'), 17)}));
  EXPECT_FALSE(test::AnyByteSet(GroupList(1), GroupList(2)));
  EXPECT_EQ(ReadBytes(GroupList(249) + 252, 4), (Bytes{63, 0, 0, 0}));
  // List 249 is bit 1 of byte 31, as 31 * 8 + 1 = 249.
  EXPECT_EQ(ReadBytes(kGroupBitmap, 32), Cat({{0x01}, Repeat(0, 30), {0x02}}));
  EXPECT_TRUE(test::BlockMarked(GroupList(249) + 272));
  EXPECT_TRUE(test::BlockMarked(kGroupBitmap + 16));

  // Reading: FF FF FF FF ends a list, 10000 is read whole for the read to take it out and
  // list it (DecodeAll); lists not in use keep everything but Valid.
  test::PutBytes(GroupList(249) + 8, {0x10, 0x27, 0x00, 0x00});
  Live() = Blank();
  g[0].G_Call[2] = 55;
  g[5].G_Name.Assign("kept");
  g[5].G_Count = 3;
  GetGCallFromCommData();
  ASSERT_TRUE(CodecState().DecodeOK);
  EXPECT_EQ(g[0].Valid, 1);
  EXPECT_EQ(g[0].G_Count, 2);
  EXPECT_EQ(g[0].G_Call[1], 9999);
  // The slot behind the end mark is not written by the read, so a caller must go by G_Count and
  // not by the slot's content.
  EXPECT_EQ(g[0].G_Call[2], 55);
  EXPECT_EQ(g[0].G_Name.Text().Bytes(), std::string(16, 'G'));
  // All 64 slots are filled, so no end mark exists and the read stops at the last slot.
  EXPECT_EQ(g[249].G_Count, 64);
  EXPECT_EQ(g[249].G_Call[2], 10000);
  EXPECT_EQ(g[5].Valid, 0);
  EXPECT_EQ(g[5].G_Count, 3);
  EXPECT_EQ(g[5].G_Name.Text(), "kept"_cp);

  // A set bit over an empty first slot reads as a list in use without members.
  CommData().Set(kGroupBitmap + 1, 0x01);
  // Bit 0 of the second bitmap byte stands for list 8.
  test::PutBytes(GroupList(8), {0xFF, 0xFF, 0xFF, 0xFF});
  GetGCallFromCommData();
  EXPECT_EQ(g[8].Valid, 1);
  EXPECT_EQ(g[8].G_Count, 0);
}

}  // namespace
}  // namespace tz
