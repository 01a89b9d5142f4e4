#include <gtest/gtest.h>

#include <vector>

#include "core/codeplug.h"
#include "core/compact_tables.h"
#include "core/file_image.h"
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

TEST_F(CompactTables, AnIdOrCountOutsideTheTableFailsTheExpansion) {
  File().SelfCode[0].ID = 251;
  File().SelfCode[0].Valid = 1;
  TableCounts()[1] = 1;
  EXPECT_FALSE(ExpandOptimizedTables());

  TableCounts()[1] = 0;
  TableCounts()[4] = 129;  // the address book has 128 slots
  EXPECT_FALSE(ExpandOptimizedTables());
  TableCounts()[4] = -1;
  EXPECT_FALSE(ExpandOptimizedTables());
}

}  // namespace
}  // namespace tz
