#pragma once
// Whole-file reads and atomic writes. Every file the program writes goes through
// WriteFileAtomic: the new contents go into a file without a name in the target's folder,
// which is given its name only when complete and then renamed over the target, so a failed
// save keeps the old file and a save ended by a kill or a power cut leaves nothing behind.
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
  // The room is kept for the next read (KeepReadRoom).
  ~FileBytes();
  std::span<const std::uint8_t> Bytes() const { return {data_, size_}; }

 private:
  friend bool ReadWholeFile(const std::filesystem::path& file, FileBytes& out);
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t room_ = 0;  // the pages taken, size_ or more
};
// False when the file cannot be opened or read whole; std::bad_alloc when the system has no
// room for its pages. Either way the descriptor is closed and `out` is empty. The pages of
// the last file read are kept and read into again when the next file fits them: opening a
// codeplug of tens of megabytes again reads into memory already made, instead of into as
// many new pages that the system first fills with zeros.
[[nodiscard]] bool ReadWholeFile(const std::filesystem::path& file, FileBytes& out);
// Gives the kept pages back to the system: the next read takes new ones, as a run's first does.
void GiveBackReadRoom();

// Reasons a write fails with beside the system's own errno values, for the message that
// names them.
// The replaced file's access control list or extended attributes could not be given to the
// new file: nothing was replaced, since the new file would have let other people in or kept
// them out.
inline constexpr int kAttributesNotKept = 0x10000;
// The new file is in place (the old one is gone), but the system did not confirm that its
// folder reached the disk: a power cut may still take the new file, or bring the old one back.
inline constexpr int kFolderNotSynced = 0x10001;

// What a write tells when its file is in place but its folder could not be opened to make the
// new name reach the disk at once (a folder the user may write but not read). Nothing failed:
// the write succeeds, and the system puts the name on the disk in its own time; a power cut
// before then may still bring back the old file. `notice(file)` is told once per folder until
// the next installation; nullptr tells nobody.
using UnconfirmedWriteNotice = std::function<void(const std::filesystem::path& file)>;
void SetUnconfirmedWriteNotice(UnconfirmedWriteNotice notice);

// Writes `data` to `file` atomically. On false errno holds the reason (ENOSPC, EACCES, EISDIR,
// ELOOP, ..., kAttributesNotKept, kFolderNotSynced) for the message that names it; the old
// file is as it was except after kFolderNotSynced. A file in place whose folder cannot be
// opened for its sync is written: true, and the installed UnconfirmedWriteNotice is told.
// - A symbolic link is followed to the file it names, which is written (and made, when it
//   does not exist yet, as cp does); the link stays. A loop of links is refused (ELOOP).
// - A file nobody may write, or that the user may not write, is refused (EACCES): its mode
//   says it is to be kept.
// - A replaced file keeps its permissions, its access control list and its other extended
//   attributes (and its owner and group, where the system lets them be given). A new file is
//   readable by its owner only when `ownerOnly` (codeplug files, key lists, exports, the
//   traffic log), else as the user's umask and the folder's default access control list make it.
// - The temporary of a save that was ended before its rename, by a kill in the moment it had
//   a name or on a file system without unnamed files, is removed by the next write of the
//   same file: only a temporary of that file that carries the program's mark (an extended
//   attribute it is given when it is made) and that no running write holds. Where the file
//   system takes no extended attributes, nothing can prove a file is such a temporary, and
//   it stays.
[[nodiscard]] bool WriteFileAtomic(const std::filesystem::path& file, std::string_view data, bool ownerOnly);
[[nodiscard]] bool WriteFileAtomic(const std::filesystem::path& file, const std::vector<std::uint8_t>& data, bool ownerOnly);
// The same for a file made of parts, written one after the other where they lie.
[[nodiscard]] bool WriteFileAtomic(const std::filesystem::path& file, std::span<const std::string_view> parts, bool ownerOnly);

// The same for a writer that makes its contents as it goes (hundreds of megabytes that are
// never held whole): `fill` gets the descriptor of the new file, open for writing, and
// writes it whole through WriteAll; true from it puts the file in place. False from it (errno
// its reason, EIO when it left none) or an exception from it leaves the old file.
[[nodiscard]] bool WriteFileAtomicWith(const std::filesystem::path& file, bool ownerOnly,
                                       const std::function<bool(int fd)>& fill);
// Writes all of `bytes` to `fd`; false with errno set when the system refused a byte.
[[nodiscard]] bool WriteAll(int fd, std::string_view bytes);

// The name the program gives the temporary of a write of `file` (a file of that folder):
// a hidden name made of the file's own name, ".tz741-" and six letters or digits. A name alone
// proves nothing (a user may name a file so): the clean-up asks for the mark too. Exposed so
// that tests can name one.
std::string TemporaryNameOf(const std::filesystem::path& file, std::string_view six);

// For tests: the next `count` atomic writes fail before the rename, with errno `error`.
void InjectWriteFailures(int count, int error = EIO);
// For tests: the system refuses files without a name (EOPNOTSUPP), as a file system without
// them does, so that writes name their temporary from the start.
void RefuseUnnamedFiles(bool on);
// For tests: the next `count` syncs of the kind `of` fail with errno `error`, as a disk that
// reports an error on the way does.
enum class SyncOf { NewFile, Folder };
void InjectSyncFailures(SyncOf of, int count, int error = EIO);
// For tests: the next `count` attributes given to a new file are refused with errno `error`,
// as a file system that cannot hold them refuses them.
void InjectAttributeFailures(int count, int error = ENOTSUP);

}  // namespace tz
