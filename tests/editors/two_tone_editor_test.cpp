#include "editors/signalling/two_tone_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <cstring>
#include <memory>

#include "editors/register.h"
#include "editors/signalling/code_grid.h"
#include "shell/command_registry.h"
#include "tests/editors/editor_fixture.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
namespace {

class TwoToneEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    Tone2Data& t = Tone2();
    t.Tone1 = t.Tone2 = t.LongTone = 10;
    t.Interval = 5;
    t.ResetTime = 3;
    t.Beep = 1;
    t.Decode_ACK = 1;
    t.Decode_FirstTone = 1000;
    t.Decode_SecondTone = 2000;
    for (auto& code : t.tone2inf) code.Valid = 0;
    for (int i = 0; i < kTone2DecodeCount; ++i) Live().Tone2Decodes[i].Valid = 0;
  }
  void TearDown() override {
    editor_.reset();
    EditorTest::TearDown();
  }
  static Tone2Data& Tone2() { return Live().RadioData.Tone2Data; }

  TwoToneEditor& Open() {
    editor_ = std::make_unique<TwoToneEditor>();
    cur_ = editor_.get();
    cur_->Form_Load();
    cur_->show();
    QApplication::processEvents();
    return *cur_;
  }
  QString Cell(QTableWidget* g, int r, int c) { return CellText(g, r, c); }
  // Makes a cell current, which opens the encode grid's editor, and types into it.
  void TypeEncode(int row, int col, const QString& text) {
    cur_->EncodeGrid()->setCurrentCell(row, col);
    Type(col == 3 ? cur_->EncodeNameEditor() : cur_->EncodeToneEditor(), text);
  }
  void TypeDecode(int row, int col, const QString& text) {
    cur_->DecodeGrid()->setCurrentCell(row, col);
    cur_->OpenDecodeEditor();
    Type(col == 4 ? cur_->DecodeNameEditor() : cur_->DecodeToneEditor(col), text);
    cur_->CommitDecodeCell();
  }

  std::unique_ptr<TwoToneEditor> editor_;
  TwoToneEditor* cur_ = nullptr;  // the window the helpers type into
};

// Settings outside their lists show their defaults; OK with nothing touched keeps the record
// as it was, and once the user changes something the window stores what it shows.
// Settings no entry of their lists holds are shown as themselves (their numbers) and kept
// when the user changes something else; a switch past 1 shows checked and keeps its value.
TEST_F(TwoToneEditorTest, SettingsOutsideTheirListsShowAsThemselvesAndAreKeptByAChangedWindow) {
  Tone2Data& t = Tone2();
  t.Tone1 = 0;
  t.LongTone = 200;
  t.Interval = 30;
  t.ResetTime = 255;
  t.Beep = 2;
  t.Decode_ACK = 7;
  t.DecodeType = 9;
  t.Reserved[3] = 0x5A;
  t.Decode_FirstTone = 321.74;
  t.Decode_SecondTone = 0;
  const Tone2Data held = t;
  TwoToneEditor& e = Open();
  EXPECT_EQ(Text(e.List(0)), "0");
  EXPECT_EQ(Text(e.List(2)), "200");
  EXPECT_EQ(Text(e.List(3)), "30");
  EXPECT_EQ(Text(e.List(4)), "255");
  EXPECT_TRUE(e.SideTone()->isChecked());
  EXPECT_EQ(e.DecodeResponse()->currentText(), "7");
  EXPECT_EQ(Text(e.DecodeTone(0)), "321.7");
  EXPECT_EQ(e.List(0)->count(), 97);  // the list's 96 entries and the value shown as itself
  EXPECT_FALSE(e.Tabs()->isTabVisible(1));
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(std::memcmp(&t, &held, sizeof held), 0);
  TwoToneEditor& again = Open();
  again.SideTone()->setChecked(false);
  ASSERT_TRUE(again.Store(Direction::Ok));
  EXPECT_EQ(t.Beep, 0);
  Tone2Data expected = held;
  expected.Beep = 0;
  EXPECT_EQ(std::memcmp(&t, &expected, sizeof expected), 0);
  EXPECT_EQ(again.result(), QDialog::Accepted);
}

TEST_F(TwoToneEditorTest, DecodeToneFieldsHoldTheirNumberToTheToneRange) {
  struct Case {
    const char* typed;
    const char* left;
  };
  TwoToneEditor& e = Open();
  for (Case c : {Case{"", "288"}, Case{"4000", "3106"}, Case{"1000.5", "1000.5"}, Case{".", "288"},
                 Case{"1..", "288"}}) {
    Type(e.DecodeTone(0), c.typed);
    e.FlushLeaveRules();
    EXPECT_EQ(Text(e.DecodeTone(0)), c.left) << c.typed;
  }
  for (auto [text, ok] : {std::pair{"abc", "2000"}, {"0", "280"}, {"5000", "3106"}, {"1000.5", "1000.5"}})
    EXPECT_EQ(TwoToneEditor::ClampDecodeToneText(text).toStdString(), ok) << text;
  // A stored tone past the range is kept by OK with nothing touched; the field shows it held.
  Tone2().Decode_FirstTone = 5000;
  Open();
  EXPECT_EQ(Text(editor_->DecodeTone(0)), "5000.0");
  ASSERT_TRUE(editor_->Store(Direction::Ok));
  EXPECT_DOUBLE_EQ(Tone2().Decode_FirstTone, 5000);
}

TEST_F(TwoToneEditorTest, EncodeCellsCommitWhenTheCursorMovesOn) {
  tone2inf& kept = Tone2().tone2inf[1];
  kept.Valid = 1;
  kept.FirstTone = 1000;
  kept.SecondTone = 1500;
  kept.ToneShow.Assign("Old");
  TwoToneEditor& e = Open();
  QTableWidget* g = e.EncodeGrid();
  EXPECT_EQ(Cell(g, 2, 3).toStdString(), "Old");

  // A row without a first tone takes it first.
  g->setCurrentCell(1, 2);
  EXPECT_EQ(g->currentColumn(), 1);
  EXPECT_FALSE(e.findChild<QWidget*>("Frame_Text1")->isHidden());
  Type(e.EncodeToneEditor(), "100");
  g->setCurrentCell(1, 2);  // the typed, uncommitted first tone lets the cursor on
  EXPECT_EQ(g->currentColumn(), 2);
  EXPECT_EQ(Cell(g, 1, 1).toStdString(), "288.0");
  Type(e.EncodeToneEditor(), "5000");
  TypeEncode(1, 3, "Name 1  ");
  EXPECT_EQ(Cell(g, 1, 2).toStdString(), "3106.0");
  TypeEncode(3, 1, "288.55");
  EXPECT_EQ(Cell(g, 1, 3).toStdString(), "Name 1");
  QTest::keyClick(e.EncodeToneEditor(), Qt::Key_Return);
  EXPECT_EQ(g->currentColumn(), 2);
  EXPECT_EQ(Cell(g, 3, 1).toStdString(), "288.6");

  // Emptying a first tone empties the row and keeps the tones.
  TypeEncode(2, 1, "");
  g->setCurrentCell(4, 1);
  EXPECT_EQ(Cell(g, 2, 2).toStdString(), "");
  EXPECT_EQ(Cell(g, 2, 3).toStdString(), "");

  // Enter in the name of row 24 goes on to row 1.
  TypeEncode(24, 1, "700");
  TypeEncode(24, 3, "Last");
  QTest::keyClick(e.EncodeNameEditor(), Qt::Key_Return);
  EXPECT_EQ(g->currentRow(), 1);
  EXPECT_EQ(g->currentColumn(), 1);
  EXPECT_EQ(Text(e.EncodeToneEditor()), "288.0");

  // Scrolling commits and hides the name editor too.
  TypeEncode(1, 3, "Scroll");
  QScrollBar* bar = g->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  bar->setValue(bar->value() == 0 ? bar->maximum() : 0);
  EXPECT_TRUE(e.findChild<QWidget*>("Frame_Text3")->isHidden());
  EXPECT_EQ(Cell(g, 1, 3).toStdString(), "Scroll");

  ASSERT_TRUE(e.Store(Direction::Ok));
  const auto& codes = Tone2().tone2inf;
  EXPECT_EQ(codes[0].Valid, 1);
  EXPECT_DOUBLE_EQ(codes[0].FirstTone, 288);
  EXPECT_DOUBLE_EQ(codes[0].SecondTone, 3106);
  EXPECT_EQ(std::string(codes[0].ToneShow.Raw().Bytes()), "Scroll  ");
  EXPECT_DOUBLE_EQ(codes[2].FirstTone, 288.55);
  EXPECT_EQ(codes[1].Valid, 0);
  EXPECT_DOUBLE_EQ(codes[1].FirstTone, 1000);
  EXPECT_DOUBLE_EQ(codes[1].SecondTone, 1500);
  EXPECT_EQ(std::string(codes[1].ToneShow.Raw().Bytes()), "        ");
  EXPECT_EQ(codes[23].ToneShow.Text(), "Last"_cp);
}

TEST_F(TwoToneEditorTest, DecodeEntriesCommitWhenTheGridTakesThemBack) {
  Tone2_Decode& d = Live().Tone2Decodes[0];
  d.Valid = 1;
  d.FirstTone = 1000;
  d.SecondTone = 2000;
  d.Decode_ACK = 9;
  d.ToneShow.Assign("Base");
  TwoToneEditor& e = Open();
  QTableWidget* g = e.DecodeGrid();
  // A response past the list shows as itself.
  EXPECT_EQ(Cell(g, 1, 3).toStdString(), "9");

  // A row without a first tone opens its first-tone editor from any column.
  g->setCurrentCell(2, 3);
  e.OpenDecodeEditor();
  EXPECT_EQ(g->currentColumn(), 1);
  EXPECT_FALSE(e.findChild<QWidget*>("Frame_Text2_2")->isHidden());
  Type(e.DecodeToneEditor(1), "100");
  e.CommitDecodeCell();
  EXPECT_EQ(Cell(g, 2, 1).toStdString(), "288.0");
  TypeDecode(2, 2, "0.5");
  EXPECT_EQ(Cell(g, 2, 2).toStdString(), "");
  TypeDecode(2, 4, "Two");

  // The response editor shows the entry's value, one past its list as itself, which the
  // commit keeps; a response picked is stored as its value.
  g->setCurrentCell(1, 3);
  e.OpenDecodeEditor();
  EXPECT_EQ(e.DecodeResponseEditor()->currentText().toStdString(), "9");
  e.CommitDecodeCell();
  EXPECT_EQ(Cell(g, 1, 3).toStdString(), "9");
  g->setCurrentCell(2, 3);
  e.OpenDecodeEditor();
  EXPECT_EQ(e.DecodeResponseEditor()->findText("9"), -1);  // kept for row 1 alone
  e.DecodeResponseEditor()->setCurrentIndex(PositionOfValue(e.DecodeResponseEditor(), 2));
  e.CommitDecodeCell();
  EXPECT_EQ(Cell(g, 2, 3).toStdString(), e.DecodeResponseEditor()->itemText(2).toStdString());
  // Emptying the first tone keeps everything else of the entry.
  TypeDecode(1, 1, "");
  EXPECT_EQ(Cell(g, 1, 4).toStdString(), "");

  ASSERT_TRUE(e.Store(Direction::Ok));
  const auto& live = Live().Tone2Decodes;
  EXPECT_EQ(live[0].Valid, 0);
  EXPECT_EQ(live[0].Decode_ACK, 9);
  EXPECT_DOUBLE_EQ(live[0].SecondTone, 2000);
  EXPECT_EQ(live[0].ToneShow.Text(), "Base"_cp);
  EXPECT_EQ(live[1].Valid, 1);
  EXPECT_DOUBLE_EQ(live[1].FirstTone, 288);
  EXPECT_DOUBLE_EQ(live[1].SecondTone, 0.5);
  EXPECT_EQ(live[1].ToneShow.Text(), "Two"_cp);
  EXPECT_EQ(live[1].Decode_ACK, 2);
}

// The channels' 2-tone, DTMF and 5-tone codes follow only a code the window took out of use: a
// store that removed none leaves a channel naming a code not in use (another model's file) as
// it was; one that empties a code in use moves the channels that named that code, and no
// other.
TEST_F(TwoToneEditorTest, ChannelsFollowOnlyACodeTheWindowTookOutOfUse) {
  tone2inf& used = Tone2().tone2inf[2];
  used.Valid = 1;
  used.FirstTone = 1000;
  used.SecondTone = 1500;
  Live().Tone2Decodes[4].Valid = 1;
  for (int i : {0, 1}) Live().Channels[static_cast<std::size_t>(i)].Valid = 1;
  ChannelData& stray = Live().Channels[0];  // names codes not in use
  stray.RPGRCODE_2T = 9;
  stray.DTMFCode = 15;
  stray.RPGRCODE_5T = 99;
  stray.R2ToneDecGroup = 2;
  ChannelData& named = Live().Channels[1];  // names the 2-tone code in use
  named.RPGRCODE_2T = 2;
  const ChannelData strayBefore = stray;

  TwoToneEditor& e = Open();
  e.SideTone()->setChecked(false);  // a change that removes no code
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Tone2().Beep, 0);
  EXPECT_TRUE(FieldsEqual(stray, strayBefore));
  EXPECT_EQ(named.RPGRCODE_2T, 2);

  TwoToneEditor& again = Open();
  TypeEncode(3, 1, "");  // the code in use emptied
  again.EncodeGrid()->setCurrentCell(5, 1);
  ASSERT_TRUE(again.Store(Direction::Ok));
  EXPECT_EQ(Tone2().tone2inf[2].Valid, 0);
  EXPECT_EQ(named.RPGRCODE_2T, 0);  // the first code in use: none is left
  EXPECT_TRUE(FieldsEqual(stray, strayBefore));  // it named none of the codes the store took out
}

TEST_F(TwoToneEditorTest, CancelChangesNothing) {
  Tone2().tone2inf[0].Valid = 1;
  Tone2().tone2inf[0].FirstTone = 1000;
  const Tone2Data before = Tone2();
  const Tone2_Decode decodeBefore = Live().Tone2Decodes[0];
  ScopedModalDriver driver([&](QDialog& d) {
    auto& e = static_cast<TwoToneEditor&>(d);
    cur_ = &e;
    e.List(0)->setCurrentIndex(20);
    TypeEncode(1, 1, "2000");
    TypeEncode(1, 2, "2500");
    TypeDecode(1, 1, "1500");
    e.CancelButton()->click();
  });
  RegisterEditors();
  ASSERT_TRUE(Commands().Run("Frm2Tone"));
  ASSERT_EQ(driver.shown, 1);
  EXPECT_EQ(std::memcmp(&before, &Tone2(), sizeof before), 0);
  EXPECT_EQ(std::memcmp(&decodeBefore, &Live().Tone2Decodes[0], sizeof decodeBefore), 0);
}

}  // namespace
}  // namespace tz::test
