/*
 * Checks the two windows that set or clear one flag across many records at once: hiding for zones,
 * the alias for channels. Each change goes through the command registry by name, with a modal
 * driver working the window that opens, and the live tables are then compared record by record.
 * Records not in use carry a flag opposite to the one being written, so a stray write would show.
 */
#include "editors/channels/bulk_flag_tools.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "editors/register.h"
#include "shell/command_registry.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/member_test_support.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
namespace {

class BulkFlagToolsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ClearChannelSide();
    RegisterEditors();
  }
  // Runs the command; `choose` works the window before OK.
  static void Run(const char* command, const std::function<void(BulkFlagTool&)>& choose) {
    // The driver must exist before the command runs, because it works the modal window while Run
    // is still inside the call.
    ScopedModalDriver driver([&](QDialog& d) {
      auto& tool = dynamic_cast<BulkFlagTool&>(d);
      // Clearing is the preselected choice, so an empty `choose` followed by OK clears the flag.
      EXPECT_TRUE(tool.AllUnchecked()->isChecked());
      choose(tool);
      tool.OkButton()->click();
    });
    EXPECT_TRUE(Commands().Run(command));
    EXPECT_EQ(driver.shown, 1);
  }
};

TEST_F(BulkFlagToolsTest, ZoneHideActsOnZonesInUseOnly) {
  auto zone = [](int i, std::int16_t valid, std::uint8_t hide) {
    Live().Zones[static_cast<std::size_t>(i)].Valid = valid;
    Live().Zones[static_cast<std::size_t>(i)].ZoneHide = hide;
  };
  zone(0, 1, 1);
  zone(1, 0, 1);
  zone(2, 2, 1);  // only exactly 1 counts
  zone(3, 1, 0);
  Run("MnuToolZoneHide", [](BulkFlagTool&) {});
  EXPECT_EQ(Live().Zones[0].ZoneHide, 0);
  EXPECT_EQ(Live().Zones[1].ZoneHide, 1);
  EXPECT_EQ(Live().Zones[2].ZoneHide, 1);
  Run("MnuToolZoneHide", [](BulkFlagTool& t) { t.AllChecked()->setChecked(true); });
  EXPECT_EQ(Live().Zones[0].ZoneHide, 1);
  EXPECT_EQ(Live().Zones[3].ZoneHide, 1);
  // The other direction for the zone not in use: its flag starts at 0 here, so setting all must
  // leave it at 0.
  Live().Zones[1].ZoneHide = 0;
  Run("MnuToolZoneHide", [](BulkFlagTool& t) { t.AllChecked()->setChecked(true); });
  EXPECT_EQ(Live().Zones[1].ZoneHide, 0);
}

TEST_F(BulkFlagToolsTest, ChannelAliasReachesTheVfoChannels) {
  // UseChannel counts from 1, so this is Channels[0] in the checks below.
  UseChannel(1).ChannelAlias = 1;
  Live().Channels[1].ChannelAlias = 1;  // not in use
  for (int v : {kVfoA, kVfoB}) {
    Live().Channels[static_cast<std::size_t>(v)].Valid = 1;
    Live().Channels[static_cast<std::size_t>(v)].ChannelAlias = 1;
  }
  Run("MnuToolChannelalias", [](BulkFlagTool&) {});
  EXPECT_EQ(Live().Channels[0].ChannelAlias, 0);
  EXPECT_EQ(Live().Channels[1].ChannelAlias, 1);
  EXPECT_EQ(Live().Channels[kVfoA].ChannelAlias, 0);
  EXPECT_EQ(Live().Channels[kVfoB].ChannelAlias, 0);
  Run("MnuToolChannelalias", [](BulkFlagTool& t) { t.AllChecked()->setChecked(true); });
  EXPECT_EQ(Live().Channels[0].ChannelAlias, 1);
  EXPECT_EQ(Live().Channels[kVfoB].ChannelAlias, 1);
  EXPECT_EQ(Live().Channels[2].ChannelAlias, 0);
}

TEST_F(BulkFlagToolsTest, TheWindowsShowTheirLanguageTextsAndClosingStoresNothing) {
  auto zoneTool = MakeZoneHideTool(nullptr);
  EXPECT_EQ(zoneTool->objectName().toStdString(), "Frm_ZoneHide");
  EXPECT_EQ(zoneTool->windowTitle().toStdString(), GetLangText(99490));
  EXPECT_EQ(zoneTool->findChild<QGroupBox*>("Frame1")->title().toStdString(), GetLangText(99490));
  auto aliasTool = MakeChannelAliasTool(nullptr);
  EXPECT_EQ(aliasTool->findChild<QGroupBox*>("Frame1")->title().toStdString(), GetLangText(99491));
  EXPECT_EQ(aliasTool->OkButton()->text().toStdString(), GetLangText(90000));

  Live().Zones[0].Valid = 1;
  Live().Zones[0].ZoneHide = 1;
  // OK with the preselected choice would turn this flag from 1 to 0, so a 1 afterwards shows that
  // rejecting the window stored nothing.
  ScopedModalDriver driver([](QDialog& d) { d.reject(); });
  EXPECT_TRUE(Commands().Run("MnuToolZoneHide"));
  EXPECT_EQ(Live().Zones[0].ZoneHide, 1);
}

}  // namespace
}  // namespace tz::test
