#pragma once
// Test-side builder of codeplug field streams, written from the format's description
// independently of the program's reader and writer: it shares none of their row lists and
// packs contacts on its own. It writes sections 1 to 13 of a codeplug at any version, so
// that reader tests can feed streams of older versions and writer tests can compare bytes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/codeplug.h"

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

// Sections 1 to 13 of `cp` as a file of `options.version` holds them: the radio settings
// and lists (sections 1 to 10), then the contact sections (11 to 13).
std::vector<std::uint8_t> BuildStream(const Codeplug& cp, BuildOptions options = {});
std::vector<std::uint8_t> BuildSettingsAndLists(const Codeplug& cp, BuildOptions options = {});
std::vector<std::uint8_t> BuildContactSections(const Codeplug& cp, BuildOptions options = {});

// The packed form of one contact: 6 head bytes and the six 7-bit texts.
std::vector<std::uint8_t> PackedContact(const Contacts& c);
// A packed block: the packed contacts in use in slot order, then one 0 byte.
std::vector<std::uint8_t> PackedBlock(std::span<const Contacts> list);

// Puts `bytes` into the reader's buffer under the tag "V<version>", cursor at 0.
void LoadStream(const std::vector<std::uint8_t>& bytes, int version);

}  // namespace tz::test
