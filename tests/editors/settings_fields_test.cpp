// The typed fields of the general settings window: the power-on text walks through its
// boxes, the password is masked, the limits are clamped and ordered, the tones are clamped
// and a group plays without letting OK, Cancel or a second Play run inside it.
#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "core/model_identity.h"
#include "editors/settings/frm_opt.h"
#include "platform/tone_player.h"
#include "tests/editors/settings_fixture.h"

namespace tz::test {
namespace {

// Types into the fields of an FrmOpt window and follows each value from its box to the working
// copy in EditCopies() and on to the live data. Leaving a box corrects its text, and OK stores the
// result in the live data. The tests fill the live data or the band limits before they build the
// window, which shows them from the start. The tone test also swaps in a recording player, so that
// it can compare the sounds and click buttons while a group plays.
class SettingsFieldsTest : public SettingsTest {
 protected:
  static option& Opt() { return Live().RadioData.option; }
  // Sends the focus-out event straight to the box, so the checks made on leaving run even when the
  // window was never shown. setText alone does not trigger them.
  static void Leave(QLineEdit* box) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &out);
  }
  // A widget takes the keyboard focus only while it is visible, so the window is shown and the
  // page brought to the front before a test types.
  static void OpenOn(FrmOpt& w, int page) {
    w.show();
    QCoreApplication::processEvents();
    w.SSTab1->setCurrentIndex(page);
  }
};

TEST_F(SettingsFieldsTest, PowerOnTextMovesOnByItselfAndIsStoredPadded) {
  FrmOpt w;
  OpenOn(w, 8);
  w.activateWindow();
  w.TextBox1[0]->setFocus();
  int box = 0;
  for (char key : {'a', 'b', ' ', 'c'}) {
    QTest::keyClick(w.TextBox1[static_cast<std::size_t>(box)], key);
    ++box;
    // The next key goes to the next box, so the loop waits until the focus has arrived there. The
    // keys a, b, space and c fill boxes 0 to 3.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.TextBox1[static_cast<std::size_t>(box)]->hasFocus(); })) << key;
  }
  // A refused key leaves the box and the cursor where they are.
  QTest::keyClick(w.TextBox1[4], '#');
  EXPECT_TRUE(w.TextBox1[4]->text().isEmpty());
  EXPECT_EQ(w.TextBox1[1]->text(), "B");
  EXPECT_TRUE(w.TextBox1[2]->text().isEmpty());
  w.TextBox2->setText("1234");
  w.CommandOK->click();
  EXPECT_EQ(Opt().Start_Char.Raw().Bytes(), "AB C" + std::string(10, ' '));
  EXPECT_EQ(Opt().Start_Char2.Raw().Bytes(), std::string(14, ' '));
  // The field has 8 bytes: four digits, a NUL that ends the text, then three spaces.
  EXPECT_EQ(Opt().Password_Char.Raw().Bytes(), std::string("1234") + '\0' + "   ");
}

TEST_F(SettingsFieldsTest, ThePasswordIsMaskedUntilTheUserRevealsIt) {
  Opt().Password_Char.AssignEnded("87654321");
  Opt().Start_Char.AssignEnded("HI");
  FrmOpt w;
  EXPECT_EQ(w.TextBox2->text(), "87654321");
  EXPECT_EQ(w.TextBox2->echoMode(), QLineEdit::Password);
  EXPECT_EQ(w.CheckShowPassword->text(), "K99360");
  EXPECT_EQ(w.findChild<QLabel*>("Label3")->text(), "K30102");
  EXPECT_EQ(w.findChild<QLabel*>("Label5_7")->text(), "K30111");
  EXPECT_EQ(w.Frame1[4]->title(), "K39304");
  EXPECT_EQ(w.Command_Play[0]->text(), "K99361");
  EXPECT_TRUE(w.Frame3[16]->isAncestorOf(w.TextBox5[15]));
  w.CheckShowPassword->setChecked(true);
  EXPECT_EQ(w.TextBox2->echoMode(), QLineEdit::Normal);
  w.CheckShowPassword->setChecked(false);
  EXPECT_EQ(w.TextBox2->echoMode(), QLineEdit::Password);
  EXPECT_EQ(w.TextBox1[1]->text(), "I");
  EXPECT_TRUE(w.TextBox1[2]->text().isEmpty());  // the NUL shows as an empty box
  w.CommandOK->click();
  // Eight digits fill the whole field, leaving no room for a NUL, and must still come back
  // unchanged.
  EXPECT_EQ(Opt().Password_Char.Raw().Bytes(), "87654321");
}

TEST_F(SettingsFieldsTest, LimitsAreClampedToTheBandAndPutInOrder) {
  Model().BandRxLow[0] = 400;
  Model().BandRxHigh[0] = 480;
  Model().BandRxLow[1] = 136;
  Model().BandRxHigh[1] = 174;
  Opt().VfoScanFreq0 = 410;
  Opt().VfoScanFreq1 = 470;
  FrmOpt w;
  EXPECT_EQ(w.TextBox4[0]->text(), "410.00000");
  w.TextBox4[0]->setText("500");
  Leave(w.TextBox4[0]);
  EXPECT_EQ(w.TextBox4[0]->text(), "470.00000");  // 480 lies above the end: swapped
  EXPECT_EQ(w.TextBox4[1]->text(), "480.00000");
  EXPECT_EQ(EditCopies().EditOption.VfoScanFreq1, 480.0f);
  w.TextBox4[1]->setText(".");  // no number: the previous value
  Leave(w.TextBox4[1]);
  EXPECT_EQ(w.TextBox4[1]->text(), "480.00000");
  w.TextBox4[0]->setText("433.25");
  Leave(w.TextBox4[0]);
  EXPECT_EQ(w.TextBox4[0]->text(), "433.25000");

  // Fields 4 and 5 are VHF limits. OK re-checks the limits of the current page only.
  w.TextBox4[4]->setText("100");
  // This box gets no focus-out and is not on page 13, so 999 must not arrive as 174, the top of
  // the second band. Field 4 is checked by OK, and its 100 rises to 136.
  w.TextBox4[2]->setText("999");
  w.SSTab1->setCurrentIndex(13);
  w.CommandOK->click();
  EXPECT_EQ(Live().OptionalEx.AutoRepFreq0, 136.0);
  EXPECT_EQ(Opt().VfoScanFreq0, 433.25f);
  EXPECT_NE(Opt().VfoScanFreq2, 174.0f);
}

class RecordingPlayer : public TonePlayer {
 public:
  void Beep(std::int32_t hz, std::int32_t ms) override { heard.push_back({hz, ms}); }
  void Delay(std::int32_t ms) override { heard.push_back({0, ms}); }
  // Stands in for the event loop during playing: a test hangs clicks on it that would otherwise
  // come from the user.
  void ProcessEvents() override {
    if (during) during();
  }
  std::vector<std::pair<int, int>> heard;
  std::function<void()> during;
};

TEST_F(SettingsFieldsTest, TonesAreClampedAndAGroupPlaysAlone) {
  FrmOpt w;
  OpenOn(w, 9);
  // Frequencies below 300 become 0 and those above 3000 become 3000. Times go down, not to the
  // nearest value: 57 becomes 50.
  const struct {
    bool frequency;
    const char* typed;
    const char* kept;
  } cases[] = {{true, "299", "0"}, {true, "3001", "3000"}, {true, "300", "300"}, {true, "", "0"},
               {false, "205", "200"}, {false, "57", "50"}, {false, "", "0"}};
  for (const auto& c : cases) {
    QLineEdit* box = c.frequency ? w.TextBox5[7] : w.TextBox6[7];
    box->setText(c.typed);
    Leave(box);
    EXPECT_EQ(box->text(), c.kept) << c.typed;
  }

  const int freqs[] = {1000, 0, 2100, 0, 300};
  const int times[] = {100, 50, 200, 30, 10};
  for (int t = 0; t < 5; ++t) {
    // Group 1 owns boxes 5 to 9. A tone with frequency 0 is played as a delay, so its time still
    // counts.
    w.TextBox5[static_cast<std::size_t>(5 + t)]->setText(QString::number(freqs[t]));
    w.TextBox6[static_cast<std::size_t>(5 + t)]->setText(QString::number(times[t]));
  }
  RecordingPlayer player;
  int nested = 0;
  player.during = [&] {
    // Clicks once only, at the first call. If the second Play ran, extra tones would be recorded;
    // if OK or Cancel ran, the window would be closed.
    if (nested++ > 0) return;
    w.Command_Play[1]->click();
    w.CommandOK->click();
    w.CommandCancel->click();
  };
  SetTonePlayer(&player);
  w.Command_Play[1]->click();
  // The player is a local object, so the global pointer is cleared before it goes out of scope.
  SetTonePlayer(nullptr);
  EXPECT_EQ(player.heard, (std::vector<std::pair<int, int>>{{1000, 100}, {0, 50}, {2100, 200}, {0, 30}, {300, 10}}));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(EditCopies().EditToneTip.E[2].Freq, 2100);
  EXPECT_NE(Live().ToneTip.E[2].Freq, 2100);  // Play writes the working copy only
  // The same button that was ignored during playing works again once the group has ended.
  w.CommandOK->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Live().ToneTip.E[2].Freq, 2100);
}

}  // namespace
}  // namespace tz::test
