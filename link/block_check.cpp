#include "link/block_check.h"

#include <algorithm>
#include <utility>

#include "core/comm_data.h"
#include "link/port.h"
#include "link/protocol.h"
#include "link/transfer.h"

namespace tz {
namespace {

// Reads of one check that may go unanswered, as a frame may go out three times.
constexpr std::int16_t kCheckReads = 3;

void SendCheckRead() {
  BlockCheckState& c = BlockCheck();
  const FrameState& f = Frames();
  const std::int32_t block = FrameBlock(c.Write);
  if (CountRound(block)) return;
  const bool owed = std::ranges::find(f.OwedReads, block) != f.OwedReads.end();
  c.Reading = owed ? StepBlock(block, f.OwedReads) : block;
  c.Received = 0;
  SendCommFrame(BlockReadFrame(c.Reading), 24);
}

// The block's data as the radio holds them equal those written.
bool HoldsTheWrite(std::span<const std::uint8_t> answer, std::span<const std::uint8_t> write) {
  return std::equal(answer.begin() + kBlockDataAt, answer.begin() + kBlockChecksumAt, write.begin() + kBlockDataAt);
}

std::vector<std::int32_t>& DoubtedBlocks() {
  static std::vector<std::int32_t> blocks;
  return blocks;
}

// The block went out `sends` times and is not in the radio: once more, or the question, which
// says what the radio did with the last send: it acknowledged a block it then did not hold, it
// refused it, or it did not answer.
void WriteAgain(std::vector<std::uint8_t> write, std::int16_t sends, BlockTrouble lastSend) {
  EndBlockCheck();
  const std::int32_t block = FrameBlock(write);
  if (!Doubted(write)) DoubtedBlocks().push_back(block);
  if (sends >= 3) {
    // Its read-back answered with other data: a radio that left the last send unanswered still
    // does not hold the block, which is what the question says.
    AskRetryOrCancel(lastSend == BlockTrouble::NoAnswer ? BlockTrouble::NotHeld : lastSend, block);
    return;
  }
  FrameState& f = Frames();
  f.KeptFrame = std::move(write);
  f.KeptAnswerLen = 1;
  f.Awaited = AnswerAwaited(f.KeptFrame);
  f.ResendCount = static_cast<std::int16_t>(sends - 1);
  SendPendingFrame();
}

}  // namespace

BlockCheckState& BlockCheck() {
  static BlockCheckState state;
  return state;
}

void StartBlockCheck(std::span<const std::uint8_t> write, std::int16_t sends, BlockTrouble lastSend) {
  BlockCheckState& c = BlockCheck();
  c = BlockCheckState{};
  c.Active = true;
  c.Write.assign(write.begin(), write.end());
  c.Sends = sends;
  c.LastSend = lastSend;
  SendCheckRead();
}

void EndBlockCheck() { BlockCheck() = BlockCheckState{}; }

bool HoldBackForRechecks(const std::vector<std::uint8_t>& frame, std::int16_t answerLen, bool isResend) {
  FrameState& f = Frames();
  if (f.Rechecking || f.Recheck.Empty() || BlockCheck().Active) return false;
  f.HeldBack = {frame, answerLen, isResend, f.ResendCount};
  f.Rechecking = true;
  BlockWritten();
  return true;
}

void BlockWritten() {
  FrameState& f = Frames();
  if (!f.Rechecking) {
    CommNextStep();
    return;
  }
  if (!f.Recheck.Empty()) {
    // Its acknowledgement came, and may have been another frame's: one send, acknowledged.
    const BlockFrame write = BuildBlockFrame(f.Recheck.TakeFirst());
    StartBlockCheck(write, 1, BlockTrouble::HeldOther);
    return;
  }
  f.Rechecking = false;
  const HeldBackFrame held = std::exchange(f.HeldBack, {});
  if (held.IsResend) {
    f.KeptFrame = held.Frame;
    f.KeptAnswerLen = held.AnswerLen;
    f.Awaited = AnswerAwaited(held.Frame);
    f.ResendCount = held.ResendCount;
  }
  SendCommFrame(held.Frame, held.AnswerLen, held.IsResend);
}

void ForgetRechecks() {
  FrameState& f = Frames();
  f.AckedAlone.Clear();
  f.Recheck.Clear();
  f.Rechecking = false;
  f.HeldBack = {};
  ForgetRounds();
}

bool CountRound(std::int32_t block) {
  FrameState& f = Frames();
  if (++f.Rounds <= kMostRounds) return false;
  const BlockTrouble trouble = f.RoundsMetExtraBytes ? BlockTrouble::ExtraBytes : BlockTrouble::NoAnswer;
  ForgetRounds();
  EndBlockCheck();
  AskRetryOrCancel(trouble, block);
  return true;
}

void ForgetRounds() {
  FrameState& f = Frames();
  f.Rounds = 0;
  f.RoundsMetExtraBytes = false;
}

bool Doubted(std::span<const std::uint8_t> write) {
  return std::ranges::find(DoubtedBlocks(), FrameBlock(write)) != DoubtedBlocks().end();
}

void ForgetDoubts() { DoubtedBlocks().clear(); }

std::int32_t StepBlock(std::int32_t block, std::span<const std::int32_t> owed) {
  const auto usable = [&](std::int64_t b) {
    return CommImage::InRange(b, 16) && b != kPasswordBlock &&
           std::ranges::find(owed, static_cast<std::int32_t>(b)) == owed.end();
  };
  for (std::int64_t step = 16;; step += 16) {
    if (usable(block + step)) return static_cast<std::int32_t>(block + step);
    if (usable(block - step)) return static_cast<std::int32_t>(block - step);
  }
}

void HandleBlockCheckReceive() {
  PortState& p = Port();
  BlockCheckState& c = BlockCheck();
  const std::int32_t n = ReadPort(p.PortHandle);
  if (n > 0) {
    c.Received += n;
    const std::optional<std::vector<std::uint8_t>> answer = SeekBlockAnswer(n);
    if (answer) {
      // The answer to the last frame sent: every answer before it has come and gone.
      NoteReadAnswered();
      if (c.Reading != FrameBlock(c.Write)) {
        SendCheckRead();  // the line is in step: now the block itself
      } else if (c.Sends == 0) {
        const std::vector<std::uint8_t> write = c.Write;
        EndBlockCheck();
        SendCommFrame(write, 1);
      } else if (HoldsTheWrite(*answer, c.Write)) {
        std::erase(DoubtedBlocks(), FrameBlock(c.Write));
        NoteConfirmed(FrameBlock(c.Write));
        EndBlockCheck();
        ForgetRounds();
        BlockWritten();
      } else {
        WriteAgain(c.Write, c.Sends, c.LastSend);
      }
      return;
    }
    if (c.Received <= kMostLateBytes) {
      p.FramePending = true;  // the next read brings more, or nothing
      return;
    }
    Frames().RoundsMetExtraBytes = true;  // more than late answers make
  }
  NoteAnswerMissing();
  if (c.Received > 0) ++c.MissesWithBytes;
  if (++c.Misses >= kCheckReads) {
    const std::int32_t block = FrameBlock(c.Write);
    // A radio that answered every read with bytes that made no answer, or whose answers brought
    // bytes nobody asked for, did answer.
    const bool answered = Frames().RoundsMetExtraBytes || c.MissesWithBytes == c.Misses;
    EndBlockCheck();
    AskRetryOrCancel(answered ? BlockTrouble::ExtraBytes : BlockTrouble::NoAnswer, block);
    return;
  }
  SendCheckRead();
}

}  // namespace tz
