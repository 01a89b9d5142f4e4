/*
 * Carries the radio's own IDs between the codeplug and the radio's memory image. Both directions
 * walk the table by position, and the valid bitmap says which 32-byte records count. The encoder
 * reads the encode source and marks blocks only when a write of this kind asks for it. The decoder
 * fills the live codeplug and, on a failure, reports the record and the bytes it had reached.
 */
#include "codec/radio_id_codec.h"

#include <string>

#include "codec/dispatch.h"
#include "codec/memory_map.h"
#include "core/codeplug.h"
#include "core/radio_text.h"
#include "core/record_in_use.h"
#include "core/transfer_map.h"
#include "platform/numbers.h"

namespace tz {
namespace {
constexpr std::int32_t RadioIdAddr(std::int32_t i) { return radio_map::kRadioIds + i * 32; }
}  // namespace

void SetCommDataByPerson() {
  RunEncoder("SetCommDataByPersonError", [] {
    const Codeplug& live = EncodeSource();
    for (std::int32_t i = 0; i < kSelfCodeCount; ++i) {
      const SelfCodeData& r = live.SelfCode[static_cast<std::size_t>(i)];
      const EncodingRecord encoding(r);
      if (!InUse(r)) continue;
      SetBit(radio_map::kRadioIdBitmap, i);
      const std::int32_t a = RadioIdAddr(i);
      PutBcdNumber(a, r.Code, 4);
      PutByte(a + 4, r.CC);
      // The name fills bytes 5 to 30 and the 0 after it sits at 31, so the decoder reads 27 bytes
      // from the same start.
      SetTextAt(a + 5, r.Name, 26);
      PutByte(a + 31, 0);
      if (IsWriteMarkNeeded(kMarkRadioIds)) MarkCommDataBlocks(a, 32);
    }
    if (IsWriteMarkNeeded(kMarkRadioIds)) MarkCommDataBlocks(radio_map::kRadioIdBitmap, 32);
  });
}

void GetPersonFromCommData() {
  std::int32_t i = 0;
  std::int32_t reached = RadioIdAddr(0);
  RunDecoder(
      [&] {
        Codeplug& live = Live();
        for (i = 0; i < kSelfCodeCount; ++i) {
          SelfCodeData& r = live.SelfCode[static_cast<std::size_t>(i)];
          r.Valid = GetBit(radio_map::kRadioIdBitmap, i) ? 1 : 0;
          if (r.Valid == 0) continue;
          const std::int32_t a = RadioIdAddr(i);
          // Moved on before each field is read, so that a failure dumps the area from the field
          // that caused it.
          reached = a;
          const auto code = GetBcd(a, 4);
          if (!code) throw ConversionError("radio ID is not decimal");
          r.Code = static_cast<std::int32_t>(*code);
          reached = a + 4;
          r.CC = GetByte(a + 4);
          reached = a + 5;
          r.Name.Assign(GetTextAt(a + 5, 27));
        }
      },
      [&] { return "GetPersonFromCommData_Error:" + std::to_string(i) + "---" + DumpArea(reached, 32); });
}

}  // namespace tz
