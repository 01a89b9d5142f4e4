/*
 * Converts the code pairs between codeplug and radio image, two bytes a code, with one set of
 * address helpers for both directions.
 */
#include "codec/code_pair_codec.h"

#include <string>

#include "codec/dispatch.h"
#include "codec/memory_map.h"
#include "core/codeplug.h"
#include "core/transfer_map.h"
#include "platform/numbers.h"

namespace tz {
namespace {

// The code pairs report under the encryption-key codec's texts.
constexpr const char* kEncodeError = "SetCommDataByEMG_CodeError";
constexpr const char* kDecodeError = "GetEMG_CodeFromCommData_Error:";

constexpr std::int32_t FirstCodeAddr(std::int32_t n) { return radio_map::kCodePairFirst + n * 2; }
// Pair 2, for example, has its second code 2 * 40 + 16 = 96 bytes past the base.
constexpr std::int32_t SecondCodeAddr(std::int32_t n) { return radio_map::kCodePairSecond + n * 40 + 16; }

void PutCode(std::int32_t a, const std::int32_t& code) {
  RefusingField(code, [&] {
    // Division truncates toward zero, so -1 would split into 0 and -1; it is refused before either
    // byte is put.
    if (code < 0) throw OverflowError("Overflow");
    PutByte(a, code / 256);
    PutByte(a + 1, code % 256);
  });
}

std::int32_t GetCode(std::int32_t a) { return GetByte(a) * 256 + GetByte(a + 1); }

}  // namespace

void SetCommDataByEMG_Code1() {
  RunEncoder(kEncodeError, [] {
    const Codeplug& live = EncodeSource();
    for (std::int32_t n = 0; n < kEmgCodeCount; ++n) {
      const emg_codes& r = live.EMGCodes[static_cast<std::size_t>(n)];
      // Stays alive across both PutCode calls, so a failure in either names this record.
      const EncodingRecord encoding(r);
      PutCode(FirstCodeAddr(n), r.Code_N);
      PutCode(SecondCodeAddr(n), r.Code_E);
    }
    if (IsWriteMarkNeeded(kMarkCodePairs)) {
      // The lengths span all 32 pairs: 32 * 2 = 64 and 32 * 40 = 1280.
      MarkCommDataBlocks(radio_map::kCodePairFirst, 64);
      MarkCommDataBlocks(radio_map::kCodePairSecond, 1280);
    }
  });
}

void GetEMG_Code1FromCommData() {
  // Kept outside the decoding lambda so the failure text can name and dump the pair reached.
  std::int32_t n = 0;
  RunDecoder(
      [&] {
        Codeplug& live = Live();
        for (n = 0; n < kEmgCodeCount; ++n) {
          emg_codes& r = live.EMGCodes[static_cast<std::size_t>(n)];
          r.Code_N = GetCode(FirstCodeAddr(n));
          r.Code_E = GetCode(SecondCodeAddr(n));
        }
      },
      [&] {
        return kDecodeError + std::to_string(n) + "---\r\n" + DumpArea(FirstCodeAddr(n), 2) + "\r\n" +
               DumpArea(SecondCodeAddr(n), 2);
      });
}

}  // namespace tz
