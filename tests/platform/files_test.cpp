#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/ini.h"
#include "tests/common/test_support.h"

namespace tz {
namespace {

TEST(Files, AFailedWriteKeepsTheOldFile) {
  test::TempDir dir;
  auto f = dir / "x.rdt";
  ASSERT_TRUE(WriteFileAtomic(f, std::string("old"), true));
  InjectWriteFailures(1);
  EXPECT_FALSE(WriteFileAtomic(f, std::string("new"), true));
  EXPECT_EQ(test::ReadText(f), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temporary left
  ASSERT_TRUE(WriteFileAtomic(f, std::string("new"), true));
  EXPECT_EQ(test::ReadText(f), "new");
}

TEST(Files, AWriterOfItsOwnFileReplacesTheTargetOnlyWhenItSucceeds) {
  test::TempDir dir;
  auto f = dir / "app.db3";
  test::WriteText(f, "old");
  EXPECT_FALSE(WriteFileAtomicWith(f, true, [](const std::filesystem::path& temp) {
    test::WriteText(temp, "half");
    return false;
  }));
  EXPECT_EQ(test::ReadText(f), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temporary left
  ASSERT_TRUE(WriteFileAtomicWith(f, true, [](const std::filesystem::path& temp) {
    test::WriteText(temp, "new");
    return true;
  }));
  EXPECT_EQ(test::ReadText(f), "new");
  struct stat st {};
  ASSERT_EQ(stat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Files, AFolderOrAMissingFileIsNoFileToRead) {
  test::TempDir dir;
  std::string text = "kept";
  std::vector<std::uint8_t> bytes = {1};
  EXPECT_FALSE(ReadWholeFile(dir.path(), text));
  EXPECT_FALSE(ReadWholeFile(dir.path(), bytes));
  EXPECT_FALSE(ReadWholeFile(dir / "missing.rdt", bytes));
  // A settings write over a folder fails instead of reading it.
  EXPECT_FALSE(WriteProfileString(dir.path(), "language", "comPort", "1"));
}

TEST(Files, OwnerOnlyFilesAreNotReadableByOthers) {
  test::TempDir dir;
  ASSERT_TRUE(WriteFileAtomic(dir / "keys.csv", std::string("k"), true));
  struct stat st {};
  ASSERT_EQ(stat((dir / "keys.csv").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace tz
