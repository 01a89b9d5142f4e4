// The received-APRS data file: its exact layout, the round trip, and the files it refuses.
#include <filesystem>
#include <vector>

#include "aprs/aprs_dat.h"
#include "aprs/aprs_grids.h"
#include "core/fields.h"
#include "platform/files.h"
#include "tests/aprs/aprs_test_support.h"

namespace tz::test {
namespace {

// Supplies a known set of records and a folder for the files. The test framework builds a new
// fixture object for each test, so nothing held in it carries over.
class AprsDatTest : public ReceivedAprsTest {
 protected:
  std::vector<std::uint8_t> FileBytes(const std::filesystem::path& f) {
    std::vector<std::uint8_t> b;
    EXPECT_TRUE(ReadWholeFile(f, b));
    return b;
  }
  // Two packets and one station give the counts 2 and 1 that the layout test expects. The second
  // packet becomes record 1, whose symbol table byte is checked there.
  void Fill() {
    AprsPacketData p = Packet(4, "KD2XY", 3);
    p.Text.AssignEnded("hello, \"world\"");
    p.Distance = 1500;
    AddPacket(p);
    AprsPacketData below = Packet(2);
    below.Valid = 0;  // below the count: shown all the same
    below.SymbolTable = '/';
    below.SymbolCode = 62;
    AddPacket(below);
    AddStation("WX1", "10090");
  }
  TempDir dir;
};

TEST_F(AprsDatTest, SaveWritesTheExactLayoutAndLoadGivesBackListsAndGrids) {
  for (bool filled : {false, true}) {
    SCOPED_TRACE(filled);
    EmptyAprsDisplayLists();
    if (filled) Fill();
    const AprsGrids before = BuildAprsGrids(ReceivedAprs());
    const std::filesystem::path f = dir / "rx.dat";
    ASSERT_TRUE(SaveAprsDat(f));
    const std::vector<std::uint8_t> bytes = FileBytes(f);
    // The size is the same for empty and filled lists, since room for 513 records of each kind is
    // always written: 8 + 513 * 387 = 198539, and 198539 + 513 * 67 = 232910.
    ASSERT_EQ(bytes.size(), 232910u);
    // Counts first, then the packet records at 8 and the weather records at 198539.
    EXPECT_EQ(bytes[0], filled ? 2 : 0);
    EXPECT_EQ(bytes[4], filled ? 1 : 0);
    if (filled) {
      EXPECT_EQ(std::string(bytes.begin() + 8 + 2, bytes.begin() + 8 + 7), "KD2XY");
      EXPECT_EQ(bytes[8 + 385], 4);                      // PacketType of record 0
      // Record 1 starts one packet record of 387 bytes after record 0, so this byte is at 8 + 387
      // + 21 = 416.
      EXPECT_EQ(bytes[8 + 387 + 21], '/');               // SymbolTable of record 1
      EXPECT_EQ(std::string(bytes.begin() + 198539 + 2, bytes.begin() + 198539 + 5), "WX1");
      EXPECT_EQ(std::string(bytes.begin() + 198539 + 62, bytes.begin() + 198539 + 67), "10090");
    }

    // The lists are emptied first, so that a match afterwards can only come from what was loaded.
    EmptyAprsDisplayLists();
    ASSERT_TRUE(LoadAprsDat(f));
    EXPECT_EQ(AprsDatBytes(ReceivedAprs()), bytes);
    EXPECT_EQ(BuildAprsGrids(ReceivedAprs()), before);
  }
}

TEST_F(AprsDatTest, RefusedFilesChangeNothing) {
  Fill();
  const std::vector<std::uint8_t> good = AprsDatBytes(ReceivedAprs());
  // Overwrites one count in a good image, low byte first, and leaves the size right, so only the
  // count can cause the refusal. 514 becomes 02 02 00 00; -1 becomes four FF bytes, and the
  // unsigned cast keeps its sign out of the shift.
  auto withCount = [&](std::size_t at, std::int32_t n) {
    std::vector<std::uint8_t> b = good;
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(n) >> (8 * i));
    return b;
  };
  const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
      {"empty", {}},
      {"short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
      {"long", [&] { auto b = good; b.push_back(0); return b; }()},
      {"514 packets", withCount(0, 514)},
      {"-1 packets", withCount(0, -1)},
      {"514 reports", withCount(4, 514)},
      {"-1 reports", withCount(4, -1)},
  };
  // A refused file leaves lists as the first of them stood.
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ParseAprsDat(bytes), nullptr);
    const std::filesystem::path f = dir / "bad.dat";
    // Must succeed, because a file that was never written would also fail to load and the case
    // would prove nothing.
    ASSERT_TRUE(WriteFileAtomic(f, bytes, false));
    EXPECT_FALSE(LoadAprsDat(f));
    EXPECT_EQ(AprsDatBytes(ReceivedAprs()), good);
  }
  // A path with no file and an empty path are refused in the same way, with the lists untouched.
  EXPECT_FALSE(LoadAprsDat(dir / "missing.dat"));
  EXPECT_FALSE(LoadAprsDat({}));
  EXPECT_EQ(AprsDatBytes(ReceivedAprs()), good);
  // 513 in both counts is the most a file holds.
  EXPECT_NE(ParseAprsDat(withCount(0, 513)), nullptr);
}

TEST_F(AprsDatTest, AFailedSaveKeepsTheOldFile) {
  Fill();
  const std::filesystem::path f = dir / "rx.dat";
  ASSERT_TRUE(WriteFileAtomic(f, std::string("old"), false));
  // Failures are switched on only after the old file is in place, so the setup write is not
  // affected.
  InjectWriteFailures(1);
  EXPECT_FALSE(SaveAprsDat(f));
  InjectWriteFailures(0);
  std::string kept;
  ASSERT_TRUE(ReadWholeFile(f, kept));
  EXPECT_EQ(kept, "old");
  EXPECT_FALSE(SaveAprsDat({}));
}

}  // namespace
}  // namespace tz::test
