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
#include "files/container.h"
#include "files/importers.h"
#include "tests/common/statement_walk.h"
#include "tests/common/test_support.h"
#include "tests/files/codeplug_compare.h"
#include "tests/files/file_test_support.h"
#include "tests/files/tail_sample.h"

namespace tz::test {

class OpenOverSample : public ::testing::Test {
 protected:
  // The codeplug open before, in the working tables and the file image: something in every
  // table, and what AddToSample puts in.
  void SetUp() override;
  void TearDown() override;
  virtual void AddToSample(Codeplug&) {}

  // The working data as they stand, to compare after a failure.
  void Keep();
  void ExpectKept();

  // The bytes a save of the working data writes now (to a file of its own; the file state
  // stays), so that a refused open can be shown to leave the next save as it was.
  std::string SavedBytes();

  // Opens `bytes` as the file `openName_`; the messages shown are in the prompt's record.
  // After a failure the file name is put back, as the Open command does.
  bool Open(const std::vector<std::uint8_t>& bytes, LoadNotice notice = LoadNotice::Show);
  // Opens `bytes` over `base` twice: with no radio asked, so that `asRead` holds what the
  // import alone gives, then with `check` as the Open command has it, left in the working data.
  void OpenAsReadThenChecked(const std::vector<std::uint8_t>& bytes, const Codeplug& base, Codeplug& asRead,
                             const RadioCheck& check);
  static std::vector<std::string> Shown() { return ShownTexts(); }

  TempDir dir_;
  std::string openName_ = "open.rdt";
  std::unique_ptr<Codeplug> kept_;
  FileState keptFile_;
  int keptBand_ = 0;
};

// An open over the statement walk's small codeplug (a record in use in every list), held in
// the working tables and the file image, in place of the sample.
class OpenOverSweepBase : public OpenOverSample {
 protected:
  void SetUp() override {
    OpenOverSample::SetUp();
    ASSERT_TRUE(InitAllData());
    MakeSweepBase(Live());
    GetCurAllData();
  }
};

}  // namespace tz::test
