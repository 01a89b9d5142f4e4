#pragma once
// Test-side builder of G929HT file bodies, written from the body's description independently
// of the importer's layout table. It writes every section at any version from 1231 to 1298:
// the settings as zeros (except what the content names), the lists with the entries the
// content holds, and the fixed tables in full.
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/contact_records.h"

namespace tz::test {

struct G929HTContent {
  std::string model = "G929HT";
  std::int16_t band = 3;
  std::string dataVersion = "V101";
  std::uint8_t ext1 = 0, ext2 = 0;  // the two option flag bytes
  std::uint8_t beep = 0;            // the first general setting
  struct Channel {
    int index;
    double rx;
    std::string name;
  };
  std::vector<Channel> channels;
  struct Zone {
    int index;
    std::vector<int> members;
    std::string name;
    std::uint8_t hide = 0;
  };
  std::vector<Zone> zones;
  std::vector<Contacts> contacts;       // packed from version 1253 (or plain, see plainContacts)
  bool plainContacts = false;           // from version 1253: the contacts byte 0, a plain table
  std::vector<Contacts> digitContacts;  // packed
  std::vector<int> friends;             // 0-based digital-contact numbers
  struct Roam {
    int index;
    double rx, tx;
    std::string name;
  };
  std::vector<Roam> roamChannels;
  std::string gpsText;
};

// The body of `content` as a file of `version` holds it.
std::vector<std::uint8_t> BuildG929HTBody(const G929HTContent& content, int version);

// A container: "V<version>" (or `tag`), the body length (or `length`), the body, the tag.
std::vector<std::uint8_t> G929HTContainer(const std::vector<std::uint8_t>& body, int version,
                                          std::int64_t length = -1);

}  // namespace tz::test
