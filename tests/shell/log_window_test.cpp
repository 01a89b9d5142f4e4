// The traffic log window's pages.
#include <QComboBox>
#include <QListWidget>
#include <gtest/gtest.h>

#include "link/traffic_log.h"
#include "shell/dialogs/log_window.h"
#include "tests/link/link_fixture.h"
#include "tests/link/password_checks.h"

namespace tz::test {
namespace {

class LogWindowTest : public ::testing::Test {
 protected:
  void TearDown() override { ClearLog(); }
  static void Lines(int n) {
    ClearLog();
    for (int i = 0; i < n; ++i) TrafficLog().LogLines.push_back("line " + std::to_string(i));
  }
  static QStringList Pages(const Frm_ShowLog& w) {
    QStringList out;
    for (int i = 0; i < w.Combo1->count(); ++i) out << w.Combo1->itemText(i);
    return out;
  }
};

TEST_F(LogWindowTest, PagesOfAThousandLines) {
  Lines(2500);
  Frm_ShowLog w;
  EXPECT_EQ(Pages(w), (QStringList{"0", "1", "2"}));
  EXPECT_EQ(w.List1->count(), 1000);
  EXPECT_EQ(w.List1->item(0)->text(), "0--line 0");
  w.Combo1->setCurrentIndex(2);
  ASSERT_EQ(w.List1->count(), 500);
  EXPECT_EQ(w.List1->item(0)->text(), "2000--line 2000");
  EXPECT_EQ(w.List1->item(499)->text(), "2499--line 2499");
}

TEST_F(LogWindowTest, EdgesOfThePages) {
  Lines(0);
  Frm_ShowLog empty;
  EXPECT_EQ(Pages(empty), (QStringList{"0"}));
  EXPECT_EQ(empty.List1->count(), 0);
  Lines(1000);
  Frm_ShowLog full;
  EXPECT_EQ(Pages(full), (QStringList{"0", "1"}));
  full.Combo1->setCurrentIndex(1);
  EXPECT_EQ(full.List1->count(), 0);
}

// The window after a read whose answer of the password block came in two fragments across the
// read time-out, the second inside the password.
using LogWindowOfARead = LinkTest;

TEST_F(LogWindowOfARead, ShowsNoPasswordOfAnAnswerThatCameInFragments) {
  Reconfigure([](RadioConfig& c) { c.password = kPassword; });
  password.entries = {kPassword};
  TrafficLog().LogEnabled = true;
  Transfer().DataKinds = {1, 0};
  radio.Inject({FaultKind::SplitPastResend, FrameKind::Read, RadioEmulator::kPasswordBlock, 1, 16});
  ASSERT_TRUE(RunCodeplugTransfer(kCommRead));
  Frm_ShowLog w;
  std::vector<std::string> lines;  // the items without their numbers
  for (int i = 0; i < w.List1->count(); ++i) {
    const std::string item = w.List1->item(i)->text().toStdString();
    ASSERT_EQ(item.rfind(std::to_string(i) + "--", 0), 0u) << item;
    lines.push_back(item.substr(item.find("--") + 2));
  }
  EXPECT_EQ(lines.size(), LogCount());
  ExpectNoPassword(lines, "the log window");
  // The first fragment, which only starts like the answer, is hidden whole; the answer to the
  // resend shows all but the password and its checksum.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "PC Rx:** ** ** ** ** ** ** ** ** ** ** ** ** ** ** ** "), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "PC Rx:57 02 FA 00 20 10 00 00 00 00 00 00 00 00 ** ** ** ** 00 00 00 00 ** 06 "),
            lines.end());
}

}  // namespace
}  // namespace tz::test
