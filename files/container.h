#pragma once
// The codeplug file (.rdt): a container around the field stream.
//
//   offset 0      5 bytes  tag: "V" and four digits ("V1054" written, "V1000".."V1054" read)
//   offset 5      4 bytes  N, the stream's length (signed, little-endian)
//   offset 9      N bytes  the field stream; its head is model fix(8), band u16, version fix(4)
//   offset 9 + N  5 bytes  the same tag again
//
// A file is N + 14 bytes. Opening one decides between this model's reader, the loader of
// older headerless files and the other models' importers; a failed open leaves the working
// data and the file state as they were, and saving never loses the old file.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/value_place.h"
#include "files/field_stream.h"
#include "files/file_results.h"

namespace tz {

// The tag, model and data version of a container's head; the other-model dispatch hands
// them to the importers.
struct FileHeadState {
  std::string Tag;          // the 5-byte container tag
  std::string HeadModel;    // 8 bytes as in the file
  std::string HeadVersion;  // 4 bytes as in the file
};

inline constexpr char kVersionError[] = "IsFileData_Ver_Error!";
inline constexpr char kLoadOk[] = "Load File OK";
inline constexpr char kSaveOk[] = "Save File OK";
// Language text (section "OTHER") for a file that cannot be opened, read or written.
inline constexpr std::int32_t kFileErrorText = 99113;

// What of a file an open could not read, named under text 99113 on a line of its own with its
// byte offset in the file ("<part>, byte <n>", text 99553), so that every refusal says what
// and where. The parts are language texts.
enum class FilePart : std::int32_t {
  ContainerLength = 99554,  // the length field after the opening tag
  ClosingTag = 99555,
  Data = 99557,     // a record, count or length the reader could not take
  FileEnd = 99558,  // the file ends before or after where its counts say
};
// Thrown by a reader that stopped at a value it cannot take (an import's tree reader), or by
// the check of what this model's file keeps (FileCheckRefused, files/file_keeps.h): what() is
// where the value lies, in words, the line shown under text 99113 (ShowUnreadable; the text
// alone when what() is empty).
struct UnreadableValue : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Where a reader stopped: the part it could not read (its words) and the byte offset.
struct UnreadablePlace {
  std::string Part;
  std::int64_t Offset = 0;
};
std::string UnreadableText(std::string_view part, std::int64_t offset);
std::string UnreadableText(FilePart part, std::int64_t offset);
// The part of a file's head that names no model or data version this program reads (text
// 99556): the bytes as the model checks take them (up to the first 0, without trailing
// blanks), each not printable as "?".
std::string HeadPart(std::string_view model, std::string_view version);
// The band code of a file's head that this model does not know (text 99559).
std::string BandPart(std::int64_t code);
// Where a container's stream (or another model's body) starts in the file: after the opening
// tag and the length.
inline constexpr std::int64_t kStreamOffset = 9;
// A stream reader's refusal `text` ("Get_FileData_Ver_Error") with, on the line under it, where
// the reading stopped: the data at `pos` of the stream when it could not take them, or, when
// it took the whole stream up to `pos` and bytes are left after it, the file's end there.
std::string StreamRefusalText(std::string_view text, std::int64_t pos, bool bytesLeft);
// Shows UnreadableText.
void ShowUnreadable(std::string_view part, std::int64_t offset);
void ShowUnreadable(FilePart part, std::int64_t offset);
void ShowUnreadable(const UnreadablePlace& place);
void ShowUnreadable(const UnreadableValue& value);

// FileImageToData at the end of an open. False, after text 99113 with the place, for a band
// code this model does not know (`bandOffset`: where the file holds it), and after text 99113
// for any other failure; the caller then restores the image.
bool OpenedImageToData(std::int64_t bandOffset);

// Points `stream` at the stream of a container file's bytes, cursor at its start, tagged
// with the file's tag: what this model's reader and the other models' importers read. The
// stream reads the bytes where they lie (no copy), so `file` must outlive the reading. False,
// with `stream` unchanged, when the file holds no stream or is not exactly as long as its
// length field says.
bool ContainerStream(std::span<const std::uint8_t> file, FieldCursor& stream);

// True when `text` is a capital "V" followed by numeric text.
bool IsFileVer_Tag(std::string_view text);

// Tests a container tag: Readable for "V1000" .. "V1054"; Refused for another
// "V"-plus-number tag, after the message naming this program's and the file's versions;
// NoTag for no tag.
VersionCheck IsFileData_Ver(std::string_view tag);

// Recognises CurFileName and fills `head` from a container's head: OwnContainer for a
// container of this model; Headerless for a file without a container tag (older headerless
// layout); OtherModel for a container of another model (or of this model with a data
// version other than "V200", "V100" and "V110"); Refused, after its message, for an
// unreadable file, a length field that disagrees with the file's size, a closing tag that
// differs from the opening one, or a tag outside the versions this program reads.
FileKind Check_FileHead(FileHeadState& head);

// Opens CurFileName of any supported kind into the working data. LoadNotice::Silent keeps
// back the success message of this model's and of headerless files (start-up reopening the
// last file). After a headerless or another model's file the data count as untitled, so
// that a plain Save asks for a new name instead of overwriting that file in this model's
// format. On success the working general settings keep only the lowest bit of MsgRing and
// CallRing, and what the open put right is the change test's baseline (KeepOpenedAsBaseline).
// A failure leaves the working data, IsUntitled and CurFileName as they were.
bool Open_FileData(LoadNotice notice);

// Loads a container of this model from `path` into the file image and, with
// LoadMode::MakeWorking, makes it the working data. A file whose length field disagrees
// with its size, a stream the reader rejects, or a band code the program does not know
// fails; the file image is then restored from the working tables.
bool Load_FileData(const std::string& path, LoadMode mode, LoadNotice notice);

// What the radio write would make of a codeplug (RadioAnswer): nothing refused and nothing
// taken when it takes the codeplug whole; otherwise each value it cannot hold with the nearest
// value it takes, or what the encoder that refused a value no value taken mends noted about it.
// The encoders answer it in a dry run (codec/dispatch.h, DryRun), leaving the codeplug, the
// working data and the radio image as they were; the shell's start-up wires them. Unwired,
// every codeplug is taken.
using RadioCheck = std::function<RadioAnswer(Codeplug& cp)>;
void SetRadioCheck(RadioCheck check);

// True when the radio write takes the file image (RadioCheck), once every value the radio
// cannot hold is put to the nearest value it takes; each such value is listed (list, record,
// field, the value in the file, the value taken) in the list of changes the open shows when
// the file opens (files/open_notices.h), but a zone, scan list, roaming zone or receive group
// list the radio took out of use (no member left), which the list of records names, by its
// name and place, as removed (ListLeftOutLine of files/headerless.h). Otherwise (a value no value taken mends) text 99113 is
// shown with the place of the value and the result is false; the caller restores the image.
// Every road of Open asks it last, before the image becomes the working data, so that
// whatever opens can be written to the radio.
bool RadioTakesImage();

// The file image as this model's file keeps it, and as the radio takes it. A member below 0
// leaves its list first (TakeMembersBelowZeroOfOpen of files/headerless.h), as it names
// nothing and the file's writing would make it the first channel. The image is written as the
// stream and read back over itself, so the data open in the very form a save and a reopen give
// (a tone to its tenth of a hertz, a text as the reader ends it, an offset below 0.001 MHz as
// 0, a slot the file does not list as the reader resets it); what the stream does not carry,
// which that reading leaves as it was (a radio ID's colour code, the 2-tone decode settings,
// the user's 5-tone standard, a preset text's number), is then asked of the save's own check
// (FindFileChanges of files/file_keeps.h, the one statement of what this model's file keeps),
// taken and listed among the values this model's file keeps otherwise, so that the first save
// asks nothing the file opened held (the SMS boxes and spare tables, which no one's data are,
// keep the image's values); then RadioTakesImage. A value the file would wrap or cut is put to
// the nearest value its field holds, a value the file limits is limited as a save limits it,
// and both are listed with the radio's changes, a member list taken out of use among the
// records by its name (ListLeftOutLine of files/headerless.h); the image is asked again until
// the file and the radio take it. False, after
// text 99113 with the place, only for what no value taken mends; the caller then restores the
// image. The roads of older headerless files and of other models' files ask it before the
// image becomes the working data, so that whatever opens can be saved, reopened equal and
// written.
[[nodiscard]] bool ImageFitsFile();

class FileChanges;
// Asked before a save writes its file when the file cannot keep every value as the data hold
// it: the values a save and a reopen give back otherwise (FindFileChanges of
// files/file_keeps.h), each of them a line "<list>, record <n>, field <name>: <now> -> <in the
// file>" when asked for, the count of friend marks the file limits among them; true writes the
// file so.
using SaveChangesQuestion = std::function<bool(const FileChanges& changes)>;

// Saves the working data to CurFileName as a "V1054" container: the file image is made
// equal to the working tables, serialised and written atomically, owner-only. True when the
// file was written. With `mayChange` (every save the user asks for: the File commands) a file
// that cannot keep every value as it is is asked about once, after the stream is made and
// before anything is written: false writes nothing and returns false, the data counting as
// changed; a check that cannot say what the file keeps (its writer refuses a value, or its
// reader cannot take back what the writer wrote) writes nothing either and says so, the value
// it failed on named under text 99113. Without it the values the writer limits are told after
// the write. Every failure is shown (text 99113 where nothing else has said why; a
// value the file cannot hold is named on the line under it: list, record and field; no memory
// for the copy or the stream is said as a write without memory, naming the file) and keeps
// the old file, except that a file in place whose folder the system did not confirm on the
// disk is said as such; on success IsUntitled is cleared and "Save File OK" shown. The caller
// refreshes the caption.
[[nodiscard]] bool SaveCurrentFile(const SaveChangesQuestion& mayChange = {});

// Writes the stream's FileVersion, its length, its FileData and FileVersion again to
// CurFileName, after the file image has been serialised into it. Same results and messages
// as above.
[[nodiscard]] bool Save_FileData(const FieldCursor& stream);

}  // namespace tz
