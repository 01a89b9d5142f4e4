// The radio's answers as the transfer recognises them: the first byte picks the frame sent
// before (program, identify, end, or a block read at an address from the next four bytes),
// the rest is the answer.
#include "core/comm_data.h"
#include "link/protocol.h"
#include "link/transfer.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tz;
  fuzz::Reader in(fuzz::Begin(data, size));
  const std::uint8_t kind = in.Byte() % 4;
  const std::uint32_t address = in.U32() % static_cast<std::uint32_t>(CommImage::kSize) / 16 * 16;
  const auto answer = in.Rest();
  Frames() = FrameState{};
  switch (kind) {
    case 0:
      IsProgramAnswer(answer);
      IsLastFrameProgram();
      break;
    case 1:
      if (ParseIdentifyAnswer(answer)) (void)CheckModelVersion();
      break;
    case 2:
      IsAckReply(answer);
      break;
    default:
      PrepareSend(BlockReadFrame(static_cast<std::int32_t>(address)), 24, false);
      if (IsReadBlockAnswer(answer)) StoreReadBlock(answer);
      break;
  }
  return 0;
}
