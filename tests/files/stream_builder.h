#pragma once
// Test-side builder of codeplug files, written from the formats' descriptions independently
// of the program's readers and writers: it shares none of their row lists and packs
// contacts on its own. It writes the field stream of a codeplug at any version, so that
// reader tests can feed streams of older versions and writer tests can compare bytes; the
// container around a stream; and headerless files, full and compact, whose single records
// take the packed record form of the record types.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/codeplug.h"
#include "files/field_stream_frame.h"

namespace tz::test {

// Little-endian values appended one after another.
class StreamBytes {
 public:
  void U8(std::int64_t v);  // negative -> 0, else the low byte
  void U16(std::int64_t v);
  void U24(std::int64_t v);
  void U32(std::int64_t v);
  void S16(std::int64_t v);
  void Dec(double v, int k, int n);  // v x 10^k, ties to even, n bytes
  void Fix(std::string_view text, int n);  // exactly n bytes, 0-filled
  void Txt(std::string_view text, int m);  // text + 0 when shorter than m, else m bytes
  void Raw(std::span<const std::uint8_t> b);
  std::vector<std::uint8_t> bytes;

 private:
  void Unsigned(std::uint64_t v, int n);
};

struct BuildOptions {
  int version = 1054;
  int softEnglish = 0;  // 1: the contact list packed
};

// The stream of `cp` as a file of `options.version` holds it: the radio settings and lists
// (sections 1 to 10), the contact sections (11 to 13) and the tail (14 to 18).
std::vector<std::uint8_t> BuildStream(const Codeplug& cp, BuildOptions options = {});
std::vector<std::uint8_t> BuildSettingsAndLists(const Codeplug& cp, BuildOptions options = {});
std::vector<std::uint8_t> BuildContactSections(const Codeplug& cp, BuildOptions options = {});
// Sections 14 to 18: SMS texts, FM channels, group lists, code pairs, offsets, 2-tone
// decode; tone tips, GPS text, APRS, roaming; extended settings, talker alias, AES keys, AM
// channels, position zones, ARC4 keys. Group lists are written as they stand.
std::vector<std::uint8_t> BuildTailSections(const Codeplug& cp, BuildOptions options = {});

// A container: "V<version>" (or `tag` when given), the stream's length, the stream, the tag.
std::vector<std::uint8_t> BuildContainer(const std::vector<std::uint8_t>& stream, int version,
                                         std::string_view tag = {});

// A headerless file of `cp`. The general settings' File_Optimization chooses the compact
// body (1) or the full one; Contact_Compression, RX_Contact_Compression and GroupCallS_Ext
// choose the forms of the compact body. `oldHeader` writes the old header record instead of
// the main record (18 hot keys, 400 spare bytes `numbers`).
std::vector<std::uint8_t> BuildHeaderless(const Codeplug& cp, bool oldHeader = false);

// The packed form of one contact: 6 head bytes and the six 7-bit texts.
std::vector<std::uint8_t> PackedContact(const Contacts& c);
// A packed block: the packed contacts in use in slot order, then one 0 byte.
std::vector<std::uint8_t> PackedBlock(std::span<const Contacts> list);

// A stream to read: `bytes` under the tag "V<version>", cursor at 0.
CodeplugStream StreamOf(const std::vector<std::uint8_t>& bytes, int version);

}  // namespace tz::test
