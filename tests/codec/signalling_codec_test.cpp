// The 5-tone, 2-tone and DTMF signalling.
#include <gtest/gtest.h>

#include <functional>

#include "codec/tone2_dtmf_codec.h"
#include "codec/tone5_codec.h"
#include "tests/codec/codec_fixture.h"

namespace tz {
namespace {

using test::Bytes;
using test::Cat;
using test::Field;
using test::ReadBytes;
using test::Repeat;

// These addresses place each table in the radio's image, and the tests step through it by record
// size. The sizes fit together: 100 encode codes of 32 bytes take 0xC80 bytes, which is exactly
// where the in-use bitmap at 0x024C0C80 begins.
constexpr std::int32_t kTone5Codes = 0x024C0000;  // code n at + 32 (n - 1)
constexpr std::int32_t kTone5Bitmap = 0x024C0C80;
constexpr std::int32_t kTone5Info = 0x024C0D00;  // code k at + 32 (k - 1)
constexpr std::int32_t kTone5Standard = 0x024C1000;
constexpr std::int32_t kTone5Settings = 0x024C1020;
constexpr std::int32_t kTone5Start = 0x024C1040;
constexpr std::int32_t kTone5End = 0x024C1060;
// 24 codes of 16 bytes take 0x180 bytes, so the last one ends where kTone2Bitmap starts. In the
// same way the 16 decode records of 32 bytes at kTone2Decodes end at kTone2DecodeBitmap.
constexpr std::int32_t kTone2Codes = 0x024C1100;  // code n at + 16 (n - 1)
constexpr std::int32_t kTone2Bitmap = 0x024C1280;
constexpr std::int32_t kTone2Settings = 0x024C1299;
constexpr std::int32_t kTone2Decodes = 0x024C2400;
constexpr std::int32_t kTone2DecodeBitmap = 0x024C2600;
constexpr std::int32_t kDtmf = 0x024C1080;
constexpr std::int32_t kDtmfCodes = 0x02500500;

// Builds an encode code that is in use. The count is passed apart from the tones so that a test
// can make them disagree, as "123" with a count of 7 does below. CodeType stays 0 from the value
// initialisation, which is the leading 0 in the expected records.
Tone5Info FiveToneCode(std::uint8_t count, const std::string& tones, std::uint8_t length, const std::string& name) {
  Tone5Info c{};
  c.Valid = 1;
  c.ToneSet = 15;
  c.ToneCount = count;
  c.ToneLong = length;
  c.Tones.Assign(CpBytes(tones));
  c.ToneShow.Assign(CpBytes(name));
  return c;
}

// The accessors return references into Live(), so a record held by reference changes when a test
// assigns Blank() to Live(). Anything needed after that must be copied first.
class SignallingCodec : public test::CodecTest {
 protected:
  Tone5Data& Five() { return Live().RadioData.Tone5Data; }
  Tone2Data& Two() { return Live().RadioData.Tone2Data; }
  DTMFData& Dtmf() { return Live().RadioData.DTMFData; }
};

// Encodes a filled record, checks the raw bytes of each table, then blanks the data and decodes
// the same image. The second half therefore depends on the bytes the first half wrote.
TEST_F(SignallingCodec, FiveToneAsTheRadioHoldsIt) {
  Tone5Data& t = Five();
  t.Ptt_ID = 1, t.UncodeAck = 2, t.UncodeToneSet = 15, t.UncodeToneCount = 4, t.UncodeToneLong = 70;
  t.UncodeTones2.AssignEnded("1234");
  t.EndTM = 5, t.LockOutTM = 6, t.UncodeResetTime = 7;
  t.FirstDelay = 255, t.Beep = 1, t.ANI_InterChar = 2, t.StopTimeCode = 3, t.StopTime = 4, t.DecodeTime = 5;
  t.FirstDelayAfterStop = 6, t.EncodeDelay = 8, t.DecodeOptionMask = 127, t.DecodeOptionFlag = 1;
  // Frequencies are sent in the units held here, as two bytes with the low one first: 24000 is
  // 0x5DC0 and goes as C0 5D. Symbol n lies at 2n, so symbol 15 is at offset 30.
  t.CurTone5DefineTS[0] = 24000;
  t.CurTone5DefineTS[15] = 9300;
  t.Tone5InfoStart = FiveToneCode(5, "12345", 100, "never");
  t.Tone5InfoEnd = FiveToneCode(7, "123", 25, "");
  t.Tone5Infomation2[0].CodeType = 3;
  t.Tone5Infomation2[0].ToneCount = 13;
  t.Tone5Infomation2[0].Tones.Assign("0123456789ABC");
  t.Tone5Infomation2[0].ToneShow.Assign("AB");
  t.Tone5Infomation2[15].ToneCount = 2;
  t.Tone5Info[0] = FiveToneCode(40, std::string(40, 'F'), 30, "NAME7XY");
  t.Tone5Info[99] = FiveToneCode(1, "9", 101, "");
  t.Tone5Info[99].ToneShow.AssignEnded("Q");
  t.Tone5Info[50].ToneCount = 3;  // not in use: not written
  SetCommDataBy5Tone();
  ASSERT_TRUE(CodecState().EncodeOK);
  // The own ID takes seven bytes at offsets 5 to 11, one digit in each, with zeros after the four
  // in use. EndTM follows at offset 12 however short the ID is.
  EXPECT_EQ(ReadBytes(kTone5Settings, 25),
            (Bytes{1, 2, 15, 4, 70, 1, 2, 3, 4, 0, 0, 0, 5, 6, 7, 255, 1, 2, 3, 4, 5, 6, 8, 127, 1}));
  EXPECT_EQ(ReadBytes(kTone5Standard, 2), (Bytes{0xC0, 0x5D}));
  EXPECT_EQ(ReadBytes(kTone5Standard + 30, 2), (Bytes{0x54, 0x24}));
  // The start and end codes carry no name; every tone time goes as the data hold it, no
  // stand-in for one outside 30..100 (the write's check refuses such a codeplug first).
  EXPECT_EQ(ReadBytes(kTone5Start, 32), Cat({{0, 15, 5, 100, 0x12, 0x34, 0x5E}, Repeat(0, 25)}));
  // Symbols are packed two to a byte, the first in the high half, and E fills what the text lacks
  // up to the count and the spare half byte. Three symbols with a count of 7 give 12 3E EE EE.
  EXPECT_EQ(ReadBytes(kTone5End, 8), (Bytes{0, 15, 7, 25, 0x12, 0x3E, 0xEE, 0xEE}));
  // Decode codes are not packed: 13 symbols take one byte each at offsets 3 to 15, and the name
  // follows at offset 16, filled with spaces to seven characters.
  EXPECT_EQ(ReadBytes(kTone5Info, 23),
            Cat({{3, 0, 13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {'A', 'B', ' ', ' ', ' ', ' ', ' '}}));
  // A count of 2 with no text sends two filler symbols of 14, and an empty name goes as zeros, not
  // spaces.
  EXPECT_EQ(ReadBytes(kTone5Info + 15 * 32, 23), Cat({{0, 0, 2, 14, 14}, Repeat(0, 18)}));
  EXPECT_EQ(ReadBytes(kTone5Codes, 32), Cat({{0, 15, 40, 30}, Repeat(0xFF, 20), Field("NAME7XY", 8)}));
  // The name field starts at offset 24. The zero that ends "Q" is sent, spaces follow it, and the
  // eighth byte is 0.
  EXPECT_EQ(ReadBytes(kTone5Codes + 99 * 32, 32), Cat({{0, 15, 1, 101, 0x9E}, Repeat(0, 19), {'Q', 0, ' ', ' ', ' ', ' ', ' ', 0}}));
  EXPECT_FALSE(test::AnyByteSet(kTone5Codes + 50 * 32, kTone5Codes + 51 * 32));
  // Bit n % 8 of byte n / 8 marks the code at index n. Index 99 is bit 3 of byte 12, hence the
  // 0x08.
  EXPECT_EQ(ReadBytes(kTone5Bitmap, 13), Cat({{0x01}, Repeat(0, 11), {0x08}}));
  // Filling the image is not enough: the encoder must also mark the blocks it wrote. The added
  // offsets probe inside a table, not only at its start.
  for (std::int32_t a : {kTone5Settings, kTone5End + 16, kTone5Standard + 16, kTone5Info + 500, kTone5Bitmap, kTone5Codes + 99 * 32 + 16})
    EXPECT_TRUE(test::BlockMarked(a)) << std::hex << a;

  // A copy, because t refers to the live data that the next line replaces.
  const Tone5Data sent = t;
  Live() = Blank();
  // Slot 50 is not in the bitmap. Text is put there before the read to show that the decoder
  // clears Valid but leaves the slot's tones and name alone.
  Tone5Info& unused = Five().Tone5Info[50];
  unused.Tones.Assign("777");
  unused.ToneShow.Assign("old");
  Five().UncodeTones_Reserved.Assign("kept");
  Get5ToneFromCommData();
  ASSERT_TRUE(CodecState().DecodeOK);
  const Tone5Data& r = Five();
  EXPECT_EQ(r.UncodeTones2.Raw().Bytes(), std::string("1234\0  ", 7));
  // The filler is not taken off again, so a code shorter than its count comes back longer than it
  // was sent.
  EXPECT_EQ(r.Tone5InfoEnd.Tones.Text(), "123EEEE"_cp);
  EXPECT_EQ(r.Tone5InfoEnd.ToneLong, 25);  // read whole: the read's statement takes it
  EXPECT_EQ(r.Tone5InfoStart.ToneShow.Text(), ""_cp);
  EXPECT_EQ(r.Tone5Infomation2[15].Tones.Text(), "EE"_cp);
  EXPECT_EQ(r.Tone5Info[99].ToneLong, 101);
  EXPECT_EQ(r.Tone5Info[99].ToneShow.Raw().Bytes(), std::string("Q\0      ", 8));
  EXPECT_EQ(r.Tone5Info[50].Valid, 0);
  EXPECT_EQ(r.Tone5Info[50].Tones.Text(), "777"_cp);
  EXPECT_EQ(r.Tone5Info[50].ToneShow.Text(), "old"_cp);
  EXPECT_EQ(r.UncodeTones_Reserved.Text(), "kept"_cp);
  // Stops before index 15, whose empty text comes back as the filler "EE" and so cannot equal what
  // was sent.
  for (int k = 0; k < 15; ++k)
    test::ExpectSameFields(sent.Tone5Infomation2[k], r.Tone5Infomation2[k], {"Reserved"}, "decode code " + std::to_string(k));
  test::ExpectSameFields(sent.Tone5Info[0], r.Tone5Info[0], {"ID", "CodeType", "Reserved"});
  EXPECT_EQ(r.CurTone5DefineTS, sent.CurTone5DefineTS);
}

TEST_F(SignallingCodec, FiveToneDecodeReadRules) {
  // An erased decode code reads as empty; a name that starts with 0xFF is empty.
  test::PutBytes(kTone5Info, Cat({{0xFF, 0xFF, 0xFF}, Repeat(0, 13), {0xFF, 'A'}}));
  // The own ID digits read as decimal texts, a byte of 10 as two digits.
  test::PutBytes(kTone5Settings + 3, {3, 0, 10, 0, 9});
  // Symbols above 15 read as two digits, cut to the count.
  test::PutBytes(kTone5Info + 32, {0, 0, 3, 0x1F, 0x02, 0x03});
  Get5ToneFromCommData();
  ASSERT_TRUE(CodecState().DecodeOK);
  const Tone5Data& r = Five();
  EXPECT_EQ(r.Tone5Infomation2[0].CodeType, 0);
  EXPECT_EQ(r.Tone5Infomation2[0].ToneCount, 0);
  EXPECT_EQ(r.Tone5Infomation2[0].ToneShow.Text(), ""_cp);
  // The bytes 10, 0, 9 become "10", "0" and "9", so a count of 3 gives four characters here.
  EXPECT_EQ(r.UncodeTones2.Text(), "1009"_cp);
  // 0x1F gives "1F" and 0x02 gives "2", which already makes three characters, so the 0x03 is
  // dropped.
  EXPECT_EQ(r.Tone5Infomation2[1].Tones.Text(), "1F2"_cp);
}

TEST_F(SignallingCodec, FiveToneDecodeFailureLeavesTheRecord) {
  Five().Ptt_ID = 9;
  // This byte would read as a Ptt_ID of 1. That the field is still 9 afterwards shows that a
  // failed read stores nothing, not even settings that are valid in themselves.
  test::PutBytes(kTone5Settings, {1});
  test::PutBytes(kTone5Standard + 6, {0x00, 0x80});  // symbol 3: 3276.8 Hz does not fit
  Get5ToneFromCommData();
  EXPECT_FALSE(CodecState().DecodeOK);
  EXPECT_EQ(Five().Ptt_ID, 9);
  ASSERT_EQ(Messages().size(), 1u);
  const std::string m = Messages()[0];
  EXPECT_EQ(m.rfind("Get5ToneFromCommData_Error:3---\r\n24C1020\r\n01 00", 0), 0u) << m;
  EXPECT_NE(m.find("\r\n24C1006\r\n00 80\r\n24C1040\r\n"), std::string::npos) << m;
  // The dump shows the record at the failing index in the other tables too. Index 3 times 32 is
  // 0x60, which gives 24C0D60 among the decode codes and 24C0060 among the encode codes.
  EXPECT_NE(m.find("\r\n24C0D60\r\n"), std::string::npos);
  EXPECT_NE(m.find("\r\n24C0060\r\n"), std::string::npos);

  // A symbol count beyond what its field holds (erased memory, say) reads the symbols the
  // field holds, and the read goes on; the count stays as the radio holds it, for the read
  // to take to the field's size and list.
  ClearCommData();
  test::TestPrompt().Reset();
  // The failed read left this false, so it is set again for the result below to speak for the new
  // read alone.
  CodecState().DecodeOK = true;
  CommData().Set(kTone5Settings + 3, 0xFF);
  CommData().Set(kTone5Info + 2, 14);
  CommData().Set(kTone5Start + 2, 0xFF);
  Get5ToneFromCommData();
  EXPECT_TRUE(CodecState().DecodeOK);
  EXPECT_EQ(Five().UncodeToneCount, 255);
  EXPECT_EQ(Five().Tone5Infomation2[0].ToneCount, 14);
  // The count of 14 is cut to 13 symbols for the text only. The start code does the same with 255
  // and its 40 symbols.
  EXPECT_EQ(Five().Tone5Infomation2[0].Tones.Text().Bytes(), std::string(13, '0'));
  EXPECT_EQ(Five().Tone5InfoStart.ToneCount, 255);
  EXPECT_EQ(Five().Tone5InfoStart.Tones.Text().Bytes(), std::string(40, '0'));
}

TEST_F(SignallingCodec, FiveToneEncoderFailures) {
  // Each case spoils one field of a blank record. The message counts array elements from 1, so
  // index 4 is named as [5]. The encode code cases also set Valid, since a code not in use is not
  // written.
  struct Case {
    std::function<void(Tone5Data&)> set;
    const char* what;
    const char* field;  // the field the message names
  } cases[] = {
      {[](Tone5Data& t) { t.Tone5InfoStart.Tones.Assign("12G"), t.Tone5InfoStart.ToneCount = 3; }, "a symbol that is not hex",
       "Tone5InfoStart.Tones"},
      {[](Tone5Data& t) { t.UncodeTones2.Assign("12"), t.UncodeToneCount = 4; }, "fewer ID digits than the count",
       "UncodeTones2"},
      {[](Tone5Data& t) { t.UncodeTones2.Assign("1A"), t.UncodeToneCount = 2; }, "an ID character that is no digit",
       "UncodeTones2"},
      {[](Tone5Data& t) { t.UncodeToneCount = 8; }, "an ID count beyond seven digits", "UncodeToneCount"},
      {[](Tone5Data& t) { t.FirstDelay = 256; }, "a setting beyond a byte", "FirstDelay"},
      {[](Tone5Data& t) { t.CurTone5DefineTS[4] = -1; }, "a negative symbol frequency", "CurTone5DefineTS[5]"},
      {[](Tone5Data& t) { t.Tone5Infomation2[3].ToneCount = 14; }, "a decode code beyond 13 symbols",
       "Tone5Infomation2[4].ToneCount"},
      {[](Tone5Data& t) { t.Tone5Info[7].Valid = 1, t.Tone5Info[7].ToneCount = 41; }, "an encode code beyond 40 symbols",
       "Tone5Info[8].ToneCount"},
      {[](Tone5Data& t) { t.Tone5Info[7].Valid = 1, t.Tone5Info[7].ToneShow.Assign(FromUtf8("名字")); }, "a double-byte name",
       "Tone5Info[8].ToneShow"},
  };
  // Set before the loop because each case builds its text when its set function runs, and the
  // double-byte name needs this code page.
  SetDataCodePage(936);
  for (const Case& c : cases) {
    Live() = Blank();
    test::TestPrompt().Reset();
    c.set(Five());
    SetCommDataBy5Tone();
    // Compares the whole list, so a second message for the same case fails as well.
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string("SetCommDataBy5ToneError\n5-Tone, field ") + c.field})
        << c.what;
  }
}

TEST_F(SignallingCodec, TwoTone) {
  Tone2Data& t = Two();
  t.Tone1 = 1, t.Tone2 = 2, t.LongTone = 3, t.Interval = 4, t.ResetTime = 5, t.Beep = 1, t.DecodeType = 7;
  t.Decode_FirstTone = 321.7, t.Decode_ACK = 1, t.Reserved[0] = 9;
  // Tone frequencies are sent in tenths of a hertz, low byte first: 1000.0 becomes 10000, or
  // 0x2710, and goes as 10 27.
  t.tone2inf[0] = {1, 1, 1000.0, 1500.0, {}, {}};
  t.tone2inf[0].ToneShow.Assign("FIRE");
  // 6553.5 is the highest frequency two bytes hold, as 65535. The end of this test tries 6553.6,
  // which would need 65536 and is refused.
  t.tone2inf[23] = {24, 1, 6553.5, 0.0, {}, {}};
  t.tone2inf[23].ToneShow.Assign("EIGHTCHR");
  // The decode records lie in the codeplug itself, not in Tone2Data. Their IDs equal their index,
  // while those in tone2inf are one higher.
  Tone2_Decode& d = Live().Tone2Decodes[15];
  d.ID = 15, d.Valid = 1, d.FirstTone = 288.5, d.SecondTone = 3106.0, d.Decode_ACK = 2;
  d.ToneShow.Assign(CpBytes(std::string(16, 'D')));
  SetCommDataBy2Tone();
  ASSERT_TRUE(CodecState().EncodeOK);
  // Starts nine bytes early to show that the bytes before the settings stay zero. The decode
  // tones, Decode_ACK and Reserved set above are not among the bytes sent.
  EXPECT_EQ(ReadBytes(kTone2Settings - 9, 16), Cat({Repeat(0, 9), {1, 2, 3, 4, 5, 1, 7}}));
  EXPECT_EQ(ReadBytes(kTone2Codes, 16), Cat({{0x10, 0x27, 0x98, 0x3A}, Repeat(0, 4), Field("FIRE", 8)}));
  EXPECT_EQ(ReadBytes(kTone2Codes + 23 * 16, 16), Cat({{0xFF, 0xFF, 0, 0}, Repeat(0, 4), Field("EIGHTCHR", 8)}));
  EXPECT_EQ(ReadBytes(kTone2Bitmap, 3), (Bytes{0x01, 0x00, 0x80}));
  // The 16-character name is followed by a zero, taking 17 bytes from offset 5, and the rest of
  // the record is zero.
  EXPECT_EQ(ReadBytes(kTone2Decodes + 15 * 32, 32),
            Cat({{0x45, 0x0B, 0x54, 0x79, 2}, Field(std::string(16, 'D'), 17), Repeat(0, 10)}));
  EXPECT_EQ(ReadBytes(kTone2DecodeBitmap, 2), (Bytes{0x00, 0x80}));

  const Tone2Data sent = t;
  const Tone2_Decode sentDecode = d;
  Live() = Blank();
  Two().tone2inf[5].FirstTone = 99.0;  // not in use: becomes 0
  Two().tone2inf[5].ToneShow.Assign("gone");
  Live().Tone2Decodes[3].FirstTone = 77.0;  // not in use: kept
  Live().Tone2Decodes[3].ToneShow.Assign("kept");
  Two().Decode_FirstTone = 500.0;  // what a file opened before held
  Two().Decode_SecondTone = 600.0;
  Get2ToneFromCommData();
  ASSERT_TRUE(CodecState().DecodeOK);
  test::ExpectSameFields(sent, Two(), {"Decode_FirstTone", "Decode_SecondTone", "Decode_ACK", "Reserved", "tone2inf"});
  // The decode settings the radio does not carry read as a new codeplug holds them, as this
  // model's file gives them back: a save after the read has nothing to ask of them.
  EXPECT_EQ(Two().Decode_FirstTone, 321.7);
  EXPECT_EQ(Two().Decode_SecondTone, 928.1);
  EXPECT_EQ(Two().Decode_ACK, 0);
  EXPECT_EQ(Two().Reserved[0], 0);
  test::ExpectSameFields(sent.tone2inf[0], Two().tone2inf[0], {"Reserved"});
  test::ExpectSameFields(sent.tone2inf[23], Two().tone2inf[23], {"Reserved"});
  EXPECT_EQ(Two().tone2inf[5].ID, 6);
  EXPECT_EQ(Two().tone2inf[5].FirstTone, 0.0);
  EXPECT_EQ(Two().tone2inf[5].ToneShow.Raw().Bytes(), std::string(8, '\0'));
  test::ExpectSameFields(sentDecode, Live().Tone2Decodes[15], {"Reserved"});
  // The decoder sets the ID even in a slot not in use, though it keeps that slot's frequency and
  // name.
  EXPECT_EQ(Live().Tone2Decodes[3].ID, 3);
  EXPECT_EQ(Live().Tone2Decodes[3].FirstTone, 77.0);
  EXPECT_EQ(Live().Tone2Decodes[3].ToneShow.Text(), "kept"_cp);

  Two().tone2inf[2] = {3, 1, 6553.6, 0.0, {}, {}};
  SetCommDataBy2Tone();
  // Unlike the 5-tone encoder's message, this one names no field.
  EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataBy2ToneError"});
}

TEST_F(SignallingCodec, Dtmf) {
  DTMFData& d = Dtmf();
  d.DTMFEncInfo[0].Code.Assign("E1F");
  d.DTMFEncInfo[0].Length = 3;
  d.DTMFEncInfo[15].Code.Assign("0123456789ABCDEF");
  d.DTMFEncInfo[15].Length = 16;
  d.DTMFKill.Code.Assign("AB");
  d.DTMFKill.Length = 20;  // only 16 symbols fit
  // Replaces the "AB" assigned above, so the excess length of 20 meets a text that fills all 16
  // places. It reads back with a length of 16.
  d.DTMFKill.Code.Assign(CpBytes(std::string(16, 'D')));
  d.InterCode = 15, d.GroupCode = 255, d.UncodeAck = 2, d.DTMF_TM = 20, d.EncodeDelay = 250, d.DTMF_DECTM = 10;
  d.DTMFID.Assign("12");
  d.DTMF_Beep = 1, d.DTMF_ENDTM = 2, d.DTMF_LOCKOUTTM = 255, d.PTTID = 10, d.D_Code = 11;
  d.DTMFSpeed = 5;  // sent by the general settings
  SetCommDataByDTMF();
  ASSERT_TRUE(CodecState().EncodeOK);
  // The ID takes three bytes at offsets 6 to 8, and "12" is filled up with a 0, which is why it
  // reads back as "120".
  EXPECT_EQ(ReadBytes(kDtmf, 16), (Bytes{15, 0xFF, 2, 20, 250, 10, 1, 2, 0, 1, 2, 255, 10, 11, 0, 0}));
  // No length is sent: 0xFF ends a code, and the decoder gets the length by counting up to it. A
  // code of 16 symbols has no end byte, and an empty one is all 0xFF.
  EXPECT_EQ(ReadBytes(kDtmfCodes, 16), Cat({{0x0E, 0x01, 0x0F}, Repeat(0xFF, 13)}));
  EXPECT_EQ(ReadBytes(kDtmfCodes + 240, 16),
            (Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(ReadBytes(kDtmf + 0x30, 16), Repeat(0x0D, 16));
  EXPECT_EQ(ReadBytes(kDtmf + 0x10, 16), Repeat(0xFF, 16));  // an empty start code
  EXPECT_TRUE(test::BlockMarked(kDtmf + 0x40));
  EXPECT_TRUE(test::BlockMarked(kDtmfCodes + 240));

  Live() = Blank();
  // Set again after the blanking to show that this decoder leaves the speed alone.
  Dtmf().DTMFSpeed = 5;
  // A response above 2 and a delay above 250 read as the radio holds them, the image
  // untouched: the read's statement takes and lists them.
  test::PutBytes(kDtmf + 2, {7, 20, 251});
  GetDTMFFromCommData();
  ASSERT_TRUE(CodecState().DecodeOK);
  const DTMFData& r = Dtmf();
  EXPECT_EQ(r.InterCode, 15);
  EXPECT_EQ(r.GroupCode, 255);
  EXPECT_EQ(r.UncodeAck, 7);
  EXPECT_EQ(r.EncodeDelay, 251);
  EXPECT_EQ(ReadBytes(kDtmf + 2, 3), (Bytes{7, 20, 251}));
  EXPECT_EQ(r.DTMFID.Text(), "120"_cp);
  EXPECT_EQ(r.DTMF_LOCKOUTTM, 255);
  EXPECT_EQ(r.DTMFEncInfo[0].Code.Text(), "E1F"_cp);
  EXPECT_EQ(r.DTMFEncInfo[0].Length, 3);
  EXPECT_EQ(r.DTMFEncInfo[15].Code.Text(), "0123456789ABCDEF"_cp);
  EXPECT_EQ(r.DTMFEncInfo[15].Length, 16);
  EXPECT_EQ(r.DTMFKill.Length, 16);
  EXPECT_EQ(r.DTMFEncStart.Length, 0);
  EXPECT_EQ(r.DTMFSpeed, 5);

  test::PutBytes(kDtmf + 6, {1, 2, 10});
  GetDTMFFromCommData();
  // One byte past 9 turns the whole ID into zeros, even though 1 and 2 are digits. The 5-tone ID
  // differs: there a 10 reads as two digits.
  EXPECT_EQ(Dtmf().DTMFID.Text(), "000"_cp);

  // A separator or group code outside the symbols has no stand-in either way: the encoder
  // sends what the data hold (the write's check refuses it first), the decoder reads the byte.
  Dtmf().InterCode = 9, Dtmf().GroupCode = 32;
  SetCommDataByDTMF();
  ASSERT_TRUE(CodecState().EncodeOK);
  EXPECT_EQ(ReadBytes(kDtmf, 2), (Bytes{9, 32}));
  // Blanked so that the 9 and 32 checked next can only have come from the image.
  Live() = Blank();
  GetDTMFFromCommData();
  EXPECT_EQ(Dtmf().InterCode, 9);
  EXPECT_EQ(Dtmf().GroupCode, 32);
}

// The length case matters because DTMF does not fill a short text as the 5-tone codes do: "12"
// with a length of 3 is refused.
TEST_F(SignallingCodec, DtmfEncoderFailures) {
  struct Case {
    std::function<void(DTMFData&)> set;
    const char* what;
    const char* field;  // the field the message names
  } cases[] = {
      {[](DTMFData& d) { d.DTMFID.Assign("1A"); }, "an ID that is not digits", "DTMFID"},
      {[](DTMFData& d) { d.DTMFStun.Code.Assign("12"), d.DTMFStun.Length = 3; }, "a length beyond the text",
       "DTMFStun.Length"},
      {[](DTMFData& d) { d.DTMFEncInfo[4].Code.Assign("1G"), d.DTMFEncInfo[4].Length = 2; }, "a symbol that is not hex",
       "DTMFEncInfo[5].Code"},
      {[](DTMFData& d) { d.DTMF_TM = 256; }, "a setting beyond a byte", "DTMF_TM"},
  };
  for (const Case& c : cases) {
    // Fresh data and an empty message list for each case keep one case's bad field from showing up
    // in the next.
    Live() = Blank();
    test::TestPrompt().Reset();
    c.set(Dtmf());
    SetCommDataByDTMF();
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string("SetCommDataByDTMFError\nDTMF, field ") + c.field})
        << c.what;
  }
}

}  // namespace
}  // namespace tz
