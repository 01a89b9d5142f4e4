#include "codec/sms_codec.h"

#include <array>
#include <cstdint>
#include <string>

#include "codec/dispatch.h"
#include "codec/memory_map.h"
#include "core/codeplug.h"
#include "core/field_refs.h"
#include "core/radio_text.h"
#include "core/record_in_use.h"
#include "core/transfer_map.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"

namespace tz {
namespace {

using radio_map::SmsTextAddr;

constexpr std::uint8_t kNone = 0xFF;
constexpr std::int32_t HeaderAddr(std::int32_t n) { return radio_map::kSmsHeaders + n * 16; }

// The first record after n in use, or 255; -1 gives the first in use.
std::uint8_t GetNextPreSMSIndex(std::int32_t n) {
  const auto& list = EncodeSource().PreSMS;
  for (std::int32_t k = n + 1; k < kSmsCount; ++k)
    if (InUse(list[static_cast<std::size_t>(k)])) return static_cast<std::uint8_t>(k);
  return kNone;
}

// One used slot as the radio holds it.
struct SmsSlot {
  bool used = false;
  std::uint8_t next = kNone;
  std::uint8_t attr = 0;
  std::int32_t code = 0;
  CpText text;
};

}  // namespace

void SetCommDataByPreSMS() {
  RunEncoder("SetCommDataByPreSMSError", [] {
    const auto& list = EncodeSource().PreSMS;
    const bool mark = IsWriteMarkNeeded(kMarkSms);
    PutByte(radio_map::kSmsFirst, GetNextPreSMSIndex(-1));
    for (std::int32_t n = 0; n < kSmsCount; ++n) {
      const SMSData& r = list[static_cast<std::size_t>(n)];
      if (!InUse(r)) {
        PutByte(radio_map::kSmsUsed + n, 0xFF);
        continue;
      }
      PutByte(radio_map::kSmsUsed + n, 0x00);
      const std::int32_t h = HeaderAddr(n);
      PutByte(h, 0);
      PutByte(h + 1, 0);
      PutByte(h + 2, GetNextPreSMSIndex(n));
      PutByte(h + 3, n);
      for (std::int32_t i = 4; i < 7; ++i) PutByte(h + i, 0);
      PutByte(h + 7, r.Attr);
      for (std::int32_t i = 8; i < 12; ++i) PutByte(h + i, 0);
      PutBcdNumber(h + 12, r.Code, 4);
      SetTextAt(SmsTextAddr(n), r.Context, 200);
      PutByte(SmsTextAddr(n) + 200, 0);
      if (mark) {
        MarkCommDataBlocks(h, 16);
        MarkCommDataBlocks(SmsTextAddr(n), 201);
      }
    }
    if (mark) {
      MarkCommDataBlocks(radio_map::kSmsUsed, 128);
      MarkCommDataBlocks(radio_map::kSmsFirst, 1);
    }
  });
}

void GetPreSMSFromCommData() {
  std::int32_t n = 0;
  std::int32_t header = HeaderAddr(0);
  RunDecoder(
      [&] {
        std::array<SmsSlot, kSmsCount> slots;
        std::uint8_t q = GetByte(radio_map::kSmsFirst);
        for (n = 0; n < kSmsCount; ++n) {
          SmsSlot& s = slots[static_cast<std::size_t>(n)];
          s.used = GetByte(radio_map::kSmsUsed + n) == 0x00;
          if (!s.used) continue;
          header = HeaderAddr(n);
          s.next = GetByte(header + 2);
          // The slot whose text this header owns; any other number names no text slot.
          const std::uint8_t own = GetByte(header + 3);
          if (own >= kSmsCount) throw SubscriptError("Subscript out of range");
          s.attr = GetByte(header + 7);
          const auto code = GetBcd(header + 12, 4);
          if (!code) throw ConversionError("SMS code is not decimal");
          s.code = static_cast<std::int32_t>(*code);
          s.text = GetTextAt(SmsTextAddr(own), 200);
        }

        auto& list = Live().PreSMS;
        for (SMSData& r : list) r.Valid = 0;
        // The chain is followed up to a free slot, a link past the last slot, or a slot
        // already read: a chain that turns back on itself does not repeat its texts.
        std::array<bool, kSmsCount> visited{};
        std::array<std::int32_t, kSmsCount> recordOf;
        recordOf.fill(-1);
        for (std::int32_t p = 0; p < kSmsCount && q < kSmsCount; ++p) {
          const SmsSlot& s = slots[q];
          if (!s.used || visited[q]) break;
          visited[q] = true;
          recordOf[q] = p;
          SMSData& r = list[static_cast<std::size_t>(p)];
          r.Valid = 1;
          r.Attr = s.attr;
          r.Code = s.code;
          r.Context.Assign(s.text);
          q = s.next;
        }
        // A hot key names a text by the radio's slot, which the list rebuilt in the chain's
        // order may hold at another record: each key that names a slot of the chain names
        // that slot's record, so that it keeps its text; one that names a slot without a
        // text of the chain names none (listed), never the text the rebuilt list put there.
        const RefRow& sms = RefOf(Ref::HotKeySms);
        for (std::size_t k = 0; k < kOneKeyCount; ++k) {
          if (!RowHolds(Live(), sms, k)) continue;
          const std::int64_t value = RefValueAt(Live(), sms, k);
          const std::int64_t slot = sms.SlotOf(value);
          if (slot < 0) continue;
          const std::int32_t record = recordOf[static_cast<std::size_t>(slot)];
          const std::int64_t to = record >= 0 ? sms.ValueOf(record) : sms.NoneValue();
          if (to == value) continue;
          std::int16_t& field = Live().RadioData.OneKeyData.OneKeys[k].Content_ID;
          field = static_cast<std::int16_t>(to);
          if (record < 0)
            NoteDecodeTaken({RefusedField::Of(field), std::to_string(value), std::to_string(to),
                             [to](void* at) { *static_cast<std::int16_t*>(at) = static_cast<std::int16_t>(to); }});
        }
      },
      [&] { return "GetPreSMSFromCommData_Error:" + std::to_string(n) + "---\r\n" + DumpArea(header, 16); });
}

}  // namespace tz
