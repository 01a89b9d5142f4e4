// Every radio decoder over a radio image, and what a read takes the program keeps: a read
// that completes can be saved as this model's file, the file reads back to the same data,
// and the write sends it back (the encoders take every value the decoders gave). The input is
// a list of pieces, each a 4-byte address (little-endian, taken modulo the image), a length
// byte and that many bytes; the rest of the image reads 0. Every input starts from the
// program's start.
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

namespace {

using namespace tz;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  for (const auto& m : test::TestPrompt().shown) std::fprintf(stderr, "shown: %s\n", m.text.c_str());
  std::abort();
}

// The read's data saved as this model's file and read back: nothing may differ but the
// fields the file does not carry.
void SaveAndReadBack() {
  static const test::TempDir dir;
  const std::string saved = (dir / "read.rdt").string();
  CurrentFile().CurFileName = saved;
  if (!SaveCurrentFile()) Fail("what the read took cannot be saved");
  if (!Load_FileData(saved, LoadMode::ImageOnly, LoadNotice::Silent)) Fail("the saved read cannot be read back");
  test::TakeFieldsTheFileDoesNotCarry(File(), Live());
  if (IsDataChanged())
    Fail(std::string("read back, the saved read differs:") + (IsSameSettingsData() ? "" : " settings") +
         (IsSameListData() ? "" : " lists") + (IsSameExtendedData() ? "" : " extended"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reader in(fuzz::Begin(data, size));
  test::ResetRunState(test::Profiles::KeepUnchanged);
  CommImage& image = CommData();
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
  if (!EncodeAll({1, 1})) Fail("what the read took cannot be written");
  return 0;
}
