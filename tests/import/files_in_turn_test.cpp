// Damaged files as the user has them, opened one after another as the first files of a run:
// each is refused and leaves the open data as they were. A refused open gives back what its
// load did not need; what a run joined before decides whether the stores that give memory
// back grow their list while it is walked, so each order of files runs in a process of its
// own, the program's start before the first.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/file_image.h"
#include "core/model_identity.h"
#include "files/container.h"
#include "import/register_importers.h"
#include "tests/common/test_support.h"
#include "tests/files/codeplug_compare.h"

namespace tz {
namespace {

std::filesystem::path Fixture(const char* name) {
  return std::filesystem::path(TZ_SOURCE_DIR) / "tests/import/fixtures/give_back" / name;
}

// Opens `files` in turn as the Open command does, from the program's start; ends the process
// with 0 when every one was refused and left the open data as they were.
[[noreturn]] void OpenInTurn(const std::vector<const char*>& files) {
  RegisterOtherModelImporters();
  const auto start = std::make_unique<Codeplug>(Live());
  const int band = Model().CurBandCode;
  for (const char* name : files) {
    CurrentFile().CurFileName = Fixture(name).string();
    test::TestPrompt().Reset();
    if (Open_FileData(LoadNotice::Silent)) {
      std::fprintf(stderr, "%s opened\n", name);
      std::exit(2);
    }
    if (const char* changed = test::FirstDifference(Live(), *start, true); changed || Model().CurBandCode != band) {
      std::fprintf(stderr, "%s changed the open data: %s\n", name, changed ? changed : "band");
      std::exit(3);
    }
  }
  std::exit(0);
}

// A WP-RZ3 container cut short after its version tag, alone and after a container whose
// stream is empty: the family's tables go when the load ends, and the room they kept joins
// the give-back while the stores are walked.
TEST(DamagedFilesInTurn, AreRefusedAsTheFirstFilesOfARun) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::vector<std::vector<const char*>> orders = {
      {"wp_rz3_cut_short.rdt"},
      {"empty_stream.rdt", "wp_rz3_cut_short.rdt"},
  };
  for (const auto& files : orders) {
    std::string named;
    for (const char* f : files) named += std::string(named.empty() ? "" : ", then ") + f;
    EXPECT_EXIT(OpenInTurn(files), ::testing::ExitedWithCode(0), "") << named;
  }
}

}  // namespace
}  // namespace tz
