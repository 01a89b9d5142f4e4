#include "link/pass_plan.h"

#include <algorithm>
#include <cstring>

#include "core/comm_data.h"
#include "core/transfer_map.h"
#include "link/protocol.h"
#include "link/transfer.h"
#include "link/transfer_hooks.h"
#include "platform/numbers.h"

namespace tz {
namespace {

constexpr std::int64_t kImageEnd = CommImage::kSize - 1;

// Contacts: number words, the inverted bitmap, and the records.
constexpr std::int64_t kContactNumbers = 0x02600000;
constexpr std::int64_t kContactBitmap = 0x02640000;
constexpr std::int32_t kContactCount = 10000;
constexpr std::int64_t ContactAddress(std::int64_t j) { return 0x02680000 + (j / 1000) * 0x40000 + (j % 1000) * 100; }

constexpr std::int64_t ChannelAddress(std::int64_t n) { return 0x00800000 + (n / 128) * 0x40000 + (n % 128) * 64; }

// The digital-contact count block and the packed area behind it.
constexpr std::int64_t kDigitCount = 0x04840000;
constexpr std::int64_t kPackedStart = 0x05500000;
constexpr std::int64_t kPackedSegment = 0x40000;
constexpr std::int64_t kPackedUsed = 100000;

struct Range {
  std::int64_t start;
  std::int64_t length;
};

// The fixed areas a read of the other data moves in pass 2.
constexpr Range kPass2Ranges[] = {
    {0x01640000, 1600},  {0x01640800, 100},   {0x01640880, 1},    {0x02480200, 4},    {0x02480210, 16},
    {0x02480220, 16},    {0x02BC1000, 32},    {0x02BC1020, 32},   {0x02BC1040, 32},   {0x024C0C80, 16},
    {0x024C0D00, 512},   {0x024C1000, 128},   {0x024C1080, 16},   {0x024C1090, 64},   {0x024C1280, 16},
    {0x024C1290, 16},    {0x024C2600, 16},    {0x024C1300, 32},   {0x024C1360, 32},   {0x024C1320, 32},
    {0x024C1340, 32},    {0x024C1400, 32},    {0x024C1440, 48},   {0x024C1700, 64},   {0x024C1800, 1280},
    {0x024C1500, 512},   {0x024C2000, 1000},  {0x024C4000, 16384}, {0x02500000, 240},  {0x02500600, 48},
    {0x02501280, 48},    {0x02501400, 512},   {0x02504000, 1024}, {0x02501000, 256},  {0x02501200, 64},
    {0x02501800, 256},   {0x025C0C00, 4080},  {0x01042000, 32},   {0x01042080, 8},    {0x02500100, 512},
    {0x02500300, 512},   {0x02500500, 256},   {0x025C0000, 2432}, {0x025C0B00, 4},    {0x025C0B10, 32},
};

// A list whose used records a bitmap names (set bit = used), with the ranges of record i.
struct BitmapList {
  std::int64_t bitmap;
  std::int32_t count;
  void (*mark)(std::int64_t i);
};

void Mark1(std::int64_t address, std::int64_t length) { MarkPassBlocks(address, length, 1); }

constexpr BitmapList kPass1Lists[] = {
    {0x02480210, 100, [](std::int64_t i) { Mark1(0x02480000 + 4 * i, 4); }},              // FM channels
    {0x02BC1020, 100, [](std::int64_t i) { Mark1(0x02BC0000 + 32 * i, 32); }},            // AM channels
    {0x024C0C80, 100, [](std::int64_t i) { Mark1(0x024C0000 + 32 * i, 32); }},            // 5-tone encode
    {0x024C1280, 24, [](std::int64_t i) { Mark1(0x024C1100 + 16 * i, 16); }},             // 2-tone encode
    {0x024C2600, 16, [](std::int64_t i) { Mark1(0x024C2400 + 32 * i, 32); }},             // 2-tone decode
    {0x024C1300, 250, [](std::int64_t i) {                                                // zones
       Mark1(0x01000000 + 512 * i, 512);
       Mark1(0x02540000 + 32 * i, 32);
     }},
    {0x024C1320, 250, [](std::int64_t i) { Mark1(0x02580000 + 32 * i, 32); }},            // radio IDs
    {0x024C1340, 250, [](std::int64_t i) { Mark1(0x01080000 + (i / 16) * 0x40000 + (i % 16) * 512, 160); }},
    {0x024C1500, 4000, [](std::int64_t i) {                                               // channels
       Mark1(ChannelAddress(i), 64);
       Mark1(ChannelAddress(i) + 0x2000, 64);
     }},
    {0x025C0B10, 250, [](std::int64_t i) { Mark1(0x02980000 + 512 * i, 273); }},          // group call lists
    {0x01042000, 250, [](std::int64_t i) { Mark1(0x01040000 + 32 * i, 32); }},            // roaming channels
    {0x01042080, 64, [](std::int64_t i) { Mark1(0x01043000 + 128 * i, 128); }},           // roaming zones
};

std::uint8_t ImageByte(std::int64_t address) { return CommData().Get(address); }

std::uint32_t ImageLong(std::int64_t address) {
  return std::uint32_t{ImageByte(address)} | (std::uint32_t{ImageByte(address + 1)} << 8) |
         (std::uint32_t{ImageByte(address + 2)} << 16) | (std::uint32_t{ImageByte(address + 3)} << 24);
}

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
  Pass().CurBlockAddr = -16;
}

std::int32_t NextBlockAddress(std::int32_t address) {
  const std::vector<std::uint8_t>& map = TransferMap();
  const std::int64_t from = std::max<std::int64_t>(address / 16, 0);
  if (from >= kTransferBlockCount) return -16;
  const auto pass = static_cast<std::uint8_t>(Pass().CurPass);
  const void* hit = std::memchr(map.data() + from, pass, map.size() - static_cast<std::size_t>(from));
  if (!hit) return -16;
  return static_cast<std::int32_t>((static_cast<const std::uint8_t*>(hit) - map.data()) * 16);
}

bool NextTransferPass(std::int32_t mode) {
  PassState& p = Pass();
  --p.CurPass;
  if (p.CurPass < 1) return false;
  if (mode == kCommWrite && p.CurPass == 1) {
    // The encoders fill the image from the working tables and mark, with pass 1, every
    // block they filled.
    Transfer().EncodeOK = Hooks().Codec().EncodeAll(Transfer().DataKinds);
  } else if (p.CurPass == 2) {
    if (mode == kCommRead && !Hooks().Codec().IndexBlocksInRange(Transfer().DataKinds)) {
      // Numbers outside their table plan nothing: the read ends here and its decode fails.
      p.CurPass = 0;
      return false;
    }
    MarkPass2Blocks(mode);
  } else if (mode == kCommRead && p.CurPass == 1) {
    MarkPass1Blocks();
  }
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
  p.BlocksTotal = static_cast<std::int32_t>(std::count(map.begin(), map.end(), static_cast<std::uint8_t>(p.CurPass)));
  p.BlocksDone = 0;
  p.ProgressShown = 0;
  Hooks().Progress().SetProgressValue(0);
}

void StepTransferProgress() {
  PassState& p = Pass();
  ++p.BlocksDone;
  if (p.BlocksTotal <= 0) return;
  const double percent = RoundHalfEven(static_cast<double>(p.BlocksDone) / p.BlocksTotal * 100.0);
  const auto value = static_cast<std::int32_t>(std::min(percent, 100.0));
  if (value != p.ProgressShown) {
    p.ProgressShown = value;
    Hooks().Progress().SetProgressValue(value);
  }
}

void MarkPassBlocks(std::int64_t address, std::int64_t length, std::uint8_t pass) {
  if (length <= 0) return;
  const std::int64_t first = std::max<std::int64_t>(address, 0) / 16;
  const std::int64_t last = std::min(address + length - 1, kImageEnd) / 16;
  std::vector<std::uint8_t>& map = TransferMap();
  for (std::int64_t b = first; b <= last; ++b) map[static_cast<std::size_t>(b)] = pass;
}

void MarkPass3Blocks(std::int32_t mode) {
  MarkPassBlocks(kPasswordBlock, 16, 3);
  if (mode != kCommRead) return;
  if (OtherData()) MarkPassBlocks(kContactBitmap, 1250, 3);
  if (DigitalContacts()) MarkPassBlocks(kDigitCount, 8, 3);
}

void MarkPass2Blocks(std::int32_t mode) {
  if (mode == kCommEmbeddedInfo) {
    MarkPassBlocks(0x02FA0000, 256, 1);
    return;
  }
  if (mode != kCommRead || !OtherData()) return;
  for (std::int64_t n : {4000, 4001}) {
    MarkPassBlocks(ChannelAddress(n), 64, 2);
    MarkPassBlocks(ChannelAddress(n) + 0x2000, 64, 2);
  }
  MarkPassBlocks(0x02900000, 128, 2);
  MarkPassBlocks(0x02900100, 128, 2);
  for (std::int64_t j = 0; j < kContactCount; ++j)
    if (!BitSet(kContactBitmap, j)) MarkPassBlocks(kContactNumbers + 4 * j, 4, 2);
  for (const Range& r : kPass2Ranges) MarkPassBlocks(r.start, r.length, 2);
}

void MarkPass1Blocks() {
  if (DigitalContacts()) {
    // The address just after the last packed record, as the radio gives it; an end beyond
    // the image is taken as the image's end.
    std::int64_t end = ImageByte(kDigitCount + 7) > 0x7F ? 0 : ImageLong(kDigitCount + 4);
    end = std::min(end, kImageEnd);
    for (std::int64_t start = kPackedStart; start <= end; start += kPackedSegment)
      Mark1(start, start + kPackedUsed < end ? kPackedUsed : end - start + 1);
  }
  if (!OtherData()) return;
  // Address book: the entry each used position names; a number past the 128 entries
  // names no entry.
  for (std::int64_t i = 0; i < 128; ++i) {
    if (ImageByte(0x02900100 + i) != 0) continue;
    const std::int64_t k = ImageByte(0x02900000 + i);
    if (k < 128) Mark1(0x02940000 + 24 * k, 24);
  }
  // Contacts: the record of every slot the decoder takes as used, that is a clear bitmap
  // bit and a number word below 0x80000000, gaps between used slots included.
  for (std::int64_t j = 0; j < kContactCount; ++j) {
    if (BitSet(kContactBitmap, j) || ImageByte(kContactNumbers + 4 * j + 3) > 0x7F) continue;
    Mark1(ContactAddress(j), 100);
  }
  // SMS texts: the text slot each used header names; a slot past the 100 texts names none.
  for (std::int64_t i = 0; i < 100; ++i) {
    if (ImageByte(0x01640800 + i) != 0) continue;
    const std::int64_t s = ImageByte(0x01640000 + 16 * i + 3);
    if (s < 100) Mark1(0x02140000 + (s / 8) * 0x40000 + (s % 8) * 256, 256);
  }
  for (const BitmapList& list : kPass1Lists)
    for (std::int64_t i = 0; i < list.count; ++i)
      if (BitSet(list.bitmap, i)) list.mark(i);
}

}  // namespace tz
