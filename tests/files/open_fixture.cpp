// The fixture of the tests that open files over a codeplug (tests/files/open_fixture.h),
// compiled once for the file and import tests.
#include "tests/files/open_fixture.h"

#include "tests/common/ref_walk.h"

namespace tz::test {

void OpenOverSample::SetUp() {
  TestPrompt().Reset();
  Settings().EditionName.clear();
  ClearImporters();
  InitAllData();
  FillTail(Live());
  AddToSample(Live());
  // Every reference as its row lets it stand (an alarm channel of its kind in use), as an
  // open leaves it.
  SettleEveryReference(Live());
  LikeReaderGives(Live());
  GetCurAllData();
  CurrentFile().CurFileName = (dir_ / "before.rdt").string();
  CurrentFile().IsUntitled = false;
}

void OpenOverSample::TearDown() { ClearImporters(); }

void OpenOverSample::Keep() {
  // A test that keeps the start again and again (once per file it opens) reuses the copy: a
  // new one costs the whole codeplug's memory anew, an assignment only the tables changed.
  if (kept_) {
    *kept_ = Live();
  } else {
    kept_ = std::make_unique<Codeplug>(Live());
  }
  keptFile_ = CurrentFile();
  keptBand_ = Model().CurBandCode;
}

void OpenOverSample::ExpectKept() {
  ExpectSameCodeplug(Live(), *kept_, true);
  EXPECT_FALSE(IsDataChanged());
  EXPECT_EQ(CurrentFile().CurFileName, keptFile_.CurFileName);
  EXPECT_EQ(CurrentFile().IsUntitled, keptFile_.IsUntitled);
  EXPECT_EQ(Model().CurBandCode, keptBand_);
}

std::string OpenOverSample::SavedBytes() {
  const FileState kept = CurrentFile();
  CurrentFile().CurFileName = (dir_ / "saved-bytes.rdt").string();
  EXPECT_TRUE(SaveCurrentFile());
  CurrentFile() = kept;
  TestPrompt().Reset();
  return ReadText(dir_ / "saved-bytes.rdt");
}

bool OpenOverSample::Open(const std::vector<std::uint8_t>& bytes, LoadNotice notice) {
  const std::string before = CurrentFile().CurFileName;
  const bool ok = OpenBytes(dir_ / openName_, bytes, notice);
  if (!ok) CurrentFile().CurFileName = before;
  return ok;
}

void OpenOverSample::OpenAsReadThenChecked(const std::vector<std::uint8_t>& bytes, const Codeplug& base,
                                           Codeplug& asRead, const RadioCheck& check) {
  SetRadioCheck(nullptr);
  Live() = base;
  GetCurAllData();
  TestPrompt().Reset();
  ASSERT_TRUE(Open(bytes)) << testing::PrintToString(Shown());
  asRead = Live();
  SetRadioCheck(check);
  Live() = base;
  GetCurAllData();
  TestPrompt().Reset();
  ASSERT_TRUE(Open(bytes)) << testing::PrintToString(Shown());
}

}  // namespace tz::test
