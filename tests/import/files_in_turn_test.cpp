// Damaged files as the user has them, opened one after another as the first files of a run:
// each is refused and leaves the open data as they were. A refused open gives back what its
// load did not need; what a run joined before decides whether the stores that give memory
// back grow their list while it is walked, so each order of files runs in a process of its
// own, the program's start before the first.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "codec/dispatch.h"
#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/file_image.h"
#include "core/model_identity.h"
#include "files/container.h"
#include "import/register_importers.h"
#include "platform/pages.h"
#include "tests/common/test_support.h"
#include "tests/files/codeplug_compare.h"

namespace tz {
namespace {

std::filesystem::path Fixture(const char* name) {
  return std::filesystem::path(TZ_SOURCE_DIR) / "tests/import/fixtures/give_back" / name;
}

// A store of the run that keeps nothing: stands for what start-up and earlier work made join
// the give-back before the first open.
template <std::size_t I>
void KeepsNothing(bool) {}
template <std::size_t... I>
constexpr std::array<void (*)(bool), sizeof...(I)> KeepNothingStores(std::index_sequence<I...>) {
  return {&KeepsNothing<I>...};
}
// Enough that at some count the list of stores is full when the family's room joins it.
constexpr auto kEarlierStores = KeepNothingStores(std::make_index_sequence<8>());

// Opens `files` in turn as the Open command does, from the program's start: the process a
// death test starts runs no reset (the test main set the folders and the prompt), so it
// holds what a program just started holds once start-up made the new codeplug, registered
// the other models' importers and wired the radio's encoders to Open; `joinedBefore` stores
// join the give-back before the last file, after the stores the files before it joined. Ends
// the process with 0 when every file was refused and left the open data as they were.
[[noreturn]] void OpenInTurn(const std::vector<const char*>& files, std::size_t joinedBefore) {
  InitAllData();
  RegisterOtherModelImporters();
  SetRadioCheck(&DryRun);
  const auto start = std::make_unique<Codeplug>(Live());
  const int band = Model().CurBandCode;
  for (const char* name : files) {
    if (name == files.back())
      for (std::size_t i = 0; i < joinedBefore; ++i) JoinGiveBack(kEarlierStores[i]);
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
// the give-back while the stores are walked. Whether the list of stores must grow for it then
// depends on how many joined before, so each order runs after each count of them.
TEST(DamagedFilesInTurn, AreRefusedAsTheFirstFilesOfARunWhateverJoinedBefore) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::vector<std::vector<const char*>> orders = {
      {"wp_rz3_cut_short.rdt"},
      {"empty_stream.rdt", "wp_rz3_cut_short.rdt"},
  };
  for (const auto& files : orders) {
    std::string named;
    for (const char* f : files) named += std::string(named.empty() ? "" : ", then ") + f;
    for (std::size_t before = 0; before <= kEarlierStores.size(); ++before)
      EXPECT_EXIT(OpenInTurn(files, before), ::testing::ExitedWithCode(0), "")
          << named << ", " << before << " stores joined before";
  }
}

}  // namespace
}  // namespace tz
