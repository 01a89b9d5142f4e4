// The band-mode dialog: the two list layouts, the access code and the confirmed band change.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/file_image.h"
#include "editors/common/value_lists.h"
#include "editors/settings/frm_model.h"
#include "link/port.h"
#include "shell/model_info.h"
#include "tests/editors/settings_fixture.h"

namespace tz::test {
namespace {

class BandModeTest : public SettingsTest {
 protected:
  static std::string Mode(const FrmModel& d) { return Shown(d.Combo1[1]); }
  // The ranges as the text box shows them (its lines end in LF).
  static std::string Ranges(std::int16_t band) {
    std::string text = GetBandShowText(band);
    std::erase(text, '\r');
    return text;
  }
  static void Unlock(FrmModel& d, const std::string& code) {
    d.Text2->setText(QString::fromStdString(code));
    d.cmdCommand1->click();
  }
};

// A band code that no mode stands for shows as itself, by its band's name and with its own
// ranges, never as another mode's text; OK keeps it, and picking a mode moves to that mode.
TEST_F(BandModeTest, ACodeWithoutAModeShowsAsItselfAndOkKeepsIt) {
  for (const std::int16_t code : {2, 6, 15}) {
    SCOPED_TRACE(code);
    Model().CurBandCode = code;
    FrmModel d;
    EXPECT_EQ(Shown(d.Combo1[0]), "KV-TZ741");
    EXPECT_EQ(d.Combo1[1]->count(), 13);  // the modes and the code itself
    EXPECT_EQ(Mode(d), "Band " + std::to_string(code + 1));
    EXPECT_EQ(ChosenValue(d.Combo1[1], -1), code);
    EXPECT_EQ(d.Text1->toPlainText().toStdString(), Ranges(code));
    EXPECT_EQ(ChosenValue(d.Combo2, -1), code);
    TestPrompt().Reset();
    TestPrompt().Script({Answer::Ok});
    d.CommandOK->click();
    ASSERT_EQ(TestPrompt().shown.size(), 1u);
    EXPECT_EQ(TestPrompt().shown[0].text, "K99117");
    EXPECT_EQ(TestPrompt().shown[0].title, "K99118");  // the question names the band mode, not the program
    EXPECT_EQ(TestPrompt().shown[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(Model().CurBandCode, code);
    EXPECT_EQ(Live().RadioData.Band, code);
  }
  FrmModel d;
  d.Combo1[1]->setCurrentIndex(d.Combo1[1]->findText("Band5 Mode:000005"));
  EXPECT_EQ(ChosenValue(d.Combo2, -1), 5);
  EXPECT_EQ(d.Text1->toPlainText().toStdString(), Ranges(5));
}

TEST_F(BandModeTest, TheAccessCodeAddsTheMaintenanceModeForTheRun) {
  {
    FrmModel d;
    Unlock(d, "913# ");  // one blank more: nothing
    EXPECT_TRUE(TestPrompt().shown.empty());
    EXPECT_EQ(d.Combo1[1]->count(), 12);
    Unlock(d, "913#");
    ASSERT_EQ(TestPrompt().shown.size(), 1u);
    EXPECT_EQ(TestPrompt().shown[0].text, "Password is pass..");
    ASSERT_EQ(d.Combo1[1]->count(), 13);
    EXPECT_EQ(d.Combo1[1]->itemText(9), "Maintenance Mode:000014");
    EXPECT_EQ(Mode(d), "Commercial Europe Mode:00000");  // the current band stays chosen
    EXPECT_EQ(d.Text2->text(), "913#");
    d.CommandCancel->click();
  }
  FrmModel again;
  EXPECT_EQ(again.Combo1[1]->count(), 13);
  EXPECT_EQ(Model().CurBandCode, 0);
}

TEST_F(BandModeTest, TheAccessCodeIsASettingAndBandFourteenShowsTheMaintenanceMode) {
  WriteProfileString(Config("mysetup.ini"), kSetupSection, "BandModeCode", "2468");
  ClearProfileCache();
  {
    FrmModel d;
    Unlock(d, "913#");
    EXPECT_EQ(d.Combo1[1]->count(), 12);
    Unlock(d, "2468");
    EXPECT_EQ(d.Combo1[1]->count(), 13);
  }
  Settings().BandModeUnlocked = false;
  Model().CurBandCode = 14;
  FrmModel d;
  EXPECT_EQ(Mode(d), "Maintenance Mode:000014");
  EXPECT_EQ(d.Combo2->currentIndex(), 14);
}

TEST_F(BandModeTest, AConfirmedModeStartsANewCodeplugForItsBand) {
  Live().Channels[0].Name.AssignEnded("Unsaved");
  CurrentFile().CurFileName = "mine.rdt";
  CurrentFile().IsUntitled = false;
  {
    FrmModel d;
    d.Combo1[1]->setCurrentIndex(d.Combo1[1]->findText("Amateur Australia / Canada Mode:000010"));
    EXPECT_EQ(d.Combo2->currentIndex(), 10);
    EXPECT_EQ(d.Text1->toPlainText().toStdString(), Ranges(10));
    d.CommandOK->click();  // the question is cancelled: nothing changes
  }
  EXPECT_EQ(Model().CurBandCode, 0);
  EXPECT_EQ(CurrentFile().CurFileName, "mine.rdt");
  EXPECT_EQ(Live().Channels[0].Name.Text(), "Unsaved"_cp);

  TestPrompt().Script({Answer::Ok});
  FrmModel d;
  d.Combo1[1]->setCurrentIndex(d.Combo1[1]->findText("Amateur Australia / Canada Mode:000010"));
  d.CommandOK->click();
  EXPECT_EQ(Model().CurBandCode, 10);
  EXPECT_EQ(Model().CurBandText,
            "UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}");
  EXPECT_EQ(Model().BandTxLow[0], 430.0);
  EXPECT_EQ(Model().BandTxHigh[1], 148.0);
  EXPECT_EQ(CurrentFile().CurFileName, "new.rdt");
  EXPECT_TRUE(CurrentFile().IsUntitled);
  EXPECT_FALSE(IsDataChanged());
}

}  // namespace
}  // namespace tz::test
