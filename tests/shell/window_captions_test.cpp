// The small dialogs of the shell speak the interface language: every caption is the text of
// its key in the language file shown, in each of the five languages.
#include <gtest/gtest.h>

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

#include "core/lang.h"
#include "shell/about_dialog.h"
#include "shell/dialogs/show_progress.h"
#include "shell/dialogs/transfer_dialogs.h"
#include "shell/ui/ui_font.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
namespace {

class WindowCaptionsTest : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override { SetLanguage(1); }
};

TEST_P(WindowCaptionsTest, EveryCaptionOfTheSmallDialogsIsItsLanguageText) {
  const int language = GetParam();
  SetLanguage(language);
  const std::vector<CaptionedWindow> dialogs = {
      {"About", [] { return std::make_unique<frmAbout>(); },
       {{"", 5052}, {"cmdOk", 101}, {"Check1", 99452}, {"Command1", 99453}, {"cmdSysInfo", 99454}}},
      {"same-name mode", [] { return std::make_unique<Frm_ToolMode>(); },
       {{"", 99456}, {"Check1", 99457}, {"CommandOK", 90000}, {"CommandCancel", 90001}}},
      {"font", [] { return std::make_unique<FontDialog>(nullptr, QStringList{"Sans"}); },
       {{"", 99458}, {"Label1", 99459}, {"CommandOK", 90000}, {"CommandCancel", 90001}}},
      {"progress", [] { return std::make_unique<Frm_ShowProgress>(); }, {{"", 99460}}},
      {"data kinds", [] { return std::make_unique<Frm_Comm_Obj>(DataKindFlags{1, 1}); },
       {{"", 99461}, {"CheckBox1_0", 29125}, {"CheckBox1_1", 99462}, {"CommandOK", 90000}}},
  };
  for (const CaptionedWindow& d : dialogs) {
    const std::unique_ptr<QDialog> window = d.make();
    for (const KeyedCaption& c : d.captions) {
      EXPECT_EQ(ShownCaption(*window, c.control), GetLangText(c.key)) << d.name << " " << c.control;
      // The Chinese files have words of their own for every caption here.
      if (language == 2 || language == 3) {
        SetLanguage(1);
        const std::string english = GetLangText(c.key);
        SetLanguage(language);
        EXPECT_NE(ShownCaption(*window, c.control), english) << d.name << " " << c.control;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowCaptionsTest, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
}  // namespace tz::test
