#include "editors/signalling/dtmf_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "editors/register.h"
#include "shell/command_registry.h"
#include "tests/editors/editor_fixture.h"
#include "tests/files/codeplug_compare.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
namespace {

class DtmfEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    Dtmf() = DTMFData{};
    Dtmf().InterCode = 14;
    Dtmf().GroupCode = 9;
    Dtmf().DTMF_TM = 1;
    Dtmf().DTMF_ENDTM = 1;
    Dtmf().DTMF_DECTM = 250;
    Dtmf().DTMFID.Assign("456");
  }
  void TearDown() override {
    editor_.reset();
    EditorTest::TearDown();
  }
  static DTMFData& Dtmf() { return Live().RadioData.DTMFData; }
  static void SetCode(DTMFCodeEntry& c, const std::string& code, std::int16_t length) {
    c.Code.Assign(CpBytes(code));
    c.Length = length;
  }

  DtmfEditor& Open(bool active = false) {
    editor_ = std::make_unique<DtmfEditor>();
    editor_->Form_Load();
    editor_->show();
    if (active) {
      editor_->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(editor_.get()));
    }
    QApplication::processEvents();
    return *editor_;
  }
  // OK, then the store that follows from the timer.
  void PressOk() {
    editor_->OkButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor_->result() == QDialog::Accepted; }, 20000));
  }
  // Gives the box the focus, in the window made active again after a dialog.
  void Focus(QWidget* box) {
    editor_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor_.get()));
    box->setFocus();
    QApplication::processEvents();
  }
  // Gives the box the focus and takes it away again, as a user moving on does.
  void EnterAndLeave(QLineEdit* box) {
    box->setFocus();
    QApplication::processEvents();
    editor_->List(2)->setFocus();
    QApplication::processEvents();
  }

  std::unique_ptr<DtmfEditor> editor_;
};

// A stored value no list entry holds (from an older file, another model's file or a new
// codeplug) is shown as itself, a flag above 1 as ticked. Escape and Cancel leave the record
// byte for byte as it was; OK with nothing touched stores it as it was too.
TEST_F(DtmfEditorTest, ValuesOutsideTheListsAreShownAsThemselvesAndOkKeepsThem) {
  struct Case {
    const char* what;
    std::function<void(DTMFData&)> store;
    std::function<std::string(DtmfEditor&)> shown;
    std::string wantShown;
    std::function<std::string(const DTMFData&)> afterOk;
    std::string wantAfterOk;
  };
  auto list = [](int i) { return [i](DtmfEditor& e) { return Text(e.List(i)); }; };
  auto box = [](int i) { return [i](DtmfEditor& e) { return e.Check(i)->isChecked() ? std::string("ticked") : "clear"; }; };
  auto number = [](std::int16_t DTMFData::*field) {
    return [field](const DTMFData& d) { return std::to_string(d.*field); };
  };
  const std::string none = GetLangText(1755);
  const Case cases[] = {
      {"speed past its list", [](DTMFData& d) { d.DTMFSpeed = 7; }, list(2), "7", number(&DTMFData::DTMFSpeed), "7"},
      {"speed 4", [](DTMFData& d) { d.DTMFSpeed = 4; }, list(2), "500" + GetLangText(1780),
       number(&DTMFData::DTMFSpeed), "4"},
      {"interval character 0", [](DTMFData& d) { d.InterCode = 0; }, list(5), "0", number(&DTMFData::InterCode), "0"},
      {"interval character past #", [](DTMFData& d) { d.InterCode = 16; }, list(5), "16", number(&DTMFData::InterCode),
       "16"},
      {"no group code", [](DTMFData& d) { d.GroupCode = 255; }, list(6), none, number(&DTMFData::GroupCode), "255"},
      {"group code 3", [](DTMFData& d) { d.GroupCode = 3; }, list(6), "3", number(&DTMFData::GroupCode), "3"},
      {"decoding response 3", [](DTMFData& d) { d.UncodeAck = 3; }, list(7), "3", number(&DTMFData::UncodeAck), "3"},
      {"first digit time past 2500", [](DTMFData& d) { d.EncodeDelay = 251; }, list(8), "251",
       number(&DTMFData::EncodeDelay), "251"},
      {"pretime 0", [](DTMFData& d) { d.DTMF_TM = 0; }, list(9), "0", number(&DTMFData::DTMF_TM), "0"},
      {"pause time 3", [](DTMFData& d) { d.DTMF_LOCKOUTTM = 3; }, list(12), "3", number(&DTMFData::DTMF_LOCKOUTTM), "3"},
      {"D code pause 20", [](DTMFData& d) { d.D_Code = 20; }, list(14), "20", number(&DTMFData::D_Code), "20"},
      {"side tone 2", [](DTMFData& d) { d.DTMF_Beep = 2; }, box(0), "ticked", number(&DTMFData::DTMF_Beep), "2"},
      {"PTT ID 10, as a new codeplug holds it", [](DTMFData& d) { d.PTTID = 10; }, box(1), "ticked",
       number(&DTMFData::PTTID), "10"},
      {"own ID that is no number", [](DTMFData& d) { d.DTMFID.Assign(CpBytes("x1 ")); },
       [](DtmfEditor& e) { return Text(e.OwnId()); }, "",
       [](const DTMFData& d) { return std::string(d.DTMFID.Raw().Bytes()); }, "x1 "},
      {"own ID of two digits", [](DTMFData& d) { d.DTMFID.SetRaw("12\0"); },
       [](DtmfEditor& e) { return Text(e.OwnId()); }, "120",
       [](const DTMFData& d) { return std::string(d.DTMFID.Raw().Bytes()); }, std::string("12\0", 3)},
  };
  const DTMFData start = Dtmf();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dtmf() = start;
    c.store(Dtmf());
    const DTMFData stored = Dtmf();
    for (const bool escape : {true, false}) {
      DtmfEditor& e = Open();
      EXPECT_EQ(c.shown(e), c.wantShown);
      if (escape) {
        QTest::keyClick(e.focusWidget() ? e.focusWidget() : &e, Qt::Key_Escape);
      } else {
        e.CancelButton()->click();
      }
      EXPECT_FALSE(e.isVisible());
      EXPECT_EQ(std::memcmp(&Dtmf(), &stored, sizeof stored), 0) << Differences(Dtmf(), stored);
    }
    Open();
    PressOk();
    EXPECT_EQ(c.afterOk(Dtmf()), c.wantAfterOk);
  }
}

TEST_F(DtmfEditorTest, CodesShowTheirCountedSymbolsAndTakeOnlyDtmfKeys) {
  SetCode(Dtmf().DTMFEncInfo[0], "12E4", 3);
  SetCode(Dtmf().DTMFEncInfo[1], "99", -1);
  SetCode(Dtmf().DTMFKill, "0123456789ABCDEF", 16);
  Dtmf().DTMFID.Assign("12 ");
  DtmfEditor& e = Open(true);
  EXPECT_EQ(Text(e.Code(0)), "12*");
  EXPECT_EQ(Text(e.Code(1)), "");
  // A stored code longer than the typing limit shows and stays whole.
  EXPECT_EQ(Text(e.Code(kDtmfKillField)), "0123456789ABCD*#");
  EXPECT_EQ(Text(e.OwnId()), "120");

  Type(e.Code(2), "a+e 1*#d");
  EXPECT_EQ(Text(e.Code(2)), "A1*#D");
  Type(e.Code(3), "12345678901234567890");
  EXPECT_EQ(Text(e.Code(3)), "1234567890123456");
  Type(e.Code(kDtmfStunField), "12345678901234567890");
  EXPECT_EQ(Text(e.Code(kDtmfStunField)), "12345678901234");
  Type(e.OwnId(), "7");
  EnterAndLeave(e.OwnId());
  EXPECT_EQ(Text(e.OwnId()), "700");
  // Enter in a list moves on and chooses nothing.
  Focus(e.List(7));
  QTest::keyClick(e.List(7), Qt::Key_Return);
  EXPECT_NE(QApplication::focusWidget(), e.List(7));
  EXPECT_EQ(e.result(), 0);
  PressOk();
  EXPECT_EQ(Dtmf().DTMFEncInfo[2].Length, 5);
  EXPECT_EQ(std::string(Dtmf().DTMFEncInfo[2].Code.Raw().Bytes()), "A1EFD           ");
  EXPECT_EQ(Dtmf().DTMFEncInfo[0].Length, 3);
  EXPECT_EQ(Dtmf().DTMFKill.Length, 16);
  EXPECT_EQ(std::string(Dtmf().DTMFKill.Code.Raw().Bytes()), "0123456789ABCDEF");
  EXPECT_EQ(std::string(Dtmf().DTMFID.Raw().Bytes()), "700");
}

TEST_F(DtmfEditorTest, OwnIdAndIntervalRulesRewriteTheAniCodes) {
  const char* codes[] = {"123*456", "123*111", "123#456", "*456", "1234567"};
  for (int i = 0; i < 5; ++i) SetCode(Dtmf().DTMFEncInfo[static_cast<std::size_t>(i)], codes[i], 0);
  for (int i = 0; i < 5; ++i) Dtmf().DTMFEncInfo[static_cast<std::size_t>(i)].Length =
      static_cast<std::int16_t>(std::string(codes[i]).size());
  SetCode(Dtmf().DTMFKill, "123E456", 7);
  DtmfEditor& e = Open(true);
  // Leaving the own ID rewrites every ANI code of the interval character, whatever ID it ended with.
  Type(e.OwnId(), "789");
  EnterAndLeave(e.OwnId());
  std::vector<std::string> shown;
  for (int i = 0; i < 5; ++i) shown.push_back(Text(e.Code(i)));
  EXPECT_EQ(shown, (std::vector<std::string>{"123*789", "123*789", "123#456", "*789", "1234567"}));
  EXPECT_EQ(Text(e.Code(kDtmfKillField)), "123*456");

  // A new interval character moves the codes that end with the own ID.
  Type(e.OwnId(), "456");
  EnterAndLeave(e.OwnId());
  e.Code(0)->setText("123*456");
  e.Code(1)->setText("123*789");
  e.List(5)->setCurrentIndex(e.List(5)->findText("#"));
  shown.clear();
  for (int i = 0; i < 5; ++i) shown.push_back(Text(e.Code(i)));
  EXPECT_EQ(shown, (std::vector<std::string>{"123#456", "123*789", "123#456", "#456", "1234567"}));
  EXPECT_EQ(Text(e.Code(kDtmfKillField)), "123*456");
}

TEST_F(DtmfEditorTest, ResetTimeBoundsThePauseTime) {
  struct Case {
    std::int16_t pause, reset, stored;
  };
  // A stored pause the reset time does not allow, or below the list, is shown as itself and
  // kept until the user changes it or the reset time.
  for (Case c : {Case{30, 20, 30}, Case{100, 200, 100}, Case{30, 250, 30}, Case{3, 250, 3}}) {
    Dtmf().DTMF_LOCKOUTTM = c.pause;
    Dtmf().DTMF_DECTM = c.reset;
    Open();
    PressOk();
    EXPECT_EQ(Dtmf().DTMF_LOCKOUTTM, c.stored) << c.pause << " " << c.reset;
  }
  DtmfEditor& e = Open();
  e.List(10)->setCurrentIndex(e.List(10)->findText("3"));
  EXPECT_EQ(e.List(12)->count(), 1);
  e.List(10)->setCurrentIndex(e.List(10)->findText("20"));
  EXPECT_EQ(e.List(12)->count(), 17);
  EXPECT_EQ(Text(e.List(12)), GetLangText(1755));
}

TEST_F(DtmfEditorTest, EqualKillAndStunCodesAreRefused) {
  SetCode(Dtmf().DTMFKill, "123", 3);
  SetCode(Dtmf().DTMFStun, "123", 3);
  Dtmf().UncodeAck = 1;
  DtmfEditor& e = Open();
  e.List(7)->setCurrentIndex(2);
  e.OkButton()->click();
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(3001)}));
  EXPECT_FALSE(e.OkTimer()->isActive());
  EXPECT_EQ(e.result(), 0);
  EXPECT_EQ(Dtmf().UncodeAck, 1);
  // Different (or empty) codes pass.
  e.Code(kDtmfStunField)->setText("");
  PressOk();
  EXPECT_EQ(Dtmf().UncodeAck, 2);
  EXPECT_EQ(Dtmf().DTMFStun.Length, 0);
}

TEST_F(DtmfEditorTest, SpecialCallComposesIntoTheCodeEnteredLast) {
  DtmfEditor& e = Open(true);
  // Nothing entered yet: M1 receives the code.
  int shown = 0;
  {
    ScopedModalDriver driver([&](QDialog& d) {
      auto* other = Child<QLineEdit>(d, "Text1");
      EXPECT_EQ(Text(other), "000");
      EXPECT_EQ(Text(Child<QComboBox>(d, "Combo1_0")), "ANI");
      Type(other, "123");
      Child<QPushButton>(d, "CommandOK")->click();
    });
    e.SpecialButton()->click();
    shown = driver.shown;
  }
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Text(e.Code(0)), "123*456");

  // Code 5 is filled up to 500; Cancel changes nothing.
  Focus(e.Code(16));
  EXPECT_EQ(e.CurDTMFEditID(), 16);
  {
    ScopedModalDriver driver([&](QDialog& d) {
      auto* other = Child<QLineEdit>(d, "Text1");
      Type(other, "5");
      Child<QPushButton>(d, "CommandOK")->click();
      EXPECT_EQ(Text(other), "500");
    });
    e.SpecialButton()->click();
  }
  EXPECT_EQ(Text(e.Code(16)), "500*456");
  {
    ScopedModalDriver driver([&](QDialog& d) { Child<QPushButton>(d, "CommandCancel")->click(); });
    e.SpecialButton()->click();
  }
  EXPECT_EQ(Text(e.Code(16)), "500*456");

  // After the stun code was entered the button does nothing.
  Focus(e.Code(kDtmfStunField));
  ScopedModalDriver driver([&](QDialog&) {});
  e.SpecialButton()->click();
  EXPECT_EQ(driver.shown, 0);
}

// The first DTMF code made through the window takes out of use no code: a channel's code and a
// quick call naming code 5, a slot not in use the radio keeps, keep naming it, and a quick call
// naming none names none. Only the alarm's code, which must name a code in use, takes the one
// code there is.
TEST_F(DtmfEditorTest, TheFirstCodeMadeMovesOnlyTheReferencesThatMustNameACode) {
  for (DTMFCodeEntry& code : Dtmf().DTMFEncInfo) code.Length = 0;
  ChannelData& ch = Live().Channels[0];
  ch.Valid = 1;
  ch.DTMFCode = 4;
  alert_Information& alarm = Live().RadioData.alert_Information;
  alarm.ToneType = 1;
  alarm.Tone_ID = 4;
  auto& calls = Live().RadioData.OneKeyData.QiuckCall;
  calls[0] = QuickCallEntry{1, 0};
  calls[1] = QuickCallEntry{1, 5};

  DtmfEditor& e = Open(true);
  Focus(e.Code(0));
  QTest::keyClicks(e.Code(0), "123");
  PressOk();
  ASSERT_EQ(Dtmf().DTMFEncInfo[0].Length, 3);
  EXPECT_EQ(Live().Channels[0].DTMFCode, 4);
  EXPECT_EQ(calls[0].Call_ID, 0);
  EXPECT_EQ(calls[1].Call_ID, 5);
  EXPECT_EQ(alarm.Tone_ID, 0);
}

TEST_F(DtmfEditorTest, TreeAndMenuCommandOpensTheWindow) {
  RegisterEditors();
  Dtmf().InterCode = 0;
  ScopedModalDriver driver([&](QDialog& d) {
    EXPECT_EQ(d.objectName().toStdString(), "FrmDTMF");
    EXPECT_EQ(d.windowTitle().toStdString(), "DTMF");
    EXPECT_TRUE(Child<QPushButton>(d, "Command_Next")->isHidden());
    Child<QPushButton>(d, "CommandCancel")->click();
  });
  EXPECT_TRUE(Commands().Run("FrmDTMF"));
  EXPECT_EQ(driver.shown, 1);
  EXPECT_EQ(Dtmf().InterCode, 0);  // shown as *, kept as it was by Cancel
}

}  // namespace
}  // namespace tz::test
