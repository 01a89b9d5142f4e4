#pragma once
// The pass plan of a transfer over the transfer map (core/transfer_map.h). A read moves
// in up to three passes, each planned from what the earlier ones brought: pass 3 the index
// blocks (the password block, the contact bitmap, the digital-contact count), pass 2 the
// fixed areas, the list bitmaps and the index entries of the used contacts, pass 1 the
// records those show as used. A write reads the password block in pass 3 and writes the
// blocks the encoders marked in pass 1. Every pass goes through its blocks in ascending
// address order.
#include <cstdint>

namespace tz {

struct PassState {
  std::int16_t CurPass = 0;          // 3, 2, 1, then 0 when every pass is done
  std::int32_t CurBlockAddr = -16;   // block last requested or written; -16 before the first
  std::int32_t BlocksTotal = 0;      // blocks due in the current counted pass
  std::int32_t BlocksDone = 0;
  std::int32_t ProgressShown = -1;   // the value the progress display shows
};
PassState& Pass();

void BuildTransferMap(std::int32_t mode);
// The first block due in the current pass at or after the block holding `address`; -16
// when there is none.
std::int32_t NextBlockAddress(std::int32_t address);
// Moves to the next pass and plans it (a write runs its encoders before pass 1); false
// when pass 1 was the last, or when what pass 3 of a read brought lies outside its table
// (TransferCodec::IndexBlocksInRange).
bool NextTransferPass(std::int32_t mode);
// Pass 1 of a read or a write and pass 2 of a read are counted for progress.
bool IsPassKind(std::int32_t mode);
void CountBlocks();
void StepTransferProgress();
// Every block holding a byte of `address` .. `address` + `length` - 1 is due in `pass`;
// blocks outside the radio image are left out.
void MarkPassBlocks(std::int64_t address, std::int64_t length, std::uint8_t pass);
void MarkPass3Blocks(std::int32_t mode);
void MarkPass2Blocks(std::int32_t mode);
void MarkPass1Blocks();

}  // namespace tz
