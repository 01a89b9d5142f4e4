// The fuzz targets' refusal check and the guard under it: a write that the program's own
// bookkeeping never hears of is still seen, however far into a table it lands.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "tests/common/write_guard.h"
#include "tests/fuzz/fuzz_support.h"

namespace tz {
namespace {

// A block of pages, starting 100 bytes into the first, so that both of its ends are partial.
struct Block {
  static constexpr std::size_t kPages = 40;
  std::size_t page = static_cast<std::size_t>(getpagesize());
  void* map = mmap(nullptr, kPages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  unsigned char* bytes = static_cast<unsigned char*>(map) + 100;
  std::size_t size = (kPages - 1) * page;
  ~Block() { munmap(map, kPages * page); }
};

// The runs Settle hands out, as (offset, length), each counted as put back.
std::vector<std::pair<std::size_t, std::size_t>> Runs(test::WriteGuard& guard) {
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  guard.Settle([&](std::size_t offset, std::size_t length) {
    runs.emplace_back(offset, length);
    return true;
  });
  return runs;
}

TEST(WriteGuard, HandsOutOnlyWhatWasWrittenAndTheUnalignedEnds) {
  Block block;
  test::WriteGuard guard;
  guard.Watch(block.bytes, block.size);
  const std::size_t head = block.page - 100;
  const std::size_t tailStart = head + (Block::kPages - 2) * block.page;
  using Run = std::pair<std::size_t, std::size_t>;
  const Run headRun{0, head}, tailRun{tailStart, block.size - tailStart};

  // Everything counts as written until first settled.
  EXPECT_EQ(Runs(guard), (std::vector<Run>{headRun, {head, tailStart - head}, tailRun}));
  EXPECT_EQ(Runs(guard), (std::vector<Run>{headRun, tailRun}));

  // Plain stores, of which no journal hears: the pages of two of them, one run for two
  // neighbouring pages.
  const std::size_t at = head + 10 * block.page + 7;
  block.bytes[at] = 1;
  block.bytes[at + block.page] = 2;
  std::memset(block.bytes + head + 30 * block.page, 3, 16);
  EXPECT_EQ(Runs(guard), (std::vector<Run>{headRun,
                                           {head + 10 * block.page, 2 * block.page},
                                           {head + 30 * block.page, block.page},
                                           tailRun}));
  EXPECT_EQ(block.bytes[at], 1);  // the stores themselves went through
  EXPECT_EQ(block.bytes[at + block.page], 2);

  // A run not found as expected is handed out again, though nothing wrote to it since.
  block.bytes[at] = 4;
  guard.Settle([](std::size_t, std::size_t) { return false; });
  EXPECT_EQ(Runs(guard).size(), 3u);
  EXPECT_EQ(Runs(guard).size(), 2u);

  // Writes to every page: the whole block is handed out.
  std::memset(block.bytes, 5, block.size);
  EXPECT_EQ(Runs(guard), (std::vector<Run>{headRun, {head, tailStart - head}, tailRun}));
}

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

  // Deep in the fresh tail of the digital contacts, and in a small table.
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
