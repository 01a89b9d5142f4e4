/*
 * Checks how radio IDs, zones and address book entries are laid out in the radio image and what
 * comes back from it. A round-trip test fills the live tables, runs the encoder and compares raw
 * bytes at fixed addresses, then blanks the tables and runs the matching decoder over the same
 * image. Other tests put bytes into the image by hand to reach states a write would not leave
 * there. Results are judged by the tables, the EncodeOK and DecodeOK flags of the shared codec
 * state, and the collected messages, so tables must be filled before encoding and blanked before
 * decoding.
 */
#include <gtest/gtest.h>

#include "codec/address_book_codec.h"
#include "codec/memory_map.h"
#include "codec/radio_id_codec.h"
#include "codec/zone_codec.h"
#include "tests/codec/codec_fixture.h"

namespace tz {
namespace {

using test::Bytes;
using test::Field;
using test::ReadBytes;

// In these three maps entry n is bit n % 8 of byte n / 8: radio ID 249 is 0x02 in byte 31, and
// zone 2 is 0x04 in byte 0.
constexpr std::int32_t kIdBitmap = 0x024C1320;
constexpr std::int32_t kZoneBitmap = 0x024C1300;
constexpr std::int32_t kZoneHide = 0x024C1360;
std::int32_t IdAddr(int i) { return 0x02580000 + i * 32; }
std::int32_t MembersAddr(int z) { return 0x01000000 + z * 0x200; }
std::int32_t ZoneNameAddr(int z) { return 0x02540000 + z * 32; }
// Both position tables hold a two-byte word for each zone. Zone 249 ends 500 bytes into the first,
// before the second starts at 512.
std::int32_t PosA(int z) { return 0x02500100 + z * 2; }
std::int32_t PosB(int z) { return 0x02500300 + z * 2; }
// An entry is 24 bytes: seven of packed digits, the digit count at +7, then 16 of name.
std::int32_t EntryAddr(int e) { return 0x02940000 + e * 24; }

SelfCodeData RadioId(std::int32_t code, std::int16_t cc, const std::string& name) {
  SelfCodeData r{};
  r.Valid = 1;
  r.Code = code;
  r.CC = cc;
  r.Name.Assign(CpBytes(name));
  return r;
}

// The positions a and b are given as channel numbers; the encoder turns them into places in the
// member list.
zones Zone(std::initializer_list<std::int16_t> members, std::int16_t a, std::int16_t b, const std::string& name) {
  zones z{};
  z.Valid = 1;
  // CH_Count serves as the next free place, so it ends as the number of members and stays 0 for an
  // empty list. Nothing here checks the table's size, so keep the lists short.
  for (std::int16_t m : members) z.CH_Index[static_cast<std::size_t>(z.CH_Count++)] = m;
  z.CurWorkCH = a;
  z.CurWorkCH_Sub = b;
  z.ZoneName.Assign(CpBytes(name));
  return z;
}

CommunicationUnit BookEntry(const std::string& number, const std::string& name) {
  CommunicationUnit u{};
  u.Valid = 1;
  u.CallID.Assign(CpBytes(number));
  u.Num = static_cast<std::int16_t>(number.size());
  u.CBName.Assign(CpBytes(name));
  return u;
}

class IdZoneBookCodec : public test::CodecTest {};

// A code is stored as eight decimal digits, two to a byte, followed by one byte of CC: 1234567
// gives 01 23 45 67 and 16777215 gives 16 77 72 15.
TEST_F(IdZoneBookCodec, RadioIdsWriteAndReadBack) {
  Live().SelfCode[0] = RadioId(1234567, 1, "Base");
  Live().SelfCode[249] = RadioId(16777215, 15, std::string(26, 'N'));
  SetCommDataByPerson();
  ASSERT_TRUE(CodecState().EncodeOK);
  EXPECT_EQ(ReadBytes(IdAddr(0), 32), test::Cat({{0x01, 0x23, 0x45, 0x67, 0x01}, Field("Base", 27)}));
  EXPECT_EQ(ReadBytes(IdAddr(249), 5), (Bytes{0x16, 0x77, 0x72, 0x15, 0x0F}));
  EXPECT_EQ(ReadBytes(kIdBitmap, 32), test::Cat({{0x01}, test::Repeat(0, 30), {0x02}}));
  EXPECT_TRUE(test::BlockMarked(IdAddr(249) + 16));

  // The expected records are copied out before the live table is blanked, as references would then
  // compare the blank entries.
  const SelfCodeData first = Live().SelfCode[0], last = Live().SelfCode[249];
  Live() = Blank();
  // Entry 5 has no bit in the bitmap, so the read must leave its name alone.
  Live().SelfCode[5].Name.Assign("kept");
  GetPersonFromCommData();
  ASSERT_TRUE(CodecState().DecodeOK);
  test::ExpectSameFields(first, Live().SelfCode[0], {"ID"});
  test::ExpectSameFields(last, Live().SelfCode[249], {"ID"});
  EXPECT_EQ(Live().SelfCode[5].Valid, 0);
  EXPECT_EQ(Live().SelfCode[5].Name.Text(), "kept"_cp);
}

TEST_F(IdZoneBookCodec, RadioIdWithANonDecimalDigitFailsTheRead) {
  // 0x05 puts entries 0 and 2 in use. The zeros of entry 0 read as digits, so the one message is
  // about entry 2, at 0x02580000 + 2 * 32, and quotes its four code bytes.
  test::PutBytes(kIdBitmap, {0x05});
  test::PutBytes(IdAddr(2), {0x01, 0xAB, 0x00, 0x00});
  GetPersonFromCommData();
  EXPECT_FALSE(CodecState().DecodeOK);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].substr(0, 39), "GetPersonFromCommData_Error:2---2580040");
  EXPECT_EQ(Messages()[0].substr(39, 13), "\r\n01 AB 00 00");
}

TEST_F(IdZoneBookCodec, ZoneKeepsMembersAndTheRadioKeepsPositions) {
  // Channel 20 is member 1, so the first position is written as 1. Channel 99 is no member and
  // falls back to position 0, which is why it reads back as channel 10.
  Live().Zones[0] = Zone({10, 20, 30}, 20, 99, "North");
  Live().Zones[1] = Zone({}, 0, 0, "Empty");
  // The hide mark does not depend on the zone being in use: it is written and read back while
  // Valid stays 0.
  Live().Zones[2].ZoneHide = 1;
  SetCommDataByZone();
  EXPECT_EQ(Live().Zones[1].Valid, 0);  // a zone without members is not in use
  EXPECT_EQ(ReadBytes(MembersAddr(0), 8), (Bytes{0x0A, 0x00, 0x14, 0x00, 0x1E, 0x00, 0xFF, 0xFF}));
  // The three members take 6 bytes, and 0xFF fills the other 506 of the 512-byte table, so no old
  // member can follow the end mark.
  EXPECT_EQ(ReadBytes(MembersAddr(0) + 6, 506), test::Repeat(0xFF, 506));
  EXPECT_EQ(ReadBytes(ZoneNameAddr(0), 32), Field("North", 32));
  EXPECT_EQ(ReadBytes(PosA(0), 2), (Bytes{0x01, 0x00}));
  EXPECT_EQ(ReadBytes(PosB(0), 2), (Bytes{0x00, 0x00}));
  // Zones not in use repeat the last positions found.
  EXPECT_EQ(ReadBytes(PosA(1), 2), (Bytes{0x01, 0x00}));
  EXPECT_EQ(ReadBytes(PosA(249), 2), (Bytes{0x01, 0x00}));
  EXPECT_EQ(ReadBytes(kZoneBitmap, 1), Bytes{0x01});
  EXPECT_EQ(ReadBytes(kZoneHide, 1), Bytes{0x04});
  EXPECT_FALSE(test::AnyByteSet(MembersAddr(1), MembersAddr(2)));
  EXPECT_TRUE(test::BlockMarked(PosB(249)));

  Live() = Blank();
  GetZoneFromCommData();
  ASSERT_TRUE(CodecState().DecodeOK);
  const zones& z = Live().Zones[0];
  EXPECT_EQ(z.Valid, 1);
  EXPECT_EQ(z.CH_Count, 3);
  EXPECT_EQ(z.CH_Index[2], 30);
  EXPECT_EQ(z.CurWorkCH, 20);
  EXPECT_EQ(z.CurWorkCH_Sub, 10);
  EXPECT_EQ(z.ZoneName.Text(), "North"_cp);
  EXPECT_EQ(Live().Zones[2].ZoneHide, 1);
  EXPECT_EQ(Live().Zones[2].Valid, 0);
}

// A channel the zone holds twice is found at its last place.
TEST_F(IdZoneBookCodec, APositionNamesTheLastMemberHoldingTheChannel) {
  // Channel 7 stands at places 0 and 2, and the later one is written; channel 8 stands at place 1
  // alone.
  Live().Zones[0] = Zone({7, 8, 7, 9}, 7, 8, "Twice");
  SetCommDataByZone();
  ASSERT_TRUE(CodecState().EncodeOK);
  EXPECT_EQ(ReadBytes(PosA(0), 2), (Bytes{0x02, 0x00}));
  EXPECT_EQ(ReadBytes(PosB(0), 2), (Bytes{0x01, 0x00}));
}

TEST_F(IdZoneBookCodec, ZoneReadRules) {
  test::PutBytes(kZoneBitmap, {0x07});
  // Zone 0: starts with an end mark. Zone 1: three members, an empty name, position
  // words past the members, read whole. Zone 2: a member past the memory channels is read
  // whole too, for the read to take it out of the list and list it (DecodeAll).
  test::PutBytes(MembersAddr(0), {0xFF, 0xFF});
  test::PutBytes(MembersAddr(1), {0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0xFF, 0xFF});
  test::PutBytes(PosA(1), {0x05, 0x00});
  test::PutBytes(PosB(1), {0xA0, 0x0F});
  test::PutBytes(MembersAddr(2), {0x07, 0x00, 0xA0, 0x0F, 0x08, 0x00, 0xFF, 0xFF});
  // Zone 4 is not in use and keeps its members; its positions still read through them.
  Live().Zones[4] = Zone({40, 41}, 0, 0, "Old");
  // The helper marks its zone as in use, so that has to be undone here. Position 1 then reads
  // through the kept members 40 and 41 and gives 41.
  Live().Zones[4].Valid = 0;
  test::PutBytes(PosA(4), {0x01, 0x00});

  GetZoneFromCommData();
  ASSERT_TRUE(CodecState().DecodeOK);
  EXPECT_EQ(Live().Zones[0].Valid, 0);
  EXPECT_EQ(Live().Zones[1].CH_Count, 3);
  EXPECT_EQ(Live().Zones[1].CurWorkCH, 5);
  EXPECT_EQ(Live().Zones[1].CurWorkCH_Sub, 4000);
  // The name bytes were left zero, so the read supplies a name from the zone's index.
  EXPECT_EQ(Live().Zones[1].ZoneName.Text(), "Zone 1"_cp);
  EXPECT_EQ(Live().Zones[2].CH_Count, 3);
  EXPECT_EQ(Live().Zones[2].CH_Index[1], 4000);
  EXPECT_EQ(Live().Zones[4].CH_Count, 2);
  EXPECT_EQ(Live().Zones[4].ZoneName.Text(), "Old"_cp);
  EXPECT_EQ(Live().Zones[4].CurWorkCH, 41);
}

TEST_F(IdZoneBookCodec, ZonePositionsNeverReadPastTheMemberTable) {
  // With this count the member count alone cannot stop a bad lookup. Position 249 (0xF9) is the
  // last place looked up and gives channel 17; position 250 (0xFA) is kept as the number itself.
  Live().Zones[0].CH_Count = 32000;  // a count no table can hold
  Live().Zones[0].CH_Index[249] = 17;
  test::PutBytes(PosA(0), {0xF9, 0x00});
  test::PutBytes(PosB(0), {0xFA, 0x00});
  GetZoneFromCommData();
  EXPECT_EQ(Live().Zones[0].CurWorkCH, 17);
  EXPECT_EQ(Live().Zones[0].CurWorkCH_Sub, 250);
}

TEST_F(IdZoneBookCodec, AddressBookCallNumbers) {
  // An odd number of digits gets a leading zero, so 12345 is packed as 01 23 45, and the count of
  // 5 tells the read to drop that zero. Fourteen digits fill all seven bytes.
  Live().CBs[0] = BookEntry("12345", "Odd");
  Live().CBs[2] = BookEntry("1234", "Even");
  Live().CBs[3] = BookEntry("12345678901234", "Longest");
  SetCommDataByCB();
  ASSERT_TRUE(CodecState().EncodeOK);
  EXPECT_TRUE(Messages().empty());
  // The entries in use moved to the front.
  EXPECT_EQ(ReadBytes(EntryAddr(0), 24), test::Cat({{0x01, 0x23, 0x45, 0, 0, 0, 0, 0x05}, Field("Odd", 16)}));
  EXPECT_EQ(ReadBytes(EntryAddr(1), 8), (Bytes{0x12, 0x34, 0, 0, 0, 0, 0, 0x04}));
  EXPECT_EQ(ReadBytes(EntryAddr(2), 8), (Bytes{0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x0E}));
  // The order list names the entry shown at each position, and the bytes at 0x02900100 mark a
  // position as used with 0x00 and unused with 0xFF.
  EXPECT_EQ(ReadBytes(0x02900000, 4), (Bytes{0x00, 0x01, 0x02, 0xFF}));
  EXPECT_EQ(ReadBytes(0x02900100, 4), (Bytes{0x00, 0x00, 0x00, 0xFF}));

  Live() = Blank();
  GetCBFromCommData();
  ASSERT_TRUE(CodecState().DecodeOK);
  EXPECT_EQ(Live().CBs[0].CallID.Text(), "12345"_cp);
  EXPECT_EQ(Live().CBs[1].CallID.Text(), "1234"_cp);
  EXPECT_EQ(Live().CBs[2].CallID.Text(), "12345678901234"_cp);
  EXPECT_EQ(Live().CBs[2].CBName.Text(), "Longest"_cp);
  EXPECT_EQ(Live().CBs[3].Valid, 0);
}

// A call number with a letter leaves its seven digit bytes zero, yet the count and the name are
// still written and EncodeOK stays true.
TEST_F(IdZoneBookCodec, AddressBookCallNumberThatIsNotDigitsIsOnlyWarned) {
  Live().CBs[0] = BookEntry("12A4", "Bad");
  SetCommDataByCB();
  EXPECT_TRUE(CodecState().EncodeOK);
  EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByCBError_CallID"});
  EXPECT_EQ(ReadBytes(EntryAddr(0), 9), (Bytes{0, 0, 0, 0, 0, 0, 0, 0x04, 'B'}));
}

TEST_F(IdZoneBookCodec, AddressBookOrderListPicksTheEntry) {
  test::PutBytes(0x02900000, {0x05});
  test::PutBytes(0x02900100, test::Cat({{0x00}, test::Repeat(0xFF, 127)}));  // only position 0 used
  // The count of 4 makes the first zero a real digit, so 09 87 reads as 0987 and not 987.
  test::PutBytes(EntryAddr(5), test::Cat({{0x09, 0x87, 0, 0, 0, 0, 0, 0x04}, Field("Five", 16)}));
  Live().CBs[1].CBName.Assign("kept");
  GetCBFromCommData();
  EXPECT_EQ(Live().CBs[0].Valid, 1);
  EXPECT_EQ(Live().CBs[0].CallID.Text(), "0987"_cp);
  EXPECT_EQ(Live().CBs[0].CBName.Text(), "Five"_cp);
  EXPECT_EQ(Live().CBs[1].Valid, 0);
  EXPECT_EQ(Live().CBs[1].CBName.Text(), "kept"_cp);

  // Entry 127 is the last the radio holds; a number past it names memory a read never brings.
  test::PutBytes(EntryAddr(127), {0x01, 0x23, 0, 0, 0, 0, 0, 0x03});
  for (std::uint8_t e : {127, 128, 200}) {
    SCOPED_TRACE(e);
    test::TestPrompt().Reset();
    // The flag is set again on each pass, or a refusal in one pass would still show in the next.
    CodecState().DecodeOK = true;
    test::PutBytes(0x02900000, {e});
    GetCBFromCommData();
    EXPECT_EQ(CodecState().DecodeOK, e < 128);
    if (e >= 128) {
      ASSERT_EQ(Messages().size(), 1u);
      // Finding the text at index 0 tests the start of the message: list position 0, then the
      // address the bad number leads to, 0x029412C0 for entry 200.
      EXPECT_EQ(Messages()[0].rfind("GetCBFromCommData_Error:0---" + HexText(EntryAddr(e)) + "\r\n", 0), 0u);
    }
  }

  // An entry holds 1 to 14 digits: no write and no file gives another count, and a file
  // could not keep an entry without digits.
  test::PutBytes(0x02900000, {5});
  for (std::uint8_t count : {0, 1, 14, 15, 255}) {
    SCOPED_TRACE(count);
    test::TestPrompt().Reset();
    CodecState().DecodeOK = true;
    test::PutBytes(EntryAddr(5) + 7, {count});
    GetCBFromCommData();
    const bool taken = count >= 1 && count <= 14;
    EXPECT_EQ(CodecState().DecodeOK, taken);
    EXPECT_EQ(Messages().empty(), taken);
    if (taken) {
      // Num is compared just for accepted counts, since a refused read promises nothing about the
      // entry.
      EXPECT_EQ(Live().CBs[0].Num, count);
    }
  }
}

}  // namespace
}  // namespace tz
