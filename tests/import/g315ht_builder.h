#pragma once
// Test-side builder of G315HT and G929HTII file bodies on the related builder
// (tests/import/related_builder.h): their shapes (a field gated at n is present when the
// version is greater than n) and what is their own. Every setting the content does not name
// has a value of its own; lists hold the content's entries; fixed tables are written whole.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/records/contact_records.h"
#include "import/g315ht_family.h"
#include "tests/import/related_builder.h"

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

// A body and where its message count and APRS record start.
struct G315HTBody : RelatedMarks {
  std::vector<std::uint8_t> bytes;
};

G315HTBody BuildG315HTBody(const G315HTContent& content, int version);

// The body of a family and its lists as a file of `version` holds it (a G929HTII file when
// `g929ht2`), and every setting of `f` such a file carries given a value of its own (with
// `every`: every byte setting that byte).
std::vector<std::uint8_t> BuildG315HTBody(const G315HTFamily& f, const RelatedLists& lists, int version,
                                          bool g929ht2);
// The same, noting where its sections start in `marks`.
std::vector<std::uint8_t> BuildG315HTBody(const G315HTFamily& f, const RelatedLists& lists, int version,
                                          bool g929ht2, RelatedMarks* marks);
void FillG315HTSettings(G315HTFamily& f, int version, bool g929ht2, bool texts = false,
                        std::optional<std::uint8_t> every = {});

// A container: "V<version>", the body length (or `length`), the body, the tag.
inline std::vector<std::uint8_t> G315HTContainer(const std::vector<std::uint8_t>& body, int version,
                                                 std::int64_t length = -1) {
  return RelatedContainer(body, version, length);
}

}  // namespace tz::test
