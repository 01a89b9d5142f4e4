// The fuzz targets' refusal check: a write that the program's own bookkeeping never hears of
// is still seen, however far into a table it lands.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "tests/fuzz/fuzz_support.h"

namespace tz {
namespace {

// The entry of a table as bytes, reached without a note in the table's journal, as a faulty
// reader might write it.
template <class T, std::size_t N>
unsigned char* Unnoted(const Table<T, N>& table, std::size_t i) {
  return reinterpret_cast<unsigned char*>(const_cast<T*>(table.data() + i));
}

TEST(RefusalCheck, SeesUnnotedWritesAndJudgesDifferingBytesFieldByField) {
  const Codeplug start = Live();
  ASSERT_EQ(fuzz::FirstChange(Live(), start), nullptr);
  const std::uint64_t noted = Live().DigitContacts.ChangeCount();

  // Deep in the digital contacts, past every slot the start made, and in a small table.
  unsigned char* contact = Unnoted(Live().DigitContacts, 400000);
  contact[0] ^= 0x5A;
  EXPECT_STREQ(fuzz::FirstChange(Live(), start), "digital contact");
  EXPECT_STREQ(fuzz::FirstChange(Live(), start), "digital contact");
  contact[0] ^= 0x5A;
  EXPECT_EQ(fuzz::FirstChange(Live(), start), nullptr);
  EXPECT_EQ(Live().DigitContacts.ChangeCount(), noted);

  unsigned char* code = Unnoted(Live().EMGCode32, 3);
  code[0] ^= 1;
  EXPECT_STREQ(fuzz::FirstChange(Live(), start), "AES key");
  code[0] ^= 1;

  // Bytes that differ where no field is (the padding before a channel's receive frequency)
  // leave every field as it was.
  static_assert(offsetof(ChannelData, RX_Fre) > offsetof(ChannelData, Valid) + sizeof(std::int16_t));
  unsigned char* padding = Unnoted(Live().Channels, 500) + offsetof(ChannelData, Valid) + sizeof(std::int16_t);
  *padding ^= 0xFF;
  EXPECT_EQ(fuzz::FirstChange(Live(), start), nullptr);
  Unnoted(Live().Channels, 501)[offsetof(ChannelData, Valid)] ^= 1;
  EXPECT_STREQ(fuzz::FirstChange(Live(), start), "channel");
  Unnoted(Live().Channels, 501)[offsetof(ChannelData, Valid)] ^= 1;
  *padding ^= 0xFF;
  EXPECT_EQ(fuzz::FirstChange(Live(), start), nullptr);
}

TEST(RefusalCheck, SeesEveryChangeOfASpareBlobsList) {
  // A list with bytes at the start can change in place; the others only with their vector.
  Live().SpareBlobs[20000].Bytes = {1, 2, 3};
  const Codeplug start = Live();
  ASSERT_EQ(fuzz::FirstChange(Live(), start), nullptr);
  auto& filled = const_cast<SpareBlob&>(std::as_const(Live().SpareBlobs)[20000]);
  filled.Bytes[1] = 9;
  EXPECT_STREQ(fuzz::FirstChange(Live(), start), "spare blob");
  filled.Bytes[1] = 2;
  EXPECT_EQ(fuzz::FirstChange(Live(), start), nullptr);

  auto& empty = const_cast<SpareBlob&>(std::as_const(Live().SpareBlobs)[40000]);
  empty.Bytes.assign(4, 0);
  EXPECT_STREQ(fuzz::FirstChange(Live(), start), "spare blob");
  EXPECT_STREQ(fuzz::FirstChange(Live(), start), "spare blob");
  // Emptied again it keeps its room, and grows into it without a new one.
  empty.Bytes.clear();
  EXPECT_EQ(fuzz::FirstChange(Live(), start), nullptr);
  empty.Bytes.push_back(5);
  EXPECT_STREQ(fuzz::FirstChange(Live(), start), "spare blob");
  empty.Bytes.clear();
  EXPECT_EQ(fuzz::FirstChange(Live(), start), nullptr);
}

}  // namespace
}  // namespace tz
