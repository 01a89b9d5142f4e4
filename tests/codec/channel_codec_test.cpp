#include <gtest/gtest.h>

#include "codec/channel_codec.h"
#include "codec/memory_map.h"
#include "tests/codec/codec_fixture.h"

namespace tz {
namespace {

using test::Bytes;
using test::ReadBytes;

constexpr std::int32_t kChannelBitmap = 0x024C1500;
std::int32_t Addr(std::int32_t n) { return 0x00800000 + (n / 128) * 0x40000 + (n % 128) * 64; }

// A channel with a distinct value in every field the radio carries.
ChannelData FullChannel(std::int32_t n, const std::string& name) {
  ChannelData c{};
  c.ID = static_cast<std::int16_t>(n + 1);
  c.Valid = 1;
  c.RX_Fre = 438.5;
  c.Offset_Fre = 5.0;
  c.Type = 1, c.Power = 2, c.WN = 1, c.Dup = 2;
  c.Dec_Type = 2, c.Enc_Type = 1, c.Invert = 1, c.OVIE = 0, c.OacsuSet = 1, c.TalkAround = 1;
  c.Enc_CTCSS = 12, c.Dec_CTCSS = 51;
  c.Enc_DCS = 19 + 512, c.Dec_DCS = 0x7FFF, c.Define_CTCSS = 2600;
  c.R2ToneDecGroup = 16;
  c.Call_ID = 261;
  c.Own_ID = 249;
  c.Ptt_ID = 3, c.SQLCON = 15, c.RepLock = 1, c.RPGA = 2;
  c.ScanList = 255, c.GroupID = 250;
  c.RPGRCODE_2T = 23, c.RPGRCODE_5T = 99, c.DTMFCode = 15, c.CC = 15;
  c.Slot = 1, c.Response = 1, c.TDMA = 2, c.TRUNK = 1, c.BS_Mode = 0, c.EMG_Kind = 1, c.Alone = 0;
  c.EMG_Key = 254;
  c.Name.Assign(CpBytes(name));
  c.link_measure = 1, c.simplex = 0, c.dup_call = 1, c.closure = 0, c.tx_int = 3, c.roam_forbid = 1, c.ExtFlag3 = 1;
  c.AprsUpKind = 2, c.AprsUpDate = 3, c.DigiAprsUpDate = 1, c.DigiAprsUpNum = 7;
  c.Offset_Fre_Ex = -120;
  c.DisturE = 127, c.DisturFreq = 100, c.NormalEmgCode = 200;
  c.mul_emg = 1, c.random_emg = 0, c.msg_rec = 1, c.ExtFlag1 = 0, c.ExtFlag2 = 1, c.ChannelAlias = 1, c.EncryptType = 1;
  c.ExtChoice8 = 9, c.Arc4Key = 200;
  c.ExtNumber1 = 0x5A, c.ExtNumber2 = 0xA5;
  c.set_tdma_item_en = 3;  // what TDMA 2 reads back as
  return c;
}

// The same channel as the radio holds it, written from the block layout.
Bytes FullBlock() {
  return test::Cat({{0x43, 0x85, 0x00, 0x00, 0x00, 0x50, 0x00, 0x00},
                    {0x99, 0xD6, 0x0C, 0x33, 0x13, 0x02, 0xFF, 0x7F, 0x28, 0x0A, 0x0F, 0x00},
                    {0x05, 0x01, 0x00, 0x00, 0xF9, 0xF3, 0x21, 0xFF, 0xF9, 0x17, 0x63, 0x0F, 0x0F, 0x5B, 0xFE},
                    test::Field("Repeater 7", 16),
                    {0x00, 0xF5, 0x02, 0x03, 0x01, 0x07, 0x88, 0x7F, 0x64, 0xC8, 0x75, 0x09, 0xC8}});
}

// A channel with the lowest values.
ChannelData LowChannel(std::int32_t n, const std::string& name) {
  ChannelData c{};
  c.ID = static_cast<std::int16_t>(n + 1);
  c.Valid = 1;
  c.RX_Fre = 136.0125;
  c.R2ToneDecGroup = 1;
  c.simplex = 1;
  c.Name.Assign(CpBytes(name));
  c.set_tdma_item_en = 0;
  return c;
}

// Fields the radio does not carry; on a read they keep what the table held.
const std::vector<std::string_view> kNotCarried = {
    "Call_ID_Index", "GroupID_Index", "Reserved_EMG_Code", "CurRoamZone", "ExtFlag4", "Reserved"};

class ChannelCodec : public test::CodecTest {};

TEST_F(ChannelCodec, WritesTheBlockAsTheRadioHoldsIt) {
  Live().Channels[5] = FullChannel(5, "Repeater 7");
  Live().Channels[kVfoA] = LowChannel(kVfoA, "A");
  Live().Channels[kVfoB] = LowChannel(kVfoB, "B");
  SetCommDataByChannel();
  ASSERT_TRUE(CodecState().EncodeOK);
  EXPECT_EQ(ReadBytes(Addr(5), 64), FullBlock());
  EXPECT_EQ(ReadBytes(Addr(5) + 0x2000, 2), (Bytes{0x5A, 0xA5}));
  // The bitmap carries channel 5 and both VFO channels, which are always in use.
  EXPECT_EQ(CommData().Get(kChannelBitmap), 0x20);
  EXPECT_EQ(CommData().Get(kChannelBitmap + 500), 0x03);
  EXPECT_TRUE(test::BlockMarked(Addr(5) + 48));
  EXPECT_TRUE(test::BlockMarked(Addr(5) + 0x2000 + 48));
  EXPECT_TRUE(test::BlockMarked(kChannelBitmap + 511));
  EXPECT_FALSE(test::BlockMarked(Addr(6)));
}

TEST_F(ChannelCodec, ReadsEachFieldBack) {
  struct Case {
    int offset;
    Bytes bytes;
    std::function<bool(const ChannelData&)> check;
    const char* what;
  } cases[] = {
      {18, {0x00}, [](const ChannelData& c) { return c.R2ToneDecGroup == 1; }, "2-tone group 0 reads as 1"},
      // List numbers are read whole, only the byte the write sends for none as none: one past
      // the list is for the read to take and list, not to drop.
      {18, {0x0F}, [](const ChannelData& c) { return c.R2ToneDecGroup == 16; }, "last 2-tone decode entry"},
      {18, {0x20}, [](const ChannelData& c) { return c.R2ToneDecGroup == 33; }, "2-tone entry past the entries"},
      {18, {0xFF}, [](const ChannelData& c) { return c.R2ToneDecGroup == 0; }, "no 2-tone entry"},
      {28, {0xFF}, [](const ChannelData& c) { return c.GroupID == 0; }, "no group list"},
      {28, {0xF9}, [](const ChannelData& c) { return c.GroupID == 250; }, "last group list"},
      {28, {0xFA}, [](const ChannelData& c) { return c.GroupID == 251; }, "past the last group list"},
      {28, {0xFE}, [](const ChannelData& c) { return c.GroupID == 255; }, "the last byte before none"},
      {20, {0xFF, 0xFF, 0xFF, 0xFF}, [](const ChannelData& c) { return c.Call_ID == 0 && c.Call_ID_Index == -1; }, "no contact"},
      {20, {0x05, 0x01, 0x00, 0x00}, [](const ChannelData& c) { return c.Call_ID == 261 && c.Call_ID_Index == 261; }, "contact 261"},
      {20, {0x00, 0x00, 0x00, 0x7E}, [](const ChannelData& c) { return c.Call_ID == 0x7E000000 && c.Call_ID_Index == 0x7E000000; }, "top byte 126"},
      {20, {0x00, 0x00, 0x00, 0x7F}, [](const ChannelData& c) { return c.Call_ID == 0 && c.Call_ID_Index == -1; }, "top byte 127"},
      // The APRS bytes are read whole: what lies past their meanings is for the read to take.
      {53, {0xFF, 0xFE, 0x03, 0x08, 0xFF}, [](const ChannelData& c) {
         return c.AprsUpKind == 0xFF && c.AprsUpDate == 0xFE && c.DigiAprsUpDate == 3 && c.DigiAprsUpNum == 8 && c.Offset_Fre_Ex == -1;
       }, "APRS bytes and the signed offset"},
      {33, {0x0C}, [](const ChannelData& c) { return c.TDMA == 3 && c.set_tdma_item_en == 77; }, "TDMA 3 keeps the slot choice"},
      {33, {0x00}, [](const ChannelData& c) { return c.set_tdma_item_en == 1; }, "TDMA 0, not simplex"},
      {52, {0x02}, [](const ChannelData& c) { return c.simplex == 1 && c.set_tdma_item_en == 0; }, "TDMA 0, simplex"},
      {33, {0x04}, [](const ChannelData& c) { return c.set_tdma_item_en == 2; }, "TDMA 1"},
  };
  for (const Case& c : cases) {
    test::PutBytes(Addr(0), test::Repeat(0x00, 64));
    test::PutBytes(Addr(0) + c.offset, c.bytes);
    ChannelData r{};
    r.set_tdma_item_en = 77;
    ASSERT_TRUE(GetOneChannelFromCommData(r, Addr(0))) << c.what;
    EXPECT_TRUE(c.check(r)) << c.what;
  }
}

// The 2-tone decode entry reaches the radio as the entry it is: entry n as byte n - 1, and no
// entry as a byte that reads as none (byte 0 would be entry 1).
TEST_F(ChannelCodec, TheTwoToneDecodeEntryReadsBackAsWritten) {
  const struct {
    std::int16_t entry;
    std::uint8_t byte;
  } cases[] = {{0, 0xFF}, {1, 0x00}, {9, 0x08}, {16, 0x0F}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    ChannelData r = LowChannel(0, "Decode");
    r.R2ToneDecGroup = c.entry;
    SetCommDataByOneChannel(r, Addr(0));
    EXPECT_EQ(ReadBytes(Addr(0) + 18, 1), (Bytes{c.byte}));
    ChannelData back = LowChannel(0, "Other");
    back.R2ToneDecGroup = 5;
    ASSERT_TRUE(GetOneChannelFromCommData(back, Addr(0)));
    EXPECT_EQ(back.R2ToneDecGroup, c.entry);
  }
}

TEST_F(ChannelCodec, RoundTrip) {
  std::vector<ChannelData> original(kChannelCount);
  for (std::int32_t i = 0; i < kChannelCount; ++i) {
    original[i] = ChannelData{};
    original[i].ID = static_cast<std::int16_t>(i + 1);
  }
  original[0] = LowChannel(0, "Low");
  original[5] = FullChannel(5, "Full");
  original[127] = FullChannel(127, "Edge A");
  original[128] = LowChannel(128, "Edge B");
  original[128].tx_int = 1;
  original[3999] = FullChannel(3999, "Last");
  original[kVfoA] = LowChannel(kVfoA, "VFO A");
  original[kVfoB] = FullChannel(kVfoB, "VFO B");
  for (std::int32_t i = 0; i < kChannelCount; ++i) Live().Channels[i] = original[i];
  SetCommDataByChannel();
  ASSERT_TRUE(CodecState().EncodeOK);

  Live() = Blank();
  Live().Channels[kVfoA].Name.Assign("VFO A");
  Live().Channels[kVfoB].Name.Assign("VFO B");
  GetFreFromCommData();
  ASSERT_TRUE(CodecState().DecodeOK);
  for (std::int32_t i = 0; i < kChannelCount; ++i)
    test::ExpectSameFields(original[i], Live().Channels[i], kNotCarried, "channel " + std::to_string(i));
  EXPECT_EQ(Live().Channels[0].Call_ID_Index, 0);  // rebound later by the contact decoder
  EXPECT_EQ(Live().Channels[1].Call_ID_Index, -1);
}

TEST_F(ChannelCodec, ReadKeepsVfoNamesAndNamesEmptyChannels) {
  // Channel 2 with an empty name, channel 3 with a frequency that is not decimal, VFO A in
  // the radio under another name and without its bitmap bit.
  test::PutBytes(kChannelBitmap, {0x0C});
  test::PutBytes(Addr(2), {0x14, 0x60, 0x00, 0x00});
  test::PutBytes(Addr(3), {0xFF, 0xFF, 0xFF, 0xFF});
  test::PutBytes(Addr(kVfoA), {0x43, 0x00, 0x00, 0x00});
  test::PutBytes(Addr(kVfoA) + 35, test::Field("RADIO", 16));
  Live().Channels[kVfoA].Name.Assign("My VFO");
  Live().Channels[3].Valid = 1;

  GetFreFromCommData();
  ASSERT_TRUE(CodecState().DecodeOK);
  EXPECT_EQ(Live().Channels[2].Valid, 1);
  EXPECT_DOUBLE_EQ(Live().Channels[2].RX_Fre, 146.0);
  EXPECT_EQ(Live().Channels[2].Name.Text(), "Channel 1"_cp);
  EXPECT_EQ(Live().Channels[3].Valid, 0);
  EXPECT_EQ(Live().Channels[kVfoA].Valid, 1);
  EXPECT_DOUBLE_EQ(Live().Channels[kVfoA].RX_Fre, 430.0);
  EXPECT_EQ(Live().Channels[kVfoA].Name.Text(), "My VFO"_cp);
  EXPECT_EQ(Live().Channels[kVfoB].Valid, 1);
  EXPECT_TRUE(test::TestPrompt().shown.empty());
}

// A record's number gives its place in the image: a number outside the table writes nothing
// outside it and fails the write.
TEST_F(ChannelCodec, ANumberOutsideTheTableFailsTheWrite) {
  const struct {
    std::int16_t id;
    bool ok;
  } cases[] = {{1, true}, {kChannelCount, true}, {0, false}, {kChannelCount + 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    test::TestPrompt().Reset();
    Live() = Blank();
    Live().Channels[7] = LowChannel(7, "X");
    Live().Channels[7].ID = c.id;
    SetCommDataByChannel();
    EXPECT_EQ(CodecState().EncodeOK, c.ok);
  }
}

TEST_F(ChannelCodec, EncoderStopsAtAValueThatDoesNotFitItsByte) {
  Live().Channels[0] = LowChannel(0, "A");
  Live().Channels[1] = LowChannel(1, "B");
  Live().Channels[1].SQLCON = 16;
  Live().Channels[2] = LowChannel(2, "C");
  SetCommDataByChannel();
  EXPECT_FALSE(CodecState().EncodeOK);
  // A byte made of several fields names the field past its bits.
  EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByChannelError\nChannel List, record 2, field SQLCON"});
  EXPECT_EQ(ReadBytes(Addr(0), 2), (Bytes{0x13, 0x60}));
  EXPECT_EQ(ReadBytes(Addr(2), 2), (Bytes{0x00, 0x00}));
}

// Each byte the block packs of several fields: a value past its own bits is named, whichever
// field of the byte it is, whether it makes the byte overflow or would only spill into its
// neighbour's bits (the radio would then read both wrong); every field at the top of its bits
// fills its byte.
TEST_F(ChannelCodec, APackedPartPastItsBitsNamesTheField) {
  struct Case {
    void (*set)(ChannelData&);
    const char* field;
  } cases[] = {
      // Sums that still fit the byte: 162 + 4 x 16 is 226, sent as push-to-talk ID 2 with
      // squelch 14.
      {[](ChannelData& c) {
         c.Ptt_ID = 162;
         c.SQLCON = 4;
       },
       "Ptt_ID"},
      {[](ChannelData& c) {
         c.RepLock = 16;
         c.RPGA = 0;
       },
       "RepLock"},
      {[](ChannelData& c) { c.Type = 4; }, "Type"},
      {[](ChannelData& c) { c.Dec_Type = 5; }, "Dec_Type"},
      {[](ChannelData& c) { c.TDMA = 4; }, "TDMA"},
      {[](ChannelData& c) { c.closure = 2; }, "closure"},
      {[](ChannelData& c) { c.mul_emg = 3; }, "mul_emg"},
      {[](ChannelData& c) { c.Dup = 4; }, "Dup"},
      {[](ChannelData& c) { c.TalkAround = 2; }, "TalkAround"},
      // The VFO channel of a damaged file: a push-to-talk ID of 54 beside a squelch of 84.
      {[](ChannelData& c) {
         c.Ptt_ID = 54;
         c.SQLCON = 84;
       },
       "Ptt_ID"},
      {[](ChannelData& c) {
         c.RepLock = 15;
         c.RPGA = 16;
       },
       "RPGA"},
      {[](ChannelData& c) { c.Alone = 2; }, "Alone"},
      {[](ChannelData& c) {
         c.simplex = 0;
         c.tx_int = 4;
         c.roam_forbid = 1;
         c.ExtFlag3 = 1;
       },
       "tx_int"},
      {[](ChannelData& c) { c.EncryptType = 4; }, "EncryptType"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.field);
    test::TestPrompt().Reset();
    Live().Channels[kVfoA] = LowChannel(kVfoA, "A");
    k.set(Live().Channels[kVfoA]);
    SetCommDataByChannel();
    EXPECT_FALSE(CodecState().EncodeOK);
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string("SetCommDataByChannelError\nChannel List, record 4001, field ") +
                                                   k.field});
  }

  test::TestPrompt().Reset();
  ChannelData& c = Live().Channels[kVfoA] = LowChannel(kVfoA, "A");
  c.Type = c.Power = c.WN = c.Dup = 3;
  c.Ptt_ID = c.SQLCON = c.RepLock = c.RPGA = 15;
  c.Slot = c.Response = c.TRUNK = c.BS_Mode = c.EMG_Kind = c.Alone = 1;
  c.TDMA = 3;
  CodecState().EncodeOK = true;
  SetCommDataByChannel();
  ASSERT_TRUE(CodecState().EncodeOK) << Messages()[0];
  EXPECT_EQ(ReadBytes(Addr(kVfoA) + 8, 1), Bytes{0xFF});
  EXPECT_EQ(ReadBytes(Addr(kVfoA) + 25, 2), (Bytes{0xFF, 0xFF}));
  EXPECT_EQ(ReadBytes(Addr(kVfoA) + 33, 1), Bytes{0xFF});
}

TEST_F(ChannelCodec, DecoderFailureNamesTheChannelAndDumpsItsBlock) {
  test::PutBytes(kChannelBitmap, {0x7F});
  for (int i = 0; i < 7; ++i) test::PutBytes(Addr(i), {0x43, 0x85, 0x00, 0x00});
  test::PutBytes(Addr(5) + 58, {0x80});  // a signed byte that does not fit its field
  Live().Channels[6].RX_Fre = 1.0;
  GetFreFromCommData();
  EXPECT_FALSE(CodecState().DecodeOK);
  ASSERT_EQ(Messages().size(), 1u);
  const std::string m = Messages()[0];
  EXPECT_EQ(m.substr(0, 40), "GetFreFromCommData_Error:5---800140\r\n43 ");
  EXPECT_EQ(m.substr(m.size() - 49), "\r\n00 00 00 00 00 00 00 00 00 00 80 00 00 00 00 00");
  EXPECT_EQ(std::count(m.begin(), m.end(), '\n'), 4);
  EXPECT_EQ(Live().Channels[4].Valid, 1);
  EXPECT_EQ(Live().Channels[5].Valid, 0);
  EXPECT_EQ(Live().Channels[6].Valid, 0);  // as the reset left it
  EXPECT_DOUBLE_EQ(Live().Channels[6].RX_Fre, 1.0);

  test::TestPrompt().Reset();
  GetFreFromCommData();  // after a failure the decoder changes nothing
  EXPECT_TRUE(test::TestPrompt().shown.empty());
}

class LogLines : public CodecEvents {
 public:
  bool LogEnabled() override { return true; }
  void AddLog(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

TEST_F(ChannelCodec, ReadWritesItsTrafficLogLines) {
  LogLines log;
  SetCodecEvents(&log);
  test::PutBytes(kChannelBitmap, {0x01});
  test::PutBytes(Addr(0), {0x43, 0x85, 0x00, 0x00});
  test::PutBytes(Addr(0) + 35, test::Field("Low", 16));
  GetFreFromCommData();
  const std::vector<std::string> first(log.lines.begin(), log.lines.begin() + 37);
  EXPECT_EQ(first, (std::vector<std::string>{
                       "ClearCH OK", "Get ChannelDadas0,0,0,0,0", "tempCHData.ID 1", "tempCHData.Valid1",
                       "Start GetFreFromCommData Detail", "Init tempCHData", "tempCHData.RX_Fre OK",
                       "tempCHData.Offset_Fre OK", "tempCHData Byte8 OK", "tempCHData Byte9 OK",
                       "tempCHData.Enc_CTCSS OK", "tempCHData.Dec_CTCSS OK", "tempCHData.Enc_DCS OK",
                       "tempCHData.Dec_DCS OK", "tempCHData.Define_CTCSS OK", "tempCHData.R2ToneDecGroup OK",
                       "tempCHData.Call_ID_Index OK", "tempCHData.Own_ID OK", "tempCHData.Ptt_ID,SQLCON OK",
                       "tempCHData.RepLock,RPGA OK", "tempCHData.ScanList OK", "tempCHData.GroupID OK",
                       "tempCHData.RPGRCODE_2T OK", "tempCHData.RPGRCODE_5T OK", "tempCHData.DTMFCode OK",
                       "tempCHData.CC OK", "tempCHData Byte33 OK", "tempCHData.EMG_Key OK", "tempCHData.Name OK",
                       "Return tempCHData", "GetFreFromCommData Detail OK", "Valid tempCHData.Name,Low",
                       "Valid tempCHData.Name OK,Low", "ChannelDadas:0 OK", "Get ChannelDadas1,0,0,0,1",
                       "tempCHData.ID 2", "tempCHData.Valid0"}));
  EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "Get ChannelDadas4001,500,500,31,33"), log.lines.end());
  EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "VFO Name"), log.lines.end());
  EXPECT_EQ(log.lines.back(), "ChannelDadas:4001 OK");
}

}  // namespace
}  // namespace tz
