#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/compact_tables.h"
#include "core/file_image.h"
#include "platform/codepage.h"
#include "tests/core/codeplug_fixture.h"

namespace tz {
namespace {

using test::UsedSlots;
using V = std::vector<int>;

class CompactTables : public test::NewCodeplug {
 protected:
  void SetUp() override {
    NewCodeplug::SetUp();
    TableCounts().fill(0);
  }
};

TEST_F(CompactTables, CountsTheRecordsInUseOfTheFileImage) {
  TableCounts()[99] = 5;
  File().Tone2Decodes[3].Valid = 1;
  CountOptimizedTables();
  TableCountArray expected{};
  expected[0] = 4;   // channels 1 and 2 and the two VFO channels
  expected[5] = 1;   // contact 1
  expected[14] = 2;  // FM channel 1 and the FM VFO
  expected[17] = 1;
  EXPECT_EQ(TableCounts(), expected);
}

TEST_F(CompactTables, ExpandMovesEachRecordToItsOwnSlot) {
  Codeplug& f = File();
  f.Channels[0].ID = 5;
  f.Channels[0].Valid = 1;
  f.Channels[0].Name.Assign("five");
  f.Channels[1].ID = 9;
  f.Channels[1].Valid = 1;
  f.Channels[1].Name.Assign("nine");
  TableCounts()[0] = 2;
  // Records already in their own slots stay; a count of 0 empties the table.
  f.Zones[0].Valid = f.Zones[1].Valid = 1;
  TableCounts()[2] = 2;
  f.Contacts[0].Valid = 1;
  // The spare records take their blobs along.
  f.SpareRecords[0].ID = 40000;
  f.SpareRecords[0].Valid = 1;
  f.SpareBlobs[0] = SpareBlob{1, {1, 2, 3}};
  TableCounts()[15] = 1;
  // The 2-tone decode entries are stored whole.
  f.Tone2Decodes[2].Valid = 1;

  ASSERT_TRUE(ExpandOptimizedTables());
  EXPECT_EQ(UsedSlots(f.Channels), (V{4, 8}));
  EXPECT_EQ(f.Channels[4].Name.Text(), "five"_cp);
  EXPECT_EQ(f.Channels[8].Name.Text(), "nine"_cp);
  for (std::size_t i = 0; i < f.Channels.size(); ++i) ASSERT_EQ(f.Channels[i].ID, static_cast<int>(i + 1));
  EXPECT_EQ(UsedSlots(f.Zones), (V{0, 1}));
  EXPECT_EQ(UsedSlots(f.Contacts), V{});
  EXPECT_EQ(UsedSlots(f.SpareRecords), V{39999});
  EXPECT_EQ(f.SpareBlobs[39999], (SpareBlob{1, {1, 2, 3}}));
  EXPECT_EQ(f.SpareRecords[0].ID, 1);
  EXPECT_EQ(UsedSlots(f.Tone2Decodes), V{2});
}

TEST_F(CompactTables, ACountOutsideTheTableFailsTheExpansion) {
  TableCounts()[4] = 129;  // the address book has 128 slots
  EXPECT_FALSE(ExpandOptimizedTables());
  TableCounts()[4] = -1;
  EXPECT_FALSE(ExpandOptimizedTables());
}

// The records of a compact table in file order, each a name and the number (ID) the file gives
// it, and where each one ends: the file keeps its records in rising order of their slots, so a
// number out of that order is the damaged one, and of two records of one number the first in
// the file keeps the slot. No record is lost: one that names the slot another holds, or no slot
// of the 250 radio IDs, is kept at a free slot after the record before it, and each record not
// placed as the file's order says is said, by its name, radio ID and place in the file.
TEST_F(CompactTables, ARecordThatCannotGoWhereItsNumberSaysIsKeptElsewhereAndSaid) {
  struct Stored {
    const char* name;
    int number;
  };
  struct Case {
    const char* what;
    std::vector<Stored> stored;
    std::vector<std::pair<int, const char*>> slots;  // the slots in use (from 1) and their records
    std::vector<std::string> lines;
  };
  const auto words = [](const char* name, int place) {
    return "\"" + std::string(name) + "\", ID " + std::to_string(100 + name[0]) + ", Radio ID List, record " +
           std::to_string(place) + " in the file";
  };
  const Case cases[] = {
      {"in order", {{"A", 2}, {"B", 5}, {"C", 250}}, {{2, "A"}, {5, "B"}, {250, "C"}}, {}},
      {"a number lowered onto an earlier record's",
       {{"A", 1}, {"B", 2}, {"C", 3}, {"D", 2}, {"E", 6}},
       {{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {6, "E"}},
       {words("D", 4) + ": it names record 2, which " + words("B", 2) + " holds; kept as record 4"}},
      {"a number raised onto a later record's",
       {{"A", 1}, {"B", 4}, {"C", 3}, {"D", 4}},
       {{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}},
       {words("B", 2) + ": it names record 4, which " + words("D", 4) + " holds; kept as record 2"}},
      {"the last number lowered onto the one before",
       {{"A", 1}, {"B", 4}, {"C", 4}},
       {{1, "A"}, {4, "B"}, {5, "C"}},
       {words("C", 3) + ": it names record 4, which " + words("B", 2) + " holds; kept as record 5"}},
      {"records that move down, one out of order to a free slot",
       {{"X", 7}, {"Y", 1}, {"Z", 2}},
       {{1, "Y"}, {2, "Z"}, {7, "X"}},
       {words("X", 1) + ": its number 7 is out of the order of the file's records; kept as record 7"}},
      {"two numbers swapped",
       {{"A", 2}, {"B", 1}},
       {{1, "B"}, {2, "A"}},
       {words("A", 1) + ": its number 2 is out of the order of the file's records; kept as record 2"}},
      {"a number of 0 and one past the table",
       {{"A", 1}, {"B", 0}, {"C", 251}, {"D", 3}},
       {{1, "A"}, {2, "B"}, {3, "D"}, {4, "C"}},
       {words("B", 2) + ": its number 0 names no record of the list; kept as record 2",
        words("C", 3) + ": its number 251 names no record of the list; kept as record 4"}},
      {"the last slot held, the free slot found from the first",
       {{"A", 1}, {"B", 249}, {"C", 250}, {"D", 250}},
       {{1, "A"}, {2, "D"}, {249, "B"}, {250, "C"}},
       {words("D", 4) + ": it names record 250, which " + words("C", 3) + " holds; kept as record 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(InitAllData());
    TableCounts().fill(0);
    Codeplug& f = File();
    for (std::size_t i = 0; i < c.stored.size(); ++i) {
      SelfCodeData& r = f.SelfCode[i];
      r.ID = static_cast<std::int16_t>(c.stored[i].number);
      r.Valid = 1;
      r.Code = 100 + c.stored[i].name[0];
      r.Name.Assign(CpBytes(c.stored[i].name));
    }
    TableCounts()[1] = static_cast<std::int32_t>(c.stored.size());
    std::vector<std::string> lines;
    ASSERT_TRUE(ExpandOptimizedTables(&lines));
    EXPECT_EQ(lines, c.lines);
    std::vector<std::pair<int, std::string>> got;
    for (int slot : UsedSlots(f.SelfCode))
      got.emplace_back(slot + 1, ToUtf8(f.SelfCode[static_cast<std::size_t>(slot)].Name.View()));
    std::vector<std::pair<int, std::string>> expected;
    for (const auto& [slot, name] : c.slots) expected.emplace_back(slot, name);
    EXPECT_EQ(got, expected);
    for (std::size_t i = 0; i < f.SelfCode.size(); ++i) ASSERT_EQ(f.SelfCode[i].ID, static_cast<int>(i + 1));
  }
}

// A spare record's blob goes with it, also when the record moves down (set aside first).
TEST_F(CompactTables, ABlobGoesWhereItsRecordGoes) {
  Codeplug& f = File();
  f.SpareRecords[0].ID = 3;
  f.SpareRecords[1].ID = 1;
  f.SpareRecords[0].Valid = f.SpareRecords[1].Valid = 1;
  f.SpareBlobs[0] = SpareBlob{1, {3, 3}};
  f.SpareBlobs[1] = SpareBlob{1, {1}};
  TableCounts()[15] = 2;
  ASSERT_TRUE(ExpandOptimizedTables());
  EXPECT_EQ(UsedSlots(f.SpareRecords), (V{0, 2}));
  EXPECT_EQ(f.SpareBlobs[0], (SpareBlob{1, {1}}));
  EXPECT_EQ(f.SpareBlobs[2], (SpareBlob{1, {3, 3}}));
}

}  // namespace
}  // namespace tz
