// The general settings outside their window: the FM band limits that follow the live band
// setting, the OK of the working copies, and the band modes.
#include <gtest/gtest.h>

#include "core/band_modes.h"
#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/edit_state.h"
#include "core/file_image.h"
#include "core/general_settings.h"
#include "core/model_identity.h"
#include "core/run_settings.h"
#include "core/view_hooks.h"
#include "tests/core/services_fixture.h"

namespace tz::test {
namespace {

class GeneralSettingsTest : public ServicesTest {
 protected:
  void SetUp() override {
    ResetModelIdentity();
    Settings() = RunSettings{};
  }
  void TearDown() override {
    ResetModelIdentity();
    Settings() = RunSettings{};
    ASSERT_TRUE(InitAllData());
  }
  static std::uint8_t& FmBandRange(Codeplug& c) { return c.OptionalEx.OptEx(OptExName::FmBandRange); }
};

TEST_F(GeneralSettingsTest, FmBandLimitsFollowTheLiveSettingAfterLoadsNewAndOk) {
  // A load: the file image's setting becomes live and the limits follow it.
  FmBandRange(File()) = 1;
  ASSERT_TRUE(FileImageToData());
  EXPECT_EQ(Model().FmBandLow, 76.0);
  EXPECT_EQ(Model().FmBandHigh, 108.0);

  // New keeps the setting; the limits follow whatever it holds.
  FmBandRange(Live()) = 0;
  Model().FmBandLow = 1.0;
  ASSERT_TRUE(NewFile());
  EXPECT_EQ(Model().FmBandLow, 87.5);

  // OK of the settings window: the working copy's setting becomes live, and every other
  // value counts as 76.
  TakeGeneralSettingsCopies();
  EditCopies().EditOptionalEx.OptEx(OptExName::FmBandRange) = 7;
  CommitGeneralSettings("");
  EXPECT_EQ(Model().FmBandLow, 76.0);
  EXPECT_EQ(redraws_.kinds.size(), 1u);
}

TEST_F(GeneralSettingsTest, OkStoresEveryWorkingCopyAndTheAliasBytes) {
  Live().TalkAlias.KeyVoice = 3;
  TakeGeneralSettingsCopies();
  EditorCopies& e = EditCopies();
  e.EditOption.Beep = 9;
  e.EditOptionalEx.SteTime = 42;
  e.EditToneTip.E[2].Freq = 1200;
  e.EditTalkAlias.WxAlarm = 1;
  e.EditTalkAlias.SpkMode = 2;
  e.EditTalkAlias.KeyVoice = 0;  // not one of the window's bytes
  CommitGeneralSettings("NMEA text");
  const Codeplug& live = Live();
  EXPECT_EQ(live.RadioData.option.Beep, 9);
  EXPECT_EQ(live.OptionalEx.SteTime, 42);
  EXPECT_EQ(live.ToneTip.E[2].Freq, 1200);
  EXPECT_EQ(live.TalkAlias.WxAlarm, 1);
  EXPECT_EQ(live.TalkAlias.SpkMode, 2);
  EXPECT_EQ(live.TalkAlias.KeyVoice, 3);
  // The GPS text: its characters, one NUL, then spaces.
  EXPECT_EQ(live.GpsExampleText.Raw().Bytes(), std::string("NMEA text") + '\0' + std::string(22, ' '));
}

TEST_F(GeneralSettingsTest, BandModesInTheirTwoLayouts) {
  const std::vector<BandMode> without = BandModes(false);
  const std::vector<BandMode> with = BandModes(true);
  ASSERT_EQ(without.size(), 12u);
  ASSERT_EQ(with.size(), 13u);
  EXPECT_EQ(with[9].Text, "Maintenance Mode:000014");
  EXPECT_EQ(with[9].Code, 14);
  EXPECT_EQ(without[9].Text, "Amateur Thailand Mode:000016");
  EXPECT_EQ(with[0].Text, "Commercial Europe Mode:00000");
  EXPECT_EQ(with[8].Text, "Commercial Mode 000013");
  for (std::int16_t code : {2, 6, 9, 11, 12, 15}) EXPECT_EQ(BandModePosition(with, code), 0) << code;
  EXPECT_EQ(BandModePosition(without, 18), 11);
  EXPECT_EQ(BandModePosition(with, 18), 12);

  EXPECT_FALSE(MaintenanceModeOffered());
  Model().CurBandCode = 14;
  EXPECT_TRUE(MaintenanceModeOffered());
  Model().CurBandCode = 0;
  Settings().BandModeUnlocked = true;
  EXPECT_TRUE(MaintenanceModeOffered());
}

TEST_F(GeneralSettingsTest, ApplyingABandModeStartsANewCodeplugForIt) {
  Live().Channels[0].Name.AssignEnded("Kept?");
  CurrentFile().CurFileName = "mine.rdt";
  CurrentFile().IsUntitled = false;
  ApplyBandMode(10);
  EXPECT_EQ(Model().CurBandCode, 10);
  EXPECT_EQ(Model().CurBandText, GetBandText(10));
  EXPECT_EQ(Model().BandTxLow[0], 430.0);
  EXPECT_EQ(Model().BandTxHigh[1], 148.0);
  EXPECT_EQ(Live().RadioData.Band, 10);
  EXPECT_EQ(CurrentFile().CurFileName, "new.rdt");
  EXPECT_TRUE(CurrentFile().IsUntitled);
  EXPECT_FALSE(IsDataChanged());
  EXPECT_NE(Live().Channels[0].Name.Text(), "Kept?"_cp);
}

}  // namespace
}  // namespace tz::test
