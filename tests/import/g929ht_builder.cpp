#include "tests/import/g929ht_builder.h"

#include "tests/files/stream_builder.h"

namespace tz::test {
namespace {

void Zeros(StreamBytes& b, int n) {
  for (int i = 0; i < n; ++i) b.U8(0);
}

}  // namespace

std::vector<std::uint8_t> BuildG929HTBody(const G929HTContent& c, int v) {
  StreamBytes b;
  // 1 head
  b.Fix(c.model, 8);
  b.U16(c.band);
  b.Fix(c.dataVersion, 4);
  const bool packed = v < 1253 || !c.plainContacts;
  if (v >= 1253) b.U8(packed ? 1 : 0);
  // 2 5-tone: four bytes, the decode text, eight plus seven bytes
  Zeros(b, 4);
  b.Txt("", v >= 1239 ? 6 : 7);
  Zeros(b, 4 + 7);
  b.U8(0);  // info codes
  b.U8(0);  // start code: no tones
  b.U8(0);  // end code: no tones
  b.U8(0);  // codes
  if (v >= 1283) b.U8(0);
  if (v >= 1294) b.U8(0);
  // 3 DTMF: no codes, four empty single codes, six bytes, the ID, six bytes
  b.U8(0);
  Zeros(b, 4);
  Zeros(b, 6);
  b.Fix("", 3);
  Zeros(b, 6);
  // 4 2-tone
  Zeros(b, 6);
  b.U8(0);
  // 5 general settings
  b.U8(c.beep);
  Zeros(b, 15 + 10 + 30);
  b.Txt("", 14);
  b.Txt("", 8);
  Zeros(b, 7 + 4);
  b.Txt("", 14);
  Zeros(b, 4 + 3);
  for (int i = 0; i < 4; ++i) b.Dec(0, 5, 4);
  Zeros(b, 15);
  if (v >= 1232) Zeros(b, 4);
  if (v >= 1235) b.U8(5);
  if (v >= 1236) Zeros(b, 5);
  if (v >= 1237) {
    b.U8(c.ext1);
    b.U8(0);
  }
  if (v >= 1238) b.U8(c.ext2);
  // 6 alarm
  Zeros(b, 6);
  b.U16(0);
  Zeros(b, 3);
  b.U16(0);
  Zeros(b, 9 + 1);
  b.U32(0);
  // 7 one-touch: four quick calls of kind 0, no status texts, no hot keys
  Zeros(b, 4);
  b.U8(0);
  b.U8(0);
  // 8 channels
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
    b.U16(0);   // Call_ID
    Zeros(b, 18);
    b.Txt(ch.name, 16);
    b.U8(0);  // R2ToneDecGroup
    if (v >= 1237) b.U8(0);
    if (v >= 1238) b.U8(0);
    if (v >= 1242) Zeros(b, 4);
    if (v >= 1245) b.U16(0);
    const int bytesFrom[] = {1250, 1252, 1258, 1272, 1273, 1275, 1275, 1278, 1280, 1282, 1282,
                             1288, 1289, 1291, 1292, 1293, 1297, 1297};
    for (int from : bytesFrom)
      if (v >= from) b.U8(0);
  }
  // 9 radio IDs
  b.U8(0);
  // 10 zones, then one hide byte per zone in use
  b.U8(static_cast<std::int64_t>(c.zones.size()));
  for (const auto& z : c.zones) {
    b.U8(z.index);
    b.U8(static_cast<std::int64_t>(z.members.size()));
    for (int m : z.members) b.U16(m);
    b.U16(0);
    b.U16(0);
    b.Txt(z.name, 16);
  }
  if (v >= 1291)
    for (const auto& z : c.zones) b.U8(z.hide);
  // 11 scan lists, 12 address book
  b.U8(0);
  b.U8(0);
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
  // 14 digital contacts and friend marks
  const std::vector<std::uint8_t> digits = PackedBlock(c.digitContacts);
  b.U24(static_cast<std::int64_t>(digits.size()));
  b.Raw(digits);
  if (v >= 1236) {
    b.U16(static_cast<std::int64_t>(c.friends.size()));
    for (int f : c.friends) b.U24(f);
  }
  // 15 SMS, 16 FM, 17 group lists, 18 encryption pairs, 19 repeater offsets, 20 2-tone decode
  Zeros(b, 6);
  // 21 alert tones: S, E, O of five tones each; two more groups later
  Zeros(b, 3 * 5 * 4);
  if (v >= 1295) Zeros(b, 2 * 5 * 4);
  // 22 GPS text
  b.Txt(c.gpsText, 32);
  // 23 APRS and roaming channels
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
  // 25 APRS extension
  if (v >= 1240) {
    Zeros(b, 4);
    b.U24(0);
    for (int i = 0; i < 8; ++i) b.U16(0);
  }
  if (v >= 1244) b.U8(0);
  if (v >= 1245) b.U8(0);
  if (v >= 1246) Zeros(b, 7);
  if (v >= 1251) b.U8(0);
  if (v >= 1256) b.U8(0);
  if (v >= 1268) {
    b.U32(0);
    b.U8(0);
  }
  if (v >= 1269) Zeros(b, 8 * 4 + 8);
  if (v >= 1284) {
    b.U8(0);
    for (int i = 0; i < 32; ++i) {
      b.U8(0);
      b.Fix("", 6);
    }
  }
  if (v >= 1285) {
    Zeros(b, 32);
    b.Fix("", 36);
  }
  if (v >= 1286) {
    b.U8(0);
    b.U32(0);
  }
  if (v >= 1287) Zeros(b, 9);
  if (v >= 1288) b.U8(0);
  if (v >= 1290) b.U8(0);
  if (v >= 1293)
    for (int i = 0; i < 8; ++i) b.Dec(0, 5, 4);
  if (v >= 1296) b.U8(0);
  // 26 extended settings: (first version, bytes)
  if (v >= 1241) {
    b.U8(0);
    for (int i = 0; i < 4; ++i) b.Dec(0, 5, 4);
  }
  struct Run {
    int from, bytes;
  };
  const Run runs[] = {{1242, 1}, {1243, 1}, {1245, 6}, {1247, 2}, {1248, 2}, {1249, 1}, {1251, 2},
                      {1255, 5}, {1256, 2}, {1257, 1}, {1258, 1}, {1259, 1}, {1260, 1}, {1262, 1},
                      {1263, 1}, {1264, 1}, {1265, 5}, {1266, 4}};
  for (const Run& r : runs)
    if (v >= r.from) Zeros(b, r.bytes);
  if (v >= 1267)
    for (int i = 0; i < 4; ++i) b.Dec(0, 5, 4);
  const Run later[] = {{1270, 2}, {1273, 2}, {1274, 1}, {1276, 1}, {1277, 2}, {1279, 3},
                       {1281, 1}, {1291, 1}, {1298, 1}, {1288, 4}};
  for (const Run& r : later)
    if (v >= r.from) Zeros(b, r.bytes);
  // 27 talker alias
  if (v >= 1254) {
    Zeros(b, 4);
    b.Txt("", 27);
  }
  // 28 AES keys, 29 position-based zones, 30 ARC4 keys
  if (v >= 1261) Zeros(b, 255 * ((v >= 1271 ? 64 : 32) + 2));
  if (v >= 1291) Zeros(b, (v >= 1294 ? 32 : 16) * 12);
  if (v >= 1297) Zeros(b, 255 * 11);
  return b.bytes;
}

std::vector<std::uint8_t> G929HTContainer(const std::vector<std::uint8_t>& body, int version,
                                          std::int64_t length) {
  StreamBytes b;
  const std::string tag = "V" + std::to_string(version);
  b.Fix(tag, 5);
  b.U32(length < 0 ? static_cast<std::int64_t>(body.size()) : length);
  b.Raw(body);
  b.Fix(tag, 5);
  return b.bytes;
}

}  // namespace tz::test
