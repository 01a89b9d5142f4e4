// Running out of memory while the codeplug is saved is no value the file cannot hold: the save
// says there was no room, naming the file, and the old file stays as it was.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "core/codeplug.h"
#include "core/file_failure.h"
#include "files/container.h"
#include "tests/common/child_process.h"
#include "tests/common/test_support.h"

namespace tz {
namespace {

TEST(SaveNoRoom, NoRoomForTheStreamIsToldAsSuchAndKeepsTheOldFile) {
  test::TempDir dir;
  const auto file = dir / "club.rdt";
  test::WriteText(file, "V1054 an older save");
  CurrentFile().CurFileName = file.string();
  // Room for the messages, not for the stream of megabytes.
  const test::ChildEnd end = test::InChild([&]() -> std::string {
    if (!test::LimitMemoryToMore(std::size_t{512} << 10)) return "no limit";
    test::TestPrompt().Reset();
    const bool saved = SaveCurrentFile();
    std::string said = saved ? "saved" : "refused";
    for (const auto& s : test::TestPrompt().shown) said += "\n" + s.text;
    return said;
  });
  EXPECT_EQ(end.said, "refused\n" + WriteFailureText(file, ENOMEM));
  EXPECT_EQ(test::ReadText(file), "V1054 an older save");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace tz
