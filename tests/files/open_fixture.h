#pragma once
// The fixture of the tests that open files over a codeplug: a sample codeplug open before,
// opening bytes as a file, and the check that a failed open left that codeplug alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/file_image.h"
#include "core/model_identity.h"
#include "core/run_settings.h"
#include "files/importers.h"
#include "tests/common/test_support.h"
#include "tests/files/codeplug_compare.h"
#include "tests/files/file_test_support.h"
#include "tests/files/tail_sample.h"

namespace tz::test {

class OpenOverSample : public ::testing::Test {
 protected:
  // The codeplug open before, in the working tables and the file image: something in every
  // table, and what AddToSample puts in.
  void SetUp() override {
    TestPrompt().Reset();
    Settings().EditionName.clear();
    ClearImporters();
    InitAllData();
    FillTail(Live());
    AddToSample(Live());
    LikeReaderGives(Live());
    GetCurAllData();
    CurrentFile().CurFileName = (dir_ / "before.rdt").string();
    CurrentFile().IsUntitled = false;
  }
  void TearDown() override { ClearImporters(); }
  virtual void AddToSample(Codeplug&) {}

  // The imports pass over the own 5-tone decode ID and keep the data's: an ID of seven digits,
  // as many as any count of a file asks, lets every count open as the file gives it.
  static void GiveOwnDecodeIdOfSevenDigits() {
    Live().RadioData.Tone5Data.UncodeTones2.AssignEnded(CpBytes("3851234"));
    GetCurAllData();
  }

  // The working data as they stand, to compare after a failure.
  void Keep() {
    kept_ = std::make_unique<Codeplug>(Live());
    keptFile_ = CurrentFile();
    keptBand_ = Model().CurBandCode;
  }
  void ExpectKept() {
    ExpectSameCodeplug(Live(), *kept_, true);
    EXPECT_FALSE(IsDataChanged());
    EXPECT_EQ(CurrentFile().CurFileName, keptFile_.CurFileName);
    EXPECT_EQ(CurrentFile().IsUntitled, keptFile_.IsUntitled);
    EXPECT_EQ(Model().CurBandCode, keptBand_);
  }

  // The bytes a save of the working data writes now (to a file of its own; the file state
  // stays), so that a refused open can be shown to leave the next save as it was.
  std::string SavedBytes() {
    const FileState kept = CurrentFile();
    CurrentFile().CurFileName = (dir_ / "saved-bytes.rdt").string();
    EXPECT_TRUE(SaveCurrentFile());
    CurrentFile() = kept;
    TestPrompt().Reset();
    return ReadText(dir_ / "saved-bytes.rdt");
  }

  // Opens `bytes` as the file `openName_`; the messages shown are in the prompt's record.
  // After a failure the file name is put back, as the Open command does.
  bool Open(const std::vector<std::uint8_t>& bytes, LoadNotice notice = LoadNotice::Show) {
    const std::string before = CurrentFile().CurFileName;
    const bool ok = OpenBytes(dir_ / openName_, bytes, notice);
    if (!ok) CurrentFile().CurFileName = before;
    return ok;
  }
  static std::vector<std::string> Shown() { return ShownTexts(); }

  TempDir dir_;
  std::string openName_ = "open.rdt";
  std::unique_ptr<Codeplug> kept_;
  FileState keptFile_;
  int keptBand_ = 0;
};

}  // namespace tz::test
