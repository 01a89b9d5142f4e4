// Every radio decoder over a radio image, and what a read takes the program keeps: a read
// that completes can be saved as this model's file without a message, the file reads back,
// and the write sends it back (the encoders take every value the decoders gave). The input is
// a list of pieces, each a 4-byte address (little-endian, taken modulo the image), a length
// byte and that many bytes, laid over the image a write of the program's start data leaves
// in a radio (so that an input reaches past the lists a radio keeps erased); the rest of the
// image reads 0. Every input starts from the program's start.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "codec/dispatch.h"
#include "core/comm_data.h"
#include "core/file_image.h"
#include "core/transfer_map.h"
#include "files/container.h"
#include "tests/fuzz/fuzz_support.h"

namespace tz {
namespace {

// The read's data saved as this model's file, without a message, and read back.
void SaveAndReadBack() {
  static const test::TempDir dir;
  const std::string saved = (dir / "read.rdt").string();
  CurrentFile().CurFileName = saved;
  test::TestPrompt().Reset();
  if (!SaveCurrentFile()) fuzz::Fail("what the read took cannot be saved");
  // A value the file had to limit or a field it could not write shows a message of its own.
  for (const auto& m : test::TestPrompt().shown)
    if (m.text != "Save File OK") fuzz::Fail("what the read took saves only with a message");
  if (!Load_FileData(saved, LoadMode::ImageOnly, LoadNotice::Silent)) fuzz::Fail("the saved read cannot be read back");
}

// The blocks a write of the program's start data sends, with their bytes.
struct Block {
  std::int64_t address;
  std::array<std::uint8_t, 16> bytes;
};
const std::vector<Block>& StartImage() {
  static const std::vector<Block> blocks = [] {
    std::vector<Block> out;
    ScratchCommData scratch;
    std::vector<std::uint8_t>& map = TransferMap();
    std::fill(map.begin(), map.end(), std::uint8_t{0});
    if (!EncodeAll({1, 1})) fuzz::Fail("the start data cannot be written");
    for (std::size_t i = 0; i < map.size(); ++i) {
      if (map[i] == 0) continue;
      Block b{static_cast<std::int64_t>(i) * 16, {}};
      std::copy_n(CommData().Span(b.address, 16), 16, b.bytes.begin());
      out.push_back(b);
    }
    std::fill(map.begin(), map.end(), std::uint8_t{0});
    return out;
  }();
  return blocks;
}

}  // namespace
}  // namespace tz

TZ_FUZZ_TARGET(decoders) {
  using namespace tz;
  fuzz::Reader in(fuzz::Begin(data, size));
  test::ResetRunState(test::Profiles::KeepUnchanged);
  static const bool started = (StartImage(), test::ResetRunState(test::Profiles::KeepUnchanged), true);
  (void)started;
  CommImage& image = CommData();
  for (const Block& b : StartImage()) std::copy(b.bytes.begin(), b.bytes.end(), image.Span(b.address, 16));
  while (!in.Empty()) {
    const std::int64_t address = in.U32() % CommImage::kSize;
    const auto piece = in.Take(in.Byte());
    for (std::size_t i = 0; i < piece.size(); ++i) {
      const std::int64_t a = address + static_cast<std::int64_t>(i);
      if (!CommImage::InRange(a)) break;
      image.Set(a, piece[i]);
    }
  }
  if (!DecodeAll({1, 1})) return 0;
  SaveAndReadBack();
  // Into an image of its own, so that the read's image stays for the failure's dump.
  ScratchCommData scratch;
  std::fill(TransferMap().begin(), TransferMap().end(), std::uint8_t{0});
  test::TestPrompt().Reset();
  if (!EncodeAll({1, 1})) fuzz::Fail("what the read took cannot be written");
  return 0;
}
