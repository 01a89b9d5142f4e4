// The data-kind dialog and the password dialog of the transfers.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/codepage.h"
#include "shell/dialogs/transfer_dialogs.h"
#include "tests/link/link_fixture.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
namespace {

QCheckBox* Box(QDialog& d, int i) { return d.findChild<QCheckBox*>(QString("CheckBox1_%1").arg(i)); }

TEST(DataKindDialog, TheChoiceHoldsForTheRunAndClosingKeepsIt) {
  LangFixture lang("[OTHER]\n99022=T99022\n");
  TestPrompt().Reset();
  Transfer() = TransferState{};
  DataKindDialog dialog;
  Hooks().dataKinds = &dialog;
  std::vector<std::pair<bool, bool>> offered;
  auto offer = [&](QDialog& d) { offered.emplace_back(Box(d, 0)->isChecked(), Box(d, 1)->isChecked()); };

  {  // first use: only the other data ticked; the user adds the digital contacts
    ScopedModalDriver driver([&](QDialog& d) {
      offer(d);
      EXPECT_EQ(d.windowTitle().toStdString(), GetLangText(99461));
      EXPECT_EQ(Box(d, 0)->text().toStdString(), GetLangText(29125));
      EXPECT_EQ(Box(d, 1)->text().toStdString(), GetLangText(99462));
      Box(d, 0)->setChecked(true);
      d.findChild<QPushButton*>("CommandOK")->click();
    });
    EXPECT_TRUE(ChooseDataKinds());
  }
  EXPECT_EQ(Transfer().DataKinds, (DataKindFlags{1, 1}));
  // Closed by the close box or by Escape after a change: the command ends, the choice stays.
  for (bool escape : {false, true}) {
    ScopedModalDriver driver([&](QDialog& d) {
      offer(d);
      Box(d, 1)->setChecked(false);
      if (escape) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &key);
      } else {
        d.close();
      }
    });
    EXPECT_FALSE(ChooseDataKinds());
    EXPECT_EQ(Transfer().DataKinds, (DataKindFlags{1, 1}));
    EXPECT_TRUE(TestPrompt().shown.empty());
  }
  {  // both cleared: the transfer is refused
    ScopedModalDriver driver([&](QDialog& d) {
      offer(d);
      Box(d, 0)->setChecked(false);
      Box(d, 1)->setChecked(false);
      d.findChild<QPushButton*>("CommandOK")->click();
    });
    EXPECT_FALSE(ChooseDataKinds());
  }
  EXPECT_EQ(offered, (std::vector<std::pair<bool, bool>>{{false, true}, {true, true}, {true, true}, {true, true}}));
  EXPECT_EQ(TestPrompt().shown.back().text, "T99022");
  Hooks() = TransferHooks{};
}

class PasswordDialogTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    Hooks().password = &dialog;
    Reconfigure([](RadioConfig& c) { c.password = "12ab"; });
  }
  PasswordDialog dialog;
};

TEST_F(PasswordDialogTest, AppearsOncePerRunWhenTheRightPasswordIsTyped) {
  std::vector<QString> offered;
  ScopedModalDriver driver([&](QDialog& d) {
    auto* text = d.findChild<QLineEdit*>("Text1");
    offered.push_back(text->text());
    EXPECT_EQ(text->maxLength(), 4);
    EXPECT_EQ(text->echoMode(), QLineEdit::Password);
    text->setText("12ab");
    d.findChild<QPushButton*>("CommandOK")->click();
  });
  EXPECT_TRUE(RunCodeplugTransfer(kCommRead));
  EXPECT_TRUE(RunCodeplugTransfer(kCommRead));
  EXPECT_EQ(driver.shown, 1);
  EXPECT_EQ(offered, (std::vector<QString>{""}));
  EXPECT_EQ(Transfer().PasswordTyped, "12ab"_cp);
}

TEST_F(PasswordDialogTest, AWrongEntryFailsAndIsOfferedAgainNextTime) {
  std::vector<QString> offered;
  std::vector<QString> entries = {"12AB", "12ab"};
  ScopedModalDriver driver([&](QDialog& d) {
    auto* text = d.findChild<QLineEdit*>("Text1");
    offered.push_back(text->text());
    text->setText(entries[offered.size() - 1]);
    d.findChild<QPushButton*>("CommandOK")->click();
  });
  EXPECT_FALSE(RunCodeplugTransfer(kCommRead));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T2006"}));
  EXPECT_TRUE(RunCodeplugTransfer(kCommRead));
  EXPECT_EQ(offered, (std::vector<QString>{"", "12AB"}));
}

TEST_F(PasswordDialogTest, CancelEndsTheTransferAndKeepsWhatWasTyped) {
  Transfer().PasswordTyped = "old";
  ScopedModalDriver driver([&](QDialog& d) {
    d.findChild<QLineEdit*>("Text1")->setText("12ab");
    d.findChild<QPushButton*>("CommandCancel")->click();
  });
  EXPECT_FALSE(RunCodeplugTransfer(kCommRead));
  EXPECT_EQ(Transfer().PasswordTyped, "old"_cp);
  EXPECT_EQ(driver.shown, 1);
}

// The radio keeps its password in the data code page, in the form it keeps every text: a typed
// character whose byte ends the radio's texts takes that form ("ÿ" of 1252 is "Ÿ", 9F), and a
// pasted one the page lacks ("я") is refused with a message, so the check compares what the box
// shows.
TEST_F(PasswordDialogTest, ThePasswordBoxHoldsWhatTheRadioCanKeep) {
  const int saved = DataCodePage();
  ASSERT_TRUE(SetDataCodePage(1252));
  Reconfigure([](RadioConfig& c) { c.password = "\x9F" "1"; });
  QString shown;
  std::size_t told = 0;
  ScopedModalDriver driver([&](QDialog& d) {
    auto* text = d.findChild<QLineEdit*>("Text1");
    text->setFocus();
    QApplication::clipboard()->setText(QString::fromUtf8("я"));
    text->paste();
    QTest::keyClicks(text, QString::fromUtf8("ÿ1"));
    QApplication::processEvents();
    shown = text->text();
    told = TestPrompt().shown.size();  // that the box did not take "я"
    d.findChild<QPushButton*>("CommandOK")->click();
  });
  EXPECT_TRUE(RunCodeplugTransfer(kCommRead));
  EXPECT_EQ(shown, QString::fromUtf8("Ÿ1"));
  EXPECT_EQ(Transfer().PasswordTyped, CpText::OfBytes(std::string_view("\x9F" "1")));
  EXPECT_EQ(told, 1u);
  SetDataCodePage(saved);
}

}  // namespace
}  // namespace tz::test
