#pragma once
// Where the radio keeps each table in its address space (core/radio_map.h, included here),
// the marking rule of the encoders, and the value encodings that every codec shares
// (little-endian numbers, packed BCD digits, bitmaps). All access goes through the checked
// radio image: an address outside it throws ImageRangeError, and a value that does not fit
// its bytes throws OverflowError or ConversionError; the codecs trap both as their own
// failure.
#include <cstdint>
#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "codec/dispatch.h"
#include "core/channel_block.h"
#include "core/value_place.h"
#include "core/radio_map.h"
#include "core/radio_text.h"
#include "platform/codepage.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"
#include "platform/text_scans.h"

namespace tz {

// Change-counter numbers of the record types, as the factory test counts them.
enum MarkKind : std::int16_t {
  kMarkChannels = 0,
  kMarkRadioIds = 1,
  kMarkZones = 2,
  kMarkScanLists = 3,
  kMarkSettings = 4,  // general settings, APRS settings and roaming
  kMarkContacts = 5,  // contacts and digital contacts
  kMarkDtmf = 6,
  kMarkTwoTone = 7,
  kMarkFiveTone = 8,
  kMarkAlarm = 9,
  kMarkAddressBook = 10,
  kMarkSms = 12,
  kMarkFm = 13,
  kMarkOneTouch = 15,
  kMarkGroupLists = 16,
  kMarkCodePairs = 17,
  kMarkAutoRepeater = 18,
};

// Whether an encoder marks the blocks it writes: always in a normal write; while the
// factory test is open only for the record types it chose.
bool IsWriteMarkNeeded(std::int16_t kind);

// The memory map itself (radio_map::) is in core/radio_map.h, which the link's pass plan
// shares.

// ---- Value encodings ----

// Runs `body`, the encoding of `field`; a value the encoding cannot hold (OverflowError,
// ConversionError) notes the field for the failure message before it goes on. The value
// helpers below take their value by reference for this: a field of the working tables is
// then named, a computed value is not. `field` may be a whole record or a part of one, for
// bytes made of several fields.
template <class F, class Body>
void RefusingField(const F& field, Body&& body) {
  try {
    body();
  } catch (const OverflowError&) {
    NoteRefusedValue(RefusedField::Of(field));
    throw;
  } catch (const ConversionError&) {
    NoteRefusedValue(RefusedField::Of(field));
    throw;
  }
}

// Held while one record of a list is encoded: a failure that leaves the record notes it
// after what the value helpers noted, so the message names at least its list and record.
class EncodingRecord {
 public:
  template <class R>
  explicit EncodingRecord(const R& record)
      : record_(RefusedField::Of(record)), pending_(std::uncaught_exceptions()) {}
  ~EncodingRecord() {
    if (std::uncaught_exceptions() > pending_) NoteRefusedValue(record_);
  }
  EncodingRecord(const EncodingRecord&) = delete;
  EncodingRecord& operator=(const EncodingRecord&) = delete;

 private:
  RefusedField record_;
  int pending_;
};

void PutByteValue(std::int64_t address, std::int64_t value);
void PutLe16Value(std::int64_t address, std::int64_t value);

// In a dry run, a whole-number field outside lo..hi is reported with the nearest value in
// that range (TakeInDryRun): true, and `nearest` holds it for the encoding to go on with.
// False outside a dry run, for a value inside the range, another type of value, or one the
// source does not hold.
template <class T>
bool TakesNearest(const T& field, std::int64_t lo, std::int64_t hi, std::int64_t& nearest) {
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    const auto v = static_cast<std::int64_t>(field);
    if (v >= lo && v <= hi) return false;  // the common case: nothing to take
    if (!CodecState().DryRunSource) return false;
    lo = std::max<std::int64_t>(lo, std::numeric_limits<T>::min());
    hi = std::min<std::int64_t>(hi, static_cast<std::int64_t>(std::numeric_limits<T>::max()));
    if ((v >= lo && v <= hi) || lo > hi) return false;
    nearest = std::clamp(v, lo, hi);
    return TakeInDryRun(TakenNumber(field, static_cast<T>(nearest)));
  } else {
    return false;
  }
}

// One byte of a value that must hold 0..255 (OverflowError otherwise).
// The byte PutByte writes of `value`: the value itself, or in a dry run the nearest one taken;
// a value outside 0..255 is noted and OverflowError thrown. A dry run that only asks what
// the radio refuses calls this alone.
template <class T>
std::int64_t ByteToPut(const T& value) {
  std::int64_t nearest = 0;
  if (TakesNearest(value, 0, 255, nearest)) return nearest;
  const auto v = static_cast<std::int64_t>(value);
  if (v < 0 || v > 255) RefusingField(value, [] { throw OverflowError("Overflow"); });
  return v;
}
template <class T>
void PutByte(std::int64_t address, const T& value) {
  PutByteValue(address, ByteToPut(value));
}
std::uint8_t GetByte(std::int64_t address);
// The byte several fields make (PackedByte of core/channel_block.h). A part outside its own
// bits is taken at the nearest value they hold in a dry run; otherwise it is noted and
// OverflowError thrown.
void PutPackedByte(std::int64_t address, std::span<const PackedPart> parts);
// Little-endian numbers. PutLe16 takes 0..65535 (OverflowError otherwise); PutLe32 the low
// 32 bits of the value.
template <class T>
void PutLe16(std::int64_t address, const T& value) {
  std::int64_t nearest = 0;
  if (TakesNearest(value, 0, 0xFFFF, nearest)) return PutLe16Value(address, nearest);
  RefusingField(value, [&] { PutLe16Value(address, static_cast<std::int64_t>(value)); });
}
void PutLe32(std::int64_t address, std::uint32_t value);
std::uint16_t GetLe16(std::int64_t address);
std::uint32_t GetLe32(std::int64_t address);

// `value` as decimal digits, at least `width` of them ("00000000" style): 1234567, 8 gives
// "01234567". A negative value keeps its sign, so it never passes as digits.
std::string DecimalDigits(std::int64_t value, int width);
// The bytes of a text of decimal digits packed two per byte, the first digit in the high
// nibble: "43850000" gives 43 85 00 00. ConversionError for any other character or a count
// that is not exactly 2 x `bytes`.
std::vector<std::uint8_t> BcdBytes(std::string_view digits, int bytes);
// BcdBytes written at `address`.
void PutBcd(std::int64_t address, std::string_view digits, int bytes);
// A whole number as 2 x `bytes` decimal digits, packed so (a negative one or one too long
// fails, and so does one above `largest` where the radio takes fewer than the digits hold).
// The number PutBcdNumber writes of `value`: the value itself, or in a dry run the nearest one
// taken; one above `largest` (OverflowError) or below 0 (ConversionError: no digits spell
// it) is noted and refused. A dry run that only asks what the radio refuses calls this alone.
template <class T>
std::int64_t BcdNumberToPut(const T& value, int bytes, std::int64_t largest = -1) {
  if (largest < 0) {
    largest = 0;
    for (int i = 0; i < 2 * bytes && i < 18; ++i) largest = largest * 10 + 9;
  }
  std::int64_t nearest = 0;
  if (TakesNearest(value, 0, largest, nearest)) return nearest;
  const auto v = static_cast<std::int64_t>(value);
  if (v > largest) RefusingField(value, [] { throw OverflowError("Overflow"); });
  if (v < 0) RefusingField(value, [] { throw ConversionError("not a decimal digit"); });
  return v;
}
template <class T>
void PutBcdNumber(std::int64_t address, const T& value, int bytes, std::int64_t largest = -1) {
  const std::int64_t v = BcdNumberToPut(value, bytes, largest);
  RefusingField(value, [&] { PutBcd(address, DecimalDigits(v, 2 * bytes), bytes); });
}
// The two upper-case hexadecimal digits of each of `bytes` bytes from `address`, first
// byte first.
std::string HexDigitsAt(std::int64_t address, int bytes);
// The number those digits spell when every one is decimal, else nothing.
std::optional<std::int64_t> GetBcd(std::int64_t address, int bytes);
// The decimal value of a text of hexadecimal digits, nothing when one is not decimal.
std::optional<std::int64_t> DecimalValue(std::string_view digits);

// Texts that the radio keeps one byte per character (call signs, power-on texts, signalling
// code names): the bytes from `address` up to the first 0x00 or 0xFF, at most `maxLen`. A
// byte that the data code page takes as the start of a double-byte character reads as "?",
// so that what a read takes PutSingleByteText writes back.
CpText TextBytesAt(std::int64_t address, int maxLen);
// A signalling code's name read as TextBytesAt into its field. A name that a terminator
// ended is a built text: one NUL follows it.
template <std::size_t N>
void AssignTextBytesAt(FixedText<N>& field, std::int64_t address, int maxLen) {
  const CpText name = TextBytesAt(address, maxLen);
  if (name.size() < static_cast<std::size_t>(maxLen))
    field.AssignEnded(name);
  else
    field.Assign(name);
}
// Whether the radio holds `written` (the bytes an encoder writes of a text) as it is, one byte
// per character: no double-byte character, and no character it ends its texts at before the
// first NUL (a NUL ends the text; the padding after it is no part of it). Bytes of 7 bits hold
// neither: the characters are asked only of bytes where a scan finds one above.
inline bool HoldsAsSingleByteText(CpView written) {
  const std::string_view b = written.Bytes();
  return !MayHoldHighByte(b.data(), b.size()) || (!HasDoubleByte(written) && !HasTextEnd(UpToNul(written)));
}
// Whether the radio holds `written` as it is: no character it ends its texts at before the first
// NUL, which bytes without a 0xFF never hold.
inline bool HoldsAsRadioText(CpView written) {
  const std::string_view b = written.Bytes();
  return !MayHoldTextEnd(b.data(), b.size()) || !HasTextEnd(UpToNul(written));
}
// Writes `size` bytes: byte i of `text` while there is one, then `pad`. A double-byte
// character among the bytes written has no single-byte code, and a character the radio ends
// its texts at would cut the text: ConversionError, and nothing is written.
void PutSingleByteText(std::int64_t address, CpView text, int size, std::uint8_t pad);
// In a dry run, a text field of which `written` (the bytes an encoder writes of it) is no text
// the radio holds as it is (HoldsAsSingleByteText) is reported with its single-byte form
// (SingleByteForm of the field's text, TakeInDryRun): true, and `taken` holds that form for
// the encoding to go on with.
template <std::size_t N>
bool TakesSingleByteForm(const FixedText<N>& field, CpView written, CpText& taken) {
  // A field of 7 bits holds what any of its bytes are written as.
  if (!MayHoldHighByte(field.bytes.data(), N) || !CodecState().DryRunSource || HoldsAsSingleByteText(written))
    return false;
  taken = SingleByteForm(field.View());
  return TakeInDryRun(TakenText(field, taken));
}
// The same of a text the radio holds in any characters: one holding a character the radio ends
// its texts at is reported with its form (RadioTextForm of the field's text).
template <std::size_t N>
bool TakesRadioTextForm(const FixedText<N>& field, CpView written, CpText& taken) {
  // A field without a byte 0xFF holds what any of its bytes are written as.
  if (!MayHoldTextEnd(field.bytes.data(), N) || !CodecState().DryRunSource || HoldsAsRadioText(written)) return false;
  taken = RadioTextForm(field.View());
  return TakeInDryRun(TakenText(field, taken));
}
// The same of a text field (RTrimNull of it); in a dry run a text the radio does not hold as it
// is is taken as TakesSingleByteForm says.
template <std::size_t N>
void PutSingleByteText(std::int64_t address, const FixedText<N>& field, int size, std::uint8_t pad) {
  const CpView text = field.View();
  CpText taken;
  if (TakesSingleByteForm(field, CpView::OfBytes(text.Bytes().substr(0, std::max(size, 0))), taken))
    return PutSingleByteText(address, taken, size, pad);
  RefusingField(field, [&] { PutSingleByteText(address, text, size, pad); });
}
// The same of the text of a field as readers take it (RTrimNull of it), looked at only when the
// field's bytes may hold such a character.
template <std::size_t N>
bool TakesRadioTextForm(const FixedText<N>& field, CpText& taken) {
  return MayHoldTextEnd(field.bytes.data(), N) && TakesRadioTextForm(field, field.View(), taken);
}
// SetTextAt (core/radio_text.h) of a text field (RTrimNull of it): in a dry run a text holding
// a character the radio ends its texts at is taken as TakesRadioTextForm says; a write refuses
// it, naming the field (the statement refused it before the encoders ran).
template <std::size_t N>
void SetTextAt(std::int32_t address, const FixedText<N>& field, std::int32_t len) {
  const CpView text = field.View();
  CpText taken;
  if (TakesRadioTextForm(field, CpView::OfBytes(text.Bytes().substr(0, static_cast<std::size_t>(std::max(len, 0)))), taken))
    return SetTextAt(address, CpView(taken), len);
  RefusingField(field, [&] { SetTextAt(address, text, len); });
}

// The value 0..15 of one hexadecimal digit ("0".."9", "A".."F", either case); ConversionError
// for any other character.
int HexDigitValue(char c);

// A frequency as a count of 10 Hz (MHz x 100000, ties to even). OverflowError when the count
// is negative or does not fit a signed 32-bit number.
std::int32_t TenHzCount(double mhz);

// Bitmaps: bit (n mod 8) of byte `base` + n div 8.
bool GetBit(std::int64_t base, std::int32_t n);
void SetBit(std::int64_t base, std::int32_t n);
void ClearBit(std::int64_t base, std::int32_t n);

// Upper-case hexadecimal without leading zeros: the failure messages show addresses so, and
// the signalling codes and keys spell a lone digit so.
std::string HexText(std::int64_t value);

}  // namespace tz
