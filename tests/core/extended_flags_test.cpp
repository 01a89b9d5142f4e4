// The feature switches and their file Init.EXT.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/extended_flags.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "tests/common/test_support.h"

namespace tz::test {
namespace {

// Checks how a block of one hundred switch bytes travels between memory and Init.EXT, and how
// FeatureOn and FlagSet read it. The switches and the config folder are shared by the whole
// process, so the fixture gives each test a temporary folder and cleared switches, then puts the
// old folder back.
class ExtendedFlagsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedConfig_ = ConfigDir();
    SetConfigDir(config_.path());
    Features() = FeatureSwitches{};
  }
  void TearDown() override {
    Features() = FeatureSwitches{};
    SetConfigDir(savedConfig_);
  }
  std::filesystem::path File() const { return config_ / "Init.EXT"; }
  void WriteFile(const std::string& bytes) { WriteText(File(), bytes); }

  TempDir config_;
  std::filesystem::path savedConfig_;
};

TEST_F(ExtendedFlagsTest, AMissingFileGivesZerosAndIsNotCreated) {
  // Sevens go in first, so the zeros expected below can only come from the load and not from
  // SetUp.
  ExtendedFlags().fill(7);
  LoadInitExt();
  EXPECT_EQ(ExtendedFlags(), ExtendedFlagBytes{});
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(ExtendedFlagsTest, AShortFileGivesItsBytesAndTheRestStayOff) {
  // The explicit length 3 keeps the zero in the middle; without it the string would end after its
  // first byte.
  WriteFile(std::string("\x01\x00\x01", 3));
  LoadInitExt();
  EXPECT_TRUE(FeatureOn(Feature::ContactCity));
  EXPECT_FALSE(FeatureOn(Feature::ContactCallSign));
  EXPECT_TRUE(FeatureOn(Feature::ContactState));
  for (int i = 3; i < 100; ++i) EXPECT_FALSE(FlagSet(i)) << i;
}

TEST_F(ExtendedFlagsTest, OnlyAOneTurnsTheAmReceiverOn) {
  const struct {
    std::uint8_t byte;
    bool on;
  } cases[] = {{0, false}, {1, true}, {2, false}, {255, false}};
  // The receiver needs exactly 1: a byte of 2 leaves FeatureOn false although FlagSet, which takes
  // any nonzero byte, is true.
  for (const auto& c : cases) {
    ExtendedFlags()[10] = c.byte;
    EXPECT_EQ(FeatureOn(Feature::AmReceiver), c.on) << int(c.byte);
    EXPECT_EQ(FlagSet(10), c.byte != 0);
  }
  ExtendedFlags()[6] = 2;
  EXPECT_TRUE(FeatureOn(Feature::Bluetooth));
}

TEST_F(ExtendedFlagsTest, SavingRewritesTheFirstHundredBytesAndKeepsTheRest) {
  std::string bytes(120, '\0');
  // Byte i holds i + 1, so byte 99 reads 100 and a shifted or dropped byte would show in the
  // comparison.
  for (int i = 0; i < 120; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>(i + 1);
  WriteFile(bytes);
  LoadInitExt();
  EXPECT_EQ(ExtendedFlags()[99], 100);
  ExtendedFlags()[5] = 0;
  ExtendedFlags()[42] = 9;
  ASSERT_TRUE(SaveInitExt());
  std::string expected = bytes;
  expected[5] = 0;
  expected[42] = 9;
  EXPECT_EQ(ReadText(File()), expected);

  // Bytes that mean nothing survive any number of saves.
  for (int i = 0; i < 3; ++i) {
    LoadInitExt();
    ASSERT_TRUE(SaveInitExt());
  }
  EXPECT_EQ(ReadText(File()), expected);
}

TEST_F(ExtendedFlagsTest, AFirstSaveWritesExactlyTheHundredBytes) {
  ExtendedFlags()[13] = 1;
  ASSERT_TRUE(SaveInitExt());
  const std::string written = ReadText(File());
  ASSERT_EQ(written.size(), 100u);
  EXPECT_EQ(written[13], '\x01');
}

TEST_F(ExtendedFlagsTest, AFailedSaveKeepsTheFileAndTheSwitchesInMemory) {
  WriteFile(std::string(100, '\0'));
  ExtendedFlags()[7] = 1;
  InjectWriteFailures(1);
  EXPECT_FALSE(SaveInitExt());
  EXPECT_EQ(ReadText(File()), std::string(100, '\0'));
  // The file still holds zero for this switch, so its being on shows that the failed save did not
  // roll memory back.
  EXPECT_TRUE(FeatureOn(Feature::LongRecording));
}

}  // namespace
}  // namespace tz::test
