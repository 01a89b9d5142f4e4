/*
 * Turns a constant table of tone standards and a few number ranges into combo box entries, a text
 * description and a laid-out grid. A standard's position in the table is its number: the list fill
 * stores it as item data and the name lookup returns it, so reordering rows changes what stored
 * numbers mean. A lookup result of -1 selects the user-defined branch, which takes a default tone
 * time and, in the description, the caller's own frequencies. Nothing but the constant table is
 * kept between calls; the functions work on the widgets and data handed to them.
 */
#include "editors/signalling/five_tone_lists.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "core/lang.h"
#include "editors/signalling/code_grid.h"
#include "editors/signalling/option_texts.h"
#include "platform/numbers.h"
#include "shell/ui/ui_units.h"

namespace tz {

namespace {

// The frequencies are the texts the description shows, copied as they stand: some
// standards give decimals, some none, one symbol two tones.
const std::array<ToneStandard, kToneStandardCount> kStandards = {{
    {"ZVEI1",
     {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "2800", "810", "970", "885",
      "2600", "680"},
     "70"},
    {"ZVEI2",
     {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "885", "810", "740", "680",
      "970", "2600"},
     "70"},
    {"ZVEI3",
     {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "885", "", "", "", "2400", ""},
     "70"},
    {"PZVEI",
     {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "970", "810", "2800", "885",
      "2600", "680"},
     "70"},
    {"DZVEI",
     {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "825/885", "740", "2600", "885",
      "2400", "680"},
     "70"},
    {"PDZVEI",
     {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "825", "886", "2600", "856",
      "2400", ""},
     "70"},
    {"CCIR1",
     {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "2400", "930", "2247", "991",
      "2110", "1055"},
     "100"},
    {"CCIR2",
     {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "2400", "930", "2247", "991",
      "2110", "1055"},
     "70"},
    {"PCCIR",
     {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "1050", "930", "2400", "991",
      "2110", ""},
     "100"},
    {"EEA",
     {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "1055", "930", "2400", "991",
      "2110", "2247"},
     "40"},
    {"EURO SIGNAL",
     {"979.8", "903.1", "832.5", "767.4", "707.4", "652.0", "601.0", "554.0", "510.7", "470.8", "", "", "", "",
      "1062.9", ""},
     "100"},
    {"NATEL",
     {"1633", "631", "697", "770", "852", "941", "1040", "1209", "1336", "1477", "1995", "571", "2205", "2437", "1805",
      "2694"},
     "70"},
    {"MODAT",
     {"637.5", "787.5", "937.5", "1087.5", "1237.5", "1387.5", "1537.5", "1687.5", "1837.5", "1987.5", "", "", "", "",
      "487.5", ""},
     "40"},
    {"CCITT",
     {"400.0", "697.0", "770.0", "852.0", "941.0", "1209.0", "1335.0", "1477.0", "1663.0", "1800.0", "1900.0",
      "2000.0", "2100.0", "2200.0", "2300.0", "0.0"},
     "70"},
    {"EIA",
     {"600.0", "741.0", "882.0", "1023.0", "1164.0", "1305.0", "1446.0", "1587.0", "1728.0", "1869.0", "2151.0",
      "2433.0", "2010.0", "2292.0", "459.0", "1091.0"},
     "33"},
}};

// In ms. Both the proposed time and the time line of the description fall back to it, so the two
// agree.
constexpr int kUserToneTime = 70;
constexpr const char* kCrLf = "\r\n";

// UTF-8 bytes, so the description can be joined as a std::string and decoded once in
// ShowToneSetInfo.
std::string Option(std::int32_t key) { return OptionText(key).toStdString(); }

// Adds the numbers first, first + step, ... last to every list in turn before the next
// number, each entry keeping number / divisor.
void AddNumbers(std::initializer_list<QComboBox*> lists, int first, int last, int step, int divisor) {
  // The text is n itself while the kept value is an integer quotient: 2550 with divisor 10 shows
  // 2550 and keeps 255. The step has to divide evenly by the divisor, or neighbouring entries
  // would keep the same value.
  for (int n = first; n <= last; n += step)
    for (QComboBox* list : lists) AddValue(list, NumberText(n), n / divisor);
}

}  // namespace

const std::array<ToneStandard, kToneStandardCount>& ToneStandards() { return kStandards; }

int ToneStandardNumber(std::string_view name) {
  // The string_view comparison looks at the characters, not at the pointers in the table.
  for (int i = 0; i < kToneStandardCount; ++i)
    if (name == kStandards[static_cast<std::size_t>(i)].Name) return i;
  return -1;
}

int ToneStandardTime(std::string_view name) {
  const int n = ToneStandardNumber(name);
  // Table times are texts because the description prints them as they are; here stoi parses them
  // and would throw on a row without a leading number. CCIR1 is row 6 and gives 100.
  return n < 0 ? kUserToneTime : std::stoi(kStandards[static_cast<std::size_t>(n)].ToneTime);
}

std::string ToneSetInfoText(std::string_view name, const std::array<std::int16_t, kTone5SymbolCount>& userTones) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::string frequency = Option(60085), toneTime = Option(60086), group = Option(60087),
                    repeat = Option(60088);
  // The 21 lines are the name, the frequency heading, sixteen symbols, tone time, group and
  // repeat.
  std::string s(name);
  s += kCrLf;
  s += frequency + "(Hz)" + kCrLf;
  const int n = ToneStandardNumber(name);
  // The index serves the hex digit, the table row and userTones alike, so kTone5SymbolCount must
  // not be smaller than kToneSymbolCount.
  for (int i = 0; i < kToneSymbolCount; ++i) {
    s += kHex[i];
    s += ' ';
    if (n >= 0) {
      s += kStandards[static_cast<std::size_t>(n)].Symbols[static_cast<std::size_t>(i)];
    } else {
      // Dividing by 10.0 rather than 10 keeps the tenth: 6525 stands for 652.5 Hz.
      s += FormatNumber(userTones[static_cast<std::size_t>(i)] / 10.0, "#.0");
    }
    s += kCrLf;
  }
  s += toneTime + "(ms) " + (n >= 0 ? std::string(kStandards[static_cast<std::size_t>(n)].ToneTime)
                                    : std::to_string(kUserToneTime));
  s += kCrLf;
  // The group and repeat symbols are fixed letters, the same for table standards and the
  // user-defined one.
  s += group + " A" + kCrLf;
  s += repeat + " E" + kCrLf;
  return s;
}

void FillToneSetList(QComboBox* list) {
  list->clear();
  for (int i = 0; i < kToneStandardCount; ++i)
    AddValue(list, QString::fromLatin1(kStandards[static_cast<std::size_t>(i)].Name), i);
}

void ShowToneSetInfo(QPlainTextEdit* field, const QString& name, const Tone5Data& work) {
  field->setPlainText(QString::fromStdString(ToneSetInfoText(name.toStdString(), work.CurTone5DefineTS)));
}

void InitCBList_5Tone(const FiveToneControls& c) {
  const auto& one = c.ComboBox1;
  FillToneSetList(one[1]);
  FillToneSetList(c.ComboBox2);
  FillToneSetList(c.ComboBox4[0]);
  FillToneSetList(c.ComboBox4[1]);
  c.ComboBox6->clear();
  AddNumbers({c.ComboBox6}, 1, 16, 1, 1);
  AddNumbers({c.ComboBox3, one[3], c.ComboBox5[0], c.ComboBox5[1]}, 30, 100, 1, 1);
  AddNumbers({one[5]}, 0, 250, 1, 1);
  // Emptied together ahead of their fills, because AddNumbers appends to what a list already
  // holds.
  for (int i : {4, 6, 8, 9, 12}) one[static_cast<std::size_t>(i)]->clear();
  AddNumbers({one[4], one[6], one[8]}, 10, 2550, 10, 10);
  // Shares the step of the lists above but starts at 0 and ends at 2500, so it keeps 0..250.
  AddNumbers({one[12]}, 0, 2500, 10, 10);
  AddNumbers({one[9]}, 0, 2550, 10, 10);
  one[7]->clear();
  // The worded entry keeps 0, which cannot clash with a number since those begin at 5.
  AddValue(one[7], GetLangText(1755), 0);
  AddNumbers({one[7]}, 5, 75, 1, 1);
  one[10]->clear();
  AddValue(one[10], GetLangText(1755), 0);
  // Base 16 parsing turns the letter into its symbol number, B into 11 and F into 15. A and E are
  // left out; they are the letters the description prints for group and repeat.
  for (const char* symbol : {"B", "C", "D", "F"})
    AddValue(one[10], QString::fromLatin1(symbol), std::stoi(symbol, nullptr, 16));
  AddNumbers({one[11]}, 0, 2000, 10, 10);
}

void InitGrid_5Tone(QTableWidget* grid) {
  // Widths in twips, one for each of the first six columns; the loop below stops at the sixth or
  // at the grid's last column, whichever comes first.
  static constexpr int kWidths[] = {400, 1200, 4300, 1600, 1800, 1050};
  grid->setRowHeight(0, TwipsToPixels(500));
  for (int col = 0; col < 6 && col < grid->columnCount(); ++col) grid->setColumnWidth(col, TwipsToPixels(kWidths[col]));
  // Centres cells that have an item at this point; a cell without one is passed over.
  for (int row = 0; row < grid->rowCount(); ++row)
    for (int col = 0; col < grid->columnCount(); ++col)
      if (QTableWidgetItem* item = grid->item(row, col)) item->setTextAlignment(Qt::AlignCenter);
  // Row 0 is the header, so entry i sits in row i. The second bound lets a grid with fewer rows
  // take as many numbers as fit.
  for (int i = 1; i <= 100 && i < grid->rowCount(); ++i) SetCellText(grid, i, 0, QString::number(i));
  for (int col = 0; col < grid->columnCount(); ++col)
    if (QTableWidgetItem* item = grid->item(0, col)) item->setForeground(QColor(0, 0, 155));
  // Starts below the fixed rows so that the header cell of column 0 keeps its dark blue.
  for (int row = FixedRows(grid); row < grid->rowCount(); ++row)
    if (QTableWidgetItem* item = grid->item(row, 0)) item->setForeground(QColor(0, 0, 255));
}

}  // namespace tz
