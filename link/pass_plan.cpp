/*
 * Plans a transfer in a map with one byte for each 16-byte block of the radio image: the number of
 * the pass the block is due in, or 0 when it is not due. BuildTransferMap clears the map, marks
 * pass 3 and has to run first. NextTransferPass then counts down and marks the next pass from
 * bitmaps and numbers in the image, so a read must have stored the blocks of one pass before it
 * plans the next. NextBlockAddress finds the marks in address order, and the counters in PassState
 * feed the progress display.
 */
#include "link/pass_plan.h"

#include <algorithm>
#include <cstring>

#include "core/comm_data.h"
#include "core/radio_map.h"
#include "core/records/contact_records.h"
#include "core/transfer_map.h"
#include "link/protocol.h"
#include "link/transfer.h"
#include "link/transfer_hooks.h"
#include "platform/numbers.h"

namespace tz {
namespace {

// The last byte address inside the image, inclusive: an end clamped to it still gives a block
// index the map holds.
constexpr std::int64_t kImageEnd = CommImage::kSize - 1;

struct Range {
  std::int64_t start;
  std::int64_t length;
};

// The fixed areas a read of the other data moves in pass 2.
constexpr Range kPass2Ranges[] = {
    {radio_map::kSmsHeaders, 1600},
    {radio_map::kSmsUsed, 100},
    {radio_map::kSmsFirst, 1},
    {radio_map::kFmVfo, 4},
    {radio_map::kFmBitmap, 16},
    {radio_map::kFmScanBitmap, 16},
    {radio_map::kAmVfo, 32},
    {radio_map::kAmBitmap, 32},
    {radio_map::kAmScanBitmap, 32},
    {radio_map::kTone5Bitmap, 16},
    {radio_map::kTone5InfoCodes, 512},
    {radio_map::kTone5Standard, 128},
    {radio_map::kDtmfSettings, 16},
    {radio_map::kDtmfSpecialCodes, 64},
    {radio_map::kTone2Bitmap, 16},
    {radio_map::kTone2Settings, 16},
    {radio_map::kTone2DecodeBitmap, 16},
    {radio_map::kZoneBitmap, 32},
    {radio_map::kZoneHideBitmap, 32},
    {radio_map::kRadioIdBitmap, 32},
    {radio_map::kScanBitmap, 32},
    {radio_map::kAlarm, 32},
    {radio_map::kAlarmContact, 48},
    {radio_map::kCodePairFirst, 64},
    {radio_map::kCodePairSecond, 1280},
    {radio_map::kChannelBitmap, 512},
    {radio_map::kAutoRepFreqs, 1000},
    {radio_map::kAesKeys, 16384},
    {radio_map::kSettings, 240},
    {radio_map::kPowerOnTexts, 48},
    {radio_map::kGpsText, 48},
    {radio_map::kSettingsExtension, 512},
    {radio_map::kZoneBars, 1024},
    {radio_map::kAprsSettings, 256},
    {radio_map::kAprsText, 64},
    {radio_map::kAprsCalls, 256},
    {radio_map::kArc4Keys, 4080},
    {radio_map::kRoamChannelBitmap, 32},
    {radio_map::kRoamZoneBitmap, 8},
    {radio_map::kZonePositionsA, 512},
    {radio_map::kZonePositionsB, 512},
    {radio_map::kDtmfCodes, 256},
    {radio_map::kQuickCalls, 2432},
    {radio_map::kStatusBitmap, 4},
    {radio_map::kGroupListBitmap, 32},
};

// A list whose used records a bitmap names (set bit = used), with the ranges of record i.
struct BitmapList {
  std::int64_t bitmap;
  std::int32_t count;
  void (*mark)(std::int64_t i);
};

void Mark1(std::int64_t address, std::int64_t length) { MarkPassBlocks(address, length, 1); }

// A record number of the lists above, as the address functions take it.
constexpr std::int32_t PlanSlot(std::int64_t i) { return static_cast<std::int32_t>(i); }

// Each bitmap named here is also in kPass2Ranges and has to be, since MarkPass1Blocks tests its
// bits and they must come from this read. A record may be shorter than the step between records:
// of the 512 bytes of a group list, 273 are asked for.
constexpr BitmapList kPass1Lists[] = {
    {radio_map::kFmBitmap, 100, [](std::int64_t i) { Mark1(radio_map::kFm + 4 * i, 4); }},
    {radio_map::kAmBitmap, 100, [](std::int64_t i) { Mark1(radio_map::kAm + 32 * i, 32); }},
    {radio_map::kTone5Bitmap, 100, [](std::int64_t i) { Mark1(radio_map::kTone5Codes + 32 * i, 32); }},
    {radio_map::kTone2Bitmap, 24, [](std::int64_t i) { Mark1(radio_map::kTone2Codes + 16 * i, 16); }},
    {radio_map::kTone2DecodeBitmap, 16, [](std::int64_t i) { Mark1(radio_map::kTone2Decodes + 32 * i, 32); }},
    {radio_map::kZoneBitmap, 250,
     [](std::int64_t i) {
       Mark1(radio_map::kZoneMembers + 512 * i, 512);
       Mark1(radio_map::kZoneNames + 32 * i, 32);
     }},
    {radio_map::kRadioIdBitmap, 250, [](std::int64_t i) { Mark1(radio_map::kRadioIds + 32 * i, 32); }},
    {radio_map::kScanBitmap, 250, [](std::int64_t i) { Mark1(radio_map::ScanListAddr(PlanSlot(i)), 160); }},
    {radio_map::kChannelBitmap, 4000,
     [](std::int64_t i) {
       // A channel record is in two parts of 64 bytes, kChannelExtension apart; both are needed
       // for a whole channel.
       Mark1(radio_map::ChannelAddr(PlanSlot(i)), 64);
       Mark1(radio_map::ChannelAddr(PlanSlot(i)) + radio_map::kChannelExtension, 64);
     }},
    {radio_map::kGroupListBitmap, 250, [](std::int64_t i) { Mark1(radio_map::kGroupLists + 512 * i, 273); }},
    {radio_map::kRoamChannelBitmap, 250, [](std::int64_t i) { Mark1(radio_map::kRoamChannels + 32 * i, 32); }},
    {radio_map::kRoamZoneBitmap, 64, [](std::int64_t i) { Mark1(radio_map::kRoamZones + 128 * i, 128); }},
};

std::uint8_t ImageByte(std::int64_t address) { return CommData().Get(address); }

// Lowest byte first. Each byte is widened to unsigned before its shift, so a top byte of 0x80 or
// more does not run into the sign of an int.
std::uint32_t ImageLong(std::int64_t address) {
  return std::uint32_t{ImageByte(address)} | (std::uint32_t{ImageByte(address + 1)} << 8) |
         (std::uint32_t{ImageByte(address + 2)} << 16) | (std::uint32_t{ImageByte(address + 3)} << 24);
}

// The lowest bit of a byte comes first: i = 10 tests bit 2 of the byte at bitmap + 1.
bool BitSet(std::int64_t bitmap, std::int64_t i) { return (ImageByte(bitmap + i / 8) >> (i % 8)) & 1; }

bool OtherData() { return Transfer().DataKinds[1] > 0; }
bool DigitalContacts() { return Transfer().DataKinds[0] > 0; }

}  // namespace

PassState& Pass() {
  static PassState state;
  return state;
}

void BuildTransferMap(std::int32_t mode) {
  std::vector<std::uint8_t>& map = TransferMap();
  std::fill(map.begin(), map.end(), 0);
  MarkPass3Blocks(mode);
  Pass().CurPass = 3;
  // One block before address 0, so that stepping on by 16 begins at the first block.
  Pass().CurBlockAddr = -16;
}

// Divides down to a block index and searches the bytes of the map for the current pass: address 40
// starts at block 2, and a hit at block 5 returns 80. Ask only while CurPass is 1 to 3, because 0
// is also the mark of blocks that are not due and would match them.
std::int32_t NextBlockAddress(std::int32_t address) {
  const std::vector<std::uint8_t>& map = TransferMap();
  const std::int64_t from = std::max<std::int64_t>(address / 16, 0);
  // Without this the length given to memchr would wrap round to a huge unsigned number.
  if (from >= kTransferBlockCount) return -16;
  const auto pass = static_cast<std::uint8_t>(Pass().CurPass);
  const void* hit = std::memchr(map.data() + from, pass, map.size() - static_cast<std::size_t>(from));
  if (!hit) return -16;
  return static_cast<std::int32_t>((static_cast<const std::uint8_t*>(hit) - map.data()) * 16);
}

// True means that a pass is current, not that it has blocks: pass 2 of a write is planned empty,
// and the caller simply finds no address in it. The outcome of the encoders is kept in EncodeOK
// and does not change the return value.
bool NextTransferPass(std::int32_t mode) {
  PassState& p = Pass();
  --p.CurPass;
  if (p.CurPass < 1) return false;
  if (mode == kCommWrite && p.CurPass == 1) {
    // The encoders fill the image from the working tables and mark, with pass 1, every
    // block they filled.
    Transfer().EncodeOK = Hooks().Codec().EncodeAll(Transfer().DataKinds);
  } else if (p.CurPass == 2) {
    // Checked before anything is marked, because the marks of pass 2 and pass 1 are derived from
    // these index blocks.
    if (mode == kCommRead && !Hooks().Codec().IndexBlocksInRange(Transfer().DataKinds)) {
      // Numbers outside their table plan nothing: the read ends here and its decode fails.
      p.CurPass = 0;
      return false;
    }
    MarkPass2Blocks(mode);
  } else if (mode == kCommRead && p.CurPass == 1) {
    MarkPass1Blocks();
  }
  // Has to follow the marking, since the total is counted from the marks now in the map.
  if (IsPassKind(mode)) CountBlocks();
  return true;
}

bool IsPassKind(std::int32_t mode) {
  const std::int16_t pass = Pass().CurPass;
  return (pass == 1 && (mode == kCommRead || mode == kCommWrite)) || (pass == 2 && mode == kCommRead);
}

void CountBlocks() {
  PassState& p = Pass();
  const std::vector<std::uint8_t>& map = TransferMap();
  // Counts blocks, not ranges: a block that several records share was marked more than once but is
  // counted once.
  p.BlocksTotal = static_cast<std::int32_t>(std::count(map.begin(), map.end(), static_cast<std::uint8_t>(p.CurPass)));
  p.BlocksDone = 0;
  p.ProgressShown = 0;
  Hooks().Progress().SetProgressValue(0);
}

// Calls the display only when the whole per cent changes. Of 400 blocks, the third gives 0.75,
// rounded to 1, and the fourth gives 1 again, so the two cause one call.
void StepTransferProgress() {
  PassState& p = Pass();
  ++p.BlocksDone;
  // A pass without blocks has no percentage, and the division below needs a total above zero.
  if (p.BlocksTotal <= 0) return;
  const double percent = RoundHalfEven(static_cast<double>(p.BlocksDone) / p.BlocksTotal * 100.0);
  const auto value = static_cast<std::int32_t>(std::min(percent, 100.0));
  if (value != p.ProgressShown) {
    p.ProgressShown = value;
    Hooks().Progress().SetProgressValue(value);
  }
}

// Works from the first and the last byte: address 40 with length 30 ends at byte 69, so blocks 2,
// 3 and 4 are marked. A mark replaces an earlier one, so a block marked again for a later pass
// moves again.
void MarkPassBlocks(std::int64_t address, std::int64_t length, std::uint8_t pass) {
  if (length <= 0) return;
  const std::int64_t first = std::max<std::int64_t>(address, 0) / 16;
  const std::int64_t last = std::min(address + length - 1, kImageEnd) / 16;
  std::vector<std::uint8_t>& map = TransferMap();
  for (std::int64_t b = first; b <= last; ++b) map[static_cast<std::size_t>(b)] = pass;
}

void MarkPass3Blocks(std::int32_t mode) {
  MarkPassBlocks(radio_map::kPasswordBlock, 16, 3);
  if (mode != kCommRead) return;
  // The 1250 bytes hold 10000 bits. MarkPass2Blocks chooses the contact numbers by them, so they
  // have to arrive a pass earlier.
  if (OtherData()) MarkPassBlocks(radio_map::kContactBitmap, 1250, 3);
  // Bytes 4 to 7 of these 8 are the end address from which MarkPass1Blocks plans the packed
  // contacts.
  if (DigitalContacts()) MarkPassBlocks(radio_map::kDigitCount, 8, 3);
}

void MarkPass2Blocks(std::int32_t mode) {
  if (mode == kCommEmbeddedInfo) {
    // Marked for pass 1 although pass 2 is being planned: pass 2 stays empty, and NextTransferPass
    // marks nothing more for this mode.
    MarkPassBlocks(radio_map::kInfoArea, radio_map::kInfoAreaSize, 1);
    return;
  }
  if (mode != kCommRead || !OtherData()) return;
  // These two channels lie behind the 4000 that the channel bitmap is tested for, so they are read
  // whatever the bitmap says.
  for (std::int32_t n : {4000, 4001}) {
    MarkPassBlocks(radio_map::ChannelAddr(n), 64, 2);
    MarkPassBlocks(radio_map::ChannelAddr(n) + radio_map::kChannelExtension, 64, 2);
  }
  MarkPassBlocks(radio_map::kAddressBookOrder, 128, 2);
  MarkPassBlocks(radio_map::kAddressBookUsed, 128, 2);
  // Here a clear bit means used, the reverse of the lists in kPass1Lists.
  for (std::int64_t j = 0; j < kContactCount; ++j)
    if (!BitSet(radio_map::kContactBitmap, j)) MarkPassBlocks(radio_map::kContactNumbers + 4 * j, 4, 2);
  for (const Range& r : kPass2Ranges) MarkPassBlocks(r.start, r.length, 2);
}

void MarkPass1Blocks() {
  // An end whose top byte is above 0x7F would be negative as a signed number and is taken as 0. An
  // end below kPackedContacts marks nothing.
  if (DigitalContacts()) {
    // The address just after the last packed record, as the radio gives it; an end beyond
    // the image is taken as the image's end.
    std::int64_t end = ImageByte(radio_map::kDigitCount + 7) > 0x7F ? 0 : ImageLong(radio_map::kDigitCount + 4);
    end = std::min(end, kImageEnd);
    // Only the first kPackedUsed bytes of each kPackedBlock step are asked for. The last step runs
    // up to and including the end address: with 32 bytes left the length is 33, and with none left
    // it is 1.
    for (std::int64_t start = radio_map::kPackedContacts; start <= end; start += radio_map::kPackedBlock)
      Mark1(start, start + radio_map::kPackedUsed < end ? radio_map::kPackedUsed : end - start + 1);
  }
  if (!OtherData()) return;
  // Address book: the entry each used position names; a number past the 128 entries
  // names no entry.
  for (std::int64_t i = 0; i < 128; ++i) {
    if (ImageByte(radio_map::kAddressBookUsed + i) != 0) continue;
    const std::int64_t k = ImageByte(radio_map::kAddressBookOrder + i);
    // Entries of 24 bytes do not line up with blocks of 16, so neighbours can share a block;
    // marking it twice changes nothing.
    if (k < 128) Mark1(radio_map::kAddressBook + 24 * k, 24);
  }
  // Contacts: the record of every slot the decoder takes as used, that is a clear bitmap
  // bit and a number word below 0x80000000, gaps between used slots included.
  for (std::int64_t j = 0; j < kContactCount; ++j) {
    // Byte 3 is the top byte of the number word, so above 0x7F means 0x80000000 or more. The
    // bitmap is tested first because pass 2 asked for number words only where its bit is clear.
    if (BitSet(radio_map::kContactBitmap, j) || ImageByte(radio_map::kContactNumbers + 4 * j + 3) > 0x7F) continue;
    Mark1(radio_map::ContactAddr(PlanSlot(j)), 100);
  }
  // SMS texts: the text slot each used header names; a slot past the 100 texts names none.
  for (std::int64_t i = 0; i < 100; ++i) {
    if (ImageByte(radio_map::kSmsUsed + i) != 0) continue;
    // Byte 3 of a 16-byte header is the number of its text slot, which need not equal the header's
    // own position i.
    const std::int64_t s = ImageByte(radio_map::kSmsHeaders + 16 * i + 3);
    if (s < 100) Mark1(radio_map::SmsTextAddr(PlanSlot(s)), 256);
  }
  for (const BitmapList& list : kPass1Lists)
    for (std::int64_t i = 0; i < list.count; ++i)
      if (BitSet(list.bitmap, i)) list.mark(i);
}

}  // namespace tz
