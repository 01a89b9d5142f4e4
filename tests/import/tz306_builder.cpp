#include "tests/import/tz306_builder.h"

#include <span>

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
// G437HTII: the same up to the byte of 1025, then two bytes past 1027 and one past 1033.
constexpr Later kG437Extended[] = {{1000, 4}, {1005, 1}, {1006, 1}, {1007, 2}, {1008, 4}, {1009, 1},
                                   {1010, 2}, {1010, 2}, {1017, 1}, {1014, 2}, {1015, 1}, {1016, 1},
                                   {1018, 1}, {1019, 1}, {1021, 1}, {1022, 1}, {1023, 3}, {1025, 1},
                                   {1027, 2}, {1033, 1}};

}  // namespace

int TZ306ExtendedGatedBytes(int v, bool g437) {
  int n = 0;
  for (const Later& l : g437 ? std::span<const Later>(kG437Extended) : std::span<const Later>(kExtended))
    if (v > l.after) n += l.bytes;
  return n;
}

int TZ306AesTableBytes(int v) {
  if (v <= 1004) return 0;
  return 255 * ((v > 1010 ? 64 : 32) + 2);
}

std::vector<std::uint8_t> BuildTZ306Body(const TZ306Content& c, int v, TZ306Marks* marks) {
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
  if (c.g437 && v > 1028) b.U8(0);  // the 5-tone switch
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
    if (c.g437 && v > 1026) Zeros(b, 2);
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
      b.Txt(k.Name.View().Bytes(), 16);
      b.Txt(k.City.View().Bytes(), 15);
      b.Txt(k.CallSign.View().Bytes(), 8);
      b.Txt(k.Prov.View().Bytes(), 16);
      b.Txt(k.Country.View().Bytes(), 16);
      b.Txt(k.Remarks.View().Bytes(), 16);
    }
  }
  // 17 digital contacts and friend marks
  const std::vector<std::uint8_t> digits = PackedBlock(c.digitContacts);
  if (c.g437 && v > 1034) b.U32(static_cast<std::int64_t>(digits.size()));
  else b.U24(static_cast<std::int64_t>(digits.size()));
  b.Raw(digits);
  b.U16(static_cast<std::int64_t>(c.friends.size()));
  for (int f : c.friends) b.U24(f);
  if (marks) marks->messagesAt = b.bytes.size();
  // 18 SMS, 19 FM, 20 group lists, 21 encryption pairs, 22 repeater offsets, 23 2-tone decodes
  Zeros(b, 6);
  // 24 prompt tones, 25 GPS text
  Zeros(b, 60);
  b.Txt(c.gpsText, 32);
  // 26 APRS
  if (marks) marks->aprsAt = b.bytes.size();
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
  if (c.g437 && v > 1029) {
    b.U8(0);
    for (int i = 0; i < 32; ++i) {
      b.U8(0);
      b.Fix("", 6);
    }
  }
  if (c.g437 && v > 1030) {
    Zeros(b, 32);
    b.Fix("", 36);
  }
  if (c.g437 && v > 1032) {
    b.U8(0);
    b.U32(0);
  }
  // 30 extended settings
  b.U8(0);
  for (int i = 0; i < 4; ++i) b.Dec(0, 5, 4);
  Zeros(b, 18);
  for (const Later& l : c.g437 ? std::span<const Later>(kG437Extended) : std::span<const Later>(kExtended))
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
  // 33 AM channels (G437HTII): 2-byte frequencies up to 1031, then 4-byte ones and the names
  if (c.g437 && v > 1027) {
    b.U8(static_cast<std::int64_t>(c.amChannels.size()));
    for (const auto& am : c.amChannels) {
      b.U8(am.index);
      b.U8(0);
      if (v > 1031) b.Dec(am.rx, 5, 4);
      else b.Dec(am.rx, 2, 2);
    }
    if (v > 1031)
      for (const auto& am : c.amChannels) b.Fix(am.name, 16);
  }
  return b.bytes;
}

}  // namespace tz::test
