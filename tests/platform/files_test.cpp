#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cerrno>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/pages.h"
#include "tests/common/child_process.h"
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
  auto f = dir / "app.EPM";
  test::WriteText(f, "old");
  // Fails half-way, with its reason, or by an exception: the old file stays, nothing beside it.
  EXPECT_FALSE(WriteFileAtomicWith(f, true, [](int fd) {
    EXPECT_TRUE(WriteAll(fd, "half"));
    errno = ENOSPC;
    return false;
  }));
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_THROW((void)WriteFileAtomicWith(f, true,
                                         [](int fd) -> bool {
                                           EXPECT_TRUE(WriteAll(fd, "half"));
                                           throw std::bad_alloc();
                                         }),
               std::bad_alloc);
  EXPECT_EQ(test::ReadText(f), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temporary left
  ASSERT_TRUE(WriteFileAtomicWith(f, true, [](int fd) { return WriteAll(fd, "new") && WriteAll(fd, " and more"); }));
  EXPECT_EQ(test::ReadText(f), "new and more");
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

// A failed write leaves the system's reason in errno, for the message that names it.
TEST(Files, AFailedWriteKeepsItsReason) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  struct Case {
    const char* what;
    std::filesystem::path target;
    int injected;  // 0: none
    int error;
  };
  const Case cases[] = {
      {"a folder", dir / "folder", 0, EISDIR},
      {"no folder", dir / "missing" / "x.dcf", 0, ENOENT},
      {"disk full", dir / "x.dcf", ENOSPC, ENOSPC},
      {"read-only disk", dir / "x.dcf", EROFS, EROFS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool with : {false, true}) {
      if (c.injected) InjectWriteFailures(1, c.injected);
      errno = 0;
      const bool ok = with ? WriteFileAtomicWith(c.target, true, [](int fd) { return WriteAll(fd, "new"); })
                           : WriteFileAtomic(c.target, std::string("new"), true);
      EXPECT_FALSE(ok);
      EXPECT_EQ(errno, c.error) << std::strerror(errno);
    }
  }
  // A writer that fails with a reason of its own keeps it; one without says EIO.
  for (const int error : {ENOSPC, 0}) {
    errno = 0;
    EXPECT_FALSE(WriteFileAtomicWith(dir / "y.db3", true, [error](int) {
      errno = error;
      return false;
    }));
    EXPECT_EQ(errno, error != 0 ? error : EIO);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temporary left
}

// A folder its user may write into but not read: a file in it is made and replaced by its name,
// by both kinds of temporary, and only the folder's sync cannot be asked for. The write
// succeeds with the new bytes in place and nothing beside them, and the notice is told once
// per such folder, naming the file; a folder that can be read tells nothing.
TEST(Files, AFileInAFolderThatCannotBeReadIsWrittenAndToldOncePerFolder) {
  namespace fs = std::filesystem;
  test::TempDir dir;
  for (const char* folder : {"drop", "other"}) fs::create_directory(dir / folder);
  test::WriteText(dir / "drop" / "radio.rdt", "old");
  std::vector<std::string> told;
  SetUnconfirmedWriteNotice([&](const fs::path& file) { told.push_back(file.string()); });
  {
    const test::WriteOnlyFolder drop(dir / "drop"), other(dir / "other");
    if (!drop.Holds() || !other.Holds()) GTEST_SKIP() << "the folders can still be read";
    for (const bool named : {false, true}) {
      SCOPED_TRACE(named ? "named temporary" : "unnamed temporary");
      RefuseUnnamedFiles(named);
      errno = 0;
      EXPECT_TRUE(WriteFileAtomic(dir / "drop" / "radio.rdt", std::string(named ? "newer" : "new"), true))
          << std::strerror(errno);
      EXPECT_TRUE(WriteFileAtomicWith(dir / "drop" / (named ? "b.CSV" : "a.CSV"), false,
                                      [](int fd) { return WriteAll(fd, "list"); }))
          << std::strerror(errno);
    }
    EXPECT_TRUE(WriteFileAtomic(dir / "other" / "radio.rdt", std::string("other"), true)) << std::strerror(errno);
    EXPECT_TRUE(WriteFileAtomic(dir / "seen.rdt", std::string("seen"), true)) << std::strerror(errno);
  }
  EXPECT_EQ(told, (std::vector<std::string>{(dir / "drop" / "radio.rdt").string(),
                                            (dir / "other" / "radio.rdt").string()}));
  EXPECT_EQ(test::ReadText(dir / "drop" / "radio.rdt"), "newer");
  EXPECT_EQ(test::ReadText(dir / "drop" / "b.CSV"), "list");
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(dir / "drop")) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.CSV", "b.CSV", "radio.rdt"}));  // no temporary left
}

// Pages read at once are reserved when they are taken: a size no system can hold is refused
// there, as std::bad_alloc, instead of ending the program when its pages are written.
TEST(Files, PagesToFillAreRefusedWhenTheSystemCannotHoldThem) {
  std::ifstream mode("/proc/sys/vm/overcommit_memory");
  int overcommit = -1;
  mode >> overcommit;
  // With "always overcommit" (1) nothing is refused when mapped; the test would fill pages.
  if (overcommit != 0 && overcommit != 2) GTEST_SKIP() << "overcommit mode " << overcommit;
  const std::size_t impossible = std::size_t{1} << 46;  // 64 TiB
  EXPECT_THROW(TakeFilledPages(impossible), std::bad_alloc);
  void* small = TakeFilledPages(4096);
  ASSERT_NE(small, nullptr);
  static_cast<char*>(small)[4095] = 1;
  GiveBackPages(small, 4096);
}

// A range zeroed in memory of the C library's: every byte inside it reads as zero, whatever
// pages it starts and ends in, and the bytes around it keep what they held.
TEST(Pages, ZeroBytesClearsExactlyTheRange) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  struct Case {
    std::size_t offset, length;
  };
  const Case cases[] = {
      {5, 17},                     // inside one page
      {page - 3, 9},               // across one page boundary
      {7, 3 * page + 11},          // whole pages between two parts of pages
      {page, 2 * page},            // whole pages only
      {page + 1, page - 2},        // one page less its first and last byte
      {0, 5 * page},               // from the buffer's first byte
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> buffer(6 * page + 64, 0xA5);
    ZeroBytes(buffer.data() + c.offset, c.length);
    for (std::size_t i = 0; i < buffer.size(); ++i) {
      const bool inside = i >= c.offset && i < c.offset + c.length;
      ASSERT_EQ(buffer[i], inside ? 0 : 0xA5) << "byte " << i << " of the case at " << c.offset << ", " << c.length;
    }
  }
}

std::size_t OpenDescriptors() {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

// No room for a file's pages: std::bad_alloc reaches the caller, the file's descriptor is
// closed and the object holds nothing; the next read works.
TEST(Files, NoRoomToReadAFileClosesItAndSaysSo) {
  test::TempDir dir;
  test::WriteText(dir / "f.rdt", "codeplug");
  FileBytes file;
  const std::size_t before = OpenDescriptors();
  InjectNoRoomForPages(1);
  EXPECT_THROW((void)ReadWholeFile(dir / "f.rdt", file), std::bad_alloc);
  EXPECT_EQ(OpenDescriptors(), before);
  EXPECT_TRUE(file.Bytes().empty());
  ASSERT_TRUE(ReadWholeFile(dir / "f.rdt", file));
  EXPECT_EQ(std::string(file.Bytes().begin(), file.Bytes().end()), "codeplug");
}

// The pages of the last file read are read into again by the next file that fits them, and
// only once no FileBytes holds them: a file read while another is held gets pages of its own.
// Either way each holds exactly its own file's bytes. Seen through a read that finds no new
// pages: it works only when it is given the kept ones.
TEST(Files, TheLastFilesPagesAreReadIntoAgainOnlyOnceTheyAreFree) {
  test::TempDir dir;
  std::string large(3 << 20, '\0');
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>('a' + i % 23);
  test::WriteText(dir / "large.rdt", large);
  test::WriteText(dir / "small.rdt", "codeplug");
  const auto text = [](const FileBytes& f) { return std::string(f.Bytes().begin(), f.Bytes().end()); };
  {
    FileBytes held;
    ASSERT_TRUE(ReadWholeFile(dir / "large.rdt", held));
    FileBytes other;
    InjectNoRoomForPages(1);
    EXPECT_THROW((void)ReadWholeFile(dir / "small.rdt", other), std::bad_alloc);  // not lent
    EXPECT_EQ(text(held), large);
  }
  InjectNoRoomForPages(1);
  FileBytes again;
  ASSERT_TRUE(ReadWholeFile(dir / "small.rdt", again));  // into the large file's pages
  EXPECT_EQ(text(again), "codeplug");
  ASSERT_TRUE(ReadWholeFile(dir / "large.rdt", again));  // its own pages, given back and taken
  EXPECT_EQ(text(again), large);
  InjectNoRoomForPages(0);
}

// The room kept from the reads holds the pages the last file filled: a small file read after a
// large one leaves no more of them than it filled, whether it was read into the large file's
// room or into its own while the large one was held; all of them go back with the memory kept
// (New).
TEST(Files, TheKeptReadRoomHoldsThePagesTheLastFileFilled) {
  test::TempDir dir;
  const std::size_t largeBytes = std::size_t{8} << 20, smallBytes = 64 << 10;
  test::WriteText(dir / "large.rdt", std::string(largeBytes, 'L'));
  test::WriteText(dir / "small.rdt", std::string(smallBytes, 's'));
  const auto keptAtMost = [&](const std::uint8_t* room) {
    return test::ResidentPages(room, largeBytes) <= test::PagesOf(smallBytes) + test::LargePagePages();
  };
  const std::uint8_t* room = nullptr;
  {
    FileBytes large;
    ASSERT_TRUE(ReadWholeFile(dir / "large.rdt", large));
    room = large.Bytes().data();
  }
  {
    FileBytes small;
    ASSERT_TRUE(ReadWholeFile(dir / "small.rdt", small));
    ASSERT_EQ(small.Bytes().data(), room);  // the large file's room, read into again
  }
  EXPECT_TRUE(keptAtMost(room));
  {
    FileBytes small;  // given back last
    FileBytes large;
    ASSERT_TRUE(ReadWholeFile(dir / "large.rdt", large));
    ASSERT_EQ(large.Bytes().data(), room);
    ASSERT_TRUE(ReadWholeFile(dir / "small.rdt", small));  // a room of its own
  }
  EXPECT_TRUE(keptAtMost(room));
  {
    FileBytes large;  // a later large file is read whole
    ASSERT_TRUE(ReadWholeFile(dir / "large.rdt", large));
    ASSERT_EQ(large.Bytes().data(), room);
    const std::string read(reinterpret_cast<const char*>(large.Bytes().data()), largeBytes);
    EXPECT_EQ(read, std::string(largeBytes, 'L'));
  }
  GiveBackKeptMemory();
  EXPECT_EQ(test::ResidentPages(room, largeBytes), 0u);
}

// The same with the system's own limit: in a child whose address space ends soon, a file
// larger than that room is refused with std::bad_alloc and its descriptor closed.
TEST(Files, AFileLargerThanTheRoomLeftIsRefusedByTheSystem) {
  test::TempDir dir;
  {
    std::ofstream out(dir / "big.rdt", std::ios::binary);
    out.seekp((std::streamoff{1} << 30) - 1);  // 1 GiB, sparse
    out.put('\x01');
  }
  const test::ChildEnd end = test::InChild([&]() -> std::string {
    if (!test::LimitMemoryToMore(std::size_t{256} << 20)) return "no limit";
    const std::size_t before = OpenDescriptors();
    FileBytes file;
    try {
      (void)ReadWholeFile(dir / "big.rdt", file);
      return "read although there was no room";
    } catch (const std::bad_alloc&) {
    }
    return OpenDescriptors() == before && file.Bytes().empty() ? "refused" : "refused, but not put back";
  });
  EXPECT_EQ(end.said, "refused");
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
