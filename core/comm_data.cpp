#include "core/comm_data.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "core/hex_text.h"
#include "platform/pages.h"

namespace tz {
namespace {
std::function<void()>& ClearHook() {
  static std::function<void()> hook;
  return hook;
}
CommImage*& ScratchImage() {
  static CommImage* scratch = nullptr;
  return scratch;
}
}  // namespace

CommImage::CommImage() {
  // Reserved, not committed: untouched pages cost nothing and read as zeros.
  void* p = mmap(nullptr, static_cast<std::size_t>(kSize), PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  data_ = static_cast<std::uint8_t*>(p);
  written_.assign(static_cast<std::size_t>(((kSize >> kPieceShift) + 63) / 64), 0);
}

CommImage::~CommImage() { munmap(data_, static_cast<std::size_t>(kSize)); }

void CommImage::Clear() {
  // Dropping the pages gives zero pages back on the next touch; this is much cheaper than
  // writing 170 MB of zeros when little of the image was used.
  if (madvise(data_, static_cast<std::size_t>(kSize), MADV_DONTNEED) != 0)
    std::memset(data_, 0, static_cast<std::size_t>(kSize));
  std::fill(written_.begin(), written_.end(), 0);
}

void CommImage::ZeroWritten() {
  constexpr std::int64_t kPiece = std::int64_t{1} << kPieceShift;
  for (std::size_t w = 0; w < written_.size(); ++w) {
    for (std::uint64_t bits = written_[w]; bits != 0; bits &= bits - 1) {
      const auto piece = static_cast<std::int64_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
      const std::int64_t at = piece * kPiece;
      std::memset(data_ + at, 0, static_cast<std::size_t>(std::min(kPiece, kSize - at)));
    }
    written_[w] = 0;
  }
}

namespace {
// The program's image holds what the last transfer moved until the next one clears it; New
// gives its pages back (a read of a full codeplug leaves tens of megabytes in it). Nothing
// reads it after its transfer ended: a read's decoders and the embedded information took
// what they show from it when the read ended.
void GiveBackProgramImage(bool all);
CommImage& ProgramImage() { return KeptStore<CommImage, &GiveBackProgramImage>(); }
void GiveBackProgramImage(bool all) {
  if (all) ProgramImage().Clear();
}
}  // namespace

CommImage& CommData() {
  if (CommImage* scratch = ScratchImage()) return *scratch;
  return ProgramImage();
}

namespace {
// The scratch image keeps the pages a dry run wrote for the next one; New gives them back.
void GiveBackScratchImage(bool all);
CommImage& KeptScratchImage() { return KeptStore<CommImage, &GiveBackScratchImage>(); }
void GiveBackScratchImage(bool all) {
  if (all && !ScratchImage()) KeptScratchImage().Clear();
}
}  // namespace

ScratchCommData::ScratchCommData() { ScratchImage() = &KeptScratchImage(); }
ScratchCommData::~ScratchCommData() {
  ScratchImage()->ZeroWritten();
  ScratchImage() = nullptr;
}

void ClearCommData() {
  CommData().Clear();
  if (ClearHook()) ClearHook()();
}

void SetClearCommDataHook(std::function<void()> hook) { ClearHook() = std::move(hook); }

std::string GetCommDataHexString(std::int32_t address, std::int32_t length) {
  std::string out;
  const CommImage& image = CommData();
  for (std::int64_t a = address; a < static_cast<std::int64_t>(address) + length; ++a) {
    if (a != address) out += (a % 16 == 0) ? "\r\n" : " ";
    out += ByteToHex2(image.Get(a));
  }
  return out;
}

}  // namespace tz
