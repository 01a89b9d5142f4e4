// The extended-function and accessory dialogs over the switches and Init.EXT.
#include <cerrno>
#include <QCheckBox>
#include <QPushButton>

#include "core/extended_flags.h"
#include "core/file_failure.h"
#include "editors/settings/feature_dialogs.h"
#include "platform/files.h"
#include "tests/editors/settings_fixture.h"

namespace tz::test {
namespace {

// Drives the two switch dialogs and compares three things: the ticks shown, the switches in memory
// and the bytes of Init.EXT. WriteFile puts a file down and loads it at once, so a dialog built
// afterwards starts from those bytes; FileBytes reads back what a dialog stored.
class FeatureDialogsTest : public SettingsTest {
 protected:
  std::string FileBytes() { return ReadText(Config("Init.EXT")); }
  void WriteFile(const std::string& bytes) {
    WriteText(Config("Init.EXT"), bytes);
    LoadInitExt();
  }
};

TEST_F(FeatureDialogsTest, ExtendedDialogTicksTheContactSwitchesAndOkStoresThem) {
  // The explicit length keeps the zero byte, which would otherwise end the text after one byte.
  WriteFile(std::string("\x01\x00\x01", 3));
  {
    Frm_Extended d;
    EXPECT_TRUE(d.CheckBox1[0]->isChecked());
    EXPECT_FALSE(d.CheckBox1[1]->isChecked());
    EXPECT_TRUE(d.CheckBox1[2]->isChecked());
    EXPECT_EQ(d.windowTitle(), "K29300");
    EXPECT_EQ(d.CheckBox1[4]->text(), "K10509");
    d.CheckBox1[0]->setChecked(false);
    d.CheckBox1[4]->setChecked(true);
    d.CommandCancel->click();
  }
  EXPECT_TRUE(FeatureOn(Feature::ContactCity));
  EXPECT_EQ(FileBytes().size(), 3u);  // Cancel writes nothing
  {
    Frm_Extended d;
    d.CheckBox1[0]->setChecked(false);
    d.CheckBox1[4]->setChecked(true);
    d.CommandOK->click();
  }
  const std::string bytes = FileBytes();
  // OK writes all 100 switches even though the file held 3 bytes; clearing box 0 and ticking box 4
  // turns 1,0,1 into 0,0,1,0,1.
  ASSERT_EQ(bytes.size(), 100u);
  EXPECT_EQ(bytes.substr(0, 5), std::string("\x00\x00\x01\x00\x01", 5));
  EXPECT_TRUE(TestPrompt().shown.empty());
}

TEST_F(FeatureDialogsTest, AccessoryDialogStoresOnesAndKeepsTheBytesPastTheSwitches) {
  std::string bytes(120, '\0');
  bytes[10] = 2;    // AM, edited by hand
  bytes[42] = 7;    // means nothing, kept
  bytes[110] = 'x';  // past the switches, kept
  WriteFile(bytes);
  // A 2 does not count as on, although the dialog ticks its box; OK then stores it as 1, which
  // turns the feature on.
  EXPECT_FALSE(FeatureOn(Feature::AmReceiver));
  {
    Frm_Annex d;
    EXPECT_FALSE(Features().AnnexAccepted);
    EXPECT_TRUE(d.Check1[5]->isChecked());  // any byte above 0 ticks the box
    EXPECT_EQ(d.Check1[5]->text(), "AM");
    d.Check1[0]->setChecked(true);
    d.CommandOK->click();
  }
  EXPECT_TRUE(Features().AnnexAccepted);
  EXPECT_TRUE(FeatureOn(Feature::AmReceiver));
  std::string expected = bytes;
  // Box i of this dialog holds byte 5 + i, so boxes 0 and 5 land in bytes 5 and 10.
  expected[5] = 1;
  expected[10] = 1;
  EXPECT_EQ(FileBytes(), expected);
}

TEST_F(FeatureDialogsTest, TheHandsetBoxFollowsTheBluetoothBox) {
  // Starts with Bluetooth (byte 6) off but the handset (byte 11) on, a pair the boxes cannot show.
  ExtendedFlags()[6] = 0;
  ExtendedFlags()[11] = 1;
  {
    Frm_Annex d;
    EXPECT_FALSE(d.Check1[6]->isChecked());
    EXPECT_FALSE(d.Check1[6]->isEnabled());
    d.CommandCancel->click();
  }
  EXPECT_EQ(ExtendedFlags()[11], 1);  // Cancel leaves it
  EXPECT_FALSE(Features().AnnexAccepted);
  {
    Frm_Annex d;
    d.Check1[1]->setChecked(true);  // ticking Bluetooth enables the box, unticked
    EXPECT_TRUE(d.Check1[6]->isEnabled());
    EXPECT_FALSE(d.Check1[6]->isChecked());
    d.Check1[6]->setChecked(true);
    d.Check1[1]->setChecked(false);  // unticking unticks and disables it
    EXPECT_FALSE(d.Check1[6]->isChecked());
    EXPECT_FALSE(d.Check1[6]->isEnabled());
    d.CommandOK->click();
  }
  EXPECT_EQ(ExtendedFlags()[11], 0);
}

TEST_F(FeatureDialogsTest, AFailedWriteIsSaidAndTheSwitchesHoldForTheRun) {
  WriteFile(std::string(100, '\0'));
  // Set after the starting file is in place, so that the write made by OK is the one that fails.
  InjectWriteFailures(1);
  Frm_Annex d;
  d.Check1[2]->setChecked(true);
  d.CommandOK->click();
  ASSERT_EQ(TestPrompt().shown.size(), 1u);
  EXPECT_EQ(TestPrompt().shown[0].text, "K99132\r\n" + WriteFailureText(Config("Init.EXT"), EIO));
  // The switch is on in memory while the file keeps its old zeros.
  EXPECT_TRUE(FeatureOn(Feature::LongRecording));
  EXPECT_EQ(FileBytes(), std::string(100, '\0'));
}

}  // namespace
}  // namespace tz::test
