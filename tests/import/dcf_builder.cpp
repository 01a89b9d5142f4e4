/*
 * Lays out the bytes of .dcf files for tests, low byte first. Records start from a seeded pattern
 * or zeros, chained setters overwrite chosen offsets, and the getters read the same bytes back for
 * comparison with what a reader produced. Assemble joins the parts of a DcfParts in file order:
 * header, 100 counts, tables, then settings. BuildCompactDcf and DcfAprsOffset both run it, so an
 * offset matches the bytes built from the same parts.
 */
#include "tests/import/dcf_builder.h"

#include <algorithm>
#include <cstring>

#include "core/records/contact_records.h"
#include "tests/common/test_support.h"
#include "tests/files/stream_builder.h"

namespace tz::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Append(Bytes& out, const Bytes& b) { out.insert(out.end(), b.begin(), b.end()); }
// Writes the low 4 bytes of v and drops the rest, so a size and a negative count both fit the same
// call: -1 gives FF FF FF FF.
void AppendLong(Bytes& out, std::int64_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i)));
}
void AppendDouble(Bytes& out, double v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, 8);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}
void AppendAll(Bytes& out, const std::vector<DcfRecord>& records) {
  for (const DcfRecord& r : records) Append(out, r.bytes);
}

}  // namespace

DcfRecord::DcfRecord(std::size_t size, unsigned seed) : bytes(size) {
  // The i / 251 term shifts the pattern as it goes, since 7 * 256 is 0 mod 256 and the bytes would
  // otherwise repeat every 256. With seed 1, byte 0 is 31 and byte 256 is 32.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed * 31 + i * 7 + i / 251);
}

DcfRecord DcfRecord::Zeros(std::size_t size) {
  DcfRecord r(0, 0);
  r.bytes.assign(size, 0);
  return r;
}

DcfRecord& DcfRecord::U8(std::size_t at, int v) {
  // The setters go through at(), so an offset past the record's end throws instead of growing the
  // record or writing outside it.
  bytes.at(at) = static_cast<std::uint8_t>(v);
  return *this;
}
DcfRecord& DcfRecord::I16(std::size_t at, int v) {
  bytes.at(at) = static_cast<std::uint8_t>(v);
  bytes.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
  return *this;
}
DcfRecord& DcfRecord::I32(std::size_t at, std::int64_t v) {
  for (std::size_t i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i));
  return *this;
}
DcfRecord& DcfRecord::F64(std::size_t at, double v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, 8);
  for (std::size_t i = 0; i < 8; ++i) bytes.at(at + i) = static_cast<std::uint8_t>(bits >> (8 * i));
  return *this;
}
// Text longer than n is cut and then has no closing 0; shorter text overwrites the rest of its n
// bytes with 0, so no pattern is left in the field.
DcfRecord& DcfRecord::Text(std::size_t at, std::string_view text, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) bytes.at(at + i) = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
  return *this;
}

int DcfRecord::I16At(std::size_t at) const {
  // The cast to 16 bits signed restores the sign: bytes FF FF read as -1, not 65535.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes.at(at) | bytes.at(at + 1) << 8));
}
std::int32_t DcfRecord::I32At(std::size_t at) const {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes.at(at + i)) << (8 * i);
  return static_cast<std::int32_t>(v);
}
float DcfRecord::F32At(std::size_t at) const {
  const std::uint32_t bits = static_cast<std::uint32_t>(I32At(at));
  float v = 0;
  std::memcpy(&v, &bits, 4);
  return v;
}
std::uint64_t DcfRecord::Bits64At(std::size_t at) const {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(bytes.at(at + i)) << (8 * i);
  return v;
}
double DcfRecord::F64At(std::size_t at) const {
  const std::uint64_t bits = Bits64At(at);
  double v = 0;
  std::memcpy(&v, &bits, 8);
  return v;
}
std::string DcfRecord::TextAt(std::size_t at, std::size_t n) const {
  std::string out;
  // The checked at() in the condition runs before the plain index in the body, so a field reaching
  // past the record throws.
  for (std::size_t i = 0; i < n && bytes.at(at + i) != 0; ++i) out.push_back(static_cast<char>(bytes[at + i]));
  return out;
}

DcfRecord DcfContactRecord(const DcfContact& c, unsigned seed) {
  DcfRecord r(dcf::kContact, seed);
  r.I32(0, c.id).I16(4, 1).I16(6, c.callType);
  // The bytes between fields (24 to 25, 41, 56, 73, 90 and 107) are not written and keep the
  // pattern of the seed.
  r.Text(8, c.name, 16).Text(26, c.city, 15).I32(42, c.code).I16(46, c.ring);
  r.Text(48, c.callSign, 8).Text(57, c.prov, 16).Text(74, c.country, 16).Text(91, c.remarks, 16);
  r.U8(108, c.myFriend);
  return r;
}

Bytes DcfPackedBlock(const std::vector<DcfContact>& contacts) {
  Bytes block;
  for (const DcfContact& d : contacts) {
    // The test-side packer takes its values from a record; only the packed fields are set.
    Contacts c{};
    c.ID = d.id;
    c.Code = d.code;
    c.Call_Type = d.callType;
    c.Ring = d.ring;
    c.Name.AssignEnded(CpBytes(d.name));
    c.City.AssignEnded(CpBytes(d.city));
    c.CallSign.AssignEnded(CpBytes(d.callSign));
    c.Prov.AssignEnded(CpBytes(d.prov));
    c.Country.AssignEnded(CpBytes(d.country));
    c.Remarks.AssignEnded(CpBytes(d.remarks));
    Append(block, PackedContact(c));
  }
  // The filler is added before the length is taken, so an empty list gives length 1 and one 0
  // byte, 5 bytes in all. The length leaves out its own 4 bytes.
  block.push_back(0);
  Bytes out;
  AppendLong(out, static_cast<std::int64_t>(block.size()));
  Append(out, block);
  return out;
}

DcfRecord DcfHeaderRecord(std::string_view model, int band, std::string_view version) {
  DcfRecord h(dcf::kHeader, 1);
  h.Text(0, model, 8).I16(dcf::kBand, band).Text(10, version, 4);
  for (std::size_t i = 0; i < 5; ++i) h.U8(dcf::kFlags + i, 1);
  return h;
}

namespace {

Bytes Assemble(const DcfParts& p, std::size_t* aprsAt) {
  DcfRecord header = p.header;
  // Set on a copy from the same booleans that choose the contact forms below, so flags and body
  // agree whatever the caller's header holds there. The other flags stay as given.
  header.U8(dcf::kFlags + 2, p.contactsPacked ? 1 : 0).U8(dcf::kFlags + 3, p.digitPacked ? 1 : 0);
  std::array<std::int32_t, 100> counts{};
  const auto n = [](const auto& v) { return static_cast<std::int32_t>(v.size()); };
  counts[0] = n(p.channels);
  counts[1] = n(p.selfCodes);
  counts[2] = n(p.zones);
  counts[3] = n(p.scanLists);
  counts[4] = n(p.book);
  counts[5] = n(p.contacts);
  counts[6] = n(p.digitContacts);
  for (std::size_t t = 0; t < 3; ++t) counts[7 + t] = n(p.spare44[t]);
  for (std::size_t t = 0; t < 4; ++t) counts[10 + t] = n(p.sms[t]);
  counts[14] = n(p.fm);
  counts[15] = n(p.spare46);
  counts[16] = n(p.groupLists);
  counts[17] = 16;
  // Overrides come last and change only the number written. The body still holds the real records,
  // which lets a test state a count that disagrees with them.
  for (std::size_t k = 0; k < 100; ++k)
    if (p.countSet[k]) counts[k] = p.counts[k];

  Bytes out = header.bytes;
  for (std::int32_t c : counts) AppendLong(out, c);
  AppendAll(out, p.channels);
  AppendAll(out, p.selfCodes);
  AppendAll(out, p.zones);
  AppendAll(out, p.scanLists);
  AppendAll(out, p.book);
  const auto contactList = [&](const std::vector<DcfContact>& list, bool packed, unsigned seed) {
    if (packed) {
      Append(out, DcfPackedBlock(list));
      return;
    }
    // The seed goes up with each record, so neighbouring contacts differ in their unwritten bytes
    // too.
    for (const DcfContact& c : list) Append(out, DcfContactRecord(c, seed++).bytes);
  };
  contactList(p.contacts, p.contactsPacked, 40);
  contactList(p.digitContacts, p.digitPacked, 80);
  for (const auto& t : p.spare44) AppendAll(out, t);
  for (const auto& t : p.sms) AppendAll(out, t);
  AppendAll(out, p.fm);
  AppendAll(out, p.spare46);
  // The companions have no count of their own in the file, so their number must match spare46 for
  // the body to line up. Each text's length is written in 16 bits.
  for (const std::string& text : p.companions) {
    out.push_back(1);  // the companion's Integer member
    out.push_back(0);
    out.push_back(static_cast<std::uint8_t>(text.size()));
    out.push_back(static_cast<std::uint8_t>(text.size() >> 8));
    out.insert(out.end(), text.begin(), text.end());
  }
  AppendAll(out, p.groupLists);
  Append(out, p.codePairs.bytes);
  Append(out, p.offsets.bytes);
  Append(out, p.tone2Decodes.bytes);
  Append(out, p.toneTip.bytes);
  Append(out, DcfRecord::Zeros(dcf::kGpsText).Text(0, p.gpsText, dcf::kGpsText).bytes);
  // Friends carry their own count here, outside the 100 counts, and are written whether the
  // digital contacts are packed or whole.
  AppendLong(out, static_cast<std::int64_t>(p.friends.size()));
  for (std::int32_t f : p.friends) AppendLong(out, f);
  for (double d : p.limits) AppendDouble(out, d);
  for (double d : p.repeatedOffsets) AppendDouble(out, d);
  // Taken just before the record is appended, so it counts from the start of the file, header
  // included.
  if (aprsAt) *aprsAt = out.size();
  Append(out, p.aprs.bytes);
  Append(out, p.optionalEx.bytes);
  return out;
}

}  // namespace

Bytes BuildCompactDcf(const DcfParts& parts) { return Assemble(parts, nullptr); }

std::size_t DcfAprsOffset(const DcfParts& parts) {
  std::size_t at = 0;
  // Builds the whole file just to learn the position, as packed contacts, companions and friends
  // make the length before it vary.
  Assemble(parts, &at);
  return at;
}

void DcfSignallingAsNew(DcfRecord& header) {
  header.U8(dcf::kTone5 + 11, 20).U8(dcf::kTone5 + 12, 20).I16(dcf::kTone5 + 15, 20);
  // A new codeplug's user standard, symbols 0 to F in tenths of a hertz.
  constexpr int kUserStandard[16] = {24000, 10600, 11600, 12700, 14000, 15300, 16700, 18300,
                                     20000, 22000, 28000, 8100,  9700,  8850,  26000, 9300};
  // Two bytes per symbol: symbol 0 is 24000, or 2400.0 Hz, and symbol F ends at byte 8203, exactly
  // where the DTMF part starts.
  for (std::size_t s = 0; s < 16; ++s) header.I16(dcf::kTone5 + 8157 + 2 * s, kUserStandard[s]);
  header.F64(dcf::kTone2, 321.7).F64(dcf::kTone2 + 8, 928.1);
  header.I16(dcf::kDtmf + 360, 14).I16(dcf::kDtmf + 362, 10).I16(dcf::kDtmf + 366, 20).I16(dcf::kDtmf + 377, 20);
  header.U8(dcf::kTone2 + 17, 5).U8(dcf::kTone2 + 18, 5).U8(dcf::kTone2 + 19, 10);
}

}  // namespace tz::test
