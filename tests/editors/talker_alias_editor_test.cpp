#include "editors/contacts/talker_alias_editor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/codeplug.h"
#include "editors/register.h"
#include "shell/command_registry.h"
#include "tests/editors/editor_fixture.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
namespace {

class TalkerAliasEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    RegisterEditors();
  }
  // Opens the window from the tree's command and lets `drive` work it.
  static void Run(const std::function<void(TalkerAliasEditor&)>& drive) {
    ScopedModalDriver driver([&](QDialog& d) {
      auto* e = dynamic_cast<TalkerAliasEditor*>(&d);
      ASSERT_NE(e, nullptr);
      drive(*e);
    });
    ASSERT_TRUE(Commands().Run("Frm_TxAlias"));
    EXPECT_EQ(driver.shown, 1);
  }
};

TEST_F(TalkerAliasEditorTest, OkWritesTheShownEntriesAndCancelNothing) {
  Talk_Alias& ta = Live().TalkAlias;
  ta.SctRxTalkAliasDis = 3;
  ta.SctTalkAliasForm = 2;
  ta.SctTxTalkAliasEn = 2;
  ta.WxAlarm = 5;
  ta.ExTxTalkAliasName.Assign(CpBytes(std::string("Alias\0junk", 10)));
  const Talk_Alias before = ta;

  Run([](TalkerAliasEditor& e) {
    EXPECT_TRUE(e.Choice(0)->isHidden());
    EXPECT_FALSE(e.Choice(2)->isHidden());
    EXPECT_EQ(e.Choice(2)->currentText().toStdString(), "3");  // no entry of its own: the value
    e.Choice(3)->setCurrentIndex(0);
    e.CancelButton()->click();
  });
  EXPECT_EQ(std::memcmp(&ta, &before, sizeof ta), 0);

  // OK with nothing touched keeps every byte, the values no entry offers and the alias alike.
  Run([](TalkerAliasEditor& e) { e.OkButton()->click(); });
  EXPECT_EQ(std::memcmp(&ta, &before, sizeof ta), 0);

  // What the user chooses or types is stored.
  Run([](TalkerAliasEditor& e) {
    e.Choice(2)->setCurrentIndex(0);
    e.AliasBox()->setText("Alias2");
    e.OkButton()->click();
  });
  EXPECT_EQ(ta.SctRxTalkAliasDis, 0);
  EXPECT_EQ(ta.SctTalkAliasForm, 2);
  EXPECT_EQ(ta.SctTxTalkAliasEn, 2);
  EXPECT_EQ(ta.WxAlarm, 5);
  EXPECT_EQ(ta.ExTxTalkAliasName.Raw().Bytes(), "Alias2" + std::string(21, ' '));
}

}  // namespace
}  // namespace tz::test
