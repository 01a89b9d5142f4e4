#include "codec/fm_am_codec.h"

#include <string>

#include "codec/dispatch.h"
#include "codec/memory_map.h"
#include "core/codeplug.h"
#include "core/frequency.h"
#include "core/radio_text.h"
#include "core/record_in_use.h"
#include "core/transfer_map.h"

namespace tz {
namespace {

constexpr std::int32_t kBitmapChannels = 100;

constexpr std::int32_t FmAddr(std::int32_t i) { return i == kFmVfo ? radio_map::kFmVfo : radio_map::kFm + i * 4; }
constexpr std::int32_t AmAddr(std::int32_t i) { return i == kAmVfo ? radio_map::kAmVfo : radio_map::kAm + i * 32; }

// The bitmap bits of channel i (the VFO entry has none).
template <class Entry>
void PutBits(const Entry& e, std::int32_t i, std::int32_t validBitmap, std::int32_t scanBitmap) {
  if (i >= kBitmapChannels || !InUse(e)) return;
  SetBit(validBitmap, i);
  if (e.Scan > 0) SetBit(scanBitmap, i);
}

// Whether the `bytes` frequency bytes at `address` are all zero: no frequency at all.
bool NoFrequencyAt(std::int32_t address, int bytes) {
  for (int k = 0; k < bytes; ++k)
    if (GetByte(address + k) != 0) return false;
  return true;
}

// Valid and Scan of entry i from the bitmaps. The VFO entry is in use and not scanned, unless
// its frequency bytes are all zero: that is the VFO the write sends when the data hold none in
// use, which reads back as it was sent, not as a frequency of 0 taken into the band.
template <class Entry>
void GetBits(Entry& e, std::int32_t i, std::int32_t validBitmap, std::int32_t scanBitmap, std::int32_t vfoAddress,
             int frequencyBytes) {
  if (i >= kBitmapChannels) {
    if (NoFrequencyAt(vfoAddress, frequencyBytes)) {
      e.Valid = 0;
      return;
    }
    e.Valid = 1;
    e.Scan = 0;
    return;
  }
  e.Valid = GetBit(validBitmap, i) ? 1 : 0;
  if (e.Valid == 1) e.Scan = GetBit(scanBitmap, i) ? 1 : 0;
}

// Entry i's number, "---", CR LF and the area being read.
std::string EntryFailure(const char* text, std::int32_t i, std::int32_t address) {
  return text + std::to_string(i) + "---\r\n" + DumpArea(address, 4);
}

}  // namespace

void SetCommDataByFM() {
  RunEncoder("SetCommDataByFMError", [] {
    const Codeplug& live = EncodeSource();
    const bool mark = IsWriteMarkNeeded(kMarkFm);
    for (std::int32_t i = 0; i < kFmChannelCount; ++i) {
      const Fmdata& e = live.FmChannels[static_cast<std::size_t>(i)];
      const EncodingRecord encoding(e);
      PutBits(e, i, radio_map::kFmBitmap, radio_map::kFmScanBitmap);
      if (!InUse(e)) continue;
      RefusingField(e.RxFre, [&] { PutBcd(FmAddr(i), FreToText2(e.RxFre), 3); });
      if (mark) MarkCommDataBlocks(FmAddr(i), 4);
    }
    if (mark) {
      MarkCommDataBlocks(radio_map::kFmBitmap, 16);
      MarkCommDataBlocks(radio_map::kFmScanBitmap, 16);
    }
  });
}

void SetCommDataByAM() {
  RunEncoder("SetCommDataByAMError", [] {
    const Codeplug& live = EncodeSource();
    for (std::int32_t i = 0; i < kAmChannelCount; ++i) {
      const AmChannelData& e = live.AmChannels[static_cast<std::size_t>(i)];
      const EncodingRecord encoding(e);
      PutBits(e, i, radio_map::kAmBitmap, radio_map::kAmScanBitmap);
      if (!InUse(e)) continue;
      const std::int32_t a = AmAddr(i);
      RefusingField(e.RxFre, [&] { PutBcd(a, FreToText5(e.RxFre), 4); });
      SetTextAt(a + 4, e.Name, 16);
      PutByte(a + 20, 0);
      MarkCommDataBlocks(a, 32);
    }
    // No change counter covers the AM channels: they are always sent.
    MarkCommDataBlocks(radio_map::kAmVfo, 32);
    MarkCommDataBlocks(radio_map::kAmBitmap, 32);
    MarkCommDataBlocks(radio_map::kAmScanBitmap, 32);
  });
}

void GetFMFromCommData() {
  std::int32_t i = 0;
  RunDecoder(
      [&] {
        Codeplug& live = Live();
        for (i = 0; i < kFmChannelCount; ++i) {
          Fmdata& e = live.FmChannels[static_cast<std::size_t>(i)];
          GetBits(e, i, radio_map::kFmBitmap, radio_map::kFmScanBitmap, FmAddr(kFmVfo), 3);
          if (e.Valid != 1) continue;
          if (const auto units = GetBcd(FmAddr(i), 3))
            e.RxFre = static_cast<double>(*units) / 100.0;
          else
            e.Valid = 0;
        }
      },
      [&] { return EntryFailure("GetFMFromCommData_Error:", i, FmAddr(i)); });
}

void GetAMFromCommData() {
  std::int32_t i = 0;
  RunDecoder(
      [&] {
        Codeplug& live = Live();
        for (i = 0; i < kAmChannelCount; ++i) {
          AmChannelData& e = live.AmChannels[static_cast<std::size_t>(i)];
          GetBits(e, i, radio_map::kAmBitmap, radio_map::kAmScanBitmap, AmAddr(kAmVfo), 4);
          if (e.Valid != 1) continue;
          const std::int32_t a = AmAddr(i);
          if (const auto units = GetBcd(a, 4))
            e.RxFre = static_cast<double>(*units) / 100000.0;
          else
            e.Valid = 0;
          e.Name.Assign(GetTextAt(a + 4, 16));
        }
      },
      [&] { return EntryFailure("GetAMFromCommData_Error:", i, AmAddr(i)); });
}

}  // namespace tz
