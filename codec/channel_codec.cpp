#include "codec/channel_codec.h"

#include <string>

#include "codec/dispatch.h"
#include "codec/memory_map.h"
#include "core/channel_block.h"
#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/dmr_mode.h"
#include "core/frequency.h"
#include "core/hex_text.h"
#include "core/radio_text.h"
#include "core/list_edit.h"
#include "core/transfer_map.h"
#include "platform/codepage.h"
#include "platform/numbers.h"

namespace tz {
namespace {

using radio_map::ChannelAddr;

// The 2-tone decode byte of a channel without an entry. Every other byte is an entry's
// number, read whole: one past the entries is taken to the nearest and listed (DecodeAll).
constexpr std::uint8_t kNoTone2Decode = 0xFF;

// A 16-bit word of the block; a high byte of 0x80 or more does not fit the signed field.
std::int16_t GetInt16(std::int64_t address) {
  const std::uint16_t w = GetLe16(address);
  if (w >= 0x8000) throw OverflowError("Overflow");
  return static_cast<std::int16_t>(w);
}

// A byte read as signed into a byte field: 128 and above do not fit.
std::uint8_t SignedByteField(std::uint8_t b) {
  const std::int16_t v = SByteToInt(b);
  if (v < 0) throw OverflowError("Overflow");
  return static_cast<std::uint8_t>(v);
}

void EncodeChannelBytes(const ChannelData& r, std::int32_t a) {
  RefusingField(r.RX_Fre, [&] { PutBcd(a, FreToText5(r.RX_Fre), 4); });
  RefusingField(r.Offset_Fre, [&] { PutBcd(a + 4, FreToText5(r.Offset_Fre), 4); });
  // The bytes of several fields; one that does not fit names the field past its bits.
  ForEachPackedChannelByte(
      r, [&](int at, std::initializer_list<PackedPart> parts) { PutPackedByte(a + at, {parts.begin(), parts.size()}); });
  PutByte(a + 10, r.Enc_CTCSS);
  PutByte(a + 11, r.Dec_CTCSS);
  PutLe16(a + 12, r.Enc_DCS);
  PutLe16(a + 14, r.Dec_DCS);
  PutLe16(a + 16, r.Define_CTCSS);
  // Entry n is byte n - 1; "none" is a byte the radio reads as no entry (byte 0 is entry 1).
  RefusingField(r.R2ToneDecGroup, [&] { PutByte(a + 18, r.R2ToneDecGroup < 1 ? kNoTone2Decode : r.R2ToneDecGroup - 1); });
  PutLe32(a + 20, static_cast<std::uint32_t>(r.Call_ID));
  PutByte(a + 24, r.Own_ID);
  PutByte(a + 27, r.ScanList);
  PutByte(a + 28, ListIndexToByte(r.GroupID, 255));
  PutByte(a + 29, r.RPGRCODE_2T);
  PutByte(a + 30, r.RPGRCODE_5T);
  PutByte(a + 31, r.DTMFCode);
  PutByte(a + 32, r.CC);
  PutByte(a + 34, r.EMG_Key);
  SetTextAt(a + 35, r.Name, 16);
  PutByte(a + 51, 0);
  PutByte(a + 53, r.AprsUpKind);
  PutByte(a + 54, r.AprsUpDate);
  PutByte(a + 55, r.DigiAprsUpDate);
  PutByte(a + 56, r.DigiAprsUpNum);
  PutByte(a + 57, IntToByte(r.Offset_Fre_Ex));
  PutByte(a + 58, r.DisturE);
  PutByte(a + 59, r.DisturFreq);
  PutByte(a + 60, r.NormalEmgCode);
  PutByte(a + 62, r.ExtChoice8);
  PutByte(a + 63, r.Arc4Key);
  PutByte(a + radio_map::kChannelExtension, r.ExtNumber1);
  PutByte(a + radio_map::kChannelExtension + 1, r.ExtNumber2);
}

// Whether a frequency surely makes the eight BCD digits of its 10 Hz steps: its steps, before
// rounding, lie within 0 .. 99,999,999. Any other value (the edges, negative, too large, not a
// number) is left to the encoding, which takes the exact rounding.
bool FrequencyDigitsFit(double mhz) {
  const long double steps = static_cast<long double>(mhz) * 100000.0L;
  return steps >= 0 && steps <= 99'999'999.0L;
}

template <class T>
bool FitsByte(const T& v) {
  return v >= 0 && v <= 255;
}
template <class T>
bool FitsLe16(const T& v) {
  return v >= 0 && v <= 0xFFFF;
}

}  // namespace

bool ChannelEncodesAsItStands(const ChannelData& r) {
  return FrequencyDigitsFit(r.RX_Fre) && FrequencyDigitsFit(r.Offset_Fre) && PackedChannelBytesFit(r) &&
         FitsByte(r.Enc_CTCSS) && FitsByte(r.Dec_CTCSS) && FitsLe16(r.Enc_DCS) && FitsLe16(r.Dec_DCS) &&
         FitsLe16(r.Define_CTCSS) && (r.R2ToneDecGroup < 1 || r.R2ToneDecGroup - 1 <= 255) && FitsByte(r.Own_ID) &&
         FitsByte(r.ScanList) && FitsByte(r.RPGRCODE_2T) && FitsByte(r.RPGRCODE_5T) && FitsByte(r.DTMFCode) &&
         FitsByte(r.CC) && FitsByte(r.EMG_Key) && FitsByte(r.AprsUpKind) && FitsByte(r.AprsUpDate) &&
         FitsByte(r.DigiAprsUpDate) && FitsByte(r.DigiAprsUpNum) && FitsByte(r.DisturE) && FitsByte(r.DisturFreq) &&
         FitsByte(r.NormalEmgCode) && FitsByte(r.ExtChoice8) && FitsByte(r.Arc4Key) && FitsByte(r.ExtNumber1) &&
         FitsByte(r.ExtNumber2);
}

// A value that does not fit names its field, then the channel.
void SetCommDataByOneChannel(const ChannelData& r, std::int32_t a) {
  RefusingField(r, [&] { EncodeChannelBytes(r, a); });
}

void SetCommDataByChannel() {
  RunEncoder("SetCommDataByChannelError", [] {
    if (IsWriteMarkNeeded(kMarkChannels)) MarkCommDataBlocks(radio_map::kChannelBitmap, 512);
    const Codeplug& live = EncodeSource();
    for (std::int32_t i = 0; i < kChannelCount; ++i) {
      const ChannelData& r = live.Channels[static_cast<std::size_t>(i)];
      if (r.Valid <= 0) continue;
      // The record's number gives its place in the radio; one outside the table has none.
      const std::int32_t n = r.ID - 1;
      if (n < 0 || n >= kChannelCount) throw SubscriptError("Subscript out of range");
      SetBit(radio_map::kChannelBitmap, n);
      // A dry run asks only what the encoding would refuse or take.
      if (!PreparesSource() && ChannelEncodesAsItStands(r)) continue;
      SetCommDataByOneChannel(r, ChannelAddr(n));
      if (IsWriteMarkNeeded(kMarkChannels)) {
        MarkCommDataBlocks(ChannelAddr(n), 64);
        MarkCommDataBlocks(ChannelAddr(n) + radio_map::kChannelExtension, 64);
        if (Marking().FactoryTestOpen) CodecHooks().FillTestTable(r, 0, -1);
      }
    }
  });
}

bool GetOneChannelFromCommData(ChannelData& record, std::int32_t a) {
  ChannelData t = record;
  CodecLog("Init tempCHData");
  const auto rx = GetBcd(a, 4);
  if (!rx) return false;
  t.RX_Fre = static_cast<double>(*rx) / 100000.0;
  CodecLog("tempCHData.RX_Fre OK");
  const auto offset = GetBcd(a + 4, 4);
  if (!offset) return false;
  t.Offset_Fre = static_cast<double>(*offset) / 100000.0;
  CodecLog("tempCHData.Offset_Fre OK");

  std::uint8_t b = GetByte(a + 8);
  t.Type = b & 3;
  t.Power = (b >> 2) & 3;
  t.WN = (b >> 4) & 3;
  t.Dup = (b >> 6) & 3;
  CodecLog("tempCHData Byte8 OK");
  b = GetByte(a + 9);
  t.Dec_Type = b & 3;
  t.Enc_Type = (b >> 2) & 3;
  t.Invert = (b >> 4) & 1;
  t.OVIE = (b >> 5) & 1;
  t.OacsuSet = (b >> 6) & 1;
  t.TalkAround = (b >> 7) & 1;
  CodecLog("tempCHData Byte9 OK");
  t.Enc_CTCSS = GetByte(a + 10);
  CodecLog("tempCHData.Enc_CTCSS OK");
  t.Dec_CTCSS = GetByte(a + 11);
  CodecLog("tempCHData.Dec_CTCSS OK");
  t.Enc_DCS = GetInt16(a + 12);
  CodecLog("tempCHData.Enc_DCS OK");
  t.Dec_DCS = GetInt16(a + 14);
  CodecLog("tempCHData.Dec_DCS OK");
  t.Define_CTCSS = GetInt16(a + 16);
  CodecLog("tempCHData.Define_CTCSS OK");
  b = GetByte(a + 18);
  t.R2ToneDecGroup = b == kNoTone2Decode ? 0 : b + 1;
  CodecLog("tempCHData.R2ToneDecGroup OK");
  // A contact number with the top bits set is the radio's "no contact".
  if (GetByte(a + 23) < 127) {
    t.Call_ID = static_cast<std::int32_t>(GetLe32(a + 20));
    t.Call_ID_Index = t.Call_ID;
  } else {
    t.Call_ID = 0;
    t.Call_ID_Index = -1;
  }
  CodecLog("tempCHData.Call_ID_Index OK");
  t.Own_ID = GetByte(a + 24);
  CodecLog("tempCHData.Own_ID OK");
  b = GetByte(a + 25);
  t.Ptt_ID = b & 15;
  t.SQLCON = b >> 4;
  CodecLog("tempCHData.Ptt_ID,SQLCON OK");
  b = GetByte(a + 26);
  t.RepLock = b & 15;
  t.RPGA = b >> 4;
  CodecLog("tempCHData.RepLock,RPGA OK");
  t.ScanList = GetByte(a + 27);
  CodecLog("tempCHData.ScanList OK");
  // Read whole, 255 none: a list number past the lists is taken and listed, not read as none.
  t.GroupID = ByteToListIndex(GetByte(a + 28), 254);
  CodecLog("tempCHData.GroupID OK");
  t.RPGRCODE_2T = GetByte(a + 29);
  CodecLog("tempCHData.RPGRCODE_2T OK");
  t.RPGRCODE_5T = GetByte(a + 30);
  CodecLog("tempCHData.RPGRCODE_5T OK");
  t.DTMFCode = GetByte(a + 31);
  CodecLog("tempCHData.DTMFCode OK");
  t.CC = GetByte(a + 32);
  CodecLog("tempCHData.CC OK");
  b = GetByte(a + 33);
  t.Slot = b & 1;
  t.Response = (b >> 1) & 1;
  t.TDMA = (b >> 2) & 3;
  t.TRUNK = (b >> 4) & 1;
  t.BS_Mode = (b >> 5) & 1;
  t.EMG_Kind = (b >> 6) & 1;
  t.Alone = (b >> 7) & 1;
  CodecLog("tempCHData Byte33 OK");
  t.EMG_Key = GetByte(a + 34);
  CodecLog("tempCHData.EMG_Key OK");
  t.Name.Assign(GetTextAt(a + 35, 16));
  CodecLog("tempCHData.Name OK");

  b = GetByte(a + 52);
  t.link_measure = b & 1;
  t.simplex = (b >> 1) & 1;
  t.dup_call = (b >> 2) & 1;
  t.closure = (b >> 3) & 1;
  t.tx_int = (b >> 4) & 3;
  t.roam_forbid = (b >> 6) & 1;
  t.ExtFlag3 = b >> 7;
  // Whole bytes: a value past the field's meanings is taken and listed by the read.
  t.AprsUpKind = GetByte(a + 53);
  t.AprsUpDate = GetByte(a + 54);
  t.DigiAprsUpDate = GetByte(a + 55);
  t.DigiAprsUpNum = GetByte(a + 56);
  t.Offset_Fre_Ex = SByteToInt(GetByte(a + 57));
  t.DisturE = SignedByteField(GetByte(a + 58));
  t.DisturFreq = SignedByteField(GetByte(a + 59));
  t.NormalEmgCode = GetByte(a + 60);
  b = GetByte(a + 61);
  t.mul_emg = b & 1;
  t.random_emg = (b >> 1) & 1;
  t.msg_rec = (b >> 2) & 1;
  t.ExtFlag1 = (b >> 3) & 1;
  t.ExtFlag2 = (b >> 4) & 1;
  t.ChannelAlias = (b >> 5) & 1;
  t.EncryptType = (b >> 6) & 1;
  t.ExtChoice8 = GetByte(a + 62);
  t.Arc4Key = GetByte(a + 63);
  t.ExtNumber1 = GetByte(a + radio_map::kChannelExtension);
  t.ExtNumber2 = GetByte(a + radio_map::kChannelExtension + 1);

  // The editor's slot-mode choice follows from the two slot settings (DmrModeOf); a pair no
  // mode stands for leaves it as it was.
  if (const int mode = DmrModeOf(t.simplex, t.TDMA); mode != kNoDmrMode)
    t.set_tdma_item_en = static_cast<std::uint8_t>(mode);
  CodecLog("Return tempCHData");
  record = t;
  return true;
}

void GetFreFromCommData() {
  std::int32_t i = 0;
  RunDecoder(
      [&] {
        Codeplug& live = Live();
        ResetChannelTable();
        CodecLog("ClearCH OK");
        // Nameless channels are named as they come: no channel is in use after the reset.
        RecordNamer names = NewChannelNamer();
        for (i = 0; i < kChannelCount; ++i) {
          ChannelData& slot = live.Channels[static_cast<std::size_t>(i)];
          ChannelData t = slot;
          t.ID = static_cast<std::int16_t>(i + 1);
          t.Valid = (i >= kMemoryChannelCount || GetBit(radio_map::kChannelBitmap, i)) ? 1 : 0;
          if (CodecHooks().LogEnabled()) {
            CodecLog("Get ChannelDadas" + std::to_string(i) + "," + std::to_string(i / 8) + "," +
                     std::to_string(i / 8) + "," + std::to_string(i / 128) + "," + std::to_string(i % 128));
            CodecLog("tempCHData.ID " + std::to_string(i + 1));
            CodecLog("tempCHData.Valid" + std::to_string(t.Valid));
          }
          if (t.Valid != 1) continue;
          CodecLog("Start GetFreFromCommData Detail");
          const bool decoded = GetOneChannelFromCommData(t, ChannelAddr(i));
          CodecLog("GetFreFromCommData Detail OK");
          if (!decoded) continue;
          if (i < kMemoryChannelCount) {
            CpText name = t.Name.Text();
            CodecLog("Valid tempCHData.Name," + ToUtf8(name));
            if (name.empty()) name = names.Next();
            t.Name.Assign(name);
            names.Add(t.Name.Raw());
            CodecLog("Valid tempCHData.Name OK," + ToUtf8(name));
          } else {
            // The radio's VFO names are not the program's: the program keeps its own.
            t.Name = slot.Name;
            CodecLog("VFO Name");
          }
          slot = t;
          CodecLog("ChannelDadas:" + std::to_string(i) + " OK");
        }
      },
      [&] { return "GetFreFromCommData_Error:" + std::to_string(i) + "---" + DumpArea(ChannelAddr(i), 64); });
}

}  // namespace tz
