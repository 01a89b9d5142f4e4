#pragma once
// Test-side builder of G929HT file bodies on the related builder (tests/import/related_builder.h):
// the G929HT shape and the sections that are the G929HT body's own. A content's body has
// every setting it does not name filled with a value of its own, the lists it holds, and
// the fixed tables in full, at any version from 1231 to 1298.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/records/contact_records.h"
#include "import/g929ht_family.h"
#include "tests/import/related_builder.h"

namespace tz::test {

struct G929HTContent {
  std::string model = "G929HT";
  std::int16_t band = 3;
  std::string dataVersion = "V101";
  std::optional<std::uint8_t> ext1, ext2;  // the two option flag bytes
  std::optional<std::uint8_t> beep;        // the first general setting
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

// The body of a family and its lists as a file of `version` holds it, and every setting of
// `f` such a file carries given a value of its own.
std::vector<std::uint8_t> BuildG929HTBody(const G929HTFamily& f, const RelatedLists& lists, int version);
// The same, noting where its sections start in `marks`.
std::vector<std::uint8_t> BuildG929HTBody(const G929HTFamily& f, const RelatedLists& lists, int version,
                                          RelatedMarks* marks);
void FillG929HTSettings(G929HTFamily& f, int version, bool texts = false);

// A container: "V<version>", the body length (or `length`), the body, the tag.
inline std::vector<std::uint8_t> G929HTContainer(const std::vector<std::uint8_t>& body, int version,
                                                 std::int64_t length = -1) {
  return RelatedContainer(body, version, length);
}

}  // namespace tz::test
