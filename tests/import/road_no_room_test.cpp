// Running out of memory while another model's file is read is no damage of the file: the open
// says there was no room, naming the file, as this model's open does; a file the reader finds
// damaged still gets the damaged-file message. Either way the working data stay as they were.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/file_failure.h"
#include "core/lang.h"
#include "files/container.h"
#include "import/model_road.h"
#include "tests/common/test_support.h"

namespace tz {
namespace {

TEST(RoadNoRoom, NoRoomIsToldAsSuchAndADamagedFileAsDamaged) {
  struct Case {
    const char* what;
    bool (*parse)(std::span<const std::uint8_t>, std::string_view);
    std::string said;
  };
  const std::string file = "/home/user/radios/club.dat";
  const Case cases[] = {
      {"no room", [](std::span<const std::uint8_t>, std::string_view) -> bool { throw std::bad_alloc(); },
       OpenFailureText(file, ENOMEM)},
      {"a damaged body", [](std::span<const std::uint8_t>, std::string_view) -> bool { throw std::length_error("cut"); },
       GetLangText(kFileErrorText)},
  };
  // A G929HT container head and a body of four bytes.
  const std::string tag = "V1231";
  std::vector<std::uint8_t> bytes(tag.begin(), tag.end());
  for (const std::uint8_t b : {4, 0, 0, 0, 1, 2, 3, 4}) bytes.push_back(b);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CurrentFile().CurFileName = file;
    Live().Channels[0].Name.AssignEnded(CpBytes("Kept"));
    ModelRoadRow row = G929HTRoad();
    row.Parse = c.parse;
    test::TestPrompt().Reset();
    EXPECT_FALSE(RoadLoadFile(row, bytes));
    ASSERT_EQ(test::TestPrompt().shown.size(), 1u);
    EXPECT_EQ(test::TestPrompt().shown[0].text, c.said);
    EXPECT_EQ(Live().Channels[0].Name.Text(), CpBytes("Kept"));
    EXPECT_EQ(CurrentFile().CurFileName, file);
  }
}

}  // namespace
}  // namespace tz
