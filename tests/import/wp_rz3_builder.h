#pragma once
// Test-side builder of WP_RZ3 file bodies on the related builder (tests/import/related_builder.h):
// the WP_RZ3 shape and what is its own. A content's body has every setting it does not name
// filled with a value of its own (its extended settings and tone tips have values of their
// own too) and the lists it holds, at any version from 1231 to 1243.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/records/contact_records.h"
#include "import/wp_rz3_family.h"
#include "tests/import/related_builder.h"

namespace tz::test {

struct WP_RZ3Content {
  std::string model = "WP-RZ3";
  std::int16_t band = 7;
  std::string dataVersion = "V101";
  // 5-tone start and end codes: tones written only when the count is not 0.
  struct Edge {
    int count = 0;
    std::string tones;
  };
  Edge start, end;
  struct Code5 {
    int number;  // 1 .. 100
    std::string tones, show;
  };
  std::vector<Code5> codes5;
  struct Dtmf {
    int index;  // 0 .. 15
    std::string code;
  };
  std::vector<Dtmf> dtmf;
  std::array<std::string, 4> dtmfSpecial;  // start, end, kill, stun; "" writes length 0
  std::array<std::pair<int, int>, 4> quickCalls{};  // kind, ID (written when kind is not 0)
  std::optional<std::uint8_t> measurePeriod, bhtMicGain;
  std::optional<std::uint8_t> flags1, flags2;
  std::optional<std::int64_t> alarmCode;  // four bytes
  struct Channel {
    int index;
    double rx;
    std::string name;
    std::uint8_t ext1 = 0;
  };
  std::vector<Channel> channels;
  struct Book {
    int index;
    std::string digits;  // its length is the digit count; "" writes count 0 and one byte
    std::string name;
  };
  std::vector<Book> book;
  std::vector<Contacts> contacts;       // packed, with the one filler byte
  std::vector<Contacts> digitContacts;  // packed, with the one filler byte
  std::optional<std::vector<std::uint8_t>> contactBlock;  // written as it stands instead
  std::vector<int> friends;             // 0-based digital-contact numbers
  struct Offset {
    int index;
    double mhz;
    std::array<int, 6> tones;  // receive CDT, CTCSS, DCS, transmit CDT, CTCSS, DCS
  };
  std::vector<Offset> offsets;
  struct Decode2 {
    int index;
    double first, second;
  };
  std::vector<Decode2> decodes2;
  // S, E, O groups of five: frequency, time
  std::array<std::pair<int, int>, 15> toneTips{{{901, 11}, {902, 12}, {903, 13}, {904, 14}, {905, 15},
                                                {906, 16}, {907, 17}, {908, 18}, {909, 19}, {910, 20},
                                                {911, 21}, {912, 22}, {913, 23}, {914, 24}, {915, 25}}};
  std::string gpsText;
  struct Roam {
    int index;
    double rx, tx;
    std::string name;
  };
  std::vector<Roam> roamChannels;
  // The extended settings, in file order.
  std::array<double, 4> limits{136.125, 174.25, 400.5, 479.75};
  std::uint8_t resetEn = 201, timeTotForbid = 202;
  std::array<std::uint8_t, 7> extBytes{211, 212, 213, 214, 215, 216, 217};              // 1 .. 7
  std::array<std::uint8_t, 11> extWords{221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231};  // 1 .. 11
  std::int64_t extLong = 0x3A5A5A;
  std::array<std::int16_t, 8> extList{3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008};
};

// The tone tips (always 60 bytes) and the extended settings of a file of `version`.
std::vector<std::uint8_t> BuildWP_RZ3ToneTips(const WP_RZ3Content& content);
std::vector<std::uint8_t> BuildWP_RZ3Extended(const WP_RZ3Content& content, int version);

// The body of `content` as a file of `version` holds it.
std::vector<std::uint8_t> BuildWP_RZ3Body(const WP_RZ3Content& content, int version);

// The body of a family and its lists as a file of `version` holds it, and every setting of
// `f` such a file carries given a value of its own.
std::vector<std::uint8_t> BuildWP_RZ3Body(const WP_RZ3Family& f, const RelatedLists& lists, int version);
// The same, noting where its sections start in `marks`.
std::vector<std::uint8_t> BuildWP_RZ3Body(const WP_RZ3Family& f, const RelatedLists& lists, int version,
                                          RelatedMarks* marks);
void FillWP_RZ3Settings(WP_RZ3Family& f, int version, bool texts = false);

// A container: "V<version>", the body length, the body, the tag.
inline std::vector<std::uint8_t> WP_RZ3Container(const std::vector<std::uint8_t>& body, int version) {
  return RelatedContainer(body, version);
}

}  // namespace tz::test
