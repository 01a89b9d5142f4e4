#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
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
  FileBytes file;
  EXPECT_FALSE(ReadWholeFile(dir.path(), file));
  EXPECT_FALSE(ReadWholeFile(dir / "missing.rdt", file));
  EXPECT_TRUE(file.Bytes().empty());
  // A settings write over a folder fails instead of reading it.
  EXPECT_FALSE(WriteProfileString(dir.path(), "language", "comPort", "1"));
}

// The pages a file is read into hold its bytes and nothing more, whatever its length against
// the page size; a sparse file reads as the zero bytes it stands for.
TEST(Files, AFileReadIntoPagesHoldsExactlyItsBytes) {
  test::TempDir dir;
  const long page = sysconf(_SC_PAGESIZE);
  for (const long size : {0L, 1L, page - 1, page, page + 1, 3 * page + 7}) {
    SCOPED_TRACE(size);
    std::string content;
    for (long i = 0; i < size; ++i) content += static_cast<char>('a' + i % 23);
    test::WriteText(dir / "f.bin", content);
    FileBytes file;
    ASSERT_TRUE(ReadWholeFile(dir / "f.bin", file));
    EXPECT_EQ(std::string(file.Bytes().begin(), file.Bytes().end()), content);
  }
  // 33 MB of which only the last byte was written, as a full-size file that ends in padding.
  {
    std::ofstream out(dir / "full.bin", std::ios::binary);
    out.seekp(33'032'347);
    out.put('\x5A');
  }
  FileBytes file;
  ASSERT_TRUE(ReadWholeFile(dir / "full.bin", file));
  ASSERT_EQ(file.Bytes().size(), 33'032'348u);
  EXPECT_EQ(file.Bytes().back(), 0x5A);
  EXPECT_TRUE(std::all_of(file.Bytes().begin(), file.Bytes().end() - 1, [](std::uint8_t b) { return b == 0; }));
  // Read again into the same object: the new file's bytes only.
  test::WriteText(dir / "f.bin", "xyz");
  ASSERT_TRUE(ReadWholeFile(dir / "f.bin", file));
  EXPECT_EQ(std::string(file.Bytes().begin(), file.Bytes().end()), "xyz");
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
