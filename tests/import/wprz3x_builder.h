#pragma once
// Test-side builder of WPRZ3X file bodies on the related builder (tests/import/related_builder.h):
// the WPRZ3X shape and what is its own. A content's body has every setting it does not name
// filled with a value of its own, the lists it holds, and the fixed tables in full, at any
// version from 1231 to 1274.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/contact_records.h"
#include "import/wprz3x_family.h"
#include "tests/import/related_builder.h"

namespace tz::test {

struct WPRZ3XContent {
  std::string model = "WPRZ3X";
  std::int16_t band = 3;
  std::string dataVersion = "V101";
  std::string decodeText;  // the 5-tone decode text
  struct Channel {
    int index;
    double rx;
    std::string name;
    std::array<std::uint8_t, 4> last{};  // roam_forbid, set_tdma_item_en, NormalEmgCode, rec_only
  };
  std::vector<Channel> channels;
  struct Zone {
    int index;
    std::vector<int> members;
    std::string name;
  };
  std::vector<Zone> zones;
  std::vector<Contacts> contacts;       // packed unless plainContacts (from version 1253)
  bool plainContacts = false;
  std::vector<Contacts> digitContacts;  // packed
  std::vector<int> friends;             // 0-based digital-contact numbers
  struct Roam {
    int index;
    double rx, tx;
    std::string name;
  };
  std::vector<Roam> roamChannels;
  std::string gpsText;
  std::string aesKey;  // the text of the first AES key
};

// The body of `content` as a file of `version` holds it.
std::vector<std::uint8_t> BuildWPRZ3XBody(const WPRZ3XContent& content, int version);

// Bytes of one channel entry with no name at `version`.
std::size_t WPRZ3XChannelEntrySize(int version);

// The body of a family and its lists as a file of `version` holds it, and every setting of
// `f` such a file carries given a value of its own.
std::vector<std::uint8_t> BuildWPRZ3XBody(const WPRZ3XFamily& f, const RelatedLists& lists, int version);
// The same, noting where its sections start in `marks`.
std::vector<std::uint8_t> BuildWPRZ3XBody(const WPRZ3XFamily& f, const RelatedLists& lists, int version,
                                          RelatedMarks* marks);
void FillWPRZ3XSettings(WPRZ3XFamily& f, int version, bool texts = false);

}  // namespace tz::test
