/*
 * Pins the byte layout of the contact, message and key records: packed sizes, field offsets, byte
 * order and lossless reading back. The first two tests compare the field lists with fixed tables,
 * the next packs one contact and looks at its real bytes, and the typed suite at the end takes the
 * same ten record types through a read and a write. A field that is resized or inserted shifts the
 * offsets after it, so these tables change together with the file format.
 */
#include <gtest/gtest.h>

#include "core/records/contact_records.h"
#include "core/records/spare_records.h"
#include "tests/core/record_test_support.h"

namespace tz {
namespace {

using test::ExpectOffsets;

// Packed size counts bytes in the file, where fields follow each other without alignment padding.
// In SelfCodeData the last field starts at 36 and takes one byte, which gives 37. The number in a
// type's name is no guide: SpareRecord52 packs to 46.
TEST(ContactRecords, PackedSizes) {
  struct Case {
    const char* type;
    std::size_t size;
    std::size_t expected;
  };
  const Case cases[] = {
      {"SelfCodeData", PackedSize<SelfCodeData>(), 37},
      {"Contacts", PackedSize<Contacts>(), 109},
      {"CommunicationUnit", PackedSize<CommunicationUnit>(), 52},
      {"GroupCallS_64", PackedSize<GroupCallS_64>(), 297},
      {"SMSData", PackedSize<SMSData>(), 306},
      {"EMG_Code32s", PackedSize<EMG_Code32s>(), 96},
      {"emg_codes", PackedSize<emg_codes>(), 8},
      {"Arc4KeyData", PackedSize<Arc4KeyData>(), 22},
      {"SpareRecord44", PackedSize<SpareRecord44>(), 44},
      {"SpareRecord52", PackedSize<SpareRecord52>(), 46},
  };
  for (const Case& c : cases) {
    // Names the record type in a failure, which would otherwise show two sizes without saying
    // which row they belong to.
    SCOPED_TRACE(c.type);
    EXPECT_EQ(c.size, c.expected);
  }
}

TEST(ContactRecords, PackedOffsets) {
  ExpectOffsets<SelfCodeData>({{"ID", 0}, {"Valid", 2}, {"Code", 4}, {"CC", 8}, {"Name", 10}, {"Reserved_Name", 36}});
  // Widths can be worked out from neighbouring offsets: City at 26 and Reserved_City at 41 leave
  // City 15 bytes, and Code at 42 and Ring at 46 leave Code four.
  ExpectOffsets<Contacts>({{"ID", 0},
                           {"Valid", 4},
                           {"Call_Type", 6},
                           {"Name", 8},
                           {"Reserved_Name", 24},
                           {"City", 26},
                           {"Reserved_City", 41},
                           {"Code", 42},
                           {"Ring", 46},
                           {"CallSign", 48},
                           {"Reserved_CallSign", 56},
                           {"Prov", 57},
                           {"Reserved_Prov", 73},
                           {"Country", 74},
                           {"Reserved_Country", 90},
                           {"Remarks", 91},
                           {"Reserved_Remarks", 107},
                           {"MyFriend", 108}});
  ExpectOffsets<CommunicationUnit>({{"ID", 0}, {"Valid", 2}, {"CallID", 4}, {"Num", 18}, {"CBName", 20},
                                    {"Reserved_Name", 35}, {"Reserved", 36}});
  ExpectOffsets<GroupCallS_64>({{"ID", 0}, {"Valid", 2}, {"G_Name", 4}, {"G_Count", 39}, {"G_Call", 41}});
  ExpectOffsets<SMSData>({{"ID", 0},       {"Valid", 2},     {"Type", 4},       {"Readed", 6},    {"NextIndex", 8},
                          {"NoteAdd", 10}, {"Seq", 12},      {"SectorNum", 14}, {"Duration", 16}, {"Size", 20},
                          {"Attr", 28},    {"Code", 30},     {"Reserved", 34},  {"Context", 50},  {"Reserved2", 250}});
  ExpectOffsets<EMG_Code32s>({{"key_id", 0}, {"EMG_Key", 1}, {"aes_key_num", 65}, {"Reserved", 66}});
  ExpectOffsets<emg_codes>({{"Code_N", 0}, {"Code_E", 4}});
  ExpectOffsets<Arc4KeyData>({{"KeyNum", 0}, {"KeyText", 1}, {"Reserved", 11}});
  // The kept tables: no alignment gaps in the file, whatever the memory layout.
  ExpectOffsets<SpareRecord44>({{"ID", 0}, {"Valid", 2}, {"Value1", 4}, {"Bytes1", 8}, {"Numbers", 12},
                                {"Value2", 24}, {"Bytes2", 28}});
  ExpectOffsets<SpareRecord52>({{"ID", 0}, {"Valid", 4}, {"Value1", 6}, {"BlobLength", 10}, {"Value3", 14},
                                {"Numbers", 18}, {"Bytes1", 30}, {"Bytes2", 32}});
}

TEST(ContactRecords, ContactCodeIsLittleEndianAtByte42) {
  Contacts c{};
  // Three bytes of ones under a zero top byte make the order visible: little-endian gives FF FF FF
  // 00, big-endian would give 00 FF FF FF.
  c.Code = 0xFFFFFF;
  c.MyFriend = 1;
  const std::vector<std::uint8_t> bytes = PackRecord(c);
  ASSERT_EQ(bytes.size(), 109u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 42, bytes.begin() + 46),
            (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0x00}));
  EXPECT_EQ(bytes[108], 1);
}

TEST(ContactRecords, Arc4FileNamesReachTheSameFields) {
  Arc4KeyData k{};
  // The accessors refer to the fields themselves, so a value written through one name must show
  // under the other. Ten characters fill KeyText exactly, from offset 1 up to 11, and leave no
  // padding in its raw bytes.
  k.arc4_key_num() = 7;
  k.Arc4_Key().Assign("0123456789");
  EXPECT_EQ(k.KeyNum, 7);
  EXPECT_EQ(k.KeyText.Raw().Bytes(), "0123456789");
}

// Every byte of a packed record, reserved bytes included, survives a read and a write.
template <class R>
class ContactRecordRoundTrip : public ::testing::Test {};
using RoundTripTypes = ::testing::Types<SelfCodeData, Contacts, CommunicationUnit, GroupCallS_64, SMSData,
                                        EMG_Code32s, emg_codes, Arc4KeyData, SpareRecord44, SpareRecord52>;
TYPED_TEST_SUITE(ContactRecordRoundTrip, RoundTripTypes);

TYPED_TEST(ContactRecordRoundTrip, KeepsEveryByte) {
  for (unsigned seed : {0u, 3u, 11u}) {
    SCOPED_TRACE(seed);
    test::ExpectRoundTrip<TypeParam>(seed);
  }
}

}  // namespace
}  // namespace tz
