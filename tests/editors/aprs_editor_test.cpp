// The APRS settings editor: showing, the checks of its boxes, OK's conversions, the packet
// filters and the call-sign grid, and the feature switches.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/codeplug.h"
#include "editors/aprs/aprs_editor.h"
#include "editors/register.h"
#include "link/port.h"
#include "platform/ini.h"
#include "shell/command_registry.h"
#include "tests/editors/editor_fixture.h"
#include "tests/files/codeplug_compare.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
namespace {

class AprsEditorTest : public EditorTest {
 protected:
  // A new codeplug sets only some APRS fields: start the others from 0 as well.
  void SetUp() override {
    EditorTest::SetUp();
    Live().Aprs = APRS_Information{};
    ASSERT_TRUE(InitAllData());
  }
  APRS_Information& Aprs() { return Live().Aprs; }
  // A loaded editor, shown.
  std::unique_ptr<AprsEditor> Open() {
    auto e = std::make_unique<AprsEditor>();
    e->Form_Load();
    e->show();
    e->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(e.get()));
    return e;
  }
  // Types into a box and leaves it, as a user does.
  static void Enter(AprsEditor& e, QLineEdit* box, const QString& text) {
    Type(box, text);
    e.OkButton()->setFocus();
    QCoreApplication::processEvents();
  }
};

TEST_F(AprsEditorTest, OkConvertsPositionAltitudeTextsAndLists) {
  Aprs().AprsTxDelay = 300;  // outside its 256 entries: shown as itself and kept
  Aprs().FixPoinsion = 1;     // the position can be typed
  auto e = Open();
  EXPECT_EQ(e->windowTitle().toStdString(), GetLangText(29900));
  EXPECT_FALSE(e->PrevButton()->isVisible());
  EXPECT_EQ(Text(e->ComboBox1[1]), "300");
  EXPECT_EQ(Text(e->TextBox1[1]), "APZK07");
  EXPECT_EQ(Text(e->TextBox1[9]), "23.00000");
  EXPECT_EQ(e->findChild<QLabel*>("Label1_12")->text().toStdString(), GetLangText(29917) + "1[MHz]");
  EXPECT_EQ(e->findChild<QLabel*>("Label3_5")->text().toStdString(), GetLangText(29935));
  EXPECT_EQ(e->Check1[0]->text().toStdString(), GetLangText(299985));
  EXPECT_EQ(e->MSHFlexGrid1->horizontalHeaderItem(3)->text().toStdString(), GetLangText(299979));

  Type(e->TextBox1[9], "23.99999");
  Type(e->TextBox1[10], "12.345");
  Type(e->TextBox1[1], "");
  Type(e->TextBox1[3], "WIDE1-1,WIDE2-1,ABCDEFGHIJ");  // 25 characters
  e->ComboBox1[37]->setCurrentIndex(1);              // metres
  Type(e->Text1, "19975");
  ASSERT_TRUE(e->Store(Direction::Ok));

  EXPECT_EQ(Aprs().LatiDegree, 24);
  EXPECT_EQ(Aprs().LatiMinInt, 0);
  EXPECT_EQ(Aprs().LatiMinMark, 0);
  EXPECT_EQ(Aprs().LongtiDegree, 12);
  EXPECT_EQ(Aprs().LongtiMinInt, 20);
  EXPECT_EQ(Aprs().LongtiMinMark, 70);
  EXPECT_EQ(Aprs().DestAdd.Text(), "APZK07"_cp);
  EXPECT_EQ(Aprs().GateAdd.Text(), "WIDE1-1,WIDE2-1,ABCD"_cp);
  EXPECT_EQ(Aprs().GateAddEx.Text(), "EFGHIJ"_cp);
  EXPECT_EQ(Aprs().AprsTxDelay, 300);
  EXPECT_EQ(Aprs().FixAltitude, 65535);
  EXPECT_EQ(Aprs().AprsAltUnit(), 1);
  EXPECT_EQ(Settings().AltitudeUnit, 1);
  EXPECT_EQ(ReadProfileString(SetupFile(), kSetupSection, "highunit", ""), "1");

  // Shown again, the path joins its two parts; 65534 ft to metres and back gives 65535.
  Aprs().FixAltitude = 65534;
  Settings().AltitudeUnit = 0;
  e = Open();
  EXPECT_EQ(Text(e->TextBox1[3]), "WIDE1-1,WIDE2-1,ABCDEFGHIJ");
  EXPECT_EQ(Text(e->Text1), "65534");
  e->ComboBox1[37]->setCurrentIndex(1);
  EXPECT_EQ(Text(e->Text1), "19975");
  e->ComboBox1[37]->setCurrentIndex(0);
  EXPECT_EQ(Text(e->Text1), "65535");
  // An empty altitude counts as 0.
  Type(e->Text1, "");
  ASSERT_TRUE(e->Store(Direction::Ok));
  EXPECT_EQ(Aprs().FixAltitude, 0);
}

// The bytes of a fixed text field exactly as a file may hold them, padded with spaces.
template <std::size_t N>
void PutBytes(FixedText<N>& field, std::string_view bytes) {
  std::string b(bytes);
  b.resize(N, ' ');
  field.SetRaw(b.data());
}

TEST_F(AprsEditorTest, OkAfterAnotherChangeKeepsTheBytesOfTextsNotEdited) {
  using namespace std::string_view_literals;
  struct Case {
    const char* what;
    std::function<void(APRS_Information&)> put;
  };
  const std::vector<Case> cases = {
      {"destination with bytes after its end", [](APRS_Information& r) { PutBytes(r.DestAdd, "AB1\0XY"sv); }},
      {"own call sign with bytes after its end", [](APRS_Information& r) { PutBytes(r.SourceAdd, "K1A\0ZZ"sv); }},
      {"path without an end, its second part with bytes after the end",
       [](APRS_Information& r) {
         PutBytes(r.GateAdd, "WIDE1-1,WIDE2-1,WIDE");
         PutBytes(r.GateAddEx, "3-3\0old tail"sv);
       }},
      {"path in small letters, which the box shows in capitals",
       [](APRS_Information& r) {
         PutBytes(r.GateAdd, "wide1-1\0"sv);
         PutBytes(r.GateAddEx, "\0"sv);
       }},
      {"symbol table of a blank", [](APRS_Information& r) { PutBytes(r.GpsTable, " "); }},
      {"symbol of a byte past the end", [](APRS_Information& r) { PutBytes(r.GpsIcon, "\0"sv); }},
      {"beacon text with an old text after its end",
       [](APRS_Information& r) { PutBytes(r.AprsTxText, "BEACON\0an older, longer beacon text"sv); }},
      {"beacon text with trailing blanks and no end", [](APRS_Information& r) { PutBytes(r.AprsTxText, "HELLO"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Live().Aprs = APRS_Information{};
    ASSERT_TRUE(InitAllData());
    c.put(Aprs());
    APRS_Information expected = Aprs();
    auto e = Open();
    const int space = (e->ComboBox1[5]->currentIndex() + 7) % e->ComboBox1[5]->count();
    e->ComboBox1[5]->setCurrentIndex(space);
    e->OkButton()->click();
    expected.AprsTxSpace = static_cast<std::int16_t>(ChosenValue(e->ComboBox1[5], -1));
    EXPECT_NE(expected.AprsTxSpace, APRS_Information{}.AprsTxSpace);
    EXPECT_EQ(std::memcmp(&Aprs(), &expected, sizeof expected), 0) << Differences(Aprs(), expected);
  }
}

TEST_F(AprsEditorTest, AnEmptyFirstReportIdRefusesOk) {
  auto e = Open();
  Type(e->TextBox1[6], "changed");
  Type(e->TextBox1[11], "");
  Type(e->TextBox1[12], "");
  EXPECT_FALSE(e->Store(Direction::Ok));
  EXPECT_EQ(Shown(), std::vector<std::string>{GetLangText(99130)});
  EXPECT_EQ(Aprs().AprsTxText.Text(), "APRSCN"_cp);
  Type(e->TextBox1[11], "123");
  EXPECT_TRUE(e->Store(Direction::Ok));
  EXPECT_EQ(Aprs().DigiUpId1[0], 123);
  EXPECT_EQ(Aprs().DigiUpId1[1], 0);
  EXPECT_EQ(Aprs().AprsTxText.Text(), "changed"_cp);
}

TEST_F(AprsEditorTest, BoxChecksOnLeaving) {
  Aprs().FixPoinsion = 1;
  auto e = Open();
  QLineEdit* f = e->TextBox1[19];
  struct Case {
    QString typed;
    std::string shown;
    bool message;
  };
  const std::vector<Case> frequencies = {
      {".", "144.64", false}, {"0", "0", false}, {"0.4", "0.4", false}, {"0.6", "145.00000", true}};
  for (const Case& c : frequencies) {
    SCOPED_TRACE(c.typed.toStdString());
    TestPrompt().Reset();
    Enter(*e, f, c.typed);
    EXPECT_EQ(Text(f), c.shown);
    EXPECT_EQ(Shown(), c.message ? std::vector<std::string>{GetLangText(2001)} : std::vector<std::string>{});
  }
  Enter(*e, e->TextBox1[9], "95");
  EXPECT_EQ(Text(e->TextBox1[9]), "90.00000");
  Enter(*e, e->TextBox1[10], "180.5");
  EXPECT_EQ(Text(e->TextBox1[10]), "180.00000");

  e->ComboBox1[29]->setCurrentIndex(2);
  Enter(*e, e->TextBox1[13], "99999999");
  EXPECT_EQ(Text(e->TextBox1[13]), "16777215");
  EXPECT_EQ(e->ComboBox1[29]->currentIndex(), 1);
  Enter(*e, e->TextBox1[13], "16777215");
  EXPECT_EQ(e->ComboBox1[29]->currentIndex(), 2);
  Enter(*e, e->TextBox1[14], "00123");
  EXPECT_EQ(Text(e->TextBox1[14]), "123");

  Enter(*e, e->Text1, "70000");
  EXPECT_EQ(Text(e->Text1), "65535");
  e->ComboBox1[37]->setCurrentIndex(1);
  Enter(*e, e->Text1, "20000");
  EXPECT_EQ(Text(e->Text1), "19975");

  // Keys: call signs take capitals and digits only; the path turns letters to capitals.
  Type(e->TextBox1[2], "ab12");
  EXPECT_EQ(Text(e->TextBox1[2]), "12");
  Type(e->TextBox1[3], "wide1-1");
  EXPECT_EQ(Text(e->TextBox1[3]), "WIDE1-1");
  Type(e->TextBox1[19], "1a4");
  EXPECT_EQ(Text(e->TextBox1[19]), "14");
}

TEST_F(AprsEditorTest, FeatureSwitchesHideTheFiltersAndLockTheFixedPositionChoice) {
  Aprs().FilterWx = 1;
  Aprs().AprsCallFilter[0].CallSign.Assign("AB1CD");
  Aprs().AprsCallFilter[0].CallEn = 1;
  auto e = Open();
  EXPECT_FALSE(e->MSHFlexGrid1->isVisible());
  EXPECT_FALSE(e->Check1[5]->isVisible());
  EXPECT_FALSE(e->ComboBox1[8]->isEnabled());
  EXPECT_FALSE(e->SSTab1->isEnabled());
  ASSERT_TRUE(e->Store(Direction::Ok));
  EXPECT_EQ(Aprs().FilterWx, 1);
  EXPECT_EQ(Aprs().AprsCallFilter[0].CallEn, 1);
  EXPECT_EQ(Aprs().AprsCallFilter[0].CallSign.Text(), "AB1CD"_cp);

  ExtendedFlags()[5] = 1;
  ExtendedFlags()[9] = 1;
  e = Open();
  EXPECT_TRUE(e->MSHFlexGrid1->isVisible());
  EXPECT_TRUE(e->Check1[5]->isChecked());
  EXPECT_TRUE(e->ComboBox1[8]->isEnabled());
  e->ComboBox1[8]->setCurrentIndex(1);
  EXPECT_TRUE(e->SSTab1->isEnabled());
}

// The packet-kind boxes and the receive call-sign grid edit the window's copy: the grid shows
// each edit at once, Cancel leaves the record byte for byte as it was, and OK stores them (a
// cell still open included).
TEST_F(AprsEditorTest, FiltersAndTheGridEditTheWindowsCopyWhichOnlyOkStores) {
  ExtendedFlags()[9] = 1;
  Aprs().AprsCallFilter[3].CallEn = 1;  // no call sign: shown off
  const APRS_Information stored = Aprs();
  auto e = Open();
  auto cell = [&e](int row, int column) { return e->MSHFlexGrid1->item(row, column)->text().toStdString(); };
  EXPECT_EQ(cell(3, 1), "Off");
  EXPECT_EQ(cell(3, 3), "Off");

  e->Check1[2]->click();
  // Columns 1 and 3 of a row without a call sign open nothing.
  e->ClickCell(1, 1);
  EXPECT_FALSE(e->ComboBox4->isVisible());
  e->ClickCell(1, 2);
  ASSERT_TRUE(e->Text3->isVisible());
  QTest::keyClicks(e->Text3, "k1abcdX");  // a seventh character does not fit
  e->ClickCell(1, 3);
  EXPECT_EQ(cell(0, 2), "k1abcd");
  ASSERT_TRUE(e->ComboBox5->isVisible());
  EXPECT_EQ(e->ComboBox5->count(), 17);
  EXPECT_FALSE(e->ComboBox5->isEditable());
  e->ComboBox5->setCurrentIndex(5);
  e->ClickCell(1, 1);
  EXPECT_EQ(cell(0, 3), "-5");
  e->ComboBox4->setCurrentIndex(1);
  e->ClickCell(1, 2);
  EXPECT_EQ(cell(0, 1), "On");
  // Clearing the call sign turns the entry off.
  e->Text3->clear();
  e->ClickCell(2, 0);
  EXPECT_EQ(cell(0, 1), "Off");
  EXPECT_EQ(cell(0, 3), "Off");

  // Enter in an empty call-sign cell of the last row goes on to row 1; in a list, one column on.
  e->ClickCell(32, 2);
  QTest::keyClick(e->Text3, Qt::Key_Return);
  EXPECT_EQ(e->MSHFlexGrid1->currentRow(), 0);
  e->Text3->setText("AB1");
  e->ClickCell(32, 1);
  QTest::keyClick(e->ComboBox4, Qt::Key_Return);
  EXPECT_EQ(e->MSHFlexGrid1->currentColumn(), 2);

  Type(e->TextBox1[6], "not stored");
  e->CancelButton()->click();
  EXPECT_EQ(std::memcmp(&Aprs(), &stored, sizeof stored), 0) << Differences(Aprs(), stored);

  // The same edits, then OK with the last cell still open.
  e = Open();
  e->Check1[2]->click();
  e->ClickCell(1, 2);
  QTest::keyClicks(e->Text3, "k1abcd");
  e->ClickCell(1, 3);
  e->ComboBox5->setCurrentIndex(5);
  e->ClickCell(1, 1);
  e->ComboBox4->setCurrentIndex(1);
  ASSERT_TRUE(e->ComboBox4->isVisible());
  e->OkButton()->click();
  EXPECT_EQ(Aprs().FilterObject, 1);
  EXPECT_EQ(Aprs().AprsCallFilter[0].CallSign.Text(), "k1abcd"_cp);
  EXPECT_EQ(Aprs().AprsCallFilter[0].CallSsid, 5);
  EXPECT_EQ(Aprs().AprsCallFilter[0].CallEn, 1);
  EXPECT_EQ(Aprs().AprsCallFilter[3].CallEn, 0);
  EXPECT_EQ(Aprs().AprsCallFilter[3].CallSsid, 16);
}

TEST_F(AprsEditorTest, TheTreeCommandOpensTheEditor) {
  RegisterEditors();
  std::string name;
  ScopedModalDriver driver([&](QDialog& d) {
    name = d.objectName().toStdString();
    d.reject();
  });
  ASSERT_TRUE(Commands().Run("Frm_APRS"));
  EXPECT_EQ(name, "Frm_APRS");
}

}  // namespace
}  // namespace tz::test
