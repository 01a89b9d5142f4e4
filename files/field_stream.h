#pragma once
// The byte cursor under every codeplug container: this model's field stream and the
// containers of the other models' importers are written and read one value at a time at
// the cursor of a FieldCursor, one byte buffer with its position. Each reader or writer owns
// its cursor; nothing here is run-wide.
//
// Value encodings (little-endian):
//   u8        File_Set_Byte(c, File_Byte_Value(v)) / File_Get_Byte(c): negative -> 0, else
//             v mod 256
//   u16       File_Set_Int(c, v, 2) / File_Get_Int(c, v, 2) for 16-bit fields (0 .. 32767: a
//             high byte of 0x80 or more fails the read); File_Set_Long / File_Get_Long(c, v, 2)
//             for 32-bit fields (0 .. 65535)
//   u24, u32  File_Set_Long / File_Get_Long(c, v, 3 or 4)
//   s16       File_Set_UInt(c, v, 2) / File_Get_SInt(c, v, 2)
//   dec(n,k)  File_Set_Double / File_Get_Double(c, v, k, n): v x 10^k, ties to even, as u(n)
//   fix(n)    exactly n bytes, the text cut or filled with 0; read up to the first 0
//   txt(m)    a text shorter than m and one 0 byte, else its first m bytes
//   raw(n)    File_Set_Bytes / File_Get_Byte n times
//
// Every access is checked against the buffer: a read or write past its end throws
// SubscriptError, a value its field cannot hold OverflowError, a bad width ConversionError.
// The readers of the containers trap these as a failed parse.
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/records/contact_records.h"
#include "core/value_place.h"
#include "platform/fixed_text.h"

namespace tz {

// What a limited value is, as the user is told: a language text whose marks %1 and %2 stand
// for the entry's numbers. Made into words only when a value was limited.
struct LimitName {
  std::int32_t Key = 0;
  std::int32_t First = 0;
  std::int32_t Second = 0;

  std::string Text() const;
};
// The texts of the values a file may have to limit.
namespace limit_names {
inline constexpr std::int32_t kAutoRepeaterOffset = 99670;  // %1 the offset's number
inline constexpr std::int32_t kAlertToneFrequency = 99671;  // %1 group, %2 tone
inline constexpr std::int32_t kAlertToneDuration = 99672;   // %1 group, %2 tone
inline constexpr std::int32_t kPositionZoneRadius = 99673;  // %1 the zone's number
inline constexpr std::int32_t kTwoToneFirstTone = 99674;    // %1 the decode code's number
inline constexpr std::int32_t kTwoToneSecondTone = 99675;   // %1 the decode code's number
inline constexpr std::int32_t kFriendMarks = 99676;
}  // namespace limit_names

// A value the writer had to store smaller than it is, because its field in the file is too
// narrow; the save tells the user about each one.
struct LimitedValue {
  LimitName What;  // what was limited
  std::int64_t Value = 0;
  std::int64_t Stored = 0;
};

// One container's byte stream and its cursor. The names are the stream's own: FileData the
// bytes, FilePos the cursor into them, FileVersion the container's tag.
struct FieldCursor {
  FieldCursor() = default;
  // A cursor at the start of `bytes`, for reading a container tagged `version`.
  explicit FieldCursor(std::vector<std::uint8_t> bytes, std::string version = {})
      : FileData(std::move(bytes)), FileVersion(std::move(version)) {}
  // A cursor is never copied: a copy of one that borrows its bytes (Borrow) would be a second
  // reader of them that nobody ends with the reading. It moves, the borrowing with it.
  FieldCursor(const FieldCursor&) = delete;
  FieldCursor& operator=(const FieldCursor&) = delete;
  FieldCursor(FieldCursor&&) = default;
  FieldCursor& operator=(FieldCursor&&) = default;

  std::vector<std::uint8_t> FileData;
  std::int32_t FilePos = 0;
  std::string FileVersion;            // "V" and four digits for this model's containers
  std::vector<LimitedValue> Limited;  // the values the last write had to limit (LimitForFile)
  // The field whose value the last write refused (a writer noted it where it failed), so the
  // save's message can name it.
  RefusedField RefusedValue;
  // Set for a write of data being opened (ImageFitsFile, ImageAsReopened): a value the stream
  // would otherwise wrap or cut to its low bytes is noted in Taken with the nearest value its
  // field holds, and written as that; a value the file limits (LimitForFile) is limited as a
  // save limits it. A save leaves it unset and writes every value as the format says.
  bool TakeNearest = false;
  std::vector<TakenValue> Taken;  // what such a write noted
  // Set for a write whose caller tells of the limited values itself, once it knows the write
  // is kept (an open that may still refuse the file shows them only when the file opens).
  bool HoldLimitedNotice = false;
  // For a writer: FileData grows with zero bytes as the writing reaches past its end, up to
  // this many bytes; 0 for a reader, whose FileData is the bytes it reads.
  std::size_t GrowLimit = 0;
  // For a writer that only ever writes forward (a codeplug stream's): FileData grows by at
  // least this many zero bytes at a time, the bytes past FilePos being room not written yet,
  // and the writer cuts FileData to FilePos when it is done. 0: FileData is exactly as long as
  // the farthest byte written.
  std::size_t GrowStep = 0;
  // For a write stopped on purpose where its GrowLimit is met (FieldWrittenAt): the field
  // whose write reached the limit is noted in RefusedValue. Any other write that outgrows its
  // room notes nothing: that is no fault of the field.
  bool NoteFieldAtLimit = false;

  // For a reader of bytes it does not own (an open reads the stream where the file's bytes
  // lie, without a copy of tens of megabytes): FileData is emptied and every read sees
  // `bytes`, which must outlive the reading.
  void Borrow(std::span<const std::uint8_t> bytes);
  // The bytes a reader reads: the borrowed ones, else FileData.
  std::span<const std::uint8_t> Bytes() const {
    return borrowed_.data() ? borrowed_ : std::span<const std::uint8_t>(FileData);
  }
  // For a reader: the `count` bytes from FilePos on; SubscriptError when any of them lies
  // outside Bytes().
  const std::uint8_t* In(std::int64_t count) const {
    const std::span<const std::uint8_t> bytes = Bytes();
    const std::int64_t pos = FilePos;
    if (pos < 0 || count < 0 || pos + count > static_cast<std::int64_t>(bytes.size())) OutOfRange();
    return bytes.data() + pos;
  }
  // For a writer: the `count` bytes from FilePos on; SubscriptError when any of them lies
  // outside FileData beyond GrowLimit, up to which FileData grows.
  std::uint8_t* At(std::int64_t count);
  // The same, in line where the bytes lie in the room already grown: the hundreds of thousands
  // of values of a stream are written without a call each.
  std::uint8_t* Room(std::int64_t count) {
    const std::int64_t pos = FilePos, end = pos + count;
    if (pos >= 0 && count >= 0 && end <= static_cast<std::int64_t>(FileData.size()) &&
        (GrowStep == 0 || end <= static_cast<std::int64_t>(GrowLimit)) && borrowed_.data() == nullptr) [[likely]]
      return FileData.data() + pos;
    return At(count);
  }
  // Moves FilePos by n (OverflowError when it would leave the 32-bit range); the next
  // access checks the new place.
  void Advance(std::int64_t n) {
    const std::int64_t next = std::int64_t{FilePos} + n;
    if (next > std::numeric_limits<std::int32_t>::max() || next < std::numeric_limits<std::int32_t>::min())
      Overflow();
    FilePos = static_cast<std::int32_t>(next);
  }
  // Bytes from FilePos to the end of Bytes(); 0 when FilePos is outside them.
  std::int64_t Remaining() const;

 private:
  // SubscriptError and OverflowError, thrown out of line so that the checks above stay small.
  [[noreturn]] static void OutOfRange();
  [[noreturn]] static void Overflow();

  std::span<const std::uint8_t> borrowed_;
};

// Readers: each starts at FilePos and moves it past the bytes it covers.
inline std::uint8_t File_Get_Byte(FieldCursor& c) {
  const std::uint8_t b = *c.In(1);
  c.Advance(1);
  return b;
}
// size 2: unsigned 16-bit into a 16-bit field (OverflowError for a high byte of 0x80 or
// more); any other size: the first byte, and FilePos moves by size.
void File_Get_Int(FieldCursor& c, std::int16_t& out, std::int32_t size);
// Two bytes as a signed 16-bit value.
void File_Get_SInt(FieldCursor& c, std::int16_t& out, std::int32_t size);
// n = 1 .. 4 bytes, unsigned. ConversionError for n of 0 or less; OverflowError for more
// than 4 bytes or for a value of 2^31 or more, which the writer never stores.
void File_Get_Long(FieldCursor& c, std::int32_t& out, std::int32_t n);
// u(n) divided by 10^k; k outside 1 .. 9 divides by 0, which fails.
void File_Get_Double(FieldCursor& c, double& out, std::int16_t k, std::int32_t n);
// fixedLen >= 1: fix(fixedLen); else maxLen >= 1: txt(maxLen); else the message
// "File_Get_Byte_Data_Str Error" and txt(1). The text comes without its ending 0.
CpText File_Get_Byte_Data_Str(FieldCursor& c, std::int32_t fixedLen, std::int32_t maxLen);
// The same text where it lies in the cursor's bytes, for a reader that stores it at once.
CpView File_Get_Byte_Data_View(FieldCursor& c, std::int32_t fixedLen, std::int32_t maxLen);
// The same into a record field: the text, one NUL, then spaces (cut to the field).
template <std::size_t N>
void File_Get_Byte_Data_Str(FieldCursor& c, FixedText<N>& out, std::int32_t fixedLen, std::int32_t maxLen) {
  out.AssignEnded(File_Get_Byte_Data_View(c, fixedLen, maxLen));
}

// Writers.
inline std::uint8_t File_Byte_Value(std::int64_t v) { return v < 0 ? 0 : static_cast<std::uint8_t>(v % 256); }
inline void File_Set_Byte(FieldCursor& c, std::uint8_t b) {
  *c.Room(1) = b;
  c.Advance(1);
}
// n bytes of `bytes` from its start; n < 1 writes all of it.
void File_Set_Bytes(FieldCursor& c, std::span<const std::uint8_t> bytes, std::int32_t n);
// size 2: low byte v and 255, high byte v \ 256 (OverflowError for v <= -256); any other
// size: one byte v and 255, and FilePos moves by size.
void File_Set_Int(FieldCursor& c, std::int32_t v, std::int32_t size);
// The low and high byte of the 16-bit pattern of v.
void File_Set_UInt(FieldCursor& c, std::int32_t v, std::int32_t size);
// n bytes of v, least significant first; bits beyond n bytes are dropped. OverflowError for
// a negative v.
void File_Set_Long(FieldCursor& c, std::int64_t v, std::int32_t n);
// v x 10^k rounded half to even, then as File_Set_Long; OverflowError below 0, from 2^31 on
// and for a NaN.
void File_Set_Double(FieldCursor& c, double v, std::int16_t k, std::int32_t n);
// The text (RTrimNull of it) as fix(fixedLen) or txt(maxLen); with neither the message
// "File_Set_Byte_Data_Str Error" and txt(1), the form the reader falls back to.
void File_Set_Byte_Data_Str(FieldCursor& c, CpView text, std::int32_t fixedLen, std::int32_t maxLen);

// 10^k for k = 1 .. 9; 0 for k = 0; for any other k the message "GetValid_Ddl Error!" and 0.
double GetValid_Ddl(std::int16_t k);

// The packed contact reader (core/contact_packing.h) over the cursor's Bytes(). FilePos is
// not used; a text or record that runs past their end throws SubscriptError and
// moves nothing.
// One text of 7-bit characters at (byteIndex, bitOffset), both moved past its ending 0
// character; the text comes without that 0.
CpText File_Get_7Bit_Str(const FieldCursor& c, std::int32_t& byteIndex, std::int32_t& bitOffset);
// One packed contact at byteIndex, which moves to the byte after it: Valid 1, MyFriend 0,
// the head fields and the six texts (ended, cut to their fields).
Contacts File_Get_Compressed_Contact(const FieldCursor& c, std::int32_t& byteIndex);

// For the writer: `value` when it fits `largest`, else `largest`, noted in the cursor's
// Limited.
std::int64_t LimitForFile(FieldCursor& c, std::int64_t value, std::int64_t largest, LimitName what);

}  // namespace tz
