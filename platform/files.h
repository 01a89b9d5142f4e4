#pragma once
// Whole-file reads and atomic writes. Every file the program writes goes through
// WriteFileAtomic: a temporary file in the same folder, then a rename over the target,
// so a failed save keeps the old file.
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tz {

[[nodiscard]] bool ReadWholeFile(const std::filesystem::path& file, std::string& out);
[[nodiscard]] bool ReadWholeFile(const std::filesystem::path& file, std::vector<std::uint8_t>& out);

// A file's bytes, read into whole pages of their own (platform/pages.h): nothing is
// zero-filled before the read, and the pages go back to the system with the object. For the
// codeplug files that Open reads (tens of MB); the caller refuses larger ones first.
class FileBytes {
 public:
  FileBytes() = default;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  ~FileBytes();
  std::span<const std::uint8_t> Bytes() const { return {data_, size_}; }

 private:
  friend bool ReadWholeFile(const std::filesystem::path& file, FileBytes& out);
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};
// False when the file cannot be opened or read whole; std::bad_alloc when the system has no
// room for its pages. Either way the descriptor is closed and `out` is empty.
[[nodiscard]] bool ReadWholeFile(const std::filesystem::path& file, FileBytes& out);

// Writes `data` to `file` atomically. `ownerOnly` creates it readable by its owner only
// (codeplug files, key lists, exports, the traffic log). On false errno holds the system's
// reason (ENOSPC, EACCES, EISDIR, ...) for the message that names it.
[[nodiscard]] bool WriteFileAtomic(const std::filesystem::path& file, std::string_view data, bool ownerOnly);
[[nodiscard]] bool WriteFileAtomic(const std::filesystem::path& file, const std::vector<std::uint8_t>& data, bool ownerOnly);
// The same for a file made of parts, written one after the other where they lie.
[[nodiscard]] bool WriteFileAtomic(const std::filesystem::path& file, std::span<const std::string_view> parts, bool ownerOnly);

// The same for a writer that needs a file name (a database library writing its own file):
// `fill` gets the path of the temporary file, already created empty in the target's folder
// (owner-only when asked), and writes it whole; true from it renames the file over
// `file`. On any failure the temporary file is removed and the old file stays, and errno
// holds the reason (the one `fill` left, EIO when it left none).
[[nodiscard]] bool WriteFileAtomicWith(const std::filesystem::path& file, bool ownerOnly,
                         const std::function<bool(const std::filesystem::path& temp)>& fill);

// For tests: the next `count` atomic writes fail before the rename, with errno `error`.
void InjectWriteFailures(int count, int error = EIO);

}  // namespace tz
