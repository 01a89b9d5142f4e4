// Running out of memory while the codeplug is saved is no value the file cannot hold: the save
// says there was no room, naming the file, and the old file stays as it was, whether the
// memory ran out for the copy of the working data or for the stream.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <new>
#include <string>

#include "core/codeplug.h"
#include "core/file_image.h"
#include "core/file_failure.h"
#include "files/container.h"
#include "tests/common/test_support.h"

namespace {

// The next allocation of at least this many bytes finds no room (0: none does), once.
std::size_t g_noRoomFrom = 0;

void* Allocate(std::size_t size) {
  if (g_noRoomFrom != 0 && size >= g_noRoomFrom) {
    g_noRoomFrom = 0;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

// This test program's allocations, so that one of them can find no room.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace tz {
namespace {

TEST(SaveNoRoom, NoRoomForTheStreamIsToldAsSuchAndKeepsTheOldFile) {
  test::TempDir dir;
  const auto file = dir / "club.rdt";
  test::WriteText(file, "V1054 an older save");
  CurrentFile().CurFileName = file.string();
  CurrentFile().IsUntitled = false;
  // The stream of megabytes finds no room as it grows.
  g_noRoomFrom = std::size_t{1} << 20;
  const bool saved = SaveCurrentFile();
  g_noRoomFrom = 0;
  EXPECT_FALSE(saved);
  ASSERT_EQ(test::TestPrompt().shown.size(), 1u);
  EXPECT_EQ(test::TestPrompt().shown[0].text, WriteFailureText(file, ENOMEM));
  EXPECT_EQ(test::ReadText(file), "V1054 an older save");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  EXPECT_TRUE(CurrentFile().SaveFailed);
}

// The copy of the working data into the file image finds no room (a spare record's byte list
// of megabytes, the one allocation that large): the save says there was not enough memory,
// naming the file, not the copy's internal name, and the data still count as changed.
TEST(SaveNoRoom, NoRoomForTheCopyOfTheWorkingDataIsToldAsSuch) {
  test::TempDir dir;
  const auto file = dir / "club.rdt";
  test::WriteText(file, "V1054 an older save");
  CurrentFile().CurFileName = file.string();
  CurrentFile().IsUntitled = false;
  constexpr std::size_t kBlobBytes = (std::size_t{5} << 20) + 7;
  SpareBlob blob;
  blob.Valid = 1;
  blob.Bytes.assign(kBlobBytes, 0x5A);
  Live().SpareBlobs.Put(0, blob);
  g_noRoomFrom = kBlobBytes;
  const bool saved = SaveCurrentFile();
  const bool copyReached = g_noRoomFrom == 0;
  g_noRoomFrom = 0;
  ASSERT_TRUE(copyReached) << "no allocation of the byte list's size was made";
  EXPECT_FALSE(saved);
  ASSERT_EQ(test::TestPrompt().shown.size(), 1u);
  EXPECT_EQ(test::TestPrompt().shown[0].text, WriteFailureText(file, ENOMEM));
  EXPECT_EQ(test::ReadText(file), "V1054 an older save");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  EXPECT_TRUE(CurrentFile().SaveFailed);
  EXPECT_TRUE(IsDataChanged());

  // With memory, the same data save.
  test::TestPrompt().Reset();
  ASSERT_TRUE(SaveCurrentFile());
  EXPECT_FALSE(IsDataChanged());
}

}  // namespace
}  // namespace tz
