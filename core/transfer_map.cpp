#include "core/transfer_map.h"

#include "core/comm_data.h"
#include "platform/numbers.h"
#include "platform/pages.h"

namespace tz {
namespace {

constexpr std::int32_t kSegmentBlocks = 16384;  // 0x40000 bytes
constexpr std::int32_t kUsedBlocks = 6250;      // 100000 bytes

template <typename BlockOf>
void MarkRange(std::int32_t address, std::int32_t length, BlockOf blockOf) {
  const std::int64_t end = static_cast<std::int64_t>(address) + length;
  if (end > INT32_MAX || end < INT32_MIN) throw OverflowError("block mark range overflows");
  // A range of no bytes at a block boundary touches no block.
  if (length == 0 && address % 16 == 0) return;
  const std::int32_t first = address / 16;
  const std::int32_t last = static_cast<std::int32_t>(end - 1) / 16;
  for (std::int32_t b = first; b <= last; ++b) {
    const std::int32_t block = blockOf(b);
    if (block < 0 || block >= kTransferBlockCount) throw ImageRangeError("marked block outside the radio image");
    BlockMarking& m = Marking();
    if (m.TransferMarking) {
      TransferMap()[static_cast<std::size_t>(block)] = 1;
    } else if (m.TestBlockMark) {
      m.TestBlockMark(block);
    }
  }
}

}  // namespace

namespace {
// A transfer writes the whole map (a read of a full codeplug plans millions of blocks in it); New
// gives its pages back, every entry 0 again.
struct MapRoom {
  std::vector<std::uint8_t> map = std::vector<std::uint8_t>(static_cast<std::size_t>(kTransferBlockCount), 0);
};
void GiveBackTransferMap(bool all);
MapRoom& KeptMap() { return KeptStore<MapRoom, &GiveBackTransferMap>(); }
void GiveBackTransferMap(bool all) {
  if (all) ZeroBytes(KeptMap().map.data(), KeptMap().map.size());
}
}  // namespace

std::vector<std::uint8_t>& TransferMap() { return KeptMap().map; }

BlockMarking& Marking() {
  static BlockMarking marking;
  return marking;
}

void InitAutoTest() {
  auto& flags = Marking().TestKindFlags;
  flags.fill(1);
  flags.back() = 0;
}

void MarkCommDataBlocks(std::int32_t address, std::int32_t length) {
  MarkRange(address, length, [](std::int32_t b) { return b; });
}

void MarkPackedCommDataBlocks(std::int32_t address, std::int32_t length) {
  MarkRange(address, length, PackedBlockIndex);
}

std::int32_t PackedBlockIndex(std::int32_t block) {
  return block % kSegmentBlocks >= kUsedBlocks ? block + (kSegmentBlocks - kUsedBlocks) : block;
}

}  // namespace tz
