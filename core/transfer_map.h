#pragma once
// The transfer map: one byte per 16-byte block of the radio memory image, holding the pass
// (1, 2 or 3) in which the block still moves, 0 when it does not move. The transfer's pass
// plan writes it; the encoders of a write mark the blocks they filled with pass 1, which is
// the pass in which the write sends them.
#include <array>
#include <cstdint>
#include <vector>

namespace tz {

inline constexpr std::int32_t kTransferBlockCount = 0xA1C000;  // blocks 0 .. 0xA1BFFF

// The map, kTransferBlockCount entries, allocated on first use and kept for the run; New gives
// its pages back (GiveBackKeptMemory), every entry 0 afterwards.
std::vector<std::uint8_t>& TransferMap();

inline constexpr int kTestKindCount = 19;

// Where the encoders' marks go. While the factory test is open its own block map takes
// them instead of the transfer map: it clears TransferMarking, sets FactoryTestOpen and
// installs TestBlockMark.
struct BlockMarking {
  bool TransferMarking = true;
  bool FactoryTestOpen = false;
  // One flag per record type (the encoders' change-counter numbers): while the factory
  // test is open only the types whose flag is above 0 are marked. The factory test sets the
  // first 18 from its check boxes; the auto-repeater offsets' flag (the last) stays 0.
  std::array<std::int16_t, kTestKindCount> TestKindFlags{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
  void (*TestBlockMark)(std::int32_t block) = nullptr;
};
BlockMarking& Marking();

// The record-type flags as the start-up sets them: all chosen, the auto-repeater offsets not.
void InitAutoTest();

// Marks every block that holds a byte of `address` .. `address` + `length` - 1 as due in
// pass 1. OverflowError when the end does not fit 32 bits, ImageRangeError for a block
// outside the image; the encoders trap both.
void MarkCommDataBlocks(std::int32_t address, std::int32_t length);
// The same for a record of the packed digital-contact area, each block taken through
// PackedBlockIndex.
void MarkPackedCommDataBlocks(std::int32_t address, std::int32_t length);
// The packed digital contacts use only the first 100000 bytes (6250 blocks) of every
// 0x40000-byte segment: a block past them stands for the block at the same distance into
// the next segment's used part.
std::int32_t PackedBlockIndex(std::int32_t block);

}  // namespace tz
