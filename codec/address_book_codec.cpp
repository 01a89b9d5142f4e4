#include "codec/address_book_codec.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "codec/radio_contact_index.h"
#include "codec/dispatch.h"
#include "codec/memory_map.h"
#include "core/codeplug.h"
#include "core/radio_text.h"
#include "core/record_in_use.h"
#include "core/transfer_map.h"
#include "platform/prompt.h"

namespace tz {
namespace {

constexpr std::int32_t EntryAddr(std::int32_t e) { return radio_map::kAddressBook + e * 24; }
constexpr std::int32_t kDigitBytes = 7;

bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The call number, two digits a byte from the first, with a 0 in front of an odd count so
// that it ends on a low nibble. Bytes after it keep what the image holds.
void PutCallNumber(std::int32_t a, const CommunicationUnit& u) {
  std::string digits(u.CallID.View().Bytes());
  digits = digits.substr(0, static_cast<std::size_t>(std::max<std::int16_t>(u.Num, 0)));
  if (!AllDigits(digits)) {
    EncoderNotice("SetCommDataByCBError_CallID");
    return;
  }
  if (u.Num % 2 == 1) digits.insert(digits.begin(), '0');
  const std::size_t pairs = std::min<std::size_t>(digits.size() / 2, kDigitBytes);
  PutBcd(a, std::string_view(digits).substr(0, 2 * pairs), static_cast<int>(pairs));
}

}  // namespace

void SetCommDataByCB() {
  RunEncoder("SetCommDataByCBError", [] {
    Codeplug& source = EncodeSource();
    if (PreparesSource())
      CompactRecords(source.CBs.data(), kCommunicationUnitCount, [](const CommunicationUnit& u) { return InUse(u); },
                     [](std::int32_t, std::int32_t) {});
    const auto& book = std::as_const(source.CBs);
    const bool mark = IsWriteMarkNeeded(kMarkAddressBook);
    for (std::int32_t j = 0; j < kCommunicationUnitCount; ++j) {
      const CommunicationUnit& u = book[static_cast<std::size_t>(j)];
      const EncodingRecord encoding(u);
      if (InUse(u)) {
        PutByte(radio_map::kAddressBookOrder + j, j);
        PutByte(radio_map::kAddressBookUsed + j, 0x00);
        const std::int32_t a = EntryAddr(j);
        PutCallNumber(a, u);
        PutByte(a + 7, u.Num);
        SetTextAt(a + 8, u.CBName, 16);
        if (mark) MarkCommDataBlocks(a, 24);
      } else {
        PutByte(radio_map::kAddressBookOrder + j, 0xFF);
        PutByte(radio_map::kAddressBookUsed + j, 0xFF);
      }
    }
    if (mark) {
      MarkCommDataBlocks(radio_map::kAddressBookOrder, 128);
      MarkCommDataBlocks(radio_map::kAddressBookUsed, 128);
    }
  });
}

void GetCBFromCommData() {
  std::int32_t p = 0;
  std::int32_t a = EntryAddr(0);
  RunDecoder(
      [&] {
        Codeplug& live = Live();
        for (p = 0; p < kCommunicationUnitCount; ++p) {
          CommunicationUnit& u = live.CBs[static_cast<std::size_t>(p)];
          u.Valid = GetByte(radio_map::kAddressBookUsed + p) == 0x00 ? 1 : 0;
          if (u.Valid == 0) continue;
          const std::int32_t e = GetByte(radio_map::kAddressBookOrder + p);
          a = EntryAddr(e);
          // The read brought the 128 entries only: a number past them names none.
          if (e >= kCommunicationUnitCount) throw std::out_of_range("address-book entry number");
          const std::string hex = HexDigitsAt(a, kDigitBytes);
          u.Num = GetByte(a + 7);
          // An entry holds 1 to 14 digits; no write and no file gives another count.
          if (u.Num < 1 || u.Num > 2 * kDigitBytes) throw std::out_of_range("address-book digit count");
          // An odd count stands after the pad digit in front.
          const std::size_t start = u.Num % 2 == 1 ? 1 : 0;
          u.CallID.Assign(CpView::OfBytes(std::string_view(hex).substr(start, static_cast<std::size_t>(u.Num))));
          u.CBName.Assign(GetTextAt(a + 8, 16));
        }
      },
      [&] { return "GetCBFromCommData_Error:" + std::to_string(p) + "---" + DumpArea(a, 24); });
}

}  // namespace tz
