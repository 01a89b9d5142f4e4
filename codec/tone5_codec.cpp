/*
 * Copies the 5-tone settings, symbol table, start and end codes, decode codes and encode codes
 * between the codeplug and the radio's memory image. Two slot formats are in play: decode codes
 * hold one symbol per byte, encode codes and the start and end codes pack two. Each format has a
 * put and a get helper whose offsets must match. The encoder checks symbol counts before writing
 * symbols, whereas the decoder limits how many it reads and keeps the count as found. Decoding
 * works on a copy that replaces the live record at the end.
 */
#include "codec/tone5_codec.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "codec/dispatch.h"
#include "codec/memory_map.h"
#include "core/codeplug.h"
#include "core/transfer_map.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"

namespace tz {
namespace {

constexpr std::int32_t kTone5Set = radio_map::kTone5Settings;
// Encode code n (1..100) and decode code k (1..16).
constexpr std::int32_t CodeAddr(std::int32_t n) { return radio_map::kTone5Codes + 32 * (n - 1); }
// Like CodeAddr, this counts from 1: decode code 1 is at the start of its area.
constexpr std::int32_t InfoCodeAddr(std::int32_t k) { return radio_map::kTone5InfoCodes + 32 * (k - 1); }

// The symbol counts the record's fields can hold: seven ID digits, 13 decode symbols, 40
// encode symbols. A larger count would write into the next slot or read past the field.
constexpr std::uint8_t kIdDigits = 7;
// Thirteen one-byte symbols from offset 3 end at offset 15, directly before the name at 16.
constexpr std::uint8_t kInfoSymbols = FixedText<13>::kSize;
// Forty symbols packed in pairs take 20 bytes, offsets 4 to 23, directly before the name at 24.
constexpr std::uint8_t kCodeSymbols = FixedText<40>::kSize;
constexpr int kNameBytes = 7;

// The count comes in by reference so that a refusal concerns the record's own field, not a local
// copy. When TakesNearest accepts the case nothing is thrown; otherwise a count above the capacity
// raises the overflow.
void CheckCount(const std::uint8_t& count, std::uint8_t capacity) {
  std::int64_t nearest = 0;
  if (TakesNearest(count, 0, capacity, nearest)) return;
  RefusingField(count, [&] {
    if (count > capacity) throw OverflowError("Overflow");
  });
}

// A count read from the radio that is larger than its field (erased memory, say) reads the
// symbols that fit; the count itself is kept as read, for the read to take and list it.
std::uint8_t FitCount(std::uint8_t count, std::uint8_t capacity) { return std::min(count, capacity); }

// The code text with "E", the filler symbol, up to `count` symbols, cut at `count`.
std::string Symbols(std::string_view text, std::size_t count) {
  std::string s(text);
  // The resize works both ways: "12" with count 4 becomes "12EE", and "12345" with count 3 becomes
  // "123".
  s.resize(count, 'E');
  return s;
}

// Writes one decode code, one symbol per byte. Symbol bytes past the count are left as the image
// has them, so the count at offset 2 decides what is valid.
void PutInfoCode(const Tone5Infomation2& e, std::int32_t a) {
  PutByte(a, e.CodeType);
  PutByte(a + 1, e.UncodeAck);
  PutByte(a + 2, e.ToneCount);
  // This has to precede the symbols: with a count of 14 the last one would land on offset 16, the
  // first byte of the name.
  CheckCount(e.ToneCount, kInfoSymbols);
  RefusingField(e.Tones, [&] {
    const std::string symbols = Symbols(e.Tones.View().Bytes(), e.ToneCount);
    for (std::size_t i = 0; i < symbols.size(); ++i) PutByte(a + 3 + static_cast<std::int32_t>(i), HexDigitValue(symbols[i]));
  });
  // A decode code's name is blank-padded; an empty name is all 0x00.
  CpText taken;
  // The view may point into taken, which therefore has to stay alive until the name has been
  // written.
  const CpView name = TakesSingleByteForm(e.ToneShow, e.ToneShow.View(), taken) ? CpView(taken) : e.ToneShow.View();
  RefusingField(e.ToneShow, [&] { PutSingleByteText(a + 16, name, kNameBytes, name.empty() ? 0x00 : ' '); });
}

// Writes an encode, start or end code, two symbols per byte with the first in the high half.
// Offset 0 of the slot is neither written here nor read by Tone5GetCode. The start and end codes
// pass withName as false, which leaves their name bytes alone.
void Tone5PutCode(const Tone5Info& e, std::int32_t a, bool withName) {
  PutByte(a + 1, e.ToneSet);
  PutByte(a + 2, e.ToneCount);
  PutByte(a + 3, e.ToneLong);
  CheckCount(e.ToneCount, kCodeSymbols);
  RefusingField(e.Tones, [&] {
    std::string symbols = Symbols(e.Tones.View().Bytes(), e.ToneCount);
    // An odd count needs a filler for the last low half: "123" goes out as 0x12, 0x3E, while the
    // count byte still says 3.
    if (symbols.size() % 2 == 1) symbols.push_back('E');
    for (std::size_t p = 0; p < symbols.size() / 2; ++p)
      PutByte(a + 4 + static_cast<std::int32_t>(p), HexDigitValue(symbols[2 * p]) * 16 + HexDigitValue(symbols[2 * p + 1]));
  });
  // An encode code's name goes as its field holds it, blanks and NULs included.
  if (withName) {
    // Raw() rather than View(), and 0x00 padding rather than blanks, set this name apart from that
    // of a decode code.
    const CpView raw = e.ToneShow.Raw().substr(0, kNameBytes);
    CpText taken;
    const CpView name = TakesSingleByteForm(e.ToneShow, raw, taken) ? CpView(taken) : raw;
    RefusingField(e.ToneShow, [&] { PutSingleByteText(a + 24, name, kNameBytes, 0x00); });
  }
}

void GetInfoCode(Tone5Infomation2& e, std::int32_t a) {
  // Erased memory (255) reads as 0.
  const auto byte = [](std::uint8_t b) { return b == 255 ? std::uint8_t{0} : b; };
  e.CodeType = byte(GetByte(a));
  e.UncodeAck = byte(GetByte(a + 1));
  e.ToneCount = byte(GetByte(a + 2));
  const std::uint8_t count = FitCount(e.ToneCount, kInfoSymbols);
  std::string symbols;
  for (std::int32_t i = 0; i < count; ++i) symbols += HexText(GetByte(a + 3 + i));
  // A byte above 15 yields more than one hex digit, so the text is cut back to the count. Taking
  // the smaller size keeps the resize from adding NULs.
  symbols.resize(std::min<std::size_t>(symbols.size(), count));
  e.Tones.Assign(CpView::OfBytes(symbols));
  e.ToneShow.Assign(TextBytesAt(a + 16, kNameBytes));
}

// Reverses Tone5PutCode. A count of 255 from erased memory reads 40 symbols, yet ToneCount stays
// 255.
void Tone5GetCode(Tone5Info& e, std::int32_t a, bool withName) {
  e.ToneSet = GetByte(a + 1);
  e.ToneCount = GetByte(a + 2);
  const std::uint8_t count = FitCount(e.ToneCount, kCodeSymbols);
  e.ToneLong = GetByte(a + 3);
  // Rounding up fetches the half-used last byte: count 3 reads two bytes, "123E", and the resize
  // drops the filler.
  std::string symbols = HexDigitsAt(a + 4, (count + 1) / 2);
  symbols.resize(count);
  e.Tones.Assign(CpView::OfBytes(symbols));
  if (withName) AssignTextBytesAt(e.ToneShow, a + 24, kNameBytes);
}

}  // namespace

void SetCommDataBy5Tone() {
  RunEncoder("SetCommDataBy5ToneError", [] {
    const Tone5Data& t = EncodeSource().RadioData.Tone5Data;
    PutByte(kTone5Set, t.Ptt_ID);
    PutByte(kTone5Set + 0x01, t.UncodeAck);
    PutByte(kTone5Set + 0x02, t.UncodeToneSet);
    PutByte(kTone5Set + 0x03, t.UncodeToneCount);
    PutByte(kTone5Set + 0x04, t.UncodeToneLong);
    CheckCount(t.UncodeToneCount, kIdDigits);
    // The raw field is needed because the loops below index up to seven positions without testing
    // the size.
    const std::string_view id = t.UncodeTones2.Raw().Bytes();
    // In a dry run a count past the ID's leading digits takes the count of those digits (a
    // count past seven was taken at seven just above).
    std::int32_t count = std::min<std::int32_t>(t.UncodeToneCount, kIdDigits);
    std::int32_t digits = 0;
    while (digits < kIdDigits && id[static_cast<std::size_t>(digits)] >= '0' && id[static_cast<std::size_t>(digits)] <= '9') ++digits;
    std::int64_t nearest = 0;
    // With "123" in the ID and a count of 5, digits is 3: a dry run goes on with 3, otherwise the
    // loop below throws at the fourth position.
    if (count > digits && TakesNearest(t.UncodeToneCount, 0, digits, nearest)) count = static_cast<std::int32_t>(nearest);
    RefusingField(t.UncodeTones2, [&] {
      // All seven positions are written, with 0 past the count, so no digit of an earlier, longer
      // ID remains. They fill offsets 0x05 to 0x0B, right up to EndTM at 0x0C.
      for (std::int32_t i = 0; i < kIdDigits; ++i) {
        std::int32_t digit = 0;
        if (i < count) {
          const char c = id[static_cast<std::size_t>(i)];
          if (c < '0' || c > '9') throw ConversionError("not a decimal digit");
          digit = c - '0';
        }
        PutByte(kTone5Set + 0x05 + i, digit);
      }
    });
    PutByte(kTone5Set + 0x0C, t.EndTM);
    PutByte(kTone5Set + 0x0D, t.LockOutTM);
    PutByte(kTone5Set + 0x0E, t.UncodeResetTime);
    PutByte(kTone5Set + 0x0F, t.FirstDelay);
    PutByte(kTone5Set + 0x10, t.Beep);
    PutByte(kTone5Set + 0x11, t.ANI_InterChar);
    PutByte(kTone5Set + 0x12, t.StopTimeCode);
    PutByte(kTone5Set + 0x13, t.StopTime);
    PutByte(kTone5Set + 0x14, t.DecodeTime);
    PutByte(kTone5Set + 0x15, t.FirstDelayAfterStop);
    PutByte(kTone5Set + 0x16, t.EncodeDelay);
    PutByte(kTone5Set + 0x17, t.DecodeOptionMask);
    PutByte(kTone5Set + 0x18, t.DecodeOptionFlag);

    for (std::int32_t s = 0; s < kTone5SymbolCount; ++s)
      PutLe16(radio_map::kTone5Standard + 2 * s, t.CurTone5DefineTS[static_cast<std::size_t>(s)]);
    Tone5PutCode(t.Tone5InfoStart, radio_map::kTone5Start, false);
    Tone5PutCode(t.Tone5InfoEnd, radio_map::kTone5End, false);
    // Decode codes have no valid bit, so all of them are written, used or not.
    for (std::int32_t k = 1; k <= kTone5InfoCodeCount; ++k)
      PutInfoCode(t.Tone5Infomation2[static_cast<std::size_t>(k - 1)], InfoCodeAddr(k));

    const bool mark = IsWriteMarkNeeded(kMarkFiveTone);
    if (mark) {
      MarkCommDataBlocks(kTone5Set, 32);
      // One mark covers the start and the end code, 32 bytes each.
      MarkCommDataBlocks(radio_map::kTone5Start, 64);
      MarkCommDataBlocks(radio_map::kTone5Standard, 32);
      MarkCommDataBlocks(radio_map::kTone5InfoCodes, 512);
      // The bitmap is marked even if no encode code is in use; otherwise the radio would not learn
      // that the last one was removed.
      MarkCommDataBlocks(radio_map::kTone5Bitmap, 16);
    }
    for (std::int32_t n = 1; n <= kTone5CodeCount; ++n) {
      const Tone5Info& e = t.Tone5Info[static_cast<std::size_t>(n - 1)];
      // An unused code is neither written nor marked; its missing bit alone tells the radio to
      // ignore the slot.
      if (e.Valid < 1) continue;
      SetBit(radio_map::kTone5Bitmap, n - 1);
      Tone5PutCode(e, CodeAddr(n), true);
      if (mark) MarkCommDataBlocks(CodeAddr(n), 32);
    }
  });
}

void Get5ToneFromCommData() {
  std::int32_t n = 0;
  RunDecoder(
      [&] {
        Tone5Data t = Live().RadioData.Tone5Data;
        t.Ptt_ID = GetByte(kTone5Set);
        t.UncodeAck = GetByte(kTone5Set + 0x01);
        t.UncodeToneSet = GetByte(kTone5Set + 0x02);
        t.UncodeToneCount = GetByte(kTone5Set + 0x03);
        t.UncodeToneLong = GetByte(kTone5Set + 0x04);
        std::string id;
        // Reading stops at the count, so the zeros the encoder puts after the last digit do not
        // become part of the ID.
        for (n = 0; n < FitCount(t.UncodeToneCount, kIdDigits); ++n) id += std::to_string(GetByte(kTone5Set + 0x05 + n));
        t.UncodeTones2.AssignEnded(CpView::OfBytes(id));
        t.EndTM = GetByte(kTone5Set + 0x0C);
        t.LockOutTM = GetByte(kTone5Set + 0x0D);
        t.UncodeResetTime = GetByte(kTone5Set + 0x0E);
        t.FirstDelay = GetByte(kTone5Set + 0x0F);
        t.Beep = GetByte(kTone5Set + 0x10);
        t.ANI_InterChar = GetByte(kTone5Set + 0x11);
        t.StopTimeCode = GetByte(kTone5Set + 0x12);
        t.StopTime = GetByte(kTone5Set + 0x13);
        t.DecodeTime = GetByte(kTone5Set + 0x14);
        t.FirstDelayAfterStop = GetByte(kTone5Set + 0x15);
        t.EncodeDelay = GetByte(kTone5Set + 0x16);
        t.DecodeOptionMask = GetByte(kTone5Set + 0x17);
        t.DecodeOptionFlag = GetByte(kTone5Set + 0x18);

        for (n = 0; n < kTone5SymbolCount; ++n) {
          // A frequency of 3276.8 Hz or more does not fit the table's signed field.
          const std::uint16_t v = GetLe16(radio_map::kTone5Standard + 2 * n);
          // 0x8000 is 32768 tenths of Hz; the cast would turn it into a negative frequency, so the
          // read fails instead.
          if (v >= 0x8000) throw OverflowError("Overflow");
          t.CurTone5DefineTS[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(v);
        }
        Tone5GetCode(t.Tone5InfoStart, radio_map::kTone5Start, false);
        Tone5GetCode(t.Tone5InfoEnd, radio_map::kTone5End, false);
        for (n = 1; n <= kTone5InfoCodeCount; ++n) GetInfoCode(t.Tone5Infomation2[static_cast<std::size_t>(n - 1)], InfoCodeAddr(n));
        for (n = 0; n < kTone5CodeCount; ++n) {
          Tone5Info& e = t.Tone5Info[static_cast<std::size_t>(n)];
          e.Valid = GetBit(radio_map::kTone5Bitmap, n) ? 1 : 0;
          // Without the bit the slot is not read, and the code keeps its former contents from the
          // copy.
          if (e.Valid == 1) Tone5GetCode(e, CodeAddr(n + 1), true);
        }
        Live().RadioData.Tone5Data = t;
      },
      [&] {
        // Several loops share n, and the number alone does not tell which one failed, so the text
        // dumps an area for each of the tables.
        return "Get5ToneFromCommData_Error:" + std::to_string(n) + "---\r\n" + DumpArea(kTone5Set, 32) + "\r\n" +
               DumpArea(radio_map::kTone5Standard + 2 * n, 2) + "\r\n" + DumpArea(radio_map::kTone5Start, 64) + "\r\n" +
               DumpArea(radio_map::kTone5InfoCodes + 32 * n, 32) + "\r\n" + DumpArea(radio_map::kTone5Codes + 32 * n, 32);
      });
}

}  // namespace tz
