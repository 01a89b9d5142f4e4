/*
 * Moves one picture over the link in 16-byte blocks, driven by a single cursor, PicOffset, that
 * requests, write blocks, answer checks and progress all share. BeginPictureTransfer opens the
 * port and sets the cursor before the first block; RunPictureTransfer then runs the session and
 * cleans up after it. Each send step advances the cursor first, and ends the session instead of
 * sending once the picture is through. A finished read is copied from the radio image to the
 * picture buffer and drawn.
 */
#include "pictures/picture_transfer.h"

#include <algorithm>

#include "core/comm_data.h"
#include "core/picture_map.h"
#include "link/port.h"
#include "link/protocol.h"
#include "link/transfer.h"
#include "pictures/picture_image.h"
#include "platform/numbers.h"

namespace tz {
namespace {

constexpr std::int32_t kPicBlock = 16;

std::int32_t BigEndianAt(std::span<const std::uint8_t> a, std::size_t at) {
  return static_cast<std::int32_t>((std::uint32_t{a[at]} << 24) | (std::uint32_t{a[at + 1]} << 16) |
                                   (std::uint32_t{a[at + 2]} << 8) | std::uint32_t{a[at + 3]});
}

// Moves the cursor to the next block; false, after sending the end frame, when the whole
// picture has gone.
bool NextPicBlock() {
  PictureState& s = Pictures();
  s.PicOffset += kPicBlock;
  // The last block starts at 40944; the next step gives 40960, past the last byte 40959, and ends
  // the session.
  if (s.PicOffset > picture_map::kPictureBytes - 1) {
    EndSession(true);
    return false;
  }
  ShowPicProgress();
  return true;
}

}  // namespace

std::int32_t PictureBase() {
  const std::int32_t base = picture_map::PictureAddress(Pictures().PicKind);
  return base >= 0 ? base : picture_map::kBootPicture;
}

// One block before the start, because NextPicBlock advances before it sends: the first block then
// lies at 0.
void ResetPicOffset() { Pictures().PicOffset = -kPicBlock; }

void SendPicReadRequest() {
  if (!NextPicBlock()) return;
  SendCommFrame(BlockReadFrame(PictureBase() + Pictures().PicOffset), 24);
}

void SendPicWriteBlock() {
  if (!NextPicBlock()) return;
  const std::int32_t offset = Pictures().PicOffset;
  const std::span<const std::uint8_t, 16> data(Pictures().PictureBuffer.data() + offset, 16);
  const BlockFrame frame = BuildBlockFrame(PictureBase() + offset, data);
  SendCommFrame(std::vector<std::uint8_t>(frame.begin(), frame.end()), 1);
}

bool IsPicAddress(std::int32_t address, std::uint8_t length) {
  return address == PictureBase() + Pictures().PicOffset && length == kPicBlock;
}

bool IsPicReadAnswer(std::span<const std::uint8_t> answer) {
  // The size test comes first, so the fixed indexes stay in range. The address must match the
  // cursor, which therefore may not move between a request and its answer.
  return answer.size() == 24 && answer[0] == 0x57 && IsPicAddress(BigEndianAt(answer, 1), answer[5]) &&
         CheckSumByte(answer, 1, 21, 22) && answer[23] == 0x06;
}

void CopyImageToPic() {
  const std::uint8_t* image = CommData().Span(PictureBase(), picture_map::kPictureBytes);
  std::copy_n(image, kPictureImageSize, Pictures().PictureBuffer.begin());
}

void ShowPicProgress() {
  PictureState& s = Pictures();
  const double exact = static_cast<double>(s.PicOffset) / picture_map::kPictureBytes * 100;
  // Offset 192 gives 0.47 and shows 0, offset 208 gives 0.51 and shows 1; the last block, 99.96,
  // already shows 100.
  const auto percent = static_cast<std::int32_t>(std::min(RoundHalfEven(exact), 100.0));
  if (percent == s.PicLastPercent) return;
  s.PicLastPercent = percent;
  for (PictureView* view : s.Views)
    if (view && view->IsShown()) view->SetProgressValue(percent);
}

// Without tz:: the name would find this member itself and recurse endlessly.
void PictureTransferSteps::ResetPicOffset() { tz::ResetPicOffset(); }
void PictureTransferSteps::SendPicReadRequest() { tz::SendPicReadRequest(); }
void PictureTransferSteps::SendPicWriteBlock() { tz::SendPicWriteBlock(); }
bool PictureTransferSteps::IsPicReadAnswer(std::span<const std::uint8_t> answer) {
  return tz::IsPicReadAnswer(answer);
}

void PictureTransferSteps::HideProgress() {
  if (PictureView* boot = Pictures().Views[kBootPicWindow]) boot->HideProgress();
}

void PictureTransferSteps::PictureRead() {
  CopyImageToPic();
  // The boot picture window when it is the one open, else the standby picture window,
  // which keeps the picture even when it is not loaded.
  PictureView* boot = Pictures().Views[kBootPicWindow];
  const int window = boot && boot->IsShown() ? kBootPicWindow : kStandbyPicWindow;
  // Fills the preview record that the repaint below draws from, so it has to run first.
  ShowBinAsBitmap(window);
  if (PictureView* view = Pictures().Views[window]) view->RepaintPreview();
}

bool BeginPictureTransfer() {
  TransferState& t = Transfer();
  // Cleared before the port is tried, so a failed opening can't leave an earlier success standing.
  t.LastTransferOk = false;
  if (!CommBegin()) {
    t.CommMode = kCommIdle;
    return false;
  }
  tz::ResetPicOffset();
  return true;
}

void RunPictureTransfer() {
  SendProgramCommand();
  // The transfer ends by closing the port; one that did not start leaves it open.
  if (Port().PortHandle != 0) {
    ClosePort();
    Transfer().CommStep = kStepOpened;
    Transfer().CommMode = kCommIdle;
  }
}

}  // namespace tz
