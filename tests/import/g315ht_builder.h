#pragma once
// Test-side builder of G315HT and G929HTII file bodies, written from the body's description (a field
// gated at n is present when the version is greater than n), independently of the
// importer's layout table. Settings are zeros except what the content names; lists hold
// the content's entries; fixed tables are written whole.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/records/contact_records.h"

namespace tz::test {

struct G315HTContent {
  // G929HTII files are the G315HT stream with their own later fields.
  bool g929ht2 = false;
  std::string model = "G315HT";
  std::int16_t band = 3;
  std::string dataVersion = "V101";
  struct InfoCode {
    int number;  // 1 .. 16 in the file
    std::uint8_t codeType;
    std::string tones;
  };
  std::vector<InfoCode> infoCodes;
  std::uint8_t startToneCount = 0;  // with a count: tones "1", set 0, long 0
  struct Channel {
    int index;
    double rx;
    std::string name;
  };
  std::vector<Channel> channels;
  struct Zone {
    int index;
    std::string name;
    std::uint8_t hide = 0;  // G929HTII above 1291
  };
  std::vector<Zone> zones;  // in file order
  bool toneGroups45 = false;  // G929HTII above 1296: tones 1 .. 5 in groups 4 and 5
  std::vector<Contacts> contacts;       // packed (the flag byte 1) unless plainContacts
  bool plainContacts = false;           // above 1252: the flag byte 0, a plain table
  std::optional<std::vector<std::uint8_t>> contactBlock;  // a packed block as it stands
  std::vector<Contacts> digitContacts;  // packed
  std::vector<int> friends;             // 0-based slots
  std::string gpsText;
};

struct G315HTBody {
  std::vector<std::uint8_t> bytes;
  std::size_t messagesAt = 0;  // the first byte of the message count
  std::size_t aprsAt = 0;      // the first byte of the APRS record
};

G315HTBody BuildG315HTBody(const G315HTContent& content, int version);

// A container: "V<version>", the body length (or `length`), the body, the tag.
std::vector<std::uint8_t> G315HTContainer(const std::vector<std::uint8_t>& body, int version,
                                          std::int64_t length = -1);

}  // namespace tz::test
