#include "tests/import/g315ht_builder.h"

#include "tests/files/stream_builder.h"

namespace tz::test {
namespace {

void Zeros(StreamBytes& b, int n) {
  for (int i = 0; i < n; ++i) b.U8(0);
}

struct Run {
  int above, bytes;
};

}  // namespace

G315HTBody BuildG315HTBody(const G315HTContent& c, int v) {
  const bool two = c.g929ht2;
  StreamBytes b;
  G315HTBody out;
  // head
  b.Fix(c.model, 8);
  b.U16(c.band);
  b.Fix(c.dataVersion, 4);
  const bool packed = v <= 1252 || !c.plainContacts;
  if (v > 1252) b.U8(packed ? 1 : 0);
  // 5-tone settings: four bytes, the decode text (seven or the old six), eleven bytes
  Zeros(b, 4);
  b.Txt("", v > 1238 ? 7 : 6);
  Zeros(b, 4 + 7);
  // info codes
  b.U8(static_cast<std::int64_t>(c.infoCodes.size()));
  for (const auto& k : c.infoCodes) {
    b.U8(k.number);
    b.U8(k.codeType);
    b.U8(0);
    b.U8(0);
    b.Txt(k.tones, 13);
    b.Txt("", 16);
  }
  // start and end codes
  b.U8(c.startToneCount);
  if (c.startToneCount != 0) {
    b.Txt("1", 40);
    Zeros(b, 2);
  }
  b.U8(0);
  b.U8(0);  // 5-tone codes
  if (two && v > 1282) b.U8(0);
  if (two && v > 1294) b.U8(0);
  // DTMF: no codes, four single codes of length 0, six bytes, the 3-byte ID, six bytes
  b.U8(0);
  Zeros(b, 4 + 6);
  b.Fix("", 3);
  Zeros(b, 6);
  // 2-tone: six bytes, no codes
  Zeros(b, 6);
  b.U8(0);
  // general settings
  Zeros(b, 16 + 10 + 30);
  b.Txt("", 14);
  b.Txt("", 8);
  Zeros(b, 7 + 4);
  b.Txt("", 14);
  Zeros(b, 7);
  for (int i = 0; i < 4; ++i) b.Dec(0, 5, 4);
  Zeros(b, 15);
  if (v > 1231) Zeros(b, 4);
  if (v > 1234) b.U8(5);
  if (v > 1235) Zeros(b, 5);
  if (v > 1236) Zeros(b, 2);
  if (v > 1237) b.U8(0);
  // alarm: six bytes, u16, three bytes, u16, nine bytes, the contact's type and 4-byte code
  Zeros(b, 6);
  b.U16(0);
  Zeros(b, 3);
  b.U16(0);
  Zeros(b, 9 + 1);
  b.U32(0);
  if (!two && v > 1279) Zeros(b, 1 + 2 + 2 + 1);
  // quick calls of kind 0, no status texts, no hot keys
  Zeros(b, 4);
  b.U8(0);
  b.U8(0);
  // channels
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
    b.U16(0);  // Call_ID
    Zeros(b, 18);
    b.Txt(ch.name, 16);
    b.U8(0);
    const int bytesAbove[] = {1236, 1237, 1241, 1241, 1241, 1241};
    for (int n : bytesAbove)
      if (v > n) b.U8(0);
    if (v > 1244) b.U16(0);
    const int moreAbove[] = {1249, 1251, 1257, 1271, 1272, 1274, 1274, 1277};
    for (int n : moreAbove)
      if (v > n) b.U8(0);
    const std::vector<int> tail = two ? std::vector<int>{1279, 1281, 1281, 1288, 1290, 1291, 1292, 1293, 1298, 1298}
                                      : std::vector<int>{1279, 1279, 1279, 1279, 1279, 1279};
    for (int n : tail)
      if (v > n) b.U8(0);
  }
  // radio IDs; zones (then, in G929HTII files above 1291, one hide byte per zone in slot order)
  b.U8(0);
  b.U8(static_cast<std::int64_t>(c.zones.size()));
  for (const auto& z : c.zones) {
    b.U8(z.index);
    b.U8(0);
    b.U16(0);
    b.U16(1);
    b.Txt(z.name, 16);
  }
  if (two && v > 1291)
    for (int slot = 0; slot < 250; ++slot)
      for (const auto& z : c.zones)
        if (z.index == slot) {
          b.U8(z.hide);
          break;
        }
  // scan lists, address book
  Zeros(b, 2);
  // contacts
  if (packed) {
    const std::vector<std::uint8_t> block = c.contactBlock ? *c.contactBlock : PackedBlock(c.contacts);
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
  // digital contacts, friend marks
  const std::vector<std::uint8_t> digits = PackedBlock(c.digitContacts);
  if (v > (two ? 1286 : 1278))
    b.U32(static_cast<std::int64_t>(digits.size()));
  else
    b.U24(static_cast<std::int64_t>(digits.size()));
  b.Raw(digits);
  if (v > 1235) {
    b.U16(static_cast<std::int64_t>(c.friends.size()));
    for (int f : c.friends) b.U24(f);
  }
  // messages, FM, group lists, code pairs, offsets, 2-tone decode; three groups of five tones; GPS
  out.messagesAt = b.bytes.size();
  Zeros(b, 6);
  Zeros(b, 3 * 5 * 4);
  if (two && v > 1296)
    for (int i = 0; i < 2 * 5; ++i) {
      b.U16(c.toneGroups45 ? i + 1 : 0);
      b.U16(c.toneGroups45 ? 100 : 0);
    }
  b.Txt(c.gpsText, 32);
  // APRS head
  out.aprsAt = b.bytes.size();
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
  if (v > 1232) {
    Zeros(b, 2);
    b.U16(0);  // roaming channels
  }
  if (v > 1247) b.U16(0);  // roaming zones
  if (v > 1239) {
    Zeros(b, 4);
    b.U24(0);
    for (int i = 0; i < 8; ++i) b.U16(0);
  }
  if (v > 1243) b.U8(0);
  if (v == 1245) b.U8(0);
  if (v > 1245) Zeros(b, 8);
  if (v > 1250) b.U8(0);
  if (v > 1255) b.U8(0);
  if (v > 1267) Zeros(b, 5);
  if (v > 1268) Zeros(b, 8 * 4 + 8);
  if (two) {
    const Run aprs[] = {{1283, 1 + 32 * 7}, {1284, 32 + 36}, {1285, 1 + 4}, {1287, 9},
                        {1288, 1},          {1290, 1},       {1293, 8 * 4}, {1295, 1}};
    for (const Run& r : aprs)
      if (v > r.above) Zeros(b, r.bytes);
  }
  // extended settings: (gate, bytes)
  const Run runs[] = {{1240, 17}, {1241, 1}, {1242, 1}, {1244, 6}, {1246, 2}, {1247, 2}, {1248, 1},
                      {1250, 2},  {1254, 5}, {1255, 2}, {1256, 1}, {1257, 1}, {1258, 1}, {1259, 1},
                      {1261, 1},  {1262, 1}, {1263, 1}, {1264, 5}, {1265, 4}, {1266, 16}, {1269, 2},
                      {1272, 2},  {1273, 1}, {1275, 1}, {1276, 2}};
  for (const Run& r : runs)
    if (v > r.above) Zeros(b, r.bytes);
  const std::vector<Run> last = two ? std::vector<Run>{{1278, 3}, {1280, 1}, {1288, 4}, {1291, 1}, {1297, 1}}
                                    : std::vector<Run>{{1279, 2}};
  for (const Run& r : last)
    if (v > r.above) Zeros(b, r.bytes);
  // talker alias
  if (v > 1253) {
    Zeros(b, 4);
    b.Txt("", 27);
  }
  // AES keys
  if (v > 1260) Zeros(b, 255 * ((v > 1270 ? 64 : 32) + 2));
  if (two) {
    // zone bars: 16 of 12 bytes up to 1294, 32 above; ARC4 keys of 11 bytes
    if (v > 1291) Zeros(b, (v > 1294 ? 32 : 16) * 12);
    if (v > 1298) Zeros(b, 255 * 11);
  } else if (v > 1279) {
    Zeros(b, 1612);  // the extra list
  }
  out.bytes = std::move(b.bytes);
  return out;
}

std::vector<std::uint8_t> G315HTContainer(const std::vector<std::uint8_t>& body, int version,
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
