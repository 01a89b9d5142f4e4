#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/lookups.h"
#include "core/record_names.h"
#include "platform/codepage.h"
#include "tests/core/codeplug_fixture.h"

namespace tz {
namespace {

class RecordNames : public test::NewCodeplug {};

// MakeNewName against a fixed set of names in use.
std::string Unique(std::string_view name, int limit, std::set<std::string> used) {
  const CpText made =
      MakeNewName(CpView::OfBytes(name), limit, [&](CpView c) { return used.count(std::string(c.Bytes())) > 0; });
  return std::string(made.Bytes());
}

std::set<std::string> NumberedNames(const std::string& base, int from, int to) {
  std::set<std::string> names;
  for (int i = from; i <= to; ++i) names.insert(base + std::to_string(i));
  return names;
}

TEST(MakeNewName, CountsFromOneAndOverwritesTrailingCharacters) {
  struct Case {
    const char* name;
    int limit;
    std::set<std::string> used;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"Zone 7", 16, {}, "Zone 7"},                               // free names stay
      {"Zone 7  ", 16, {}, "Zone 7"},                             // cleaned first
      {"Zone 7", 16, {"Zone 7"}, "Zone 1"},                       // the first candidate is 1
      {"Zone 7", 16, {"Zone 7", "Zone 1", "Zone 2"}, "Zone 3"},
      {"Channel 1", 16, NumberedNames("Channel ", 1, 9), "Channel10"},  // digits overwrite the blank
      {"Channel 1", 16, []{ auto s = NumberedNames("Channel ", 1, 9); auto t = NumberedNames("Channel", 10, 12);
                            s.insert(t.begin(), t.end()); return s; }(), "Channel13"},
      {"Channel 1", 16, []{ auto s = NumberedNames("Channel ", 1, 9); auto t = NumberedNames("Channel", 10, 99);
                            s.insert(t.begin(), t.end()); return s; }(), "Channe100"},
      {"Scan", 16, {"Scan"}, "Scan1"},                            // no number: the filler is appended
      {"", 16, {""}, "1"},
      // A name that fills its field loses its first character to make room.
      {"ABCDEFGHIJKLMNOP", 16, {"ABCDEFGHIJKLMNOP"}, "BCDEFGHIJKLMNOP1"},
      {"ABCDEFGHIJKLMNO9", 16, {"ABCDEFGHIJKLMNO9", "ABCDEFGHIJKLMNO1"}, "ABCDEFGHIJKLMNO2"},
      // Longer than the limit but free: returned as it is.
      {"A name of twenty byte", 16, {}, "A name of twenty byte"},
      // Longer and taken: one character per step.
      {"ABCDEFGHIJKLMNOPQ", 16, {"ABCDEFGHIJKLMNOPQ"}, "BCDEFGHIJKLMNOPQ1"},
      {"Radio 1", 26, {"Radio 1"}, "Radio 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Unique(c.name, c.limit, c.used), c.expected);
  }
}

TEST(MakeNewName, NeverSplitsADoubleByteCharacter) {
  const int saved = DataCodePage();
  ASSERT_TRUE(SetDataCodePage(936));
  // Seven double-byte characters and two digits: 16 bytes.
  const std::string han(FromUtf8("频道频道频道频").Bytes());
  const std::string full = han + "19";
  ASSERT_EQ(full.size(), 16u);
  const std::string made = Unique(full, 16, {full, han + "11"});
  EXPECT_EQ(made, han + "12");
  const std::string longer = han + "ab";  // taken: the "1" filler makes 17 bytes, a whole character goes
  EXPECT_EQ(Unique(longer, 16, {longer}), FromUtf8("道频道频道频").ByteString() + "ab1");
  SetDataCodePage(saved);
}

TEST_F(RecordNames, ListKindsCountOnlyOtherRecordsInUse) {
  Codeplug& c = Live();
  // Channels 1 and 2 and the VFO channels are in use after the defaults.
  EXPECT_EQ(MakeNewName(0, "Channel 1", 6, 16), "Channel 3"_cp);
  EXPECT_EQ(MakeNewName(0, "Channel 1", 0, 16), "Channel 1"_cp);  // its own slot does not count
  EXPECT_EQ(MakeNewName(0, "Channel VFO A", 6, 16), "Channel VFO A1"_cp);
  c.Channels[1].Valid = 0;
  EXPECT_EQ(MakeNewName(0, "Channel 1", 6, 16), "Channel 2"_cp);

  c.DigitContacts[499999].Valid = 1;
  c.DigitContacts[499999].Name.Assign("Contact 1");
  EXPECT_EQ(MakeNewName(17, "Contact 1", 0, 16), "Contact 2"_cp);
  EXPECT_EQ(MakeNewName(5, "Contact 1", 1, 16), "Contact 2"_cp);

  c.GCallList[3].Valid = 1;
  c.GCallList[3].G_Name.Assign("Group List 1");
  EXPECT_EQ(MakeNewName(15, "Group List 1", 4, 16), "Group List 2"_cp);
  // List kinds without names never collide.
  EXPECT_EQ(MakeNewName(7, "Channel 1", 6, 16), "Channel 1"_cp);
}

// A walk that names nameless records one after the other, among names it stores as they
// come, gets from the namer exactly what naming each record on its own gives.
TEST_F(RecordNames, ANamerGivesTheNamesOfNamingOneByOne) {
  std::vector<std::string> given(140);  // empty: nameless
  given[3] = "Channel 3";
  given[5] = "Channel 1";
  given[20] = "Channel12";
  given[21] = "Channel 13";
  given[60] = "Channe100";
  given[61] = "Channel 1";
  given[90] = "Other";
  const auto walk = [&](bool namer) {
    Codeplug& c = Live();
    ResetChannelTable();
    c.Channels[3999].Valid = 1;  // in use before the walk
    c.Channels[3999].Name.Assign("Channel 7");
    RecordNamer names(list_kind::kChannels, "Channel 1", 16);
    std::vector<std::string> made;
    for (std::size_t i = 0; i < given.size(); ++i) {
      std::string name = given[i];
      if (name.empty())
        name = (namer ? names.Next() : MakeNewName(list_kind::kChannels, "Channel 1", static_cast<std::int32_t>(i), 16))
                   .ByteString();
      ChannelData& ch = c.Channels[i];
      ch.Valid = 1;
      ch.Name.Assign(CpView::OfBytes(name));
      names.Add(ch.Name.Raw());
      made.push_back(name);
    }
    return made;
  };
  const std::vector<std::string> one = walk(false);
  EXPECT_EQ(walk(true), one);
  EXPECT_EQ(one[0], "Channel 1");
  EXPECT_EQ(one[7], "Channel 6");
  EXPECT_EQ(one[8], "Channel 8");  // "Channel 7" was in use before
}

}  // namespace
}  // namespace tz
