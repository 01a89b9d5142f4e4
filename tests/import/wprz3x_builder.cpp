#include "tests/import/wprz3x_builder.h"

#include "tests/files/stream_builder.h"

namespace tz::test {
namespace {

void Zeros(StreamBytes& b, int n) {
  for (int i = 0; i < n; ++i) b.U8(0);
}

void Channel(StreamBytes& b, const WPRZ3XContent::Channel& ch, int v) {
  b.U16(ch.index);
  b.Dec(ch.rx, 5, 4);   // receive frequency
  b.U8(0);              // duplex
  b.Dec(0, 5, 4);       // offset
  Zeros(b, 9);          // type .. receive CTCSS
  b.U16(0);             // receive DCS
  Zeros(b, 2);          // transmit type, CTCSS
  b.U16(0);             // transmit DCS
  b.U16(0);             // own CTCSS
  b.U16(0);             // call ID
  Zeros(b, 18);         // own ID .. emergency kind
  b.Txt(ch.name, 16);
  b.U8(0);  // 2-tone decode group
  // (first version, bytes) of the channel's later fields, in file order
  const std::pair<int, int> later[] = {{1237, 1}, {1238, 1}, {1242, 4}, {1245, 2}, {1250, 1}, {1252, 1}};
  for (const auto& [from, bytes] : later)
    if (v >= from) Zeros(b, bytes);
  if (v >= 1258) b.U8(ch.last[0]);
  if (v >= 1270) b.U8(ch.last[1]);
  if (v >= 1271) b.U8(ch.last[2]);
  if (v >= 1273) b.U8(ch.last[3]);
}

}  // namespace

std::size_t WPRZ3XChannelEntrySize(int version) {
  StreamBytes b;
  Channel(b, {0, 0, ""}, version);
  return b.bytes.size();
}

std::vector<std::uint8_t> BuildWPRZ3XBody(const WPRZ3XContent& c, int v) {
  StreamBytes b;
  // 1 head
  b.Fix(c.model, 8);
  b.U16(c.band);
  b.Fix(c.dataVersion, 4);
  const bool packed = v < 1253 || !c.plainContacts;
  if (v >= 1253) b.U8(packed ? 1 : 0);
  // 2 5-tone: four bytes, the decode text (6 bytes at most up to V1238, 7 after), eleven bytes
  Zeros(b, 4);
  b.Txt(c.decodeText, v >= 1239 ? 7 : 6);
  Zeros(b, 4 + 7);
  b.U8(0);  // info codes
  b.U8(0);  // start code without tones
  b.U8(0);  // end code without tones
  b.U8(0);  // codes
  // 3 DTMF: no codes, four empty single codes, six bytes, the ID, six bytes
  b.U8(0);
  Zeros(b, 4 + 6);
  b.Fix("", 3);
  Zeros(b, 6);
  // 4 2-tone: six bytes, no codes
  Zeros(b, 6);
  b.U8(0);
  // 5 general settings
  Zeros(b, 16 + 10 + 30);
  b.Txt("", 14);
  b.Txt("", 8);
  Zeros(b, 7 + 4);
  b.Txt("", 14);
  Zeros(b, 7);
  for (int i = 0; i < 4; ++i) b.Dec(0, 5, 4);
  Zeros(b, 15);
  if (v >= 1232) Zeros(b, 4);
  if (v >= 1235) b.U8(5);
  if (v >= 1236) Zeros(b, 5);
  if (v >= 1237) Zeros(b, 2);
  if (v >= 1238) b.U8(0);
  // 6 alarm
  Zeros(b, 6);
  b.U16(0);
  Zeros(b, 3);
  b.U16(0);
  Zeros(b, 9 + 1);
  b.U32(0);
  // 7 one-touch: four quick calls of kind 0, no status texts, no keys
  Zeros(b, 4 + 1 + 1);
  // 8 channels
  b.U16(static_cast<std::int64_t>(c.channels.size()));
  for (const auto& ch : c.channels) Channel(b, ch, v);
  // 9 radio IDs
  b.U8(0);
  // 10 zones
  b.U8(static_cast<std::int64_t>(c.zones.size()));
  for (const auto& z : c.zones) {
    b.U8(z.index);
    b.U8(static_cast<std::int64_t>(z.members.size()));
    for (int m : z.members) b.U16(m);
    b.U16(0);
    b.U16(0);
    b.Txt(z.name, 16);
  }
  // 11 scan lists, 12 address book
  Zeros(b, 2);
  // 13 contacts
  if (packed) {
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
  // 14 digital contacts, friend marks
  const std::vector<std::uint8_t> digits = PackedBlock(c.digitContacts);
  b.U24(static_cast<std::int64_t>(digits.size()));
  b.Raw(digits);
  if (v >= 1236) {
    b.U16(static_cast<std::int64_t>(c.friends.size()));
    for (int f : c.friends) b.U24(f);
  }
  // 15 SMS, 16 FM, 17 group lists, 18 encryption pairs, 19 repeater offsets, 20 2-tone decodes
  Zeros(b, 6);
  // 21 tone tips (three groups of five), GPS text
  Zeros(b, 3 * 5 * 4);
  b.Txt(c.gpsText, 32);
  // 22 APRS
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
  b.Fix("", 1);
  b.Fix("", 1);
  b.Txt("", 60);
  // 23 APRS power and pre-wave, roaming channels
  if (v >= 1233) {
    Zeros(b, 2);
    b.U16(static_cast<std::int64_t>(c.roamChannels.size()));
    for (const auto& r : c.roamChannels) {
      b.U16(r.index);
      b.Dec(r.rx, 5, 4);
      b.Dec(r.tx, 5, 4);
      if (v >= 1234) Zeros(b, 2);
      if (v >= 1236) b.Txt(r.name, 16);
    }
  }
  // 24 roaming zones
  if (v >= 1248) b.U16(0);
  // 25 APRS digital reports
  if (v >= 1240) {
    Zeros(b, 4);
    b.U24(0);
    for (int i = 0; i < 8; ++i) b.U16(0);
  }
  if (v >= 1244) b.U8(0);
  if (v == 1245) b.U8(0);
  if (v >= 1246) Zeros(b, 8);
  if (v >= 1251) b.U8(0);
  if (v >= 1256) b.U8(0);
  // 26 extended settings: the flag and four limits, then (first version, bytes) runs
  if (v >= 1241) {
    b.U8(0);
    for (int i = 0; i < 4; ++i) b.Dec(0, 5, 4);
  }
  const std::pair<int, int> runs[] = {{1242, 1}, {1243, 1}, {1245, 6}, {1247, 2}, {1248, 2}, {1249, 1},
                                      {1251, 2}, {1255, 5}, {1256, 2}, {1257, 1}, {1258, 1}, {1259, 1},
                                      {1260, 1}, {1262, 1}, {1263, 1}, {1264, 1}, {1265, 5}, {1266, 4},
                                      {1267, 16}, {1268, 2}, {1271, 2}, {1272, 4}, {1274, 1}};
  for (const auto& [from, bytes] : runs)
    if (v >= from) Zeros(b, bytes);
  // 27 talker alias
  if (v >= 1254) {
    Zeros(b, 4);
    b.Txt("", 27);
  }
  // 28 AES keys: 255 of a fixed key text, an ID and a number
  const int keyBytes = v >= 1269 ? 64 : 32;
  for (int k = 0; k < 255; ++k) {
    b.Fix(k == 0 ? c.aesKey : std::string(), keyBytes);
    Zeros(b, 2);
  }
  // 29 zone bars
  if (v >= 1268) Zeros(b, 16 * 12);
  return b.bytes;
}

}  // namespace tz::test
