#include "codec/key_offset_codec.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "codec/dispatch.h"
#include "codec/memory_map.h"
#include "core/codeplug.h"
#include "core/hex_text.h"
#include "core/transfer_map.h"
#include "platform/fixed_text.h"

namespace tz {
namespace {

constexpr std::int32_t AesAddr(std::int32_t i) { return radio_map::kAesKeys + 64 * i; }
constexpr std::int32_t Arc4Addr(std::int32_t i) { return radio_map::kArc4Keys + 16 * i; }
constexpr std::int32_t OffsetAddr(std::int32_t i) { return radio_map::kAutoRepFreqs + 4 * i; }

constexpr int kAesKeyBytes = 32;
constexpr int kAesDigits = FixedText<64>::kSize;
constexpr int kArc4KeyBytes = 5;
constexpr int kArc4Digits = FixedText<10>::kSize;

// The key text's bytes at `a`; bytes beyond the text are not written.
void HexTextToBytes(std::int32_t a, std::string_view text, int maxBytes) {
  const std::vector<std::uint8_t> bytes = KeyTextBytes(text, maxBytes);
  for (std::size_t m = 0; m < bytes.size(); ++m) PutByte(a + static_cast<std::int32_t>(m), bytes[m]);
}

// An ARC4 key text as the encoder sends it: the text with blanks removed.
std::string SentArc4Text(const Arc4KeyData& k) { return Arc4KeySent(k.KeyText.Raw().Bytes()); }

// `digits` hexadecimal digits from the bytes at `a`: two per byte, the odd last one from
// the next byte alone.
std::string KeyBytesToText(std::int32_t a, int digits) {
  std::string text = HexDigitsAt(a, digits / 2);
  if (digits % 2 == 1) text += HexText(GetByte(a + digits / 2));
  return text;
}

// The digits of an AES key as the radio gets them: right-aligned in 64 digits, as the key
// editor stores a key shorter than that. A shorter text (from a file or a list) is sent the
// same way, so that the radio's bytes say the same key whichever way it was entered and a
// read can tell where its digits are: sent from the first byte, a key of 33 to 63 digits
// that begins with "0"s could not be told from a typed one that ends with them.
std::string AesKeyDigits(std::string_view key) {
  if (key.size() >= static_cast<std::size_t>(kAesDigits)) return std::string(key);
  return std::string(static_cast<std::size_t>(kAesDigits) - key.size(), '0').append(key);
}

// The text of an AES key with `digits` digits. A key is sent right-aligned, so when every
// digit before the last `digits` is 0 the key is read whole, as it was sent, and the next
// write sends the same bytes. A key whose digits start at the first byte (as other programs
// write a key read from a file) reads its first `digits` digits.
std::string AesKeyText(std::int32_t a, int digits) {
  if (digits < kAesDigits) {
    const std::string whole = KeyBytesToText(a, kAesDigits);
    if (whole.find_first_not_of('0') >= static_cast<std::size_t>(kAesDigits - digits)) return whole;
  }
  return KeyBytesToText(a, digits);
}

}  // namespace

void SetCommDataByEMG_Code() {
  // Every byte of the keys is made whatever they hold (byte fields, digits read as far as
  // they are digits): a dry run, which asks only what a write would refuse or take, has
  // nothing to ask here.
  if (!PreparesSource()) return;
  RunEncoder("SetCommDataByEMG_CodeError", [] {
    const auto& keys = EncodeSource().EMGCode32;
    for (std::int32_t i = 0; i < kAesKeyCount; ++i) {
      const EMG_Code32s& k = keys[static_cast<std::size_t>(i)];
      PutByte(AesAddr(i), k.key_id);
      HexTextToBytes(AesAddr(i) + 1, AesKeyDigits(TrimNull(k.EMG_Key.Raw()).Bytes()), kAesKeyBytes);
      PutByte(AesAddr(i) + 34, k.aes_key_num);
    }
    // No change counter covers the keys: they are always sent.
    MarkCommDataBlocks(radio_map::kAesKeys, 16384);
  });
}

void GetEMG_CodeFromCommData() {
  std::int32_t i = 0;
  RunDecoder(
      [&] {
        auto& keys = Live().EMGCode32;
        for (i = 0; i < kAesKeyCount; ++i) {
          EMG_Code32s& k = keys[static_cast<std::size_t>(i)];
          k.key_id = GetByte(AesAddr(i));
          k.aes_key_num = GetByte(AesAddr(i) + 34);
          // No more digits are read than the key text holds.
          const int digits = std::min<int>(k.aes_key_num, kAesDigits);
          k.EMG_Key.Assign(CpView::OfBytes(digits > 0 ? AesKeyText(AesAddr(i) + 1, digits) : std::string()));
        }
      },
      [&] { return "GetEMG_CodeFromCommData_Error:" + std::to_string(i) + "---\r\n" + DumpArea(AesAddr(i), 64); });
}

void SetCommDataByARC4() {
  RunEncoder("SetCommDataByARC4Error", [] {
    const auto& keys = EncodeSource().Arc4Keys;
    for (std::int32_t i = 0; i < kArc4KeyCount; ++i) {
      const Arc4KeyData& k = keys[static_cast<std::size_t>(i)];
      PutByte(Arc4Addr(i), k.KeyNum);
      HexTextToBytes(Arc4Addr(i) + 1, SentArc4Text(k), kArc4KeyBytes);
    }
    // No change counter covers the keys: they are always sent.
    MarkCommDataBlocks(radio_map::kArc4Keys, 4080);
  });
}

void GetARC4FromCommData() {
  std::int32_t i = 0;
  RunDecoder(
      [&] {
        auto& keys = Live().Arc4Keys;
        for (i = 0; i < kArc4KeyCount; ++i) {
          Arc4KeyData& k = keys[static_cast<std::size_t>(i)];
          k.KeyNum = GetByte(Arc4Addr(i));
          k.KeyText.Assign(CpView::OfBytes(KeyBytesToText(Arc4Addr(i) + 1, kArc4Digits)));
        }
      },
      [&] { return "GetARC4FromCommData_Error:" + std::to_string(i) + "---\r\n" + DumpArea(Arc4Addr(i), 16); });
}

void SetCommDataByAutoRepFreqs() {
  RunEncoder("SetCommDataByAutoRepFreqsError", [] {
    const auto& offsets = EncodeSource().AutoRepFreqs;
    for (std::int32_t i = 0; i < kAutoRepFreqCount; ++i) {
      const double& mhz = offsets[static_cast<std::size_t>(i)];
      RefusingField(mhz, [&] { PutLe32(OffsetAddr(i), static_cast<std::uint32_t>(TenHzCount(mhz))); });
    }
    if (IsWriteMarkNeeded(kMarkAutoRepeater)) MarkCommDataBlocks(radio_map::kAutoRepFreqs, 1000);
  });
}

void GetAutoRepFreqsFromCommData() {
  std::int32_t i = 0;
  RunDecoder(
      [&] {
        auto& offsets = Live().AutoRepFreqs;
        for (i = 0; i < kAutoRepFreqCount; ++i) {
          // The top bit of the count is not part of it. Divided rather than multiplied by
          // 0.00001, so that an offset read back is the value that was sent.
          const double mhz = (GetLe32(OffsetAddr(i)) & 0x7FFFFFFFu) / 100000.0;
          offsets[static_cast<std::size_t>(i)] = (mhz > 260.0 || mhz < 0.001) ? 0.0 : mhz;
        }
      },
      [&] {
        return "GetAutoRepFreqsFromCommData_Error:" + std::to_string(i) + "---\r\n" + DumpArea(OffsetAddr(i), 4);
      });
}

}  // namespace tz
