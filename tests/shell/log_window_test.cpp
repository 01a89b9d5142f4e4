// The traffic log window's pages.
#include <QComboBox>
#include <QListWidget>
#include <gtest/gtest.h>

#include "link/traffic_log.h"
#include "shell/dialogs/log_window.h"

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

}  // namespace
}  // namespace tz::test
