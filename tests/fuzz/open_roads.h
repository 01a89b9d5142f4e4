#pragma once
// The input of the targets that open files as the Open command does, turned into the file the
// user opens.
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
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/file_image.h"
#include "files/container.h"
#include "files/headerless.h"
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

// Whether the file of `input` ends in zero bytes that the full-size road added: its last tag's
// worth of bytes at least.
inline bool EndsInPadding(std::span<const std::uint8_t> input) {
  return !input.empty() && RoadOf(input[0]) == Road::FullSize && input.size() - 1 + kTagBytes <= kOldFullFileSize;
}

// The file of `input` in the scratch folder; its path. A full-size file has a path of its own
// and is written over the last one, its bytes up to what that one held and zero bytes after:
// the same file as WriteRoadFile's, but the 33 MB of padding that the system caches from
// the last input are not dropped and read in again at every input.
inline std::filesystem::path RoadFile(std::span<const std::uint8_t> input) {
  static const test::TempDir dir;
  if (input.empty() || RoadOf(input[0]) != Road::FullSize) {
    const std::filesystem::path path = dir / "input";
    WriteRoadFile(input, path);
    return path;
  }
  const std::filesystem::path path = dir / "full_size";
  static std::size_t held = kOldFullFileSize;  // the bytes up to which it may hold other than zeros
  const auto rest = input.subspan(1, std::min(input.size() - 1, kOldFullFileSize));
  std::error_code ec;
  if (std::filesystem::file_size(path, ec) != kOldFullFileSize || ec) {
    WriteRoadFile(input, path);
  } else {
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out.write(reinterpret_cast<const char*>(rest.data()), static_cast<std::streamsize>(rest.size()));
    if (held > rest.size()) {
      const std::vector<char> zeros(held - rest.size());
      out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    }
  }
  held = rest.size();
  return path;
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

// Opens the file of `input` as the Open command does, over the open data `before` (the working
// tables and the band as they stood) and the file state as it stands; whether it opened. A
// refused file leaves every field of every table, the band and the file state as they were
// (the file name aside, which the command puts back), the file image equal to the working data
// when it was, and shows no list of changes; an accepted file of any kind but this model's
// container is untitled, so that Save asks for a name. std::abort() otherwise.
inline bool OpenChecked(std::span<const std::uint8_t> input, const StartData& before) {
  const FileState file = CurrentFile();
  const bool changed = IsDataChanged();
  CurrentFile().CurFileName = RoadFile(input).string();
  test::TestPrompt().Reset();
  FileHeadState head;
  // A full-size file ends in the zero bytes it was padded with, never in a container's closing
  // tag, so it is not this model's container: the head check would read its 33 MB to say so.
  const bool own = !EndsInPadding(input) && Check_FileHead(head) == FileKind::OwnContainer;
  if (!Open_FileData(LoadNotice::Silent)) {
    AbortIfChanged(before);
    // A refused file tells of nothing it would have changed.
    for (const auto& shown : test::TestPrompt().shown)
      if (shown.list) std::abort();
    const FileState& now = CurrentFile();
    if (now.IsUntitled != file.IsUntitled || now.SaveFailed != file.SaveFailed || IsDataChanged() != changed)
      std::abort();
    return false;
  }
  if (CurrentFile().IsUntitled == own) std::abort();
  return true;
}

// The files a user opens one after another, as one input holds them: the parts between the
// marks kNextFile, each the input of a file (its first byte its road), at most kMostFiles (the
// rest of the input is the last one's).
inline constexpr std::string_view kNextFile = "\n--next file--\n";
inline constexpr std::size_t kMostFiles = 8;

inline std::vector<std::span<const std::uint8_t>> FilesInTurn(std::span<const std::uint8_t> input) {
  std::vector<std::span<const std::uint8_t>> files;
  const auto* mark = reinterpret_cast<const std::uint8_t*>(kNextFile.data());
  while (files.size() + 1 < kMostFiles) {
    const auto at = std::search(input.begin(), input.end(), mark, mark + kNextFile.size());
    if (at == input.end()) break;
    files.push_back(input.first(static_cast<std::size_t>(at - input.begin())));
    input = input.subspan(files.back().size() + kNextFile.size());
  }
  files.push_back(input);
  return files;
}

// One input of files in turn (the inputs of RoadInput), for the seeds.
inline std::vector<std::uint8_t> InTurn(const std::vector<std::vector<std::uint8_t>>& files) {
  std::vector<std::uint8_t> out;
  for (const auto& f : files) {
    if (!out.empty()) out.insert(out.end(), kNextFile.begin(), kNextFile.end());
    out.insert(out.end(), f.begin(), f.end());
  }
  return out;
}

}  // namespace tz::fuzz
