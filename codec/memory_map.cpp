/*
 * Gives the codecs typed access to the radio image behind CommData(): bytes, little-endian words,
 * packed BCD, text and bitmap bits at a given address. The writers refuse a value that does not
 * fit by throwing, which RunEncoder turns into EncodeFailed; no value is silently truncated except
 * text, which is cut to its field. The BCD and text writers check their input before they touch
 * the image. Readers report digits that are not decimal as nullopt, leaving the codec to decide
 * what the entry becomes.
 */
#include "codec/memory_map.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/comm_data.h"
#include "core/hex_text.h"
#include "core/transfer_map.h"
#include "platform/codepage.h"
#include "platform/numbers.h"

namespace tz {

// A transfer marks every kind, even one out of range; otherwise the kind must index the test flags
// and be chosen while the factory test is open.
bool IsWriteMarkNeeded(std::int16_t kind) {
  const BlockMarking& m = Marking();
  if (m.TransferMarking) return true;
  if (kind < 0 || kind >= kTestKindCount) return false;
  return m.FactoryTestOpen && m.TestKindFlags[static_cast<std::size_t>(kind)] > 0;
}

void PutByteValue(std::int64_t address, std::int64_t value) {
  if (value < 0 || value > 255) throw OverflowError("Overflow");
  CommData().Set(address, static_cast<std::uint8_t>(value));
}

std::uint8_t GetByte(std::int64_t address) { return CommData().Get(address); }

// A write refuses the byte when a part exceeds its bits. A dry run may clamp instead: 9 in a
// three-bit part becomes 7, and the byte is packed again.
void PutPackedByte(std::int64_t address, std::span<const PackedPart> parts) {
  std::optional<std::uint8_t> b = PackedByte(parts);
  if (!b && CodecState().DryRunSource) {
    // In a dry run each field past its bits is reported with the nearest value its bits hold,
    // and the byte is made of those values.
    std::vector<PackedPart> taken(parts.begin(), parts.end());
    bool all = true;
    for (PackedPart& p : taken) {
      // A part without Store cannot be corrected in its field, so it keeps its value and the
      // second packing still fails.
      if (FitsItsBits(p) || !p.Store) continue;
      const std::int64_t nearest = std::clamp<std::int64_t>(p.Value, 0, LargestOf(p));
      // Copied because the lambda is kept with the taken value and may run after `taken` is gone.
      const auto store = p.Store;
      if (!TakeInDryRun({p.Field, std::to_string(p.Value), std::to_string(nearest),
                         [store, nearest](void* at) { store(at, nearest); }})) {
        all = false;
        break;
      }
      p.Value = nearest;
    }
    if (all) b = PackedByte(taken);
  }
  if (!b) {
    // Looks at the caller's parts, not the clamped copies, so the note names the value really
    // held.
    NoteRefusedValue(OverflowingPart(parts));
    throw OverflowError("Overflow");
  }
  PutByteValue(address, *b);
}

void PutLe16Value(std::int64_t address, std::int64_t value) {
  if (value < 0 || value > 0xFFFF) throw OverflowError("Overflow");
  std::uint8_t* p = CommData().Span(address, 2);
  p[0] = static_cast<std::uint8_t>(value & 0xFF);
  p[1] = static_cast<std::uint8_t>(value >> 8);
}

void PutLe32(std::int64_t address, std::uint32_t value) {
  std::uint8_t* p = CommData().Span(address, 4);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint16_t GetLe16(std::int64_t address) {
  const std::uint8_t* p = static_cast<const CommImage&>(CommData()).Span(address, 2);
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t GetLe32(std::int64_t address) {
  const std::uint8_t* p = static_cast<const CommImage&>(CommData()).Span(address, 4);
  // Each byte is widened to unsigned first: a byte of 0x80 or more shifted by 24 would overflow a
  // signed int.
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

std::string DecimalDigits(std::int64_t value, int width) { return ZeroPaddedText(value, width); }

namespace {

// The digits packed two to a byte into `out`, after every one was checked: a fault leaves
// `out` as it was.
void PackBcd(std::string_view digits, int bytes, std::uint8_t* out) {
  for (int i = 0; i < bytes; ++i)
    out[i] = static_cast<std::uint8_t>(((digits[2 * i] - '0') << 4) | (digits[2 * i + 1] - '0'));
}

// The length must match exactly, two digits per byte; short text is not padded here.
void CheckBcdDigits(std::string_view digits, int bytes) {
  if (bytes < 0 || static_cast<int>(digits.size()) != 2 * bytes) throw ConversionError("digits do not fit");
  for (char c : digits)
    if (c < '0' || c > '9') throw ConversionError("not a decimal digit");
}

}  // namespace

std::vector<std::uint8_t> BcdBytes(std::string_view digits, int bytes) {
  CheckBcdDigits(digits, bytes);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(bytes));
  PackBcd(digits, bytes, out.data());
  return out;
}

void PutBcd(std::int64_t address, std::string_view digits, int bytes) {
  // Written in place: a write encodes thousands of frequencies and IDs this way.
  CheckBcdDigits(digits, bytes);
  PackBcd(digits, bytes, CommData().Span(address, bytes));
}

std::string HexDigitsAt(std::int64_t address, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += ByteToHex2(CommData().Get(address + i));
  return out;
}

// Empty text gives 0. Overflow is not checked, so callers keep to 18 digits or fewer.
std::optional<std::int64_t> DecimalValue(std::string_view digits) {
  std::int64_t v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Bytes 01 01 70 give 10170, which the FM decoder divides by 100 to 101.7. A nibble above 9 shows
// as a letter and gives nullopt.
std::optional<std::int64_t> GetBcd(std::int64_t address, int bytes) {
  return DecimalValue(HexDigitsAt(address, bytes));
}

// The text ends before the first 00 or FF, or after maxLen bytes when neither occurs.
CpText TextBytesAt(std::int64_t address, int maxLen) {
  std::string out;
  for (int i = 0; i < maxLen; ++i) {
    const std::uint8_t b = CommData().Get(address + i);
    if (b == 0x00 || b == 0xFF) break;
    // A byte that begins a double-byte character has no single-byte code: a write could not
    // give it back, so it reads as the "?" the write then sends.
    out.push_back(IsLeadByte(b) ? '?' : static_cast<char>(b));
  }
  return CpText::OfBytes(std::move(out));
}

void PutSingleByteText(std::int64_t address, CpView name, int size, std::uint8_t pad) {
  const std::string_view text = name.Bytes();
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(std::max(size, 0)));
  // Only the bytes kept after the cut are checked, so a character past the field does not cause a
  // refusal.
  if (!HoldsAsSingleByteText(CpView::OfBytes(text.substr(0, n)))) throw ConversionError("no single-byte code");
  std::uint8_t* p = CommData().Span(address, size);
  std::copy_n(text.begin(), n, p);
  std::fill(p + n, p + size, pad);
}

int HexDigitValue(char c) {
  const int v = HexDigitOrNone(c);
  if (v < 0) throw ConversionError("not a hexadecimal digit");
  return v;
}

// Rounds because a decimal MHz value is rarely exact in binary: 0.6 gives 60000.
std::int32_t TenHzCount(double mhz) {
  const long double units = RoundHalfEvenL(static_cast<long double>(mhz) * 100000.0L);
  // Written as a negated range test so that NaN is refused too.
  if (!(units >= 0 && units <= static_cast<long double>(INT32_MAX))) throw OverflowError("Overflow");
  return static_cast<std::int32_t>(units);
}

// Bits count from the lowest of each byte: n = 10 is bit 2 of the byte at base + 1.
bool GetBit(std::int64_t base, std::int32_t n) { return (CommData().Get(base + n / 8) >> (n % 8)) & 1; }

void SetBit(std::int64_t base, std::int32_t n) {
  CommImage& img = CommData();
  img.Set(base + n / 8, static_cast<std::uint8_t>(img.Get(base + n / 8) | (1u << (n % 8))));
}

void ClearBit(std::int64_t base, std::int32_t n) {
  CommImage& img = CommData();
  img.Set(base + n / 8, static_cast<std::uint8_t>(img.Get(base + n / 8) & ~(1u << (n % 8))));
}

// Upper case without leading zeros, so 10 gives "A" and 0 gives "0"; a negative value prints as
// its 64-bit two's complement.
std::string HexText(std::int64_t value) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(value));
  return buf;
}

}  // namespace tz
