/*
 * Copies the 2-tone and DTMF settings between the codeplug and the radio's memory image, one
 * encoder and one decoder for each. The encoders read EncodeSource(), write bytes through the
 * address helpers and mark the touched blocks when their write mark asks for it. The decoders read
 * the same offsets, so a change to a layout has to be made on both sides. The DTMF record and the
 * main 2-tone record are built in a local and assigned to Live() in one step, while the 2-tone
 * decode entries are updated in place.
 */
#include "codec/tone2_dtmf_codec.h"

#include <cstdint>
#include <string>

#include "codec/dispatch.h"
#include "codec/memory_map.h"
#include "core/codeplug.h"
#include "core/comm_data.h"
#include "core/defaults.h"
#include "core/record_in_use.h"
#include "core/transfer_map.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"

namespace tz {
namespace {

// ---- 2-tone ----
constexpr std::int32_t kTone2Set = radio_map::kTone2Settings + 9;  // the seven bytes used
// Codes count from 1 here, so code 1 sits at the start of the area and code 24 at 16 * 23 = 368
// bytes into it. Callers with a counter from 0 must add 1.
constexpr std::int32_t Tone2CodeAddr(std::int32_t n) { return radio_map::kTone2Codes + 16 * (n - 1); }  // n 1..24
constexpr std::int32_t Tone2DecodeAddr(std::int32_t h) { return radio_map::kTone2Decodes + 32 * h; }    // h 0..15

// Two tones in tenths of Hz, each two bytes, low byte first.
void PutTones(std::int32_t a, double first, double second) {
  // The tenths are kept in the integer: 1000.0 Hz becomes 10000, or 0x2710, and is stored as 0x10,
  // 0x27.
  PutLe16(a, ToInt32(first * 10));
  PutLe16(a + 2, ToInt32(second * 10));
}
// The divisor is a double so that the tenth survives: 10005 reads as 1000.5, not 1000.
double GetTone(std::int32_t a) { return GetLe16(a) / 10.0; }

// ---- DTMF ----
constexpr std::int32_t kDtmfSet = radio_map::kDtmfSettings;
constexpr std::int32_t DtmfSpecialAddr(int i) { return radio_map::kDtmfSpecialCodes + 16 * i; }  // start, end, kill, stun
constexpr std::int32_t DtmfCodeAddr(std::int32_t n) { return radio_map::kDtmfCodes + 16 * n; }
// This is both the longest code and the slot size, so a code of 16 symbols fills its slot and has
// no 0xFF after it.
constexpr int kDtmfSymbols = 16;

// A length beyond the text names the length; a symbol that is not hex the text.
void PutDtmfCode(std::int32_t a, const DTMFCodeEntry& code) {
  // The slot is written in full whatever the length, which clears the tail of a longer code left
  // there. A length of zero or less gives sixteen 0xFF bytes.
  const std::string_view text = code.Code.View().Bytes();
  // In a dry run a length past the symbols takes the count of the symbols there are.
  std::int32_t length = code.Length;
  std::int64_t nearest = 0;
  const auto symbols = static_cast<std::int64_t>(text.size());
  // With 16 or more symbols the upper limit is opened to 0x7FFF, because the loop below stops at
  // 16 anyway. Length 20 over 16 symbols therefore needs no correction, while length 5 over 3
  // symbols becomes 3 in a dry run and throws otherwise.
  if (code.Length > 0 && TakesNearest(code.Length, 0, symbols >= kDtmfSymbols ? 0x7FFF : symbols, nearest))
    length = static_cast<std::int32_t>(nearest);
  for (int i = 0; i < kDtmfSymbols; ++i) {
    std::int32_t b = 0xFF;
    if (i < length) {
      if (i >= static_cast<int>(text.size())) {
        // The field is noted before the throw, so that the refusal names the length and not the
        // text.
        NoteRefusedValue(RefusedField::Of(code.Length));
        throw ConversionError("fewer symbols than the length");
      }
      RefusingField(code.Code, [&] { b = HexDigitValue(text[static_cast<std::size_t>(i)]); });
    }
    PutByte(a + i, b);
  }
}

// The symbols up to the first byte above 15.
void GetDtmfCode(std::int32_t a, DTMFCodeEntry& code) {
  static const char* digits = "0123456789ABCDEF";
  std::string text;
  for (int i = 0; i < kDtmfSymbols; ++i) {
    const std::uint8_t b = GetByte(a + i);
    // The end marker 0xFF stops the loop, and so does any other byte that is no symbol. Bytes
    // 0x01, 0x0A, 0xFF give "1A".
    if (b > 15) break;
    text.push_back(digits[b]);
  }
  code.Code.Assign(CpView::OfBytes(text));
  // The radio stores no length; it is derived from the symbols found and so stays within 0..16.
  code.Length = static_cast<std::int16_t>(text.size());
}

}  // namespace

// Entries not in use are skipped, and bits are set here but not cleared. The two bitmaps must
// therefore be clear beforehand for a skipped entry to read back as unused.
void SetCommDataBy2Tone() {
  RunEncoder("SetCommDataBy2ToneError", [] {
    const Codeplug& live = EncodeSource();
    const Tone2Data& t = live.RadioData.Tone2Data;
    PutByte(kTone2Set, t.Tone1);
    PutByte(kTone2Set + 1, t.Tone2);
    PutByte(kTone2Set + 2, t.LongTone);
    PutByte(kTone2Set + 3, t.Interval);
    PutByte(kTone2Set + 4, t.ResetTime);
    PutByte(kTone2Set + 5, t.Beep);
    PutByte(kTone2Set + 6, t.DecodeType);
    const bool mark = IsWriteMarkNeeded(kMarkTwoTone);
    for (std::int32_t n = 1; n <= kTone2CodeCount; ++n) {
      const tone2inf& e = t.tone2inf[static_cast<std::size_t>(n - 1)];
      if (e.Valid < 1) continue;
      const std::int32_t a = Tone2CodeAddr(n);
      // The bitmap counts from 0 while the address counts from 1: code 1 has bit 0.
      SetBit(radio_map::kTone2Bitmap, n - 1);
      PutTones(a, e.FirstTone, e.SecondTone);
      // The name takes bytes 8 to 15, the end of the 16-byte slot, so a longer one would run into
      // the next code.
      PutSingleByteText(a + 8, e.ToneShow, 8, 0x00);
      if (mark) MarkCommDataBlocks(a, 16);
    }
    if (mark) {
      MarkCommDataBlocks(radio_map::kTone2Bitmap, 16);
      // The mark starts at the area itself, not at kTone2Set: the seven bytes from offset 9 end
      // exactly at byte 16.
      MarkCommDataBlocks(radio_map::kTone2Settings, 16);
    }
    for (std::int32_t h = 0; h < kTone2DecodeCount; ++h) {
      const Tone2_Decode& e = live.Tone2Decodes[static_cast<std::size_t>(h)];
      if (!InUse(e)) continue;
      const std::int32_t a = Tone2DecodeAddr(h);
      SetBit(radio_map::kTone2DecodeBitmap, h);
      PutTones(a, e.FirstTone, e.SecondTone);
      PutByte(a + 4, e.Decode_ACK);
      PutSingleByteText(a + 5, e.ToneShow, 17, 0x00);
      if (mark) MarkCommDataBlocks(a, 32);
    }
    if (mark) MarkCommDataBlocks(radio_map::kTone2DecodeBitmap, 16);
  });
}

// The counter n is declared outside both lambdas so that the failure text can tell which entry was
// being read. Both loops use it.
void Get2ToneFromCommData() {
  std::int32_t n = 0;
  RunDecoder(
      [&] {
        Tone2Data t{};
        // The decode settings the radio does not carry take the values a new codeplug holds,
        // which this model's file gives them back too: a save after a read keeps them as read.
        InitTwoToneDecodeSettings(t);
        t.Tone1 = GetByte(kTone2Set);
        t.Tone2 = GetByte(kTone2Set + 1);
        t.LongTone = GetByte(kTone2Set + 2);
        t.Interval = GetByte(kTone2Set + 3);
        t.ResetTime = GetByte(kTone2Set + 4);
        t.Beep = GetByte(kTone2Set + 5);
        t.DecodeType = GetByte(kTone2Set + 6);
        for (n = 0; n < kTone2CodeCount; ++n) {
          tone2inf& e = t.tone2inf[static_cast<std::size_t>(n)];
          // Encode codes carry IDs from 1, the decode entries further down from 0.
          e.ID = static_cast<std::int16_t>(n + 1);
          e.Valid = GetBit(radio_map::kTone2Bitmap, n) ? 1 : 0;
          // An unused code keeps what the fresh record holds, not what the codeplug held before
          // the read.
          if (e.Valid == 0) continue;
          const std::int32_t a = Tone2CodeAddr(n + 1);
          e.FirstTone = GetTone(a);
          e.SecondTone = GetTone(a + 2);
          AssignTextBytesAt(e.ToneShow, a + 8, 8);
        }
        Live().RadioData.Tone2Data = t;

        auto& decodes = Live().Tone2Decodes;
        for (n = 0; n < kTone2DecodeCount; ++n) {
          Tone2_Decode& e = decodes[static_cast<std::size_t>(n)];
          e.Valid = GetBit(radio_map::kTone2DecodeBitmap, n) ? 1 : 0;
          e.ID = static_cast<std::int16_t>(n);
          if (e.Valid == 0) continue;
          const std::int32_t a = Tone2DecodeAddr(n);
          e.FirstTone = GetTone(a);
          e.SecondTone = GetTone(a + 2);
          e.Decode_ACK = GetByte(a + 4);
          AssignTextBytesAt(e.ToneShow, a + 5, 17);
        }
      },
      [&] {
        return "Get2ToneFromCommData_Error:" + std::to_string(n) + "---\r\n" + DumpArea(radio_map::kTone2Settings, 16) +
               "\r\n" + DumpArea(radio_map::kTone2Codes + 16 * n, 16) + "\r\n" + DumpArea(Tone2DecodeAddr(n), 32);
      });
}

// Special codes and numbered codes have no valid bitmap: an unused one goes out as a slot of 0xFF,
// which the decoder turns into an empty text of length 0.
void SetCommDataByDTMF() {
  RunEncoder("SetCommDataByDTMFError", [] {
    const DTMFData& d = EncodeSource().RadioData.DTMFData;
    // Every byte is the value the data hold: a value the radio does not take was refused
    // before the encoders ran.
    PutByte(kDtmfSet, d.InterCode);
    PutByte(kDtmfSet + 1, d.GroupCode);
    PutByte(kDtmfSet + 2, d.UncodeAck);
    PutByte(kDtmfSet + 3, d.DTMF_TM);
    PutByte(kDtmfSet + 4, d.EncodeDelay);
    PutByte(kDtmfSet + 5, d.DTMF_DECTM);
    const std::string_view id = d.DTMFID.View().Bytes();
    for (int i = 0; i < 3; ++i) {
      std::int32_t digit = 0;
      // Positions past the end of a short ID are sent as 0, so "12" goes out as 1, 2, 0.
      // Characters after the third are not sent.
      if (i < static_cast<int>(id.size())) {
        const char c = id[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') {
          NoteRefusedValue(RefusedField::Of(d.DTMFID));
          throw ConversionError("not a decimal digit");
        }
        digit = c - '0';
      }
      PutByte(kDtmfSet + 6 + i, digit);
    }
    PutByte(kDtmfSet + 9, d.DTMF_Beep);
    PutByte(kDtmfSet + 10, d.DTMF_ENDTM);
    PutByte(kDtmfSet + 11, d.DTMF_LOCKOUTTM);
    PutByte(kDtmfSet + 12, d.PTTID);
    PutByte(kDtmfSet + 13, d.D_Code);
    PutDtmfCode(DtmfSpecialAddr(0), d.DTMFEncStart);
    PutDtmfCode(DtmfSpecialAddr(1), d.DTMFEncEnd);
    PutDtmfCode(DtmfSpecialAddr(2), d.DTMFKill);
    PutDtmfCode(DtmfSpecialAddr(3), d.DTMFStun);
    for (std::int32_t n = 0; n < kDtmfCodeCount; ++n) PutDtmfCode(DtmfCodeAddr(n), d.DTMFEncInfo[static_cast<std::size_t>(n)]);
    if (IsWriteMarkNeeded(kMarkDtmf)) {
      // One mark has to serve both the settings (16 bytes) and the four special codes (4 * 16
      // bytes), which makes 80.
      MarkCommDataBlocks(kDtmfSet, 80);
      MarkCommDataBlocks(radio_map::kDtmfCodes, 256);
    }
  });
}

void GetDTMFFromCommData() {
  RunDecoder(
      [] {
        // Starting from the live record keeps the fields that are not read below.
        DTMFData d = Live().RadioData.DTMFData;
        // Whole bytes: a value the radio holds outside what a field takes is taken to the
        // nearest value inside and listed by the read.
        d.InterCode = GetByte(kDtmfSet);
        d.GroupCode = GetByte(kDtmfSet + 1);
        d.UncodeAck = GetByte(kDtmfSet + 2);
        d.DTMF_TM = GetByte(kDtmfSet + 3);
        d.EncodeDelay = GetByte(kDtmfSet + 4);
        d.DTMF_DECTM = GetByte(kDtmfSet + 5);
        std::string id;
        for (int i = 0; i < 3; ++i) {
          const std::uint8_t b = GetByte(kDtmfSet + 6 + i);
          // One byte above 9 discards the digits already collected: 1, 2, 0xFF gives "000", not
          // "12".
          if (b > 9) {
            id = "000";
            break;
          }
          id.push_back(static_cast<char>('0' + b));
        }
        d.DTMFID.AssignEnded(CpView::OfBytes(id));
        d.DTMF_Beep = GetByte(kDtmfSet + 9);
        d.DTMF_ENDTM = GetByte(kDtmfSet + 10);
        d.DTMF_LOCKOUTTM = GetByte(kDtmfSet + 11);
        d.PTTID = GetByte(kDtmfSet + 12);
        d.D_Code = GetByte(kDtmfSet + 13);
        GetDtmfCode(DtmfSpecialAddr(0), d.DTMFEncStart);
        GetDtmfCode(DtmfSpecialAddr(1), d.DTMFEncEnd);
        GetDtmfCode(DtmfSpecialAddr(2), d.DTMFKill);
        GetDtmfCode(DtmfSpecialAddr(3), d.DTMFStun);
        for (std::int32_t n = 0; n < kDtmfCodeCount; ++n) GetDtmfCode(DtmfCodeAddr(n), d.DTMFEncInfo[static_cast<std::size_t>(n)]);
        Live().RadioData.DTMFData = d;
      },
      [] { return "GetDTMFFromCommData_Error:---\r\n" + DumpArea(kDtmfSet, 16); });
}

}  // namespace tz
