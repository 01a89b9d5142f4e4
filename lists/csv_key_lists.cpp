// Three fixed tables filled in file order, without a record-number column: the zone bars
// (21), the AES keys (22) and the ARC4 keys (23). Every position is written, used or not;
// data line k fills entry k. The key texts are the user's own, each stored as the radio takes
// it (ReadKeyText).
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/hex_text.h"
#include "lists/csv_list_parts.h"

namespace tz {
namespace {

using ZB = ZoneBarData;
using AK = EMG_Code32s;
using RK = Arc4KeyData;

template <class R>
void ClearAll(std::span<R> t) {
  std::fill(t.begin(), t.end(), R{});
}

// A whole number of minutes as "#00.00": at least two digits, two zero decimals.
std::string MinutesText(std::int64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%02lld.00", v < 0 ? "-" : "", static_cast<long long>(std::llabs(v)));
  return buf;
}

template <auto Member>
CsvColumn<ZB> ZoneNumber(std::int32_t key, std::int16_t field, std::string suffix = {}) {
  CsvColumn<ZB> c;
  c.Key = key;
  c.Suffix = std::move(suffix);
  c.Field = field;
  c.Text = [](const ZB& r) { return NumberText(r.*Member); };
  // One byte in the codeplug file.
  c.Read = [](ZB& r, std::string_view cell) { return ReadNumberField(r.*Member, cell, 0, 255); };
  return c;
}
template <auto Member>
CsvColumn<ZB> ZoneMinutes(std::int32_t key, std::int16_t field, std::string suffix = {}) {
  CsvColumn<ZB> c = ZoneNumber<Member>(key, field, std::move(suffix));
  c.Text = [](const ZB& r) { return MinutesText(r.*Member); };
  return c;
}

std::vector<CsvColumn<ZB>> ZoneBarColumns() {
  std::vector<CsvColumn<ZB>> c;
  c.push_back(ZoneNumber<&ZB::Enable>(22000, 1));
  c.back().Needed = true;
  c.back().Read = [](ZB& r, std::string_view cell) { return ReadTestedNumber<std::uint8_t>(r.Enable, cell, 0); };
  c.push_back(ZoneNumber<&ZB::ZoneIndex>(22001, 2));
  c.back().Read = [](ZB& r, std::string_view cell) { return ReadTestedNumber<std::uint8_t>(r.ZoneIndex, cell, 255); };
  c.back().Refs = RefBit(Ref::ZoneBarZone);
  c.push_back(ZoneNumber<&ZB::LatDeg>(22002, 3));
  c.back().Read = [](ZB& r, std::string_view cell) {
    return ReadTestedNumber<std::int16_t>(r.LatDeg, cell, 0, 0, 255);
  };
  c.push_back(ZoneNumber<&ZB::LatNS>(22005, 4));
  c.push_back(ZoneNumber<&ZB::LonDeg>(22006, 5));
  c.push_back(ZoneNumber<&ZB::LonEW>(22009, 6));
  c.push_back(ZoneMinutes<&ZB::LatMin>(22003, 7));
  c.push_back(ZoneMinutes<&ZB::LatMinFrac>(22003, 8, "1"));
  c.push_back(ZoneMinutes<&ZB::LonMin>(22007, 9));
  c.push_back(ZoneMinutes<&ZB::LonMinFrac>(22007, 10, "1"));
  auto radius = ZoneNumber<&ZB::Radius>(22010, 11, ")");
  radius.Key2 = 299998;
  radius.Join = '(';
  // Metres in two bytes.
  radius.Read = [](ZB& r, std::string_view cell) { return ReadNumberField(r.Radius, cell, 0, 65535); };
  c.push_back(radius);
  return c;
}

// A key cell: the key's hexadecimal digits, stored in the key's field; an empty cell is a key
// never assigned, as the list writes one. A key longer than its field is refused rather than
// cut to another key. Which characters a key holds is the statement's.
//
// A spreadsheet reads a key of digits as a number and saves it without its leading zeros
// ("0123456789" becomes 123456789). An ARC4 key shorter than its ten digits is taken
// right-aligned with leading "0"s, as its window stores a key typed short: the radio takes the
// ten digits as they stand, so the key would otherwise be another. An AES key is taken as it
// stands, since the radio takes any AES key right-aligned in its 64 digits and a shorter text
// (a new codeplug's "0") is the same key; only a shorter key of digits that a spreadsheet's
// number can be (not beginning with "0") is right-aligned, the form its window stores, so that
// the file written back and the window's digits are the key's again.
template <std::size_t N>
ValueError ReadKeyText(FixedText<N>& f, std::string_view cell, bool arc4) {
  const std::string_view digits = TrimNullView(cell);
  if (digits.empty()) {
    f = FixedText<N>{};
    return ValueError::None;
  }
  if (digits.size() > N) return ValueError::TooLong;
  const bool number = digits.front() != '0' && digits.find_first_not_of("0123456789") == std::string_view::npos;
  if (digits.size() == N || (!arc4 && !number)) return StoreText(f, digits, false);
  std::string key(N - digits.size(), '0');
  key += digits;
  return StoreText(f, key, false);
}

CsvColumn<AK> AesByte(std::string_view title, std::int16_t field) {
  CsvColumn<AK> c;
  c.Fixed = title;
  c.Field = field;
  return c;
}

std::vector<CsvColumn<AK>> AesColumns() {
  std::vector<CsvColumn<AK>> c;
  c.push_back(AesByte("id", 1));
  c.back().Text = [](const AK& r) { return NumberText(r.key_id); };
  c.back().Read = [](AK& r, std::string_view cell) { return ReadTestedNumber<std::uint8_t>(r.key_id, cell, 0); };
  c.push_back(AesByte("num", 2));
  c.back().Text = [](const AK& r) { return NumberText(r.aes_key_num); };
  c.back().Read = [](AK& r, std::string_view cell) {
    return ReadTestedNumber<std::uint8_t>(r.aes_key_num, cell, 0);
  };
  c.push_back(AesByte("aeskey", 3));
  c.back().Needed = true;
  c.back().Text = [](const AK& r) { return WholeFieldText(r.EMG_Key); };
  c.back().Read = [](AK& r, std::string_view cell) { return ReadKeyText(r.EMG_Key, cell, false); };
  return c;
}

// An ARC4 key's cell: the ten digits the radio gets of a key of hexadecimal digits, which its
// reader would otherwise take right-aligned as another key if it is short; a key never
// assigned as an empty cell, and any other text as it stands, which the reader refuses.
std::string Arc4KeyCell(const RK& r) {
  const std::string_view key = r.KeyText.View().Bytes();
  if (key.empty()) return {};
  if (!std::all_of(key.begin(), key.end(), [](char c) { return CharAdmitted(TextChars::Hex, static_cast<unsigned char>(c)); }))
    return WholeFieldText(r.KeyText);
  return Arc4KeyDigits(r.KeyText.Raw().Bytes());
}

std::vector<CsvColumn<RK>> Arc4Columns() {
  std::vector<CsvColumn<RK>> c(2);
  c[0].Fixed = "id";
  c[0].Field = 1;
  c[0].Text = [](const RK& r) { return NumberText(r.KeyNum); };
  c[0].Read = [](RK& r, std::string_view cell) { return ReadTestedNumber<std::uint8_t>(r.KeyNum, cell, 0); };
  c[1].Fixed = "aeskey";
  c[1].Field = 2;
  c[1].Needed = true;
  c[1].Text = &Arc4KeyCell;
  c[1].Read = [](RK& r, std::string_view cell) { return ReadKeyText(r.KeyText, cell, true); };
  return c;
}

}  // namespace

// The temporaries are cleared before each import, so nothing of an earlier one returns.
std::unique_ptr<CsvListPart> MakeZoneBarList() {
  return std::make_unique<CsvRecordsPart<ZB>>(CsvRecordsPart<ZB>::Rules{
      ZoneBarColumns(), TableRecords<&Codeplug::ZoneBars>(), kZoneBarCount, 1, nullptr, &ClearAll<ZB>});
}
std::unique_ptr<CsvListPart> MakeAesKeyList() {
  return std::make_unique<CsvRecordsPart<AK>>(CsvRecordsPart<AK>::Rules{
      AesColumns(), TableRecords<&Codeplug::EMGCode32>(), kAesKeyCount, 1, nullptr, &ClearAll<AK>});
}
std::unique_ptr<CsvListPart> MakeArc4KeyList() {
  return std::make_unique<CsvRecordsPart<RK>>(CsvRecordsPart<RK>::Rules{
      Arc4Columns(), TableRecords<&Codeplug::Arc4Keys>(), kArc4KeyCount, 1, nullptr, &ClearAll<RK>});
}

}  // namespace tz
