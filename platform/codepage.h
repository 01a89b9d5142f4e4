#pragma once
// The one data code page of the program. Record texts, radio names and file texts are
// bytes in this code page; windows convert to and from UTF-8 / QString at the edge.
#include <optional>
#include <string>
#include <string_view>

#include "platform/cp_text.h"

namespace tz {

// Windows code page numbers the program knows: 936 (GBK, double-byte), 1251, 1252.
int DataCodePage();
// Tests and start-up set it; an unknown number is refused and the page stays as it was.
bool SetDataCodePage(int codePage);
// The page the locale chooses: 1251 for Russian, 1252 for German, 936 for everything else.
// `localeName` is a POSIX locale text such as "de_DE.UTF-8" (empty = read LC_ALL, LC_CTYPE, LANG).
int CodePageForLocale(std::string_view localeName);

// Converts data-code-page bytes to UTF-8; bytes the page cannot map become U+FFFD.
std::string ToUtf8(CpView text);
inline std::string ToUtf8(const CpText& text) { return ToUtf8(CpView(text)); }
// Converts UTF-8 to data-code-page bytes; characters the page lacks become "?".
CpText FromUtf8(std::string_view utf8);
// The same, or nothing when the text holds a character the page lacks or is not UTF-8.
std::optional<CpText> FromUtf8Exact(std::string_view utf8);

// True when byte `b` starts a double-byte character in the data code page.
bool IsLeadByte(unsigned char b);
// True when `text` holds a double-byte character (a lead byte), which the texts the radio
// keeps one byte per character cannot take.
bool HasDoubleByte(CpView text);
// The radio reads every text up to its first 0x00 or 0xFF byte (0xFF is erased memory), so a
// character whose byte in the data code page is one of them cannot stand inside a text it
// holds: "я" of code page 1251 and "ÿ" of 1252 are 0xFF. True for such a byte.
constexpr bool RadioEndsTextAt(unsigned char b) { return b == 0x00 || b == 0xFF; }
// The character the radio keeps in place of one whose byte ends its texts: the capital of the
// same letter, which reads the same ("Я" for "я" in 1251, "Ÿ" for "ÿ" in 1252), else "?".
unsigned char InPlaceOfTextEnd(unsigned char b);
// Whether `text` holds a character the radio ends its texts at (a single byte 0x00 or 0xFF,
// or a double-byte character whose second byte is one of them).
bool HasTextEnd(CpView text);
// The text as the radio holds it: each character whose byte ends a text in the radio as
// InPlaceOfTextEnd gives it (a double-byte character whose second byte is 0x00 or 0xFF as
// "?"), every other character as it is. The one rule of every way any text meets the radio:
// the statement of the fields' values, the windows, the list import, an open and the write.
CpText RadioTextForm(CpView text);
// The text as the radio keeps one it holds one byte per character: RadioTextForm, and each
// double-byte character (a lead byte and the byte after it; a lead byte that ends the text
// alone) as "?". The one rule of every way such a text meets the radio.
CpText SingleByteForm(CpView text);
// The longest prefix of `bytes` of at most `maxBytes` bytes that does not split a
// double-byte character.
std::string_view CutBytes(std::string_view bytes, std::size_t maxBytes);
inline CpView CutBytes(CpView text, std::size_t maxBytes) { return CpView::OfBytes(CutBytes(text.Bytes(), maxBytes)); }
// The same for UTF-8 text (used for our own UTF-8 files).
std::string_view CutUtf8(std::string_view utf8, std::size_t maxBytes);
bool IsValidUtf8(std::string_view s);

}  // namespace tz
