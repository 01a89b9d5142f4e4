#pragma once
// Test-side builder of TZ306 and G437HTII file bodies on the related builder
// (tests/import/related_builder.h): their shapes and what is their own. A content's body has
// every setting it does not name filled with a value of its own, the lists it holds, and the
// fixed tables in full, at any version from 1000 to 1028 (G437HTII: 1035).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/contact_records.h"
#include "import/tz306_family.h"
#include "tests/import/related_builder.h"

namespace tz::test {

struct TZ306Content {
  // G437HTII files are the TZ306 stream with their own later fields, up to version 1035.
  bool g437 = false;
  std::string model = "TZ306";
  std::int16_t band = 3;
  std::string dataVersion = "V101";
  std::array<std::uint8_t, 20> keys{};  // the key-function bytes
  struct Channel {
    int index;
    double rx;
    std::string name;
    std::uint8_t digiAprsUpDate = 0;
    std::uint8_t setTdma = 0;
  };
  std::vector<Channel> channels;
  struct Zone {
    int index;
    std::vector<int> members;
    std::string name;
  };
  std::vector<Zone> zones;
  std::vector<Contacts> contacts;  // packed unless plainContacts
  bool plainContacts = false;
  std::vector<Contacts> digitContacts;  // packed
  std::vector<int> friends;             // 0-based digital-contact numbers
  std::string gpsText;
  std::uint8_t bkpic = 0;
  struct AmChannel {
    int index;
    double rx;
    std::string name;  // written above 1031
  };
  std::vector<AmChannel> amChannels;  // G437HTII above 1027
};

// Where the sections of a built body start.
using TZ306Marks = RelatedMarks;

// The body of `content` as a file of `version` holds it.
std::vector<std::uint8_t> BuildTZ306Body(const TZ306Content& content, int version, TZ306Marks* marks = nullptr);

// The bytes of the closing sections' version-gated parts at `version`: the extended
// settings' later bytes, and the AES key table.
int TZ306ExtendedGatedBytes(int version, bool g437 = false);
int TZ306AesTableBytes(int version);

// The body of a family and its lists as a file of `version` holds it (a G437HTII file when
// `g437`), and every setting of `f` such a file carries given a value of its own.
std::vector<std::uint8_t> BuildTZ306Body(const TZ306Family& f, const RelatedLists& lists, int version, bool g437);
// The same, noting where its sections start in `marks`.
std::vector<std::uint8_t> BuildTZ306Body(const TZ306Family& f, const RelatedLists& lists, int version, bool g437,
                                         RelatedMarks* marks);
void FillTZ306Settings(TZ306Family& f, int version, bool g437, bool texts = false);

}  // namespace tz::test
