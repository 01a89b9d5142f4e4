#include "editors/signalling/five_tone_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cstring>
#include <memory>

#include "core/signal_lookups.h"
#include "core/signal_text.h"
#include "editors/register.h"
#include "editors/signalling/code_grid.h"
#include "editors/signalling/five_tone_codes.h"
#include "editors/signalling/five_tone_dialogs.h"
#include "editors/signalling/option_texts.h"
#include "shell/command_registry.h"
#include "tests/editors/editor_fixture.h"
#include "tests/files/codeplug_compare.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
namespace {

Tone5Info Code(const std::string& tones, int count = -1) {
  Tone5Info e{};
  e.Valid = 1;
  e.Tones.Assign(CpBytes(tones));
  e.ToneCount = static_cast<std::uint8_t>(count < 0 ? tones.size() : count);
  e.ToneLong = 70;
  return e;
}

// The code texts, without a window.

TEST(FiveToneCodes, RepeatSymbolsExpandWithinTheirText) {
  const struct {
    const char* code;
    int start, count;
    const char* want;
  } cases[] = {{"12E45", 1, 5, "12245"}, {"1EE", 1, 3, "11E"}, {"123", 2, 5, "23"}, {"E12", 1, 2, "E1"}};
  for (const auto& c : cases) EXPECT_EQ(Mid5ToneNoE(c.code, c.start, c.count), c.want) << c.code;
  EXPECT_EQ(PlainCodeText("123", 5), "123EE");
  EXPECT_EQ(PlainCodeText("123", 2), "12");
}

TEST(FiveToneCodes, StoredCodesFollowTheOwnIdAndShowTheirKind) {
  const struct {
    const char* code;
    const char* own;
    const char* stored;
    const char* kind;
    const char* shown;
  } cases[] = {
      {"12345BSelfID", "67890", "12345B67890", "ANI", "12345B"},
      {"12345SelfID", "67890", "1234567890", "ANI", "12345"},
      {"E6SelfID", "12345", "E612345", "PTTID", ""},
      {"E6SelfID", "54321", "E654321", "PTTID", ""},
      {"E154321E4142", "12345", "E154321E4142", "Data", "54321        wordAB"},
      {"E12345E", "12345", "E12345E", "", "E12345E"},
      {"1123", "12345", "1E23", "", "1E23"},
  };
  for (const auto& c : cases) {
    Tone5Info e = Code(c.code);
    std::string own7 = c.own;
    own7.resize(7, ' ');
    RewriteEncodeCode(e, CpView::OfBytes(own7), c.own);
    EXPECT_EQ(e.Tones.Text().Bytes(), c.stored) << c.code;
    EXPECT_EQ(e.ToneCount, std::strlen(c.stored)) << c.code;
    const CodeRowText row = EncodeRowText(e, c.own, "Data", "word");
    EXPECT_EQ(row.Kind, c.kind) << c.code;
    EXPECT_EQ(row.Code, c.shown) << c.code;
  }
  // A plain code shorter than its count is shown with repeat symbols.
  EXPECT_EQ(EncodeRowText(Code("123", 5), "12345", "", "").Code, "123EE");
  // After the own ID changed the ANI code is no longer recognised.
  EXPECT_EQ(EncodeRowText(Code("1234567890"), "54321", "", "").Kind, "");
}

TEST(FiveToneCodes, SpecialCallsComposeWithinTheFortySymbolsOfAnEntry) {
  EXPECT_EQ(NormaliseToneCode(ComposeSpecialCode(SpecialKind::Data, "54321", 0, "AB", "SelfID")), "E154321E4142");
  EXPECT_EQ(NormaliseToneCode(ComposeSpecialCode(SpecialKind::Data, "11111", 0, "", "SelfID")), "E1E1E1EE");
  const std::string hello = NormaliseToneCode(ComposeSpecialCode(SpecialKind::Data, "54321", 0, "HELLO", "x"));
  EXPECT_EQ(hello, "E154321E48454C4C4F");
  EXPECT_EQ(hello.size(), 18u);
  EXPECT_EQ(ComposeSpecialCode(SpecialKind::Ani, "12345", 11, "", "SelfID"), "12345BSelfID");
  EXPECT_EQ(ComposeSpecialCode(SpecialKind::Ani, "12345", 0, "", "SelfID"), "12345SelfID");
  EXPECT_EQ(ComposeSpecialCode(SpecialKind::PttId, "", 0, "", "SelfID"), "E6SelfID");
  for (int side = 5; side <= 7; ++side) {
    const std::string data(static_cast<std::size_t>(SpecialDataLimit(side)), 'Z');
    EXPECT_LE(ComposeSpecialCode(SpecialKind::Data, std::string(side, '1'), 0, data, "").size(), 40u) << side;
  }
  EXPECT_EQ(SpecialDataLimit(5), 16);
}

TEST(FiveToneCodes, InfoCodeChecks) {
  auto info = [](Tone5Data& d, int i, int function, const std::string& code) {
    Tone5Infomation2& c = d.Tone5Infomation2[static_cast<std::size_t>(i)];
    c.CodeType = static_cast<std::uint8_t>(function);
    c.Tones.Assign(CpBytes(code));
    c.ToneCount = static_cast<std::uint8_t>(code.size());
  };
  const struct {
    std::vector<std::pair<int, std::string>> codes;  // function and code of info codes 1, 2, ...
    std::vector<std::int32_t> want;
  } cases[] = {
      {{{4, "12345"}, {5, "999"}}, {60350}},
      {{{3, "111"}}, {60300}},
      {{{3, "111"}, {0, "111"}}, {60300, 60301}},
      {{{3, "111"}, {5, "222"}}, {}},
      {{{5, "222"}, {5, "222"}}, {}},
      {{{3, ""}, {5, "222"}, {0, ""}}, {60301}},
  };
  for (const auto& c : cases) {
    Tone5Data d{};
    d.UncodeTones2.Assign("12345");
    for (auto& e : d.Tone5Infomation2) e.CodeType = 0, e.ToneCount = 0, e.Tones.Assign("");
    // The unused info codes hold code "x" so that only the cases' own codes meet.
    for (int i = 0; i < kTone5InfoCodeCount; ++i) info(d, i, 0, "X" + std::to_string(i));
    for (std::size_t i = 0; i < c.codes.size(); ++i) info(d, static_cast<int>(i), c.codes[i].first, c.codes[i].second);
    EXPECT_EQ(InfoCodeRefusals(d), c.want);
  }
  Tone5Data noOwn{};
  noOwn.Tone5Infomation2[0].CodeType = 3;
  EXPECT_EQ(InfoCodeRefusals(noOwn), std::vector<std::int32_t>{60350});
}

// The window.

class FiveToneEditorTest : public EditorTest {
 protected:
  void TearDown() override {
    editor_.reset();
    EditorTest::TearDown();
  }
  static Tone5Data& Tone5() { return Live().RadioData.Tone5Data; }

  FiveToneEditor& Open() {
    editor_ = std::make_unique<FiveToneEditor>();
    cur_ = editor_.get();
    cur_->Form_Load();
    cur_->show();
    cur_->activateWindow();
    (void)QTest::qWaitForWindowActive(cur_);
    return *cur_;
  }
  QString Cell(int r, int c) const { return CellText(cur_->Grid(), r, c); }
  // As the mouse does: the grid takes the focus, then the cell opens.
  void DoubleClick(int r, int c) {
    cur_->Grid()->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    cur_->Grid()->setCurrentCell(r, c);
    cur_->GridDoubleClicked();
  }
  // Moves the focus elsewhere, which runs the leave rule of the box that had it.
  void Leave() {
    cur_->List1(5)->setFocus();
    QApplication::processEvents();
  }

  std::unique_ptr<FiveToneEditor> editor_;
  FiveToneEditor* cur_ = nullptr;
};

TEST_F(FiveToneEditorTest, SettingsShowAndStoreTheirValues) {
  const struct {
    const char* name;
    std::function<void(Tone5Data&)> set;
    int list;  // ComboBox1 index whose text is checked, 0: none
    QString shown;
    std::function<bool(const Tone5Data&)> stored;
  } cases[] = {
      // A value no entry of its list holds is shown as its number and kept when the user
      // changes something else; so are the bits and times the window has no control for.
      {"pretime 0", [](Tone5Data& t) { t.EncodeDelay = 0; }, 4, "0", [](const Tone5Data& t) { return t.EncodeDelay == 0; }},
      {"pretime 255", [](Tone5Data& t) { t.EncodeDelay = 255; }, 4, "2550",
       [](const Tone5Data& t) { return t.EncodeDelay == 255; }},
      {"pause 3", [](Tone5Data& t) { t.LockOutTM = 3; }, 7, "3", [](const Tone5Data& t) { return t.LockOutTM == 3; }},
      {"pause 80", [](Tone5Data& t) { t.LockOutTM = 80; }, 7, "80", [](const Tone5Data& t) { return t.LockOutTM == 80; }},
      {"pause 20", [](Tone5Data& t) { t.LockOutTM = 20; }, 7, "20", [](const Tone5Data& t) { return t.LockOutTM == 20; }},
      {"stop code B", [](Tone5Data& t) { t.StopTimeCode = 11; }, 10, "B",
       [](const Tone5Data& t) { return t.StopTimeCode == 11; }},
      {"stop code E", [](Tone5Data& t) { t.StopTimeCode = 14; }, 10, "14",
       [](const Tone5Data& t) { return t.StopTimeCode == 14; }},
      {"decode tone 120", [](Tone5Data& t) { t.UncodeToneLong = 120; }, 3, "120",
       [](const Tone5Data& t) { return t.UncodeToneLong == 120; }},
      {"decode time 300", [](Tone5Data& t) { t.DecodeTime = 300; }, 11, "300",
       [](const Tone5Data& t) { return t.DecodeTime == 300; }},
      {"switches", [](Tone5Data& t) { t.UncodeDigitMask() = static_cast<std::int16_t>(0x7F80 | 69); }, 0, "",
       [](const Tone5Data& t) { return t.UncodeDigitMask() == (0x7F80 | 69); }},
      {"standard 15", [](Tone5Data& t) { t.UncodeToneSet = 15; }, 1, QString::fromStdString(ToneStandardName(15)),
       [](const Tone5Data& t) { return t.UncodeToneSet == 15; }},
      {"response 5", [](Tone5Data& t) { t.UncodeAck = 5; }, 0, "", [](const Tone5Data& t) { return t.UncodeAck == 5; }},
      {"entry tone 25", [](Tone5Data& t) { t.Tone5Info[0] = Code("123"), t.Tone5Info[0].ToneLong = 25; }, 0, "",
       [](const Tone5Data& t) { return t.Tone5Info[0].ToneLong == 25; }},
      {"begin tone 20", [](Tone5Data& t) { t.Tone5InfoStart.ToneLong = 20; }, 0, "",
       [](const Tone5Data& t) { return t.Tone5InfoStart.ToneLong == 20; }},
      // A code of another file that never had a tone time keeps none.
      {"end code without a tone time", [](Tone5Data& t) { t.Tone5InfoEnd = Code("12"), t.Tone5InfoEnd.ToneLong = 0; }, 0, "",
       [](const Tone5Data& t) { return t.Tone5InfoEnd.ToneLong == 0 && t.Tone5InfoEnd.ToneCount == 2; }},
      {"empty entry", [](Tone5Data& t) { t.Tone5Info[1].Valid = 0, t.Tone5Info[1].ToneSet = 4, t.Tone5Info[1].ToneLong = 120; }, 0, "",
       [](const Tone5Data& t) { return t.Tone5Info[1].ToneSet == 4 && t.Tone5Info[1].ToneLong == 120; }},
      {"entry standard 15", [](Tone5Data& t) { t.Tone5Info[0] = Code("123"), t.Tone5Info[0].ToneSet = 15; }, 0, "",
       [](const Tone5Data& t) { return t.Tone5Info[0].ToneSet == 15; }},
      {"function 9", [](Tone5Data& t) { t.Tone5Infomation2[0].CodeType = 9; }, 0, "",
       [](const Tone5Data& t) { return t.Tone5Infomation2[0].CodeType == 9; }},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(InitAllData());
    c.set(Tone5());
    const Tone5Data set = Tone5();
    FiveToneEditor& e = Open();
    if (c.list) EXPECT_EQ(e.List1(c.list)->currentText(), c.shown) << c.name;
    // Nothing touched: the record stays as it was.
    ASSERT_TRUE(e.Store(Direction::Ok)) << c.name;
    EXPECT_TRUE(Same(Tone5(), set)) << c.name;
    // The user changes the side tone: the window stores that, and every field the user left
    // keeps what it held.
    FiveToneEditor& changed = Open();
    changed.SideTone()->setChecked(!changed.SideTone()->isChecked());
    ASSERT_TRUE(changed.Store(Direction::Ok)) << c.name;
    EXPECT_TRUE(c.stored(Tone5())) << c.name;
    editor_.reset();
  }
  // The stop code off disables the stop time, a code the list does not offer does not; the
  // switches show bits 0 to 6 only.
  Tone5().StopTimeCode = 14;
  EXPECT_TRUE(Open().List1(9)->isEnabled());
  editor_.reset();
  Tone5().StopTimeCode = 0;
  Tone5().UncodeDigitMask() = 69;
  FiveToneEditor& e = Open();
  EXPECT_FALSE(e.List1(9)->isEnabled());
  EXPECT_TRUE(e.DecodeSwitch(0)->isChecked() && e.DecodeSwitch(2)->isChecked() && e.DecodeSwitch(6)->isChecked());
  EXPECT_FALSE(e.DecodeSwitch(1)->isChecked());
  e.List1(10)->setCurrentIndex(1);
  EXPECT_TRUE(e.List1(9)->isEnabled());
}

TEST_F(FiveToneEditorTest, GridCellsCommitFromTheirVisibleEditor) {
  FiveToneEditor& e = Open();
  DoubleClick(3, 2);
  ASSERT_TRUE(e.EditorFrame(2)->isVisible());
  Type(e.CodeEditor(), "1123");
  Leave();
  const Tone5Info& entry = e.Work().Tone5Info[2];
  EXPECT_EQ(entry.Tones.Text(), "1E23"_cp);
  EXPECT_EQ(entry.ToneCount, 4);
  EXPECT_EQ(entry.Valid, 1);
  EXPECT_EQ(Cell(3, 2), "1E23");
  EXPECT_FALSE(e.EditorFrame(2)->isVisible());
  // The recorded cell outlives its hidden editor: a later commit writes nothing.
  e.CodeEditor()->setText("999");
  e.CommitGridCell(3, 2);
  EXPECT_EQ(e.Work().Tone5Info[2].Tones.Text(), "1E23"_cp);

  // A standard chosen on row 12 sets its tone time at once.
  e.Work().Tone5Info[11] = Code("123");
  e.Tone5_ShowData();
  DoubleClick(12, 3);
  ASSERT_TRUE(e.EditorFrame(3)->isVisible());
  e.Lists().ComboBox2->setCurrentIndex(8);  // PCCIR
  EXPECT_EQ(e.Work().Tone5Info[11].ToneLong, 100);
  EXPECT_EQ(Cell(12, 4), "100");
  e.CommitGridCell(12, 3);
  EXPECT_EQ(e.Work().Tone5Info[11].ToneSet, 8);
  EXPECT_EQ(Cell(12, 3), "PCCIR");

  // The user-defined standard of an entry is offered as it stands and committed unchanged.
  e.Work().Tone5Info[12] = Code("456");
  e.Work().Tone5Info[12].ToneSet = 15;
  e.Tone5_ShowData();
  DoubleClick(13, 3);
  EXPECT_EQ(e.Lists().ComboBox2->currentText().toStdString(), ToneStandardName(15));
  e.CommitGridCell(13, 3);
  EXPECT_EQ(e.Work().Tone5Info[12].ToneSet, 15);

  // Enter in the code editor moves the current column, never beyond the last one.
  DoubleClick(3, 2);
  e.Grid()->setCurrentCell(3, 5);
  QTest::keyClick(e.CodeEditor(), Qt::Key_Return);
  EXPECT_EQ(e.Grid()->currentColumn(), 5);
  e.CodeEditor()->clear();
  e.Grid()->setCurrentCell(100, 2);
  QTest::keyClick(e.CodeEditor(), Qt::Key_Return);
  EXPECT_EQ(e.Grid()->currentRow(), 1);
}

TEST_F(FiveToneEditorTest, ACodeWithAKindAsksBeforeItIsReset) {
  Tone5().UncodeTones2.Assign("12345");
  Tone5().Tone5Info[4] = Code("E612345");
  Tone5().Tone5Info[4].ToneShow.Assign("Name");
  FiveToneEditor& e = Open();
  ASSERT_EQ(Cell(5, 1), "PTTID");
  TestPrompt().Script({Answer::Cancel});
  DoubleClick(5, 2);
  ASSERT_EQ(TestPrompt().shown.size(), 1u);
  EXPECT_EQ(TestPrompt().shown[0].text, "Reset Special Call of this channel,OK or Not?");
  EXPECT_FALSE(e.EditorFrame(2)->isVisible());
  EXPECT_EQ(e.Work().Tone5Info[4].Tones.Text(), "E612345"_cp);
  TestPrompt().Script({Answer::Ok});
  e.Grid()->setCurrentCell(1, 2);
  DoubleClick(5, 2);
  EXPECT_TRUE(e.EditorFrame(2)->isVisible());
  EXPECT_EQ(e.Work().Tone5Info[4].Tones.Text(), ""_cp);
  EXPECT_EQ(e.Work().Tone5Info[4].ToneCount, 0);
  EXPECT_EQ(e.Work().Tone5Info[4].ToneShow.Text(), "Name"_cp);
  EXPECT_EQ(Cell(5, 1), "");
}

TEST_F(FiveToneEditorTest, StandardsSetTheirToneTimes) {
  FiveToneEditor& e = Open();
  e.List1(1)->setCurrentIndex(14);  // EIA
  for (QComboBox* l : {e.List1(3), e.Lists().ComboBox5[0], e.Lists().ComboBox5[1]}) EXPECT_EQ(l->currentText(), "33");
  e.List1(1)->setCurrentIndex(6);  // CCIR1
  for (QComboBox* l : {e.List1(3), e.Lists().ComboBox5[0], e.Lists().ComboBox5[1]})
    EXPECT_EQ(l->currentText(), "100");
  e.Lists().ComboBox4[0]->setCurrentIndex(9);  // EEA
  EXPECT_EQ(e.Lists().ComboBox5[0]->currentText(), "40");
  EXPECT_EQ(e.Lists().ComboBox5[1]->currentText(), "100");
  EXPECT_TRUE(e.Description()->toPlainText().startsWith("EEA"));
}

TEST_F(FiveToneEditorTest, InfoCodesAreStoredWhenLeftAndCheckedByOk) {
  FiveToneEditor& e = Open();
  e.Lists().ComboBox6->setCurrentIndex(2);
  e.InfoFunction()->setCurrentIndex(3);  // kill
  EXPECT_EQ(e.InfoResponse()->currentIndex(), 2);
  EXPECT_FALSE(e.InfoResponse()->isEnabled());
  e.InfoCodeBox()->setText("777");
  e.InfoNameBox()->setText("Kill");
  e.Lists().ComboBox6->setCurrentIndex(6);
  const Tone5Infomation2& three = e.Work().Tone5Infomation2[2];
  EXPECT_EQ(three.CodeType, 3);
  EXPECT_EQ(three.UncodeAck, 2);
  EXPECT_EQ(std::string(three.Tones.Raw().Bytes().substr(0, three.ToneCount)), "777");
  EXPECT_EQ(three.ToneShow.Text(), "Kill"_cp);
  EXPECT_EQ(e.CurInfoCodeID(), 7);
  EXPECT_TRUE(e.InfoFrame()->title().endsWith("7"));
  e.InfoFunction()->setCurrentIndex(1);
  EXPECT_EQ(e.InfoResponse()->count(), 2);

  // A kill code without a wake-up code refuses OK; the live record stays.
  const Tone5Data before = Tone5();
  EXPECT_FALSE(e.Store(Direction::Ok));
  EXPECT_EQ(Shown(), std::vector<std::string>{OptionText(60300).toStdString()});
  EXPECT_EQ(std::memcmp(&before, &Tone5(), sizeof before), 0);
  EXPECT_TRUE(e.isVisible());
  // With the own ID as kill code only 60350 is shown.
  TestPrompt().Reset();
  e.OwnIdBox()->setText("777");
  EXPECT_FALSE(e.Store(Direction::Ok));
  EXPECT_EQ(Shown(), std::vector<std::string>{OptionText(60350).toStdString()});
  EXPECT_EQ(std::memcmp(&before, &Tone5(), sizeof before), 0);
}

// Info codes the frame showed and the user left keep every field, the ones the frame cannot
// show as they are too: a name of a function that has none, symbols past the count, a
// response the function's list has no entry for.
TEST_F(FiveToneEditorTest, InfoCodesLookedAtAndLeftKeepWhatTheyHeld) {
  const auto code = [](int function, int response, const char* tones, int count, const char* name) {
    Tone5Infomation2 c{};
    c.CodeType = static_cast<std::uint8_t>(function);
    c.UncodeAck = static_cast<std::uint8_t>(response);
    c.Tones.Assign(CpBytes(std::string(tones)));
    c.ToneCount = static_cast<std::uint8_t>(count);
    c.ToneShow.Assign(CpBytes(std::string(name)));
    return c;
  };
  Tone5().UncodeTones2.Assign("12345");
  Tone5().Tone5Infomation2[1] = code(0, 1, "123", 0, "Named");
  Tone5().Tone5Infomation2[2] = code(6, 0, "0123456789ABC", 13, "Wide");
  Tone5().Tone5Infomation2[3] = code(1, 2, "45", 2, "Two");
  const Tone5Data before = Tone5();
  FiveToneEditor& e = Open();
  for (const int shown : {1, 2, 3, 0}) e.Lists().ComboBox6->setCurrentIndex(shown);
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(test::Differences(Tone5(), before), "");

  // A field the user changes is stored; the others of that code keep what they held.
  FiveToneEditor& changed = Open();
  changed.Lists().ComboBox6->setCurrentIndex(1);
  changed.InfoResponse()->setCurrentIndex(2);
  changed.Lists().ComboBox6->setCurrentIndex(0);  // the frame shows what it loaded again
  ASSERT_TRUE(changed.Store(Direction::Ok));
  const Tone5Infomation2& two = Tone5().Tone5Infomation2[1];
  EXPECT_EQ(two.UncodeAck, 2);
  EXPECT_EQ(two.ToneShow.Text(), "Named"_cp);
  EXPECT_EQ(two.Tones.Text(), "123"_cp);
}

// A start or end code typed into its box where the record had no tone time for it takes the
// tone time its list shows; left alone it keeps none.
TEST_F(FiveToneEditorTest, AStartCodeGivenHereTakesTheToneTimeItsListShows) {
  ASSERT_TRUE(InitAllData());
  ASSERT_EQ(Tone5().Tone5InfoStart.ToneLong, 0);
  FiveToneEditor& e = Open();
  EXPECT_EQ(e.Lists().ComboBox5[0]->currentText(), "70");
  Type(e.PttCodeBox(0), "123");
  Leave();
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Tone5().Tone5InfoStart.Tones.Text(), "123"_cp);
  EXPECT_EQ(Tone5().Tone5InfoStart.ToneLong, 70);
  EXPECT_EQ(Tone5().Tone5InfoEnd.ToneLong, 0);
}

TEST_F(FiveToneEditorTest, SpecialCallsWriteTheirTarget) {
  Tone5().UncodeTones2.Assign("12345");
  FiveToneEditor& e = Open();
  e.Grid()->setCurrentCell(37, 2);
  {
    ScopedModalDriver driver([&](QDialog& d) {
      auto& s = static_cast<FiveToneSpecialDialog&>(d);
      EXPECT_EQ(s.EntryList()->currentText(), "37");
      EXPECT_EQ(s.DataBox()->maxLength(), 16);
      s.SideBox(0)->setText("54321");
      s.DataBox()->setText("ab");
      s.Accept();
    });
    e.SpecialButton(0)->click();
    ASSERT_EQ(driver.shown, 1);
  }
  const Tone5Info& entry = e.Work().Tone5Info[36];
  EXPECT_EQ(entry.Tones.Text(), "E154321E4142"_cp);
  EXPECT_EQ(entry.ToneCount, 12);
  EXPECT_EQ(entry.Valid, 1);
  EXPECT_EQ(Cell(37, 1), OptionText(60073));
  EXPECT_EQ(Cell(37, 2), "54321 " + OptionText(60084) + "AB");

  // A PTT ID begin code: only its box and the separator change.
  const Tone5Data work = e.Work();
  {
    ScopedModalDriver driver([&](QDialog& d) {
      auto& s = static_cast<FiveToneSpecialDialog&>(d);
      EXPECT_FALSE(s.EntryList()->isVisibleTo(&s));
      s.KindList()->setCurrentIndex(1);
      s.Separator()->setCurrentIndex(2);  // B
      s.SideBox(1)->setText("1234");
      s.Accept();  // refused: the side ID is shorter than the own ID
      EXPECT_TRUE(s.isVisible());
      s.SideBox(1)->setText("12345");
      s.Accept();
    });
    e.SpecialButton(1)->click();
  }
  EXPECT_EQ(TestPrompt().shown.back().text, "side id length<>self id length");
  EXPECT_EQ(e.PttCodeBox(0)->text(), "12345B12345");
  EXPECT_EQ(e.Work().ANI_InterChar, 11);
  Tone5Data expected = work;
  expected.ANI_InterChar = 11;
  EXPECT_EQ(std::memcmp(&expected, &e.Work(), sizeof expected), 0);
  EXPECT_EQ(Cell(37, 2), "54321 " + OptionText(60084) + "AB");

  // A longer own ID shortens the data text so that the code fits.
  e.OwnIdBox()->setText("1234567");
  ScopedModalDriver driver([&](QDialog& d) {
    auto& s = static_cast<FiveToneSpecialDialog&>(d);
    EXPECT_EQ(s.DataBox()->maxLength(), 15);
    s.reject();
  });
  e.SpecialButton(0)->click();
}

TEST_F(FiveToneEditorTest, UserStandardEditsItsFrequencies) {
  Tone5Data work = Tone5();
  work.CurTone5DefineTS[15] = 0;
  FiveToneUserStandardDialog d(work, nullptr);
  d.show();
  d.activateWindow();
  (void)QTest::qWaitForWindowActive(&d);
  const char* shown[] = {"2400.0", "1060.0", "1160.0", "1270.0", "1400.0", "1530.0", "1670.0", "1830.0",
                         "2000.0", "2200.0", "2800.0", "810.0",  "970.0",  "885.0",  "2600.0", ".0"};
  for (int s = 0; s < 16; ++s) EXPECT_EQ(d.Box(s)->text().toStdString(), shown[s]) << s;
  const struct {
    const char* typed;
    const char* left;
  } clamps[] = {{"5000", "3106.0"}, {"100", "288.5"}, {"", "288.5"}, {"0440", "0440"}};
  for (const auto& c : clamps) {
    Type(d.Box(1), c.typed);
    d.Box(2)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(d.Box(1)->text().toStdString(), c.left) << c.typed;
  }
  Type(d.Box(3), "1234.5");
  QTest::keyClicks(d.Box(3), "x-");  // refused
  d.Accept();
  EXPECT_EQ(work.CurTone5DefineTS[3], 12345);
  EXPECT_EQ(work.CurTone5DefineTS[1], 4400);
  EXPECT_EQ(work.CurTone5DefineTS[15], 0);  // never entered: kept

  const Tone5Data before = work;
  FiveToneUserStandardDialog cancel(work, nullptr);
  cancel.Box(0)->setText("999");
  cancel.reject();
  EXPECT_EQ(std::memcmp(&before, &work, sizeof before), 0);
}

TEST_F(FiveToneEditorTest, OkWritesTheWorkingCopyAndCancelNothing) {
  RegisterEditors();
  Tone5().UncodeTones2.Assign("12345");
  Tone5().Tone5Info[0] = Code("E612345");
  const Tone5Data before = Tone5();
  // Cancel after edits of every kind.
  {
    ScopedModalDriver driver([&](QDialog& d) {
      cur_ = &static_cast<FiveToneEditor&>(d);
      Type(cur_->OwnIdBox(), "54321");
      Leave();
      DoubleClick(2, 2);
      Type(cur_->CodeEditor(), "123");
      Leave();
      cur_->Lists().ComboBox6->setCurrentIndex(2);
      cur_->InfoCodeBox()->setText("9");
      cur_->Lists().ComboBox6->setCurrentIndex(0);
      cur_->List1(4)->setCurrentIndex(7);
      cur_->CancelButton()->click();
    });
    ASSERT_TRUE(Commands().Run("Frm5Tone"));
    ASSERT_EQ(driver.shown, 1);
  }
  EXPECT_EQ(std::memcmp(&before, &Tone5(), sizeof before), 0);
  // OK: the own ID rewrites the PTT ID code, the working copy becomes the live record.
  ScopedModalDriver driver([&](QDialog& d) {
    cur_ = &static_cast<FiveToneEditor&>(d);
    EXPECT_EQ(Cell(1, 1), "PTTID");
    Type(cur_->OwnIdBox(), "54321");
    Leave();
    cur_->OkButton()->click();
  });
  ASSERT_TRUE(Commands().Run("Frm5Tone"));
  EXPECT_EQ(Tone5().Tone5Info[0].Tones.Text(), "E654321"_cp);
  EXPECT_EQ(Tone5().UncodeTones2.Text(), "54321"_cp);
  EXPECT_EQ(std::memcmp(&EditCopies().EditTone5, &Tone5(), sizeof before), 0);
}

TEST_F(FiveToneEditorTest, TextBoxesFilterTheirKeysAndNormaliseCodesWhenLeft) {
  FiveToneEditor& e = Open();
  Type(e.OwnIdBox(), "12a3");
  EXPECT_EQ(Text(e.OwnIdBox()), "123");
  Type(e.InfoCodeBox(), "ab1G");
  EXPECT_EQ(Text(e.InfoCodeBox()), "AB1");
  // Leaving a PTT ID code box normalises it; the grid's list editor committed on its way.
  e.Work().Tone5Info[0] = Code("123");
  e.Tone5_ShowData();
  DoubleClick(1, 4);
  ASSERT_TRUE(e.EditorFrame(4)->isVisible());
  e.Lists().ComboBox3->setCurrentIndex(10);
  Type(e.PttCodeBox(1), "1123");
  Leave();
  EXPECT_EQ(Text(e.PttCodeBox(1)), "1E23");
  EXPECT_EQ(e.Work().Tone5Info[0].ToneLong, 40);
  EXPECT_EQ(Cell(1, 4), "40");
}

TEST_F(FiveToneEditorTest, OpensWithALanguageFileWithoutOptionTexts) {
  TempDir dir;
  WriteText(dir / "bare.ini", "[OTHER]\n3004=Standard here\n");
  Language().LangFileName = (dir / "bare.ini").string();
  FiveToneEditor& e = Open();
  Language().LangFileName = "english.ini";
  EXPECT_EQ(e.findChild<QLabel*>("Label5_1")->text(), "Standard here");
  EXPECT_EQ(e.findChild<QLabel*>("Label5_2")->text(), "");
  EXPECT_EQ(e.List1(2)->count(), 3);
  EXPECT_EQ(e.InfoFunction()->count(), 7);
  EXPECT_EQ(e.OkButton()->text().toStdString(), GetLangText(90000));
  EXPECT_TRUE(e.Store(Direction::Ok));
}

}  // namespace
}  // namespace tz::test
