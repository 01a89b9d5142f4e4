#include "core/comm_data.h"

#include <sys/mman.h>

#include <cstring>
#include <new>

#include "core/hex_text.h"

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
}

CommImage::~CommImage() { munmap(data_, static_cast<std::size_t>(kSize)); }

void CommImage::Clear() {
  // Dropping the pages gives zero pages back on the next touch; this is much cheaper than
  // writing 170 MB of zeros when little of the image was used.
  if (madvise(data_, static_cast<std::size_t>(kSize), MADV_DONTNEED) != 0)
    std::memset(data_, 0, static_cast<std::size_t>(kSize));
}

CommImage& CommData() {
  if (CommImage* scratch = ScratchImage()) return *scratch;
  static CommImage image;
  return image;
}

ScratchCommData::ScratchCommData() { ScratchImage() = &image_; }
ScratchCommData::~ScratchCommData() { ScratchImage() = nullptr; }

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
