// Every radio decoder over a radio image. The input is a list of pieces, each a 4-byte
// address (little-endian, taken modulo the image), a length byte and that many bytes; the
// rest of the image reads 0. A refused image leaves the working data alone.
#include <cstdlib>

#include "codec/dispatch.h"
#include "core/comm_data.h"
#include "core/file_image.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tz;
  fuzz::Reader in(fuzz::Begin(data, size));
  ClearCommData();
  CommImage& image = CommData();
  while (!in.Empty()) {
    const std::int64_t address = in.U32() % CommImage::kSize;
    const auto piece = in.Take(in.Byte());
    for (std::size_t i = 0; i < piece.size() && CommImage::InRange(address + static_cast<std::int64_t>(i)); ++i)
      image.Set(address + static_cast<std::int64_t>(i), piece[i]);
  }
  const bool unchangedBefore = !IsDataChanged();
  if (!DecodeAll({1, 1}) && unchangedBefore && IsDataChanged()) std::abort();
  return 0;
}
