#pragma once
// The transfer of one of the radio's three pictures, run by the link's transfer machinery
// in the picture modes: a read asks for the picture's 2560 blocks one by one and keeps them
// in the radio image, a write sends the picture buffer block by block. Both move the whole
// picture in ascending order and report progress only when the percentage changes.
//
//   read request  'R' address(4, MSB first) 10   -> 'W' address(4) 10 data(16) sum 06
//   write block   'W' address(4) 10 data(16) sum 06   -> 06
#include <cstdint>
#include <span>

#include "link/transfer_hooks.h"

namespace tz {

// The radio address of the current picture (PicKind); a kind out of range counts as the
// boot picture.
std::int32_t PictureBase();

void ResetPicOffset();
// The next request or block, or, after the last, the end frame.
void SendPicReadRequest();
void SendPicWriteBlock();
bool IsPicAddress(std::int32_t address, std::uint8_t length);
bool IsPicReadAnswer(std::span<const std::uint8_t> answer);
// Takes the picture out of the radio image into the picture buffer.
void CopyImageToPic();
void ShowPicProgress();

// The link's picture steps, served by the functions above and the open windows.
class PictureTransferSteps : public PictureSteps {
 public:
  void ResetPicOffset() override;
  void SendPicReadRequest() override;
  void SendPicWriteBlock() override;
  bool IsPicReadAnswer(std::span<const std::uint8_t> answer) override;
  void HideProgress() override;
  void PictureRead() override;
};

// A picture window's Read or Write after its confirmation, for the CommMode it set: opens
// the port and starts the block cursor; false (CommMode back to 0) when the port cannot be
// opened.
[[nodiscard]] bool BeginPictureTransfer();
// The window's timer: the handshake, in which the whole transfer runs until its end.
void RunPictureTransfer();

}  // namespace tz
