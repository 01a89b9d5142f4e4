/*
 * Checks the descriptions of five-tone standards, the choice lists of the five-tone window and its
 * code grid. The description tests build the text with ToneSetInfoText, cut it up with Lines and
 * compare it by position, so a line added or moved in the text shifts the indexes used here. The
 * list tests create their own combo boxes, hand them to InitCBList_5Tone through FiveToneControls
 * and then read back texts and codes. No test depends on what another one filled.
 */
#include "editors/signalling/five_tone_lists.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <memory>
#include <sstream>

#include "editors/signalling/code_grid.h"
#include "editors/signalling/option_texts.h"
#include "tests/editors/editor_fixture.h"

namespace tz::test {
namespace {

// The lines of a description, each checked to end in CR LF.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    // Text after the last CR LF is reported and dropped: "A\r\nB" gives a failure and the single
    // line "A". An empty text gives no lines and no failure.
    if (end == std::string::npos) {
      ADD_FAILURE() << "line without CR LF: " << text.substr(at);
      break;
    }
    lines.push_back(text.substr(at, end - at));
    // Steps over both characters, so two line ends in a row yield an empty line instead of being
    // merged.
    at = end + 2;
  }
  return lines;
}

// Labels are looked up by key, so comparisons made with it hold in whichever language is loaded.
std::string Opt(std::int32_t key) { return OptionText(key).toStdString(); }

class FiveToneListsTest : public EditorTest {};

TEST_F(FiveToneListsTest, DescriptionsGiveEveryStandardsFrequenciesAndToneTime) {
  // Symbols 0..F, "-" for a symbol without a tone, then the tone time.
  const std::vector<std::pair<std::string, std::string>> table = {
      {"ZVEI1", "2400 1060 1160 1270 1400 1530 1670 1830 2000 2200 2800 810 970 885 2600 680 70"},
      {"ZVEI2", "2400 1060 1160 1270 1400 1530 1670 1830 2000 2200 885 810 740 680 970 2600 70"},
      {"ZVEI3", "2200 970 1060 1160 1270 1400 1530 1670 1830 2000 885 - - - 2400 - 70"},
      {"PZVEI", "2400 1060 1160 1270 1400 1530 1670 1830 2000 2200 970 810 2800 885 2600 680 70"},
      {"DZVEI", "2200 970 1060 1160 1270 1400 1530 1670 1830 2000 825/885 740 2600 885 2400 680 70"},
      {"PDZVEI", "2200 970 1060 1160 1270 1400 1530 1670 1830 2000 825 886 2600 856 2400 - 70"},
      {"CCIR1", "1981 1124 1197 1275 1358 1446 1540 1640 1747 1860 2400 930 2247 991 2110 1055 100"},
      {"CCIR2", "1981 1124 1197 1275 1358 1446 1540 1640 1747 1860 2400 930 2247 991 2110 1055 70"},
      {"PCCIR", "1981 1124 1197 1275 1358 1446 1540 1640 1747 1860 1050 930 2400 991 2110 - 100"},
      {"EEA", "1981 1124 1197 1275 1358 1446 1540 1640 1747 1860 1055 930 2400 991 2110 2247 40"},
      {"EURO SIGNAL", "979.8 903.1 832.5 767.4 707.4 652.0 601.0 554.0 510.7 470.8 - - - - 1062.9 - 100"},
      {"NATEL", "1633 631 697 770 852 941 1040 1209 1336 1477 1995 571 2205 2437 1805 2694 70"},
      {"MODAT", "637.5 787.5 937.5 1087.5 1237.5 1387.5 1537.5 1687.5 1837.5 1987.5 - - - - 487.5 - 40"},
      {"CCITT",
       "400.0 697.0 770.0 852.0 941.0 1209.0 1335.0 1477.0 1663.0 1800.0 1900.0 2000.0 2100.0 2200.0 2300.0 0.0 70"},
      {"EIA",
       "600.0 741.0 882.0 1023.0 1164.0 1305.0 1446.0 1587.0 1728.0 1869.0 2151.0 2433.0 2010.0 2292.0 459.0 1091.0 "
       "33"},
  };
  // The position of a character here is the index of its frequency in a row of the table.
  const std::string symbols = "0123456789ABCDEF";
  const Tone5Data work{};
  for (const auto& [name, row] : table) {
    std::istringstream cells(row);
    std::vector<std::string> cell;
    // A "-" becomes an empty cell, so symbol B of ZVEI3 is expected as "B " with the blank still
    // there.
    for (std::string c; cells >> c;) cell.push_back(c == "-" ? "" : c);
    // Sixteen symbols and the tone time. The assertion stops the test before a short row could be
    // indexed past its end.
    ASSERT_EQ(cell.size(), 17u) << name;
    const std::vector<std::string> lines = Lines(ToneSetInfoText(name, work.CurTone5DefineTS));
    // The name, the frequency heading, 16 symbols, the tone time, the group tone and the repeat
    // tone: 1 + 1 + 16 + 3 = 21.
    ASSERT_EQ(lines.size(), 21u) << name;
    EXPECT_EQ(lines[0], name);
    // The symbols start after the name and the heading, so A, with s = 10, stands in lines[12].
    for (int s = 0; s < 16; ++s) EXPECT_EQ(lines[1 + 1 + s], std::string(1, symbols[s]) + " " + cell[s]) << name << s;
    EXPECT_EQ(lines[18], Opt(60086) + "(ms) " + cell[16]) << name;
    EXPECT_EQ(ToneStandardTime(name), std::stoi(cell[16]));
  }
  // A name that is no standard's gets 70 ms.
  EXPECT_EQ(ToneStandardTime("mine"), 70);

  // The whole text of one standard, through the window's description field.
  QPlainTextEdit field;
  ShowToneSetInfo(&field, "ZVEI1", work);
  const std::string english = "ZVEI1\r\nFrequency(Hz)\r\n0 2400\r\n1 1060\r\n2 1160\r\n3 1270\r\n4 1400\r\n5 1530\r\n"
                              "6 1670\r\n7 1830\r\n8 2000\r\n9 2200\r\nA 2800\r\nB 810\r\nC 970\r\nD 885\r\nE 2600\r\n"
                              "F 680\r\nTone Time(ms) 70\r\nGroup Tone: A\r\nRepeat Tone: E\r\n";
  // QPlainTextEdit gives its text back with plain LF line ends, so CR LF is replaced before
  // comparing. The next check covers the CR LF of the text itself.
  EXPECT_EQ(field.toPlainText(), QString::fromStdString(english).replace("\r\n", "\n"));
  EXPECT_EQ(ToneSetInfoText("ZVEI1", work.CurTone5DefineTS), english);
}

TEST_F(FiveToneListsTest, AnyOtherNameDescribesTheUserStandard) {
  Tone5Data work{};
  work.CurTone5DefineTS.fill(0);
  // User frequencies are stored in tenths of a hertz: 2885 is shown as 288.5, and 31060 as 3106.0
  // with its zero decimal kept.
  work.CurTone5DefineTS[0] = 2885;
  work.CurTone5DefineTS[1] = 31060;
  work.CurTone5DefineTS[2] = 30;
  // Names are matched with their case, so "zvei1" is not ZVEI1 and gets the user's table. An empty
  // name does too, and its first line is then empty.
  for (const std::string name : {"zvei1", ""}) {
    const std::vector<std::string> lines = Lines(ToneSetInfoText(name, work.CurTone5DefineTS));
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], name);
    EXPECT_EQ(lines[2], "0 288.5");
    EXPECT_EQ(lines[3], "1 3106.0");
    EXPECT_EQ(lines[4], "2 3.0");
    // A stored zero is shown without a digit before the point.
    EXPECT_EQ(lines[17], "F .0");
    EXPECT_EQ(lines[18], Opt(60086) + "(ms) 70");
  }
}

TEST_F(FiveToneListsTest, ListsHoldTheirEntriesWithTheCodesTheyStandFor) {
  FiveToneControls c;
  std::vector<std::unique_ptr<QComboBox>> owned;
  // The vector owns the boxes and the controls hold plain pointers. When the vector grows only the
  // unique_ptrs move, so pointers handed out earlier stay valid.
  auto make = [&] { return owned.emplace_back(std::make_unique<QComboBox>()).get(); };
  // ComboBox1 is used from index 1, as the window numbers its lists; element 0 is not set.
  for (int i = 1; i <= 12; ++i) c.ComboBox1[static_cast<std::size_t>(i)] = make();
  c.ComboBox2 = make();
  c.ComboBox3 = make();
  c.ComboBox4 = {make(), make()};
  c.ComboBox5 = {make(), make()};
  c.ComboBox6 = make();
  // The lists the fill empties may hold anything before.
  for (int i : {1, 4, 7, 10}) c.ComboBox1[static_cast<std::size_t>(i)]->addItem("old");
  InitCBList_5Tone(c);
  auto one = [&](int i) { return c.ComboBox1[static_cast<std::size_t>(i)]; };

  // A null first text skips that check. List 7 has its first text looked up by language key after
  // the loop.
  struct Expect {
    QComboBox* list;
    int count;
    const char* first;
    std::int32_t firstValue;
    const char* last;
    std::int32_t lastValue;
  };
  // Text and code differ in several lists: list 4 shows ten times its code, from "10" for 1 to
  // "2550" for 255, which makes 255 entries. List 9 also has 0 and so holds 256. List 7 has one
  // entry for 0 and then 5 to 75, 1 + 71 = 72.
  for (const Expect& e : std::initializer_list<Expect>{
           {one(1), 15, "ZVEI1", 0, "EIA", 14},
           {c.ComboBox6, 16, "1", 1, "16", 16},
           {c.ComboBox5[1], 71, "30", 30, "100", 100},
           {one(5), 251, "0", 0, "250", 250},
           {one(4), 255, "10", 1, "2550", 255},
           {one(12), 251, "0", 0, "2500", 250},
           {one(9), 256, "0", 0, "2550", 255},
           {one(7), 72, nullptr, 0, "75", 75},
           {one(10), 5, nullptr, 0, "F", 15},
           {one(11), 201, "0", 0, "2000", 200},
       }) {
    // An entry left from before the fill would show here, for example as six entries instead of
    // five in list 10.
    ASSERT_EQ(e.list->count(), e.count);
    if (e.first) EXPECT_EQ(e.list->itemText(0).toStdString(), e.first);
    EXPECT_EQ(e.list->itemData(0).toInt(), e.firstValue);
    EXPECT_EQ(e.list->itemText(e.count - 1).toStdString(), e.last);
    EXPECT_EQ(e.list->itemData(e.count - 1).toInt(), e.lastValue);
  }
  EXPECT_EQ(one(7)->itemText(0).toStdString(), GetLangText(1755));
  EXPECT_EQ(one(7)->itemText(1).toStdString(), "5");
  std::vector<std::string> stop;
  // Gathers text and code together, so a right letter with a wrong code fails. The codes are the
  // hexadecimal values of the letters, and E, 14, is not offered.
  for (int i = 1; i < 5; ++i) stop.push_back(one(10)->itemText(i).toStdString() + "=" + std::to_string(one(10)->itemData(i).toInt()));
  EXPECT_EQ(stop, (std::vector<std::string>{"B=11", "C=12", "D=13", "F=15"}));
}

TEST_F(FiveToneListsTest, OneLoadFillsEachListOnce) {
  FiveToneControls c;
  std::vector<std::unique_ptr<QComboBox>> owned;
  auto make = [&] { return owned.emplace_back(std::make_unique<QComboBox>()).get(); };
  for (int i = 1; i <= 12; ++i) c.ComboBox1[static_cast<std::size_t>(i)] = make();
  c.ComboBox2 = make();
  c.ComboBox3 = make();
  c.ComboBox4 = {make(), make()};
  c.ComboBox5 = {make(), make()};
  c.ComboBox6 = make();
  InitCBList_5Tone(c);
  std::vector<int> counts;
  for (QComboBox* l : {c.ComboBox1[1], c.ComboBox6, c.ComboBox3, c.ComboBox1[5], c.ComboBox1[4], c.ComboBox1[12],
                       c.ComboBox1[9], c.ComboBox1[7], c.ComboBox1[10], c.ComboBox1[11]})
    counts.push_back(l->count());
  // Exact counts reveal a list filled twice in one load: the first would then hold 30 entries
  // instead of 15.
  EXPECT_EQ(counts, (std::vector<int>{15, 16, 71, 251, 255, 251, 256, 72, 5, 201}));
  // Every standard's tone time is an entry of the tone-time lists.
  for (const ToneStandard& s : ToneStandards()) EXPECT_GE(c.ComboBox3->findText(s.ToneTime), 0) << s.Name;
  // Whatever the list held before, this fill must leave 15 entries and not add to them.
  FillToneSetList(c.ComboBox2);
  EXPECT_EQ(c.ComboBox2->count(), 15);
}

TEST_F(FiveToneListsTest, GridNumbersItsEntriesAndColoursItsFixedCells) {
  // The grid has no parent widget, so the unique_ptr has to delete it. Row numbers equal entry
  // numbers, and reaching entry 100 takes 101 rows.
  std::unique_ptr<QTableWidget> grid(NewCodeGrid(nullptr, "MSHFlexGrid1", 101, 6, 1, 2));
  InitGrid_5Tone(grid.get());
  EXPECT_EQ(CellText(grid.get(), 57, 0).toStdString(), "57");
  EXPECT_EQ(CellText(grid.get(), 100, 0).toStdString(), "100");
  EXPECT_EQ(grid->item(0, 3)->foreground().color(), QColor(0, 0, 155));
  EXPECT_EQ(grid->item(57, 0)->foreground().color(), QColor(0, 0, 255));
  EXPECT_EQ(grid->item(57, 3)->textAlignment(), Qt::AlignCenter);
}

}  // namespace
}  // namespace tz::test
