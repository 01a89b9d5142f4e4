#include "tests/import/tz306_builder.h"

#include "tests/files/stream_builder.h"

namespace tz::test {
namespace {

void Zeros(StreamBytes& b, int n) {
  for (int i = 0; i < n; ++i) b.U8(0);
}

// (past this version, bytes) of the extended settings after the current roaming zone.
struct Later {
  int after, bytes;
};
constexpr Later kExtended[] = {{1000, 4}, {1005, 1}, {1006, 1}, {1007, 2}, {1008, 4}, {1009, 1}, {1010, 2},
                               {1010, 2}, {1017, 1}, {1014, 2}, {1015, 1}, {1016, 1}, {1018, 1}, {1019, 1},
                               {1021, 1}, {1022, 1}, {1023, 3}, {1025, 1}, {1026, 4}, {1027, 1}};

}  // namespace

int TZ306ExtendedGatedBytes(int v) {
  int n = 0;
  for (const Later& l : kExtended)
    if (v > l.after) n += l.bytes;
  return n;
}

int TZ306AesTableBytes(int v) {
  if (v <= 1004) return 0;
  return 255 * ((v > 1010 ? 64 : 32) + 2);
}

std::vector<std::uint8_t> BuildTZ306Body(const TZ306Content& c, int v) {
  StreamBytes b;
  // 1 head and the packing flag
  b.Fix(c.model, 8);
  b.U16(c.band);
  b.Fix(c.dataVersion, 4);
  b.U8(c.plainContacts ? 0 : 1);
  // 2 5-tone settings: four bytes, the decode text, eleven bytes
  Zeros(b, 4);
  b.Txt("", 7);
  Zeros(b, 11);
  // 3 info codes, 4 start and end codes without tones, 5 codes
  Zeros(b, 1 + 2 + 1);
  // 6 DTMF: no codes, four empty single codes, six bytes, the ID, six bytes
  Zeros(b, 1 + 4 + 6);
  b.Fix("", 3);
  Zeros(b, 6);
  // 7 2-tone: six bytes, no codes
  Zeros(b, 7);
  // 8 general settings
  Zeros(b, 13);
  for (std::uint8_t k : c.keys) b.U8(k);
  Zeros(b, 28);
  b.Txt("", 14);
  b.Txt("", 8);
  Zeros(b, 6 + 3);
  b.Txt("", 14);
  Zeros(b, 6);
  for (int i = 0; i < 4; ++i) b.Dec(0, 5, 4);
  Zeros(b, 26);
  // 9 alert
  Zeros(b, 6);
  b.U16(0);
  Zeros(b, 3);
  b.U16(0);
  Zeros(b, 10);
  b.U32(0);
  // 10 one-touch: four quick calls of kind 0, no status texts, no hot keys
  Zeros(b, 4 + 1 + 1);
  // 11 channels
  b.U16(static_cast<std::int64_t>(c.channels.size()));
  for (const auto& ch : c.channels) {
    b.U16(ch.index);
    b.Dec(ch.rx, 5, 4);
    b.U8(0);
    b.Dec(0, 5, 4);
    Zeros(b, 9);
    b.U16(0);
    Zeros(b, 2);
    b.U16(0);
    b.U16(0);
    b.U16(0);  // call ID
    Zeros(b, 18);
    b.Txt(ch.name, 16);
    Zeros(b, 4);  // 2-tone group, link measure, simplex, analogue APRS
    b.U8(ch.digiAprsUpDate);
    Zeros(b, 2);
    b.U16(0);     // offset extension
    Zeros(b, 2);  // roaming zone, response
    if (v > 1002) Zeros(b, 5);
    if (v > 1003) Zeros(b, 1);
    if (v > 1012) b.U8(ch.setTdma);
    if (v > 1015) Zeros(b, 3);
    if (v > 1020) Zeros(b, 1);
    if (v > 1024) Zeros(b, 1);
  }
  // 12 radio IDs
  b.U8(0);
  // 13 zones
  b.U8(static_cast<std::int64_t>(c.zones.size()));
  for (const auto& z : c.zones) {
    b.U8(z.index);
    b.U8(static_cast<std::int64_t>(z.members.size()));
    for (int m : z.members) b.U16(m);
    b.U16(0);
    b.U16(0);
    b.Txt(z.name, 16);
  }
  // 14 scan lists, 15 address book
  Zeros(b, 2);
  // 16 contacts
  if (!c.plainContacts) {
    const std::vector<std::uint8_t> block = PackedBlock(c.contacts);
    b.U24(static_cast<std::int64_t>(block.size()));
    b.Raw(block);
  } else {
    b.U16(static_cast<std::int64_t>(c.contacts.size()));
    for (const Contacts& k : c.contacts) {
      b.U16(k.ID - 1);
      b.U8(k.Call_Type);
      b.U32(k.Code);
      b.U8(k.Ring);
      b.Txt(k.Name.Text(), 16);
      b.Txt(k.City.Text(), 15);
      b.Txt(k.CallSign.Text(), 8);
      b.Txt(k.Prov.Text(), 16);
      b.Txt(k.Country.Text(), 16);
      b.Txt(k.Remarks.Text(), 16);
    }
  }
  // 17 digital contacts and friend marks
  const std::vector<std::uint8_t> digits = PackedBlock(c.digitContacts);
  b.U24(static_cast<std::int64_t>(digits.size()));
  b.Raw(digits);
  b.U16(static_cast<std::int64_t>(c.friends.size()));
  for (int f : c.friends) b.U24(f);
  // 18 SMS, 19 FM, 20 group lists, 21 encryption pairs, 22 repeater offsets, 23 2-tone decodes
  Zeros(b, 6);
  // 24 prompt tones, 25 GPS text
  Zeros(b, 60);
  b.Txt(c.gpsText, 32);
  // 26 APRS
  b.U8(0);
  b.Dec(0, 5, 4);
  Zeros(b, 3);
  b.U16(0);
  Zeros(b, 12);
  b.Txt("", 6);
  b.U8(0);
  b.Txt("", 6);
  b.U8(0);
  b.Txt("", 20);
  Zeros(b, 2);  // symbol table and icon
  b.Txt("", 60);
  Zeros(b, 2);
  // 27 roaming channels, 28 roaming zones
  b.U16(0);
  b.U16(0);
  // 29 APRS continued
  Zeros(b, 4);
  b.U24(0);
  for (int i = 0; i < 8; ++i) b.U16(0);
  Zeros(b, 1 + 8 + 1);
  if (v > 1013) {
    for (int i = 0; i < 8; ++i) b.U32(0);
    Zeros(b, 8);
  }
  // 30 extended settings
  b.U8(0);
  for (int i = 0; i < 4; ++i) b.Dec(0, 5, 4);
  Zeros(b, 18);
  for (const Later& l : kExtended)
    if (v > l.after) {
      if (l.after == 1017) b.U8(c.bkpic);
      else Zeros(b, l.bytes);
    }
  // 31 talker alias
  Zeros(b, 4);
  b.Txt("", 27);
  if (v > 1001) Zeros(b, 5);
  // 32 AES keys
  Zeros(b, TZ306AesTableBytes(v));
  return b.bytes;
}

}  // namespace tz::test
