#pragma once
// Names in the radio memory image and byte-length checks of typed names.
//
// Radio names use the program's one data code page, so the bytes of a record's name are
// the bytes the radio holds: reading and writing the image copies them unchanged. Every
// address is checked; one outside the image throws ImageRangeError for the caller's trap.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/cp_text.h"

namespace tz {

// The name at `address`: up to `maxLen` bytes, ending at the first 0x00 or 0xFF (erased
// memory), then one NUL, as record fields hold a built text. A name that runs to `maxLen`
// without a terminator loses its trailing blanks.
CpText GetTextAt(std::int32_t address, std::int16_t maxLen);

// Writes exactly `len` bytes: the name's bytes, then 0x00 up to the end of the field. A
// longer name is cut at `len` bytes as the radio field holds it (no terminator when the
// name fills the field). Nothing is written when the field does not fit in the image, nor
// when the bytes written hold a character the radio ends its texts at (HasTextEnd: the radio
// would show the name cut there), which is a ConversionError.
void SetTextAt(std::int32_t address, CpView text, std::int32_t len);

// The address `offset` bytes after `address` in the packed digital-contact area, which
// uses only the first 100000 bytes of every 256 KB block: an address that falls beyond
// them moves on to the start of the next block. One step only, so `address` must lie in
// a used part and `offset` be no longer than a field.
std::int32_t GetContactDataAddr(std::int32_t address, std::int32_t offset);

// As GetTextAt over the packed area from `start` (addresses stepped with
// GetContactDataAddr). Returns the bytes consumed: the terminator's position + 1, or
// `maxLen` when none came; the caller moves its cursor on by that count.
std::int16_t GetPackedTextAt(CpText& text, std::int32_t start, std::int16_t maxLen);

// Writes up to `maxLen` bytes of the name into the packed area from `start`, without
// terminator or filler, and returns the count written (the caller adds the 0x00). Bytes
// holding a character the radio ends its texts at, which would end this text early and shift
// the texts after it, are a ConversionError, and nothing is written.
std::int32_t SetPackedTextAt(std::int32_t start, CpView text, std::int32_t maxLen);

// Byte-length limits of names the user types. `text` is UTF-8 as the windows hold it; the
// length counts bytes in the data code page, the form the name is stored in.
bool IsTooLong(std::string_view text, std::int16_t maxBytes);
// The text cut to at most `maxBytes` data-code-page bytes, never inside a double-byte
// character.
std::string CutToBytes(std::string_view text, std::int16_t maxBytes);

}  // namespace tz
