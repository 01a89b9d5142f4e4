#pragma once
// Test-side builder of WP_RZ3 file bodies, written from the body's description independently
// of the importer's layout table. It writes every section at any version from 1231 to 1243:
// the settings as zeros (except what the content names), the lists with the entries the
// content holds.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/records/contact_records.h"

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
  std::uint8_t measurePeriod = 0, bhtMicGain = 0;
  std::uint8_t flags1 = 0, flags2 = 0;
  std::int64_t alarmCode = 0;  // four bytes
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
  std::array<std::pair<int, int>, 15> toneTips{};  // S, E, O groups of five: frequency, time
  std::string gpsText;
  struct Roam {
    int index;
    double rx, tx;
    std::string name;
  };
  std::vector<Roam> roamChannels;
  // The extended settings, in file order.
  std::array<double, 4> limits{};
  std::uint8_t resetEn = 0, timeTotForbid = 0;
  std::array<std::uint8_t, 7> extBytes{};   // 1 .. 7
  std::array<std::uint8_t, 11> extWords{};  // 1 .. 11
  std::int64_t extLong = 0;
  std::array<std::int16_t, 8> extList{};
};

// The tone tips (always 60 bytes) and the extended settings of a file of `version`.
std::vector<std::uint8_t> BuildWP_RZ3ToneTips(const WP_RZ3Content& content);
std::vector<std::uint8_t> BuildWP_RZ3Extended(const WP_RZ3Content& content, int version);

// The body of `content` as a file of `version` holds it.
std::vector<std::uint8_t> BuildWP_RZ3Body(const WP_RZ3Content& content, int version);

// A container: "V<version>", the body length, the body, the tag.
std::vector<std::uint8_t> WP_RZ3Container(const std::vector<std::uint8_t>& body, int version);

}  // namespace tz::test
