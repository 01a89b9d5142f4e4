#include "tests/import/wp_rz3_builder.h"

#include "tests/files/stream_builder.h"

namespace tz::test {
namespace {

void Zeros(StreamBytes& b, int n) {
  for (int i = 0; i < n; ++i) b.U8(0);
}

void Block(StreamBytes& b, const std::vector<std::uint8_t>& block) {
  b.U24(static_cast<std::int64_t>(block.size()));
  b.Raw(block);
}

}  // namespace

std::vector<std::uint8_t> BuildWP_RZ3ToneTips(const WP_RZ3Content& c) {
  StreamBytes b;
  for (const auto& [freq, time] : c.toneTips) {
    b.U16(freq);
    b.U16(time);
  }
  return b.bytes;
}

std::vector<std::uint8_t> BuildWP_RZ3Extended(const WP_RZ3Content& c, int v) {
  StreamBytes b;
  if (v >= 1237)
    for (double f : c.limits) b.Dec(f, 5, 4);
  if (v >= 1238) b.U8(c.resetEn);
  if (v >= 1239) b.U8(c.timeTotForbid);
  if (v >= 1240) b.U8(c.extBytes[0]);
  if (v >= 1242) {
    b.U8(c.extBytes[1]);
    b.U8(c.extBytes[2]);
  }
  if (v >= 1243) b.U8(c.extBytes[3]);
  if (v >= 1241) {
    b.U8(c.extWords[0]);
    b.U8(c.extWords[1]);
    b.U8(c.extBytes[4]);
    for (int w = 2; w < 11; ++w) b.U8(c.extWords[static_cast<std::size_t>(w)]);
    b.U8(c.extBytes[5]);
    b.U8(c.extBytes[6]);
    b.U24(c.extLong);
    for (std::int16_t e : c.extList) b.U16(e);
  }
  return b.bytes;
}

std::vector<std::uint8_t> BuildWP_RZ3Body(const WP_RZ3Content& c, int v) {
  StreamBytes b;
  // head
  b.Fix(c.model, 8);
  b.U16(c.band);
  b.Fix(c.dataVersion, 4);
  // 5-tone settings: four bytes, the decode text, eleven bytes
  Zeros(b, 4);
  b.Txt("", 6);
  Zeros(b, 11);
  b.U8(0);  // info codes
  for (const auto* edge : {&c.start, &c.end}) {
    b.U8(edge->count);
    if (edge->count != 0) {
      b.Txt(edge->tones, 40);
      b.U8(0);
      b.U8(0);
    }
  }
  b.U8(static_cast<std::int64_t>(c.codes5.size()));
  for (const auto& k : c.codes5) {
    b.U8(k.number);
    Zeros(b, 4);
    b.Txt(k.tones, 40);
    b.Txt(k.show, 8);
  }
  // DTMF: the listed codes, the four special codes, six bytes, the ID, six bytes
  b.U8(static_cast<std::int64_t>(c.dtmf.size()));
  for (const auto& d : c.dtmf) {
    b.U8(d.index);
    b.U8(static_cast<std::int64_t>(d.code.size()));
    b.Txt(d.code, 16);
  }
  for (const std::string& s : c.dtmfSpecial) {
    b.U8(static_cast<std::int64_t>(s.size()));
    if (!s.empty()) b.Txt(s, 16);
  }
  Zeros(b, 6);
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
  if (v >= 1232) Zeros(b, 4);
  if (v >= 1235) b.U8(c.measurePeriod);
  if (v >= 1236) {
    b.U8(c.bhtMicGain);
    Zeros(b, 4);
  }
  if (v >= 1237) {
    b.U8(c.flags1);
    b.U8(c.flags2);
  }
  // alarm: six bytes, a channel, three bytes, a channel, nine bytes, the contact
  Zeros(b, 6);
  b.U16(0);
  Zeros(b, 3);
  b.U16(0);
  Zeros(b, 9);
  b.U8(0);
  b.U32(c.alarmCode);
  // quick calls, no status texts, no one-touch keys
  for (const auto& [kind, id] : c.quickCalls) {
    b.U8(kind);
    if (kind != 0) b.U16(id);
  }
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
    b.U16(0);  // contact
    Zeros(b, 17 + 1);
    b.Txt(ch.name, 16);
    b.U8(0);
    if (v >= 1237) Zeros(b, 2);
    if (v >= 1241) {
      b.U8(ch.ext1);
      b.U8(0);
    }
  }
  // radio IDs, zones, scan lists
  Zeros(b, 3);
  // address book
  b.U8(static_cast<std::int64_t>(c.book.size()));
  for (const auto& e : c.book) {
    b.U8(e.index);
    b.U8(static_cast<std::int64_t>(e.digits.size()));
    if (e.digits.empty())
      b.U8(0);
    else
      b.Fix(e.digits, static_cast<int>(e.digits.size()));
    b.Txt(e.name, 15);
  }
  // the two packed blocks, the friend marks
  Block(b, c.contactBlock ? *c.contactBlock : PackedBlock(c.contacts));
  Block(b, PackedBlock(c.digitContacts));
  if (v >= 1236) {
    b.U16(static_cast<std::int64_t>(c.friends.size()));
    for (int f : c.friends) b.U24(f);
  }
  // SMS, FM, group lists, encryption pairs
  Zeros(b, 4);
  // repeater offsets
  b.U8(static_cast<std::int64_t>(c.offsets.size()));
  for (const auto& o : c.offsets) {
    b.U8(o.index);
    b.Dec(o.mhz, 5, 3);
    if (v >= 1239) {
      b.U8(o.tones[0]);
      b.U8(o.tones[1]);
      b.U16(o.tones[2]);
      b.U8(o.tones[3]);
      b.U8(o.tones[4]);
      b.U16(o.tones[5]);
    }
  }
  // 2-tone decode entries
  b.U8(static_cast<std::int64_t>(c.decodes2.size()));
  for (const auto& d : c.decodes2) {
    b.U8(d.index);
    b.Dec(d.first, 1, 2);
    b.Dec(d.second, 1, 2);
    b.U8(0);
    b.Txt("", 16);
  }
  b.Raw(BuildWP_RZ3ToneTips(c));
  b.Txt(c.gpsText, 32);
  // APRS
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
  b.Raw(BuildWP_RZ3Extended(c, v));
  return b.bytes;
}

std::vector<std::uint8_t> WP_RZ3Container(const std::vector<std::uint8_t>& body, int version) {
  StreamBytes b;
  const std::string tag = "V" + std::to_string(version);
  b.Fix(tag, 5);
  b.U32(static_cast<std::int64_t>(body.size()));
  b.Raw(body);
  b.Fix(tag, 5);
  return b.bytes;
}

}  // namespace tz::test
