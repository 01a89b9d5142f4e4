#pragma once
// The check of a block write on a line the program cannot trust: an acknowledgement names no
// block, so one that comes late cannot be told from the answer to a later frame. When a block
// write's answer goes missing (or a block is due on a line out of step), the program reads the
// block back instead of guessing. A block answer names its address and the radio answers in
// order, so once that answer is in, every late answer before it has come and been dropped: the
// line is in step, and the block's data say whether the write was taken. A block that does not
// hold what was sent is written again; one that does counts as written. A block found not
// holding what was sent is doubted for the rest of the write (a Retry too): the radio answered
// for it without keeping it, so an acknowledgement of it counts no more, only a read-back that
// holds what was sent does.
//
// A read whose block an earlier, unanswered read names could be answered by that earlier read's
// late answer, so the check first reads a block no owed read names, then its own.
//
// A second answer to a frame (bytes the purge before a frame drops while no answer was owed,
// bytes behind an answer) shows the line out of step from some earlier frame on: every block
// write taken by an acknowledgement alone since the line was last in step may have taken another
// frame's. Those blocks are read back, each as above, before anything else goes out; the frame
// that was about to go out (the next block, a resend, END) goes out after them, once.
//
// Every round a write goes to get a block through (the line found out of step, a read of a
// check, a resend of the block) counts, across checks, until a block counts as written: a radio
// that kept the write going round one block would otherwise hold it there for ever. Past
// kMostRounds the write stops at that block, saying what the radio did: its answers carried
// bytes nobody asked for, when such bytes came in those rounds.
#include <cstdint>
#include <span>
#include <vector>

#include "link/transfer.h"

namespace tz {

struct BlockCheckState {
  bool Active = false;
  std::vector<std::uint8_t> Write;  // the block write frame
  std::int16_t Sends = 0;           // how often it went out; 0: not yet, the read only puts the line in step
  // What the radio said to the last send: nothing, a refusal, or an acknowledgement (HeldOther,
  // should the block not hold what was sent).
  BlockTrouble LastSend = BlockTrouble::NoAnswer;
  std::int32_t Reading = 0;         // the block whose read awaits its answer
  std::int16_t Misses = 0;          // reads of this check whose answer did not come
  std::int16_t MissesWithBytes = 0;  // ... and that brought bytes all the same
  std::int32_t Received = 0;        // bytes the read brought without its answer
};
BlockCheckState& BlockCheck();

// Checks the block of `write`, sent `sends` times so far, by reading it back; `lastSend` is what
// the radio said to the last send.
void StartBlockCheck(std::span<const std::uint8_t> write, std::int16_t sends,
                     BlockTrouble lastSend = BlockTrouble::NoAnswer);
// The receive handler while a check runs.
void HandleBlockCheckReceive();
// Forgets a check (a new transfer, a restart, the end).
void EndBlockCheck();

// When blocks are to be read back (Frames().Recheck) and no check runs: keeps `frame` back,
// starts their read-backs and returns true; `frame` goes out after them.
bool HoldBackForRechecks(const std::vector<std::uint8_t>& frame, std::int16_t answerLen, bool isResend);
// The block of the last write counts as written: the next read-back, the frame they held back,
// or the transfer's next step.
void BlockWritten();
// Forgets the blocks to read back and the frame held back (a new transfer, a restart, the end).
void ForgetRechecks();

// Whether the block `write` carries was found not holding what was sent in this write.
bool Doubted(std::span<const std::uint8_t> write);
// A new write: no block is doubted.
void ForgetDoubts();

// Rounds a write may go without a block counted as written: well past what a radio that loses
// answers or refuses a block makes the write go before its own question comes (three sends, each
// read back, three unanswered reads a check), and the time of a few read-backs.
inline constexpr std::int16_t kMostRounds = 24;
// One more round at `block`: true when the write has now gone past kMostRounds; it has then
// asked whether to try again (Retry/Cancel), and the caller sends nothing.
bool CountRound(std::int32_t block);
// A block counted as written: the rounds start again.
void ForgetRounds();

// The block a check reads to put the line in step before it reads `block`: a block near it
// inside the radio's memory that no owed read names, and not the password block.
std::int32_t StepBlock(std::int32_t block, std::span<const std::int32_t> owed);

}  // namespace tz
