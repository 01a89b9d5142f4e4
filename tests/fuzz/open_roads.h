#pragma once
// What the targets that open files as the Open command does share: the input turned into the
// file the user opens, the run's start state with the other models' importers registered as
// start-up registers them, and the check that a refused open left the open data alone.
//
// The first input byte picks how the rest becomes the file, so that the fuzzer's changes land
// inside each road's checks instead of in its frame:
//   - as it stands: the whole file (this model's containers, another model's, the headerless
//     bodies, compact .dcf files, anything the dispatch must refuse);
//   - a container: the rest is a tag (5 bytes) and a stream; the file is the tag, the stream's
//     length, the stream and the tag again, so the stream's head picks this model's reader or
//     another model's family and a changed body keeps a frame that is whole;
//   - full size: the rest padded with zero bytes (or cut) to the 33,032,348 bytes by which the
//     old full layout of this model and the G606HT full raw file are known.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/file_image.h"
#include "core/model_identity.h"
#include "files/headerless.h"
#include "import/model_road.h"
#include "import/g606ht_import.h"
#include "tests/files/codeplug_compare.h"
#include "tests/fuzz/fuzz_support.h"

namespace tz::fuzz {

enum class Road : std::uint8_t { AsItStands, Container, FullSize };

// The road of an input's first byte: one input in sixteen is a full-size file (they cost the
// most), seven a container, eight as they stand.
inline Road RoadOf(std::uint8_t b) {
  const int r = b % 16;
  return r == 0 ? Road::FullSize : r < 8 ? Road::Container : Road::AsItStands;
}
inline std::uint8_t RoadByte(Road road) { return road == Road::FullSize ? 0 : road == Road::Container ? 1 : 8; }

inline constexpr std::size_t kTagBytes = 5;

// Writes the file the user opens for `input` to `path`; the road it took.
inline Road WriteRoadFile(std::span<const std::uint8_t> input, const std::filesystem::path& path) {
  Reader in(input);
  const Road road = RoadOf(in.Byte());
  const auto rest = in.Rest();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const auto put = [&](std::span<const std::uint8_t> b) {
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  };
  switch (road) {
    case Road::AsItStands:
      put(rest);
      break;
    case Road::Container: {
      const auto tag = rest.first(std::min(kTagBytes, rest.size()));
      const auto stream = rest.subspan(tag.size());
      const auto n = static_cast<std::uint32_t>(stream.size());
      const std::uint8_t length[4] = {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16), std::uint8_t(n >> 24)};
      put(tag);
      put(length);
      put(stream);
      put(tag);
      break;
    }
    case Road::FullSize:
      put(rest.first(std::min(rest.size(), kOldFullFileSize)));
      out.close();
      // The zero bytes after the input cost no writing: the file is extended sparse.
      std::filesystem::resize_file(path, kOldFullFileSize);
      break;
  }
  return road;
}

// The input that WriteRoadFile turns into `file` on `road`; nothing when the file is not of
// that road's shape (a container whose length field disagrees with its size).
inline std::optional<std::vector<std::uint8_t>> RoadInput(Road road, const std::vector<std::uint8_t>& file) {
  std::vector<std::uint8_t> in{RoadByte(road)};
  if (road == Road::Container) {
    if (file.size() < 2 * kTagBytes + 4) return std::nullopt;
    const std::size_t n = file.size() - 2 * kTagBytes - 4;
    const std::uint32_t length = file[5] | file[6] << 8 | file[7] << 16 | static_cast<std::uint32_t>(file[8]) << 24;
    if (length != n) return std::nullopt;
    in.insert(in.end(), file.begin(), file.begin() + kTagBytes);
    in.insert(in.end(), file.begin() + kTagBytes + 4, file.end() - kTagBytes);
  } else if (road == Road::FullSize) {
    if (file.size() != kOldFullFileSize) return std::nullopt;
    // Trailing zero bytes are what the road adds.
    std::size_t end = file.size();
    while (end > 0 && file[end - 1] == 0) --end;
    in.insert(in.end(), file.begin(), file.begin() + static_cast<std::ptrdiff_t>(end));
  } else {
    in.insert(in.end(), file.begin(), file.end());
  }
  return in;
}

// Every other model's family in the open's registry, as start-up registers them.
inline void RegisterImportersAsStartUp() {
  RegisterG606HTImporter();
  RegisterG315HTImporter();
  RegisterG929HTImporter();
  RegisterWP_RZ3Importer();
  RegisterWPRZ3XImporter();
  RegisterTZ306Importer();
  RegisterG929HTIIImporter();
  RegisterG437HTIIImporter();
}

// The state every input starts from: the one reset of a test run, the importers registered,
// and a copy of the working data it leaves (taken once) to hold refused opens against.
class OpenRun {
 public:
  static OpenRun& Get() {
    static OpenRun run;
    return run;
  }

  // The path every input's file is written to.
  const std::filesystem::path& InputPath() const { return input_; }
  std::filesystem::path Folder() const { return dir_.path(); }

  // Back to the start state after an input that changed the open data.
  void Reset() {
    test::ResetRunState();
    RegisterImportersAsStartUp();
    CurrentFile().CurFileName = input_.string();
    NoteCounts();
  }

  // Aborts unless the working data are every field of every table as they started, and the
  // band, the file state and the file image with them. Tables whose change count has not
  // moved since the start were not touched; the others are compared field by field.
  void ExpectStartState() {
    const Codeplug& now = Live();
    std::size_t t = 0;
    bool same = true;
    test::ForEachPart(now, *start_, true, [&](const char*, const auto& a, const auto& b) {
      using P = std::remove_cvref_t<decltype(a)>;
      if constexpr (test::IsTable<P>::value) {
        if (a.ChangeCount() != counts_[t++])
          for (std::size_t i = 0; same && i < P::size(); ++i) same = test::Same(a[i], b[i]);
      } else {
        same = same && test::Same(a, b);
      }
    });
    if (!same || Model().ModelBandCode != band_ || CurrentFile().IsUntitled != untitled_ ||
        CurrentFile().SaveFailed || IsDataChanged())
      std::abort();
  }

 private:
  OpenRun() : input_(dir_ / "input.rdt") {
    Reset();
    start_ = std::make_unique<Codeplug>(Live());
    band_ = Model().ModelBandCode;
    untitled_ = CurrentFile().IsUntitled;
  }
  void NoteCounts() {
    counts_.clear();
    const Codeplug& now = Live();
    test::ForEachPart(now, now, true, [&](const char*, const auto& a, const auto&) {
      if constexpr (test::IsTable<std::remove_cvref_t<decltype(a)>>::value) counts_.push_back(a.ChangeCount());
    });
  }

  test::TempDir dir_;
  std::filesystem::path input_;
  std::unique_ptr<Codeplug> start_;
  std::vector<std::uint64_t> counts_;
  std::int16_t band_ = 0;
  bool untitled_ = true;
};

}  // namespace tz::fuzz
