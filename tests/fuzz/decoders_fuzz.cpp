// Every radio decoder over a radio image. The input is a list of pieces, each a 4-byte
// address (little-endian, taken modulo the image), a length byte and that many bytes; the
// rest of the image reads 0. The pieces are cleared again afterwards, which is much cheaper
// than clearing the whole image for each input.
#include <utility>
#include <vector>

#include "codec/dispatch.h"
#include "core/comm_data.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tz;
  fuzz::Reader in(fuzz::Begin(data, size));
  CommImage& image = CommData();
  std::vector<std::int64_t> written;
  while (!in.Empty()) {
    const std::int64_t address = in.U32() % CommImage::kSize;
    const auto piece = in.Take(in.Byte());
    for (std::size_t i = 0; i < piece.size(); ++i) {
      const std::int64_t a = address + static_cast<std::int64_t>(i);
      if (!CommImage::InRange(a)) break;
      image.Set(a, piece[i]);
      written.push_back(a);
    }
  }
  DecodeAll({1, 1});
  for (const std::int64_t a : written) image.Set(a, 0);
  return 0;
}
