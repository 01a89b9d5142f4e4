/*
 * Builds and runs the window that edits the radio's single APRS record. BuildWindow makes the
 * controls once and binds them to aprs_, a working copy; FillLists loads texts into them,
 * ShowRecord copies the live record in and shows it, and AfterLoad opens the filter grid to
 * clicks. The leave checks tidy what was typed, and grid edits pass through one of three floating
 * cell editors into aprs_. StoreRecord repeats checks, gathers the controls into aprs_ and assigns
 * it to the live record as its last step, so a refused store leaves the live record as it was.
 */
#include "editors/aprs/aprs_editor.h"
#include "editors/common/widget_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "core/codeplug.h"
#include "core/ctcss.h"
#include "core/extended_flags.h"
#include "core/formatters.h"
#include "core/frequency.h"
#include "core/lang.h"
#include "core/lookups.h"
#include "core/radio_text.h"
#include "core/record_text.h"
#include "core/run_settings.h"
#include "link/port.h"
#include "platform/codepage.h"
#include "platform/ini.h"
#include "platform/numbers.h"
#include "platform/prompt.h"
#include "shell/quick_help.h"
#include "shell/ui/cell_fit.h"
#include "shell/ui/fillers.h"
#include "shell/ui/ui_language.h"

namespace tz {

namespace {

constexpr std::string_view kCallSignKeys = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// The same limit in two forms: the text is compared with what a talk group box holds, the number
// caps larger entries. CheckTalkGroup uses both, so they must change together.
constexpr const char* kMaxTalkGroup = "16777215";
constexpr std::int32_t kMaxTalkGroupValue = 16777215;
constexpr int kFilterRows = kAprsCallFilterCount;
// The packet-kind filters in the order of their boxes.
constexpr std::array<const char*, kAprsTypeFilterCount> kFilterFields = {
    "FilterPosition", "FilterMicE", "FilterObject", "FilterItem", "FilterMessage",
    "FilterWx",       "FilterNmea", "FilterStatus", "FilterOther"};
// Tip k belongs to the same check box as kFilterFields[k], so the two lists must keep the same
// order.
constexpr std::array<const char*, kAprsTypeFilterCount> kFilterTips = {
    "Position", "MIC-E", "OBJECT", "ITEM", "MESSAGE", "WX REPORT", "NMEA REPORT", "STATUS REPORT", "OTHER"};

// The label gets no caption here, only its text key under kTagProperty. The transmit frequency
// labels carry no key, which is why FillLists writes their text itself.
QLabel* KeyLabel(QWidget* parent, const QString& name, std::int32_t key) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setProperty(kTagProperty, QString::number(key));
  return l;
}

// Entries of texts, each stored as its position.
ValueList Generated(std::function<std::vector<std::string>()> texts) {
  // The texts are produced anew on each fill, not once at binding time, so entries that come from
  // GetLangText follow the language in force when the lists are refilled.
  return [texts = std::move(texts)](QComboBox* list) {
    list->clear();
    const std::vector<std::string> t = texts();
    for (std::size_t i = 0; i < t.size(); ++i) AddValue(list, t[i], static_cast<std::int32_t>(i));
  };
}
// i × step for i = 0 .. count - 1.
ValueList Steps(int count, int step) {
  // The lambda copies count and step because it runs at fill time, long after this call has
  // returned. With Steps(256, 20) the stored value 5 reads "100" and the last one, 255, reads
  // "5100".
  return Generated([=] {
    std::vector<std::string> t;
    for (int i = 0; i < count; ++i) t.push_back(std::to_string(i * step));
    return t;
  });
}
// Text `firstKey` first, then `count` numbers from `first` in steps of `step`.
ValueList OffThenNumbers(std::int32_t firstKey, int first, int count, int step) {
  // The leading text takes value 0, so number k is stored as k + 1. For the automatic interval
  // (first 60, step 15, 255 numbers) value 1 reads "60", 2 reads "75" and 255 reads "3870".
  return Generated([=] {
    std::vector<std::string> t{GetLangText(firstKey)};
    for (int k = 0; k < count; ++k) t.push_back(std::to_string(first + k * step));
    return t;
  });
}
std::vector<std::string> SsidTexts(bool withOff) {
  // The position is the stored value: 0 reads "0", 5 reads "-5" and, with withOff, 16 reads "Off".
  // ShowRecord and CommitFilterCell rely on that 16 when they switch an entry off.
  std::vector<std::string> t{"0"};
  for (int i = 1; i <= 15; ++i) t.push_back("-" + std::to_string(i));
  if (withOff) t.push_back("Off");
  return t;
}

// An altitude box counts as its whole number; an empty or unreadable box as 0.
long long AltitudeOf(const QLineEdit* box) {
  const std::string t = box->text().trimmed().toStdString();
  if (t.empty() || !IsNumber(t)) return 0;
  return static_cast<long long>(RoundHalfEven(ValueOfText(t)));
}

// Used for the frequencies when storing, so a box whose text is not a number gives 0 instead of
// stopping the store.
double ValueOr0(const QLineEdit* box) {
  const std::string t = box->text().toStdString();
  return IsNumber(t) ? ValueOfText(t) : 0.0;
}

CpText Bytes(const QLineEdit* box) { return FromUtf8(box->text().toStdString()); }

// A receive call-sign cell shows its value as the cell's editor offers it ("On", "-5", "Off"),
// a value the editor has no entry for as itself.
QString FilterCellText(const QComboBox* list, std::int32_t value) {
  const int at = PositionOfValue(list, value);
  return at >= 0 ? list->itemText(at) : QString::number(value);
}

// Degrees, minutes and hundredths of a decimal position.
struct Dms {
  std::int16_t Degrees;
  std::int16_t Minutes;
  std::int16_t Hundredths;
};
// Splits by way of the formatted minutes, so the parts agree with two-decimal rounding. For
// 22.54321 the fraction gives 32.5926 minutes, formatted "32.59", and the result is 22 degrees, 32
// minutes, 59 hundredths. Shown again, that is 22.54317, which splits into the same three parts.
Dms ToDms(double d) {
  // Minutes that would round up to 60.00 carry into the degrees. 12.99999 gives 59.9994 minutes
  // and becomes 13 degrees 0 minutes; without this step it would be stored as 12 degrees 60
  // minutes.
  if (FormatNumber((d - std::trunc(d)) * 60, "#00.00") == "60.00") d = std::trunc(d) + 1;
  const double m = ValueOfText(FormatNumber((d - std::trunc(d)) * 60, "#00.00"));
  // The hundredths are rounded, not truncated, because a fraction such as 0.59 has no exact binary
  // form and could come out just under 59 after the multiplication.
  return {static_cast<std::int16_t>(std::trunc(d)), static_cast<std::int16_t>(std::trunc(m)),
          static_cast<std::int16_t>(RoundHalfEven((m - std::trunc(m)) * 100))};
}

}  // namespace

// bind_ works on aprs_, the editor's own copy, so what StoreAll writes stays in the copy until
// StoreRecord assigns it to the live record. The lists are only given their rules here; their
// entries arrive with FillLists.
AprsEditor::AprsEditor(QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = ListKind::Blank, .Name = "Frm_APRS", .TitleKey = 29900, .HelpNode = "FrmAPRS", .SingleRecord = true, .ButtonAlign = Qt::AlignHCenter}, parent),
      bind_(aprs_, *this) {
  BuildWindow();
}

// The index is both the slot in ComboBox1 and the suffix of the object name, and the rest of the
// class finds the list by that number. Reusing an index would replace the earlier pointer and
// leave the first list out of reach. Callers that want the list inside a group box move it there
// afterwards.
QComboBox* AprsEditor::MakeList(int index, const char* helpTip) {
  auto* list = new QComboBox(Content());
  list->setObjectName(QString("ComboBox1_%1").arg(index));
  if (helpTip) list->setProperty(kHelpTipProperty, helpTip);
  ComboBox1[index] = list;
  return list;
}

// Works like MakeList for TextBox1. The numbers are shared out in blocks: the report identifiers
// start at 11 and the transmit frequencies at 19.
QLineEdit* AprsEditor::MakeBox(int index, const char* helpTip) {
  auto* box = new QLineEdit(Content());
  box->setObjectName(QString("TextBox1_%1").arg(index));
  if (helpTip) box->setProperty(kHelpTipProperty, helpTip);
  TextBox1[index] = box;
  return box;
}

// Runs once, from the constructor, in two halves: first the controls and their layout, then the
// bindings. The bindings take the pointers stored by MakeList, MakeBox and the loops, so a control
// has to exist before its binding line is reached.
void AprsEditor::BuildWindow() {
  QWidget* c = Content();
  auto* grid = new QGridLayout(c);

  // General settings.
  auto* general = new QGridLayout;
  int row = 0;
  // Adds one line to the general settings and moves row on. A single control spans columns 1 and
  // 2; the altitude line passes a second one, so its unit list and its box share that space. The
  // captured row is used once more below, to put the position group under the last line.
  auto addGeneral = [&](QLabel* label, QWidget* control, QWidget* second = nullptr) {
    general->addWidget(label, row, 0);
    if (second) {
      general->addWidget(control, row, 1);
      general->addWidget(second, row, 2);
    } else {
      general->addWidget(control, row, 1, 1, 2);
    }
    ++row;
  };
  addGeneral(KeyLabel(c, "Label3_5", 29935), MakeList(5, nullptr));
  ComboBox1[5]->setProperty(kHelpTipProperty, "ManualTxIntervals");
  addGeneral(KeyLabel(c, "Label3_6", 29936), MakeList(6, nullptr));
  ComboBox1[6]->setProperty(kHelpTipProperty, "APRSAutoTxIntervals");
  addGeneral(KeyLabel(c, "Label3_23", 29953), MakeList(23, nullptr));
  ComboBox1[23]->setProperty(kHelpTipProperty, "SupportforRoaming");
  addGeneral(KeyLabel(c, "Label3_8", 29938), MakeList(8, nullptr));
  ComboBox1[8]->setProperty(kHelpTipProperty, "FixedLocationBeacon");
  Text1 = new QLineEdit(c);
  Text1->setObjectName("Text1");
  Text1->setProperty(kHelpTipProperty, "Aprs Alt Data");
  addGeneral(KeyLabel(c, "Label3_28", 299980), MakeList(37, nullptr), Text1);
  ComboBox1[37]->setProperty(kHelpTipProperty, "APRSAltData");
  addGeneral(KeyLabel(c, "Label3_29", 299981), MakeList(36, nullptr));
  ComboBox1[36]->setProperty(kHelpTipProperty, "APRSDisTime");

  // The fixed position in decimal degrees.
  auto* position = new QGroupBox(c);
  position->setObjectName("Frame1_0");
  auto* positionBox = new QVBoxLayout(position);
  SSTab1 = new QTabWidget(position);
  SSTab1->setObjectName("SSTab1");
  SSTab1->setProperty(kHelpTipProperty, "ddd.ddddd");
  auto* page = new QWidget(SSTab1);
  page->setObjectName("Frame1_1");
  auto* pageGrid = new QGridLayout(page);
  pageGrid->addWidget(KeyLabel(page, "Label1_9", 29914), 0, 0);
  pageGrid->addWidget(MakeBox(9, nullptr), 0, 1);
  TextBox1[9]->setParent(page);
  TextBox1[9]->setProperty(kHelpTipProperty, "Latitude");
  pageGrid->addWidget(KeyLabel(page, "Label3_17", 29947), 1, 0);
  pageGrid->addWidget(MakeList(17, nullptr), 1, 1);
  ComboBox1[17]->setParent(page);
  ComboBox1[17]->setProperty(kHelpTipProperty, "NorthAndSouth");
  pageGrid->addWidget(KeyLabel(page, "Label1_10", 29915), 2, 0);
  pageGrid->addWidget(MakeBox(10, nullptr), 2, 1);
  TextBox1[10]->setParent(page);
  TextBox1[10]->setProperty(kHelpTipProperty, "Longitude");
  pageGrid->addWidget(KeyLabel(page, "Label3_18", 29948), 3, 0);
  pageGrid->addWidget(MakeList(18, nullptr), 3, 1);
  ComboBox1[18]->setParent(page);
  ComboBox1[18]->setProperty(kHelpTipProperty, "EastAndWest");
  SSTab1->addTab(page, "ddd.ddddd");
  positionBox->addWidget(SSTab1);
  general->addWidget(position, row, 0, 1, 3);

  // The digital report entries.
  auto* digital = new QGroupBox(c);
  digital->setObjectName("Frame4");
  digital->setProperty(kTagProperty, "29902");
  auto* table = new QGridLayout(digital);
  const std::array<std::int32_t, 5> headings = {29925, 29926, 29927, 29916, 10505};
  for (int h = 0; h < 5; ++h)
    table->addWidget(KeyLabel(digital, QString("Label2_%1").arg(h), headings[static_cast<std::size_t>(h)]), 0, h);
  // Row n takes text box 11 + n and list 27 + n. More than eight rows would run into box 19, the
  // first transmit frequency, and list 35, which belongs to the analog settings.
  for (int n = 0; n < kAprsReportCount; ++n) {
    const auto i = static_cast<std::size_t>(n);
    auto* number = new QLabel(QString::number(n + 1), digital);
    number->setObjectName(QString("Label4_%1").arg(n));
    ComboBox2[i] = new QComboBox(digital);
    ComboBox2[i]->setObjectName(QString("ComboBox2_%1").arg(n));
    ComboBox2[i]->setProperty(kHelpTipProperty, "ReportChannels1-8");
    ComboBox3[i] = new QComboBox(digital);
    ComboBox3[i]->setObjectName(QString("ComboBox3_%1").arg(n));
    if (n != 6) ComboBox3[i]->setProperty(kHelpTipProperty, "ChannelSlot");
    QLineEdit* id = MakeBox(11 + n, nullptr);
    id->setParent(digital);
    id->setProperty(kHelpTipProperty, "APRSTalkGroup");
    QComboBox* type = MakeList(27 + n, nullptr);
    type->setParent(digital);
    type->setProperty(kHelpTipProperty, "CallType");
    table->addWidget(number, n + 1, 0);
    table->addWidget(ComboBox2[i], n + 1, 1);
    table->addWidget(ComboBox3[i], n + 1, 2);
    table->addWidget(id, n + 1, 3);
    table->addWidget(type, n + 1, 4);
  }
  table->addWidget(KeyLabel(digital, "Label3_24", 29954), kAprsReportCount + 1, 0, 1, 2);
  QComboBox* wait = MakeList(24, nullptr);
  wait->setParent(digital);
  wait->setProperty(kHelpTipProperty, "repeateractivation");
  table->addWidget(wait, kAprsReportCount + 1, 2, 1, 3);

  // The transmit frequencies.
  auto* freqs = new QGroupBox(c);
  freqs->setObjectName("Frame2");
  freqs->setProperty(kTagProperty, "29901");
  auto* freqGrid = new QGridLayout(freqs);
  for (int k = 0; k < kAprsFreqCount; ++k) {
    auto* label = new QLabel(freqs);
    label->setObjectName(QString("Label1_%1").arg(12 + k));
    freqLabels_[static_cast<std::size_t>(k)] = label;
    QLineEdit* box = MakeBox(19 + k, nullptr);
    box->setParent(freqs);
    box->setProperty(kHelpTipProperty, "TransmissionFreq.[MHz]");
    freqGrid->addWidget(label, k / 3, (k % 3) * 2);
    freqGrid->addWidget(box, k / 3, (k % 3) * 2 + 1);
  }
  freqGrid->addWidget(KeyLabel(freqs, "Label3_31", 300000), 2, 4);
  QComboBox* passAll = MakeList(38, nullptr);
  passAll->setParent(freqs);
  passAll->setProperty(kHelpTipProperty, "PASSALL");
  freqGrid->addWidget(passAll, 2, 5);

  // The analog settings with the receive filters.
  auto* analog = new QGroupBox(c);
  analog->setObjectName("Frame3");
  analog->setProperty(kTagProperty, "29901");
  auto* analogGrid = new QGridLayout(analog);
  struct Row {
    const char* label;
    std::int32_t key;
    QWidget* control;
  };
  auto list = [&](int index, const char* tip) {
    QComboBox* l = MakeList(index, nullptr);
    l->setParent(analog);
    l->setProperty(kHelpTipProperty, tip);
    return l;
  };
  auto box = [&](int index, const char* tip) {
    QLineEdit* b = MakeBox(index, nullptr);
    b->setParent(analog);
    b->setProperty(kHelpTipProperty, tip);
    return b;
  };
  const std::vector<Row> rows = {
      {"Label3_7", 29937, list(7, "APRSTxTone")},
      {"Label1_1", 29906, box(1, "DestinationCallSign")},
      {"Label3_13", 29943, list(13, "DestinationSSID")},
      {"Label1_2", 29907, box(2, "YourCallSign")},
      {"Label3_14", 29944, list(14, "YourSSID")},
      {"Label1_4", 29909, box(4, "APRSSymbolTable")},
      {"Label1_5", 29910, box(5, "APRSMapIcon")},
      {"Label1_3", 29908, box(3, "APRSSignalPath")},
      {"Label1_6", 29911, box(6, "EnterYourSendingText")},
      {"Label3_1", 29931, list(1, "TransmitDelay[ms]")},
      {"Label3_2", 29932, list(2, "SendSubTone")},
      {"Label3_3", 29933, list(3, "CTCSS")},
      {"Label3_4", 29934, list(4, "DCS")},
      {"Label3_16", 29946, list(16, "PrewaveTime")},
      {"Label3_15", 29945, list(15, "TransmitPower")},
      {"Label3_30", 299994, list(35, "Ana APRS TX")},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i % 8);
    const int col = static_cast<int>(i / 8) * 2;
    analogGrid->addWidget(KeyLabel(analog, rows[i].label, rows[i].key), r, col);
    analogGrid->addWidget(rows[i].control, r, col + 1);
  }
  // This box is never shown but still takes part: it is loaded from AprsTxFreq, checked by
  // CheckFrequency and written back by StoreRecord. Taking it out would need another way to carry
  // that field.
  MakeBox(0, nullptr)->setParent(analog);
  TextBox1[0]->setVisible(false);
  CheckBox1 = new QCheckBox(analog);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox1->setProperty(kTagProperty, "299975");
  CheckBox1->setVisible(false);

  MSHFlexGrid1 = new QTableWidget(kFilterRows, 4, analog);
  MSHFlexGrid1->setObjectName("MSHFlexGrid1");
  MSHFlexGrid1->verticalHeader()->setVisible(false);
  // The table's own editing is off because the cells are edited through ComboBox4, Text3 and
  // ComboBox5, which are laid over the clicked cell.
  MSHFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MSHFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  KeepCellsFitted(MSHFlexGrid1);
  analogGrid->addWidget(MSHFlexGrid1, 0, 4, 8, 1);
  // Qt counts rows from 0, while ClickCell, CommitFilterCell and editRow_ count from 1. That
  // leaves row 0 free to mean that no cell is being edited.
  connect(MSHFlexGrid1, &QTableWidget::cellClicked, this, [this](int r, int col) { ClickCell(r + 1, col); });
  // The cell editors are children of the viewport, not of the table, because visualRect gives
  // positions in viewport coordinates. With the table as parent they would be shifted by the
  // header.
  ComboBox4 = new QComboBox(MSHFlexGrid1->viewport());
  ComboBox4->setObjectName("ComboBox4");
  ComboBox4->setProperty(kHelpTipProperty, "Receive Allow");
  Text3 = new QLineEdit(MSHFlexGrid1->viewport());
  Text3->setObjectName("Text3");
  Text3->setProperty(kHelpTipProperty, "CallSign");
  Text3->setMaxLength(6);
  KeepRadioForm(Text3, OneBytePerCharacter<APRS_Information>("AprsCallFilter.CallSign"));
  ComboBox5 = new QComboBox(MSHFlexGrid1->viewport());
  ComboBox5->setObjectName("ComboBox5");
  ComboBox5->setProperty(kHelpTipProperty, "SSID");
  // The editors start hidden, and this object watches their events: losing the focus commits and
  // closes an editor, and Enter moves the current cell.
  for (QWidget* e : std::initializer_list<QWidget*>{ComboBox4, Text3, ComboBox5}) {
    e->setVisible(false);
    e->installEventFilter(this);
  }
  auto* checks = new QVBoxLayout;
  for (int k = 0; k < kAprsTypeFilterCount; ++k) {
    auto* b = new QCheckBox(analog);
    b->setObjectName(QString("Check1_%1").arg(k));
    // The captions use consecutive text keys, 299985 for the first box and one more for each
    // following box, so the order of the boxes is also the order of those texts.
    b->setProperty(kTagProperty, QString::number(299985 + k));
    b->setProperty(kHelpTipProperty, kFilterTips[static_cast<std::size_t>(k)]);
    Check1[static_cast<std::size_t>(k)] = b;
    checks->addWidget(b);
  }
  analogGrid->addLayout(checks, 0, 5, 8, 1);

  grid->addLayout(general, 0, 0, 2, 1);
  grid->addWidget(digital, 0, 1);
  grid->addWidget(freqs, 1, 1);
  grid->addWidget(analog, 2, 0, 1, 2);

  // The choice lists and check boxes bound to their fields.
  bind_.Choice(ComboBox1[2], "AprsTxCdt", values::Keys({29980, 29983, 29984}));
  bind_.Choice(ComboBox1[1], "AprsTxDelay", Steps(256, 20));
  bind_.Choice(ComboBox1[3], "AprsCtc", Generated([] {
                 std::vector<std::string> t;
                 for (std::string_view s : CtcssTexts()) t.emplace_back(s);
                 return t;
               }));
  // The 512 values are shown as three octal digits with a D behind them: the stored value 19 reads
  // "023D" and 511 reads "777D".
  bind_.Choice(ComboBox1[4], "AprsDcs", Generated([] {
                 std::vector<std::string> t;
                 for (int i = 0; i < 512; ++i) t.push_back(OctPad(i, 3) + "D");
                 return t;
               }));
  bind_.Choice(ComboBox1[5], "AprsTxSpace", Steps(256, 1));
  bind_.Choice(ComboBox1[6], "AprsFixTime", OffThenNumbers(29980, 60, 255, 15));
  bind_.Choice(ComboBox1[7], "AprsBeep", values::Keys({29980, 29985}));
  // The position page can be used unless the chosen value is 0. AfterLoad applies the same rule to
  // the value that has just been loaded, so a change here has to be made there too.
  bind_.Choice(ComboBox1[8], "FixPoinsion", values::Keys({39006, 39007}),
               [this] { SSTab1->setEnabled(ChosenValue(ComboBox1[8], -1) != 0); });
  bind_.Choice(ComboBox1[13], "DestId", Generated([] { return SsidTexts(false); }));
  bind_.Choice(ComboBox1[14], "SourceId", Generated([] { return SsidTexts(false); }));
  bind_.Choice(ComboBox1[15], "AprsTxPower", values::Keys({20057, 20058, 20059, 20060}));
  bind_.Choice(ComboBox1[16], "AprsPrewave", Steps(256, 10));
  bind_.Choice(ComboBox1[17], "LatiKind", values::Keys({29988, 29989}));
  bind_.Choice(ComboBox1[18], "LongtiKind", values::Keys({29990, 29991}));
  bind_.Choice(ComboBox1[23], "AprsRoamSet", values::Keys({29980, 29985}));
  // Value 0 is the leading text, 1 reads "100" and 10 reads "1000".
  bind_.Choice(ComboBox1[24], "AprsBsEnWait", OffThenNumbers(29980, 100, 10, 100));
  for (int n = 0; n < kAprsReportCount; ++n) {
    const std::string i = "[" + std::to_string(n) + "]";
    bind_.Choice(ComboBox1[27 + n], "DigiUpAttr1" + i, values::Keys({29994, 29995, 29996}));
    bind_.Choice(ComboBox2[static_cast<std::size_t>(n)], "DigiUpChan" + i,
                 [](QComboBox* l) { FillChannelCombo(l, 1, GetLangText(10320), 1); });
    bind_.Choice(ComboBox3[static_cast<std::size_t>(n)], "DigiAprsSlot" + i, values::Keys({29997, 29998, 29999}));
  }
  bind_.Choice(ComboBox1[35], "AprsSet917", values::Keys({299995, 299996}));
  // The stored value is the position, not the number of seconds: 0 reads "3S", 12 reads "15S" and
  // 13 is the text that follows the numbers.
  bind_.Choice(ComboBox1[36], "AprsSet902", Generated([] {
                 std::vector<std::string> t;
                 for (int s = 3; s <= 15; ++s) t.push_back(std::to_string(s) + "S");
                 t.push_back(GetLangText(299982));
                 return t;
               }));
  // A ChoiceRule list names no record field. The unit is kept in Settings() and stored by hand in
  // StoreRecord, and the two cell lists below serve whichever filter entry is open, with
  // CommitFilterCell moving their values.
  bind_.ChoiceRule(ComboBox1[37], values::Keys({299997, 299998}), [this] { UnitChanged(); });
  bind_.Choice(ComboBox1[38], "AprsSet919", values::Keys({39006, 39007}));
  bind_.ChoiceRule(ComboBox4, values::Texts({"Off", "On"}), {});
  bind_.ChoiceRule(ComboBox5, Generated([] { return SsidTexts(true); }), {});
  for (int k = 0; k < kAprsTypeFilterCount; ++k)
    bind_.Flag(Check1[static_cast<std::size_t>(k)], kFilterFields[static_cast<std::size_t>(k)]);

  // The text boxes: what they show, their keys and their checks on leaving.
  auto freqText = [](double mhz) { return QString::fromStdString(FormatFre(mhz)); };
  // The boxes leave the clipboard keys alone.
  TextRules number{admit::kDecimal};
  number.SwallowClipboardKeys = false;
  TextRules digits{admit::kDigits};
  digits.SwallowClipboardKeys = false;
  // Each text binding gives the text to show for a record and, where there is one, the check to
  // run on leaving the box. The way back is not part of it: StoreRecord parses these boxes itself.
  bind_.Text(TextBox1[0], number, [=](const APRS_Information& r) { return freqText(r.AprsTxFreq); },
             [this] { CheckFrequency(TextBox1[0]); });
  for (int k = 0; k < kAprsFreqCount; ++k) {
    // Each box gets its own copy of the number rules, so the length limit set here does not reach
    // the other boxes that start from the same rules.
    TextRules rules = number;
    rules.MaxLength = 9;
    bind_.Text(TextBox1[19 + k], rules,
               [=](const APRS_Information& r) { return freqText(r.AprsFreq[static_cast<std::size_t>(k)]); },
               [this, k] { CheckFrequency(TextBox1[19 + k]); });
  }
  TextRules callSign{kCallSignKeys};
  callSign.SwallowClipboardKeys = false;
  callSign.MaxLength = 6;
  bind_.Text(TextBox1[1], callSign,
             [](const APRS_Information& r) { return QString::fromStdString(ToUtf8(r.DestAdd.View())); }, {});
  bind_.Text(TextBox1[2], callSign,
             [](const APRS_Information& r) { return QString::fromStdString(ToUtf8(r.SourceAdd.View())); }, {});
  TextRules path;
  path.SwallowClipboardKeys = false;
  path.UpperCase = true;
  // The 56 characters match the 20 and 36 bytes that StoreRecord puts into GateAdd and GateAddEx.
  // The box shows the two fields joined as one path, so the limit and the split must change
  // together.
  path.MaxLength = 56;
  path.SingleByte = OneBytePerCharacter<APRS_Information>("GateAdd");
  bind_.Text(TextBox1[3], path,
             [](const APRS_Information& r) {
               return QString::fromStdString(ToUtf8(r.GateAdd.Text() + r.GateAddEx.Text()));
             },
             {});
  bind_.Name(TextBox1[4], "GpsTable", {.EnterMovesOn = true}, {});
  bind_.Name(TextBox1[5], "GpsIcon", {.EnterMovesOn = true}, {});
  bind_.Name(TextBox1[6], "AprsTxText", {.EnterMovesOn = true}, {});
  TextRules lat = number;
  lat.MaxLength = 9;
  // The record holds whole degrees, whole minutes and hundredths of a minute, and the box shows
  // them as one decimal number: 22, 32 and 59 give 22 + 32.59 / 60, shown as "22.54317". The
  // hemisphere is kept apart, in the LatiKind list.
  bind_.Text(TextBox1[9], lat,
             [](const APRS_Information& r) {
               return QString::fromStdString(
                   FormatNumber(r.LatiDegree + (r.LatiMinInt + r.LatiMinMark * 0.01) / 60, "#0.00000"));
             },
             [this] { CheckDegrees(TextBox1[9], 90); });
  TextRules lon = number;
  // The longitude is put together in the same way but may be one character longer, since its
  // degrees run to three digits.
  lon.MaxLength = 10;
  bind_.Text(TextBox1[10], lon,
             [](const APRS_Information& r) {
               return QString::fromStdString(
                   FormatNumber(r.LongtiDegree + (r.LongtiMinInt + r.LongtiMinMark * 0.01) / 60, "#0.00000"));
             },
             [this] { CheckDegrees(TextBox1[10], 180); });
  for (int n = 0; n < kAprsReportCount; ++n) {
    TextRules id = digits;
    // Eight digits are enough for the largest talk group, 16777215. They also admit larger numbers
    // such as 99999999, which CheckTalkGroup brings down to that limit.
    id.MaxLength = 8;
    bind_.Text(TextBox1[11 + n], id,
               [n](const APRS_Information& r) {
                 return QString::fromStdString(LongToText(r.DigiUpId1[static_cast<std::size_t>(n)]));
               },
               [this, n] { CheckTalkGroup(n); });
  }
  TextRules altitude = digits;
  altitude.MaxLength = 5;
  altitude.SelectOnFocus = false;
  bind_.Text(Text1, altitude,
             [](const APRS_Information& r) {
               // FixAltitude is in feet whatever unit is chosen, and only the display is
               // converted: 1000 feet is shown as 305 when the unit is metres.
               const double feet = r.FixAltitude;
               const double shown = Settings().AltitudeUnit != 0 ? RoundHalfEven(feet * kMetresPerFoot) : feet;
               return QString::fromStdString(IntText(static_cast<long long>(shown)));
             },
             [this] { CheckAltitude(); });
}

void AprsEditor::FillLists() {
  // Clicks on the grid are ignored from here until AfterLoad sets ready_ again, so no cell editor
  // can open while lists and rows are being replaced.
  ready_ = false;
  HideCellEditors();
  bind_.FillLists();
  // These labels combine a translated text with a number, for instance the text followed by
  // "1[MHz]", so they are rebuilt whenever the lists are.
  for (int k = 0; k < kAprsFreqCount; ++k)
    freqLabels_[static_cast<std::size_t>(k)]->setText(
        QString::fromStdString(GetLangText(29917) + std::to_string(k + 1) + "[MHz]"));
  QStringList heading;
  for (std::int32_t key = 299976; key <= 299979; ++key) heading << QString::fromStdString(GetLangText(key));
  MSHFlexGrid1->setHorizontalHeaderLabels(heading);
  const std::array<int, 4> widths = {500, 1000, 1500, 1000};
  // Integer division turns the widths into 33, 66, 100 and 66 pixels.
  for (int col = 0; col < 4; ++col) MSHFlexGrid1->setColumnWidth(col, widths[static_cast<std::size_t>(col)] / 15);
}

// Takes a fresh copy of the live record, which discards whatever was in aprs_. The filter entries
// are put in order before anything is shown, so the grid and a later store work from the same
// values.
void AprsEditor::ShowRecord() {
  aprs_ = std::as_const(Live()).Aprs;
  // Receive entries without a call sign are off, with SSID 16: so the grid shows them, and so
  // OK stores them.
  for (int n = 0; n < kAprsCallFilterCount; ++n) {
    AprsCallEntry& e = aprs_.AprsRxFilter(n);
    if (e.RxCall().Text().empty()) {
      e.RxEnable() = 0;
      e.RxSsid() = 16;
    }
  }
  // The starting value for the previous frequency that CheckFrequency hands to FixFreText. All
  // frequency boxes share this one value, and each accepted entry replaces it.
  prevFreq_ = aprs_.AprsTxFreq;
  bind_.ShowAll();
  // The list is set to the unit already in Settings(), so UnitChanged sees no difference and
  // leaves the altitude alone. The box was filled in that unit by ShowAll, and a conversion here
  // would be applied a second time.
  bind_.SetIndex(ComboBox1[37], Settings().AltitudeUnit != 0 ? 1 : 0);
  CheckBox1->setChecked(aprs_.AprsOptFlag() > 0);
  // The rows take their "On", "-5" and "Off" texts from the entries of ComboBox4 and ComboBox5, so
  // FillLists must have run before this. With empty lists the cells would show bare numbers.
  ShowFilterRows();
}

void AprsEditor::ShowFilterRows() {
  for (int n = 0; n < kFilterRows; ++n) {
    const AprsCallEntry& e = aprs_.AprsRxFilter(n);
    const std::array<QString, 4> cells = {QString::number(n + 1), FilterCellText(ComboBox4, e.RxEnable()),
                                          QString::fromStdString(ToUtf8(e.RxCall().View())),
                                          FilterCellText(ComboBox5, e.RxSsid())};
    for (int col = 0; col < 4; ++col) {
      // Each call makes new items; setItem hands them to the table, which deletes the ones they
      // replace. CommitFilterCell depends on every cell having an item.
      auto* item = new QTableWidgetItem(cells[static_cast<std::size_t>(col)]);
      item->setTextAlignment(Qt::AlignCenter);
      MSHFlexGrid1->setItem(n, col, item);
    }
  }
}

// Settles what depends on the loaded values and on the features that are switched on. Without
// analog APRS receive, the filter boxes and the grid are hidden, but their values stay in aprs_
// and are stored with the rest.
void AprsEditor::AfterLoad() {
  SSTab1->setEnabled(ChosenValue(ComboBox1[8], -1) != 0);
  if (!FeatureOn(Feature::Gps)) ComboBox1[8]->setEnabled(false);
  const bool receive = FeatureOn(Feature::AnalogAprsRx);
  for (QCheckBox* b : Check1) b->setVisible(receive);
  MSHFlexGrid1->setVisible(receive);
  // Row 0 means that no cell is open, so the first click or a store has nothing to commit.
  editRow_ = 0;
  editColumn_ = 0;
  // Set last, once rows and edit position are valid, because ClickCell does nothing before it.
  ready_ = true;
}

// Text that is not a number becomes 144.64 and leaves prevFreq_ as it was. Half-even rounding
// means 0.5 also counts as no frequency and stays as typed, while 0.6 goes on to FixFreText. Only
// a text that FixFreText has returned becomes the new previous frequency.
void AprsEditor::CheckFrequency(QLineEdit* box) {
  const std::string t = box->text().toStdString();
  if (!IsNumber(t)) {
    box->setText("144.64");
    return;
  }
  // A frequency that rounds to 0 stands for none.
  if (RoundHalfEven(ValueOfText(t)) == 0) return;
  const std::string fixed = FixFreText(t, prevFreq_, 1);
  box->setText(QString::fromStdString(fixed));
  prevFreq_ = ValueOfText(fixed);
}

// Unreadable text counts as 0 and a value above max is cut to it: 95.2 in the latitude box becomes
// "90.00000". Five decimals are finer than the hundredth of a minute the record holds, which is
// about 0.00017 degrees.
void AprsEditor::CheckDegrees(QLineEdit* box, double max) {
  const std::string t = box->text().toStdString();
  double v = IsNumber(t) ? ValueOfText(t) : 0.0;
  if (v > max) v = max;
  box->setText(QString::fromStdString(FormatNumber(v, "#0.00000")));
}

// Keeps identifier and call type in step. Typing 16777215 selects the all call, type 2; typing 9
// while type 2 is chosen changes it to type 1, and any type other than 2 is left as it is. An
// empty text leaves the type alone. The comparison is made on text, so it uses what FormatIdText
// returns, not the raw input.
void AprsEditor::CheckTalkGroup(int n) {
  QLineEdit* box = TextBox1[11 + n];
  QComboBox* type = ComboBox1[27 + n];
  std::string t = FormatIdText(box->text().toStdString(), 0);
  if (!t.empty() && t != kMaxTalkGroup) {
    if (ValueOfText(t) > kMaxTalkGroupValue) t = kMaxTalkGroup;
    // An all call (2) becomes a group call (1) once a talk group is typed.
    if (ChosenValue(type, -1) == 2) bind_.SetValue(type, 1);
  } else if (t == kMaxTalkGroup) {
    bind_.SetValue(type, 2);
  }
  box->setText(QString::fromStdString(t));
}

// The two upper limits are the same height: 65535 feet times 0.3048 is 19975.07 metres. Keeping
// the metre entry at 19975 means that its conversion in StoreRecord stays within the limit for
// feet.
void AprsEditor::CheckAltitude() {
  const long long v = AltitudeOf(Text1);
  if (v < 0) Text1->setText("0");
  const int unit = ComboBox1[37]->currentIndex();
  if (unit == 0 && v > 65535) Text1->setText("65535");
  if (unit == 1 && v > 19975) Text1->setText("19975");
}

void AprsEditor::UnitChanged() {
  const int unit = ComboBox1[37]->currentIndex();
  // An unchanged unit must not convert again, which matters when the list is set from code while a
  // record is shown. An index of -1, with nothing chosen, is ignored as well.
  if (unit < 0 || unit == Settings().AltitudeUnit) return;
  Settings().AltitudeUnit = static_cast<std::int16_t>(unit);
  // The factor leads into the new unit, so the box keeps the same height: 1000 feet becomes 305
  // metres. Each switch rounds to a whole number, so going back gives 1001 and not 1000.
  const double factor = unit == 0 ? kFeetPerMetre : kMetresPerFoot;
  Text1->setText(QString::fromStdString(
      IntText(static_cast<long long>(RoundHalfEven(static_cast<double>(AltitudeOf(Text1)) * factor)))));
}

// Works in a fixed order: commit the open cell, run the checks, stop if the first identifier is
// unusable, fill aprs_, and only then replace the live record. Returning false happens before the
// setup file or the live record has been touched.
bool AprsEditor::StoreRecord() {
  // A call-sign cell still open counts as the grid shows it.
  CommitFilterCell(editRow_, editColumn_);
  // These checks also run on leaving a box, but the text of a box that still has the focus may not
  // have been through them. Repeating them puts the text in its final form before it is parsed
  // below.
  CheckFrequency(TextBox1[0]);
  CheckTalkGroup(0);
  for (int k = 0; k < kAprsFreqCount; ++k) CheckFrequency(TextBox1[19 + k]);
  // Only the first report entry must hold a number. The others may be empty and are stored as 0
  // further down.
  if (!IsNumber(TextBox1[11]->text().toStdString())) {
    MsgBox(GetLangText(99130));
    return false;
  }
  CheckDegrees(TextBox1[9], 90);
  CheckDegrees(TextBox1[10], 180);
  const Dms lat = ToDms(ValueOfText(TextBox1[9]->text().toStdString()));
  const Dms lon = ToDms(ValueOfText(TextBox1[10]->text().toStdString()));

  APRS_Information& r = aprs_;
  // The bound controls are stored first, so the assignments that follow have the last word on any
  // field both would write.
  bind_.StoreAll();
  r.LatiDegree = lat.Degrees;
  r.LatiMinInt = lat.Minutes;
  r.LatiMinMark = lat.Hundredths;
  r.LongtiDegree = lon.Degrees;
  r.LongtiMinInt = lon.Minutes;
  r.LongtiMinMark = lon.Hundredths;
  for (int k = 0; k < kAprsFreqCount; ++k) r.AprsFreq[static_cast<std::size_t>(k)] = ValueOr0(TextBox1[19 + k]);
  r.AprsTxFreq = ValueOr0(TextBox1[0]);

  // A text box the user has not edited keeps its field's bytes (a text without an end, bytes
  // after it, a case the box would change): only an edited box is written back.
  auto store = [this](auto& field, const QLineEdit* box) {
    if (!bind_.Untouched(box)) field.AssignEnded(RTrimNull(Bytes(box)));
  };
  store(r.DestAdd, TextBox1[1]);
  // The check stands outside the store call, so it covers a destination that was already empty in
  // the record as well as one the user cleared.
  if (r.DestAdd.Text().empty()) r.DestAdd.AssignEnded("APZK07");
  store(r.SourceAdd, TextBox1[2]);
  if (!bind_.Untouched(TextBox1[3])) {
    // The path is split by bytes over its two fields.
    const CpText path = Bytes(TextBox1[3]);
    const std::string_view pathBytes = path.Bytes();
    r.GateAdd.AssignEnded(RTrimNull(CpView::OfBytes(pathBytes.substr(0, 20))));
    // A path of 25 bytes leaves 20 in GateAdd and 5 here. The size test empties the second field
    // for a shorter path, which also clears what a longer earlier path had left there, and it
    // keeps substr from throwing when the path has fewer than 20 bytes.
    r.GateAddEx.AssignEnded(pathBytes.size() < 21 ? CpText() : RTrimNull(CpView::OfBytes(pathBytes.substr(20, 36))));
  }
  store(r.GpsTable, TextBox1[4]);
  store(r.GpsIcon, TextBox1[5]);
  store(r.AprsTxText, TextBox1[6]);

  // Anything but the second entry counts as feet, including a list with nothing chosen. The result
  // goes to three places: the setup file, Settings() and the record's own unit byte.
  const int unit = ComboBox1[37]->currentIndex() == 1 ? 1 : 0;
  WriteProfileString(SetupFile(), kSetupSection, "highunit", std::to_string(unit));
  const long long altitude = AltitudeOf(Text1);
  // Metres are turned back into feet for the record: 305 in the box is stored as 1001, while an
  // entry in feet is stored unchanged.
  r.FixAltitude = static_cast<std::int32_t>(
      unit == 1 ? RoundHalfEven(static_cast<double>(altitude) * kFeetPerMetre) : static_cast<double>(altitude));
  Settings().AltitudeUnit = static_cast<std::int16_t>(unit);
  r.AprsAltUnit() = static_cast<std::uint8_t>(unit);
  for (int n = 0; n < kAprsReportCount; ++n) {
    const std::string id = TextBox1[11 + n]->text().trimmed().toStdString();
    r.DigiUpId1[static_cast<std::size_t>(n)] =
        id.empty() || !IsNumber(id) ? 0 : static_cast<std::int32_t>(ValueOfText(id));
  }
  // The live record is replaced in one assignment, after every field of the copy has been set, so
  // it never holds a half-stored state.
  Live().Aprs = r;
  return true;
}

// ---- The receive call-sign grid.

void AprsEditor::HideCellEditors() {
  for (QWidget* e : std::initializer_list<QWidget*>{ComboBox4, Text3, ComboBox5}) e->setVisible(false);
}

// Commits the cell that was open, then opens an editor over the clicked one. The commit has to
// come before editRow_ and editColumn_ change, or the old value would be looked up under the new
// cell. Column 0 has no editor and is only selected.
void AprsEditor::ClickCell(int row, int column) {
  if (!ready_) return;
  CommitFilterCell(editRow_, editColumn_);
  editRow_ = row;
  editColumn_ = column;
  HideCellEditors();
  if (row < 1 || row > kFilterRows) return;
  // The clicked cell is made current because CellEnter starts from the table's current cell, not
  // from editRow_.
  MSHFlexGrid1->setCurrentCell(row - 1, column);
  const QTableWidgetItem* call = MSHFlexGrid1->item(row - 1, 2);
  const bool hasCall = call && !call->text().isEmpty();
  const QRect cell = MSHFlexGrid1->visualRect(MSHFlexGrid1->model()->index(row - 1, column));
  const QString text = MSHFlexGrid1->item(row - 1, column) ? MSHFlexGrid1->item(row - 1, column)->text() : QString();
  auto open = [&](QWidget* editor) {
    editor->setGeometry(cell);
    editor->setVisible(true);
    editor->setFocus();
  };
  // The on/off and SSID cells open only for an entry with a call sign. An entry without one is
  // kept off with SSID 16, so it needs a call sign before the other two can be set.
  if ((column == 1 || column == 3) && hasCall) {
    // The cell's editor shows the entry's value, a value it offers no entry for as itself (an
    // entry made for this cell alone: the refill drops one made for another).
    QComboBox* list = column == 1 ? ComboBox4 : ComboBox5;
    const AprsCallEntry& entry = aprs_.AprsRxFilter(row - 1);
    bind_.Refill(list);
    bind_.ShowValue(list, column == 1 ? entry.RxEnable() : entry.RxSsid());
    open(list);
  } else if (column == 2) {
    Text3->setText(text);
    open(Text3);
    Text3->selectAll();
  }
}

// Moves the value of the open editor into aprs_ and into the cell's text. Positions outside
// columns 1 to 3 or the grid rows are ignored, and so is a hidden editor, so the call can be
// repeated: after a focus loss has committed and hidden the editor, a later call does nothing.
void AprsEditor::CommitFilterCell(int row, int column) {
  if (row < 1 || row > kFilterRows || column < 1 || column > 3) return;
  QWidget* editor = column == 1 ? static_cast<QWidget*>(ComboBox4) : column == 2 ? static_cast<QWidget*>(Text3) : ComboBox5;
  if (!editor->isVisible()) return;
  const int e = row - 1;
  AprsCallEntry& work = aprs_.AprsRxFilter(e);
  // The item is used without a null test because ShowFilterRows has given every cell one.
  auto cell = [&](int col, const QString& text) { MSHFlexGrid1->item(e, col)->setText(text); };
  switch (column) {
    case 1:
      work.RxEnable() = static_cast<std::int16_t>(ChosenValue(ComboBox4, work.RxEnable()));
      cell(1, FilterCellText(ComboBox4, work.RxEnable()));
      break;
    case 2: {
      const CpText call = Bytes(Text3);
      // Text3 limits the entry to six characters, while the cut here counts bytes, which can
      // differ for characters outside ASCII.
      work.RxCall().Assign(CutBytes(call, 6));
      // Clearing the call sign switches the whole entry off and updates both neighbouring cells,
      // the same rule ShowRecord applies on loading. Without it the grid could show an enabled
      // entry with no call sign.
      if (work.RxCall().Text().empty()) {
        work.RxEnable() = 0;
        work.RxSsid() = 16;
        cell(1, "Off");
        cell(3, "Off");
      }
      cell(2, Text3->text());
      break;
    }
    case 3:
      work.RxSsid() = static_cast<std::int16_t>(ChosenValue(ComboBox5, work.RxSsid()));
      cell(3, FilterCellText(ComboBox5, work.RxSsid()));
      break;
  }
}

// Enter steps to the right until column 3 and stays there. In an empty call-sign box it goes down
// a row in the same column instead, and from the last row back to the first. Only the current cell
// moves: an editor opens on a click, not on a change of the current cell.
void AprsEditor::CellEnter(QObject* editor) {
  int row = MSHFlexGrid1->currentRow();
  int column = MSHFlexGrid1->currentColumn();
  if (editor == Text3 && Text3->text().isEmpty()) {
    row = (row + 1) % kFilterRows;
  } else if (column < 3) {
    ++column;
  }
  // The table reports -1 when it has no current cell, and the lower bound turns that into the
  // first row or column.
  MSHFlexGrid1->setCurrentCell(std::max(row, 0), std::max(column, 0));
}

bool AprsEditor::eventFilter(QObject* watched, QEvent* e) {
  if (watched == ComboBox4 || watched == Text3 || watched == ComboBox5) {
    if (e->type() == QEvent::FocusOut) {
      const auto reason = static_cast<QFocusEvent*>(e)->reason();
      // Two kinds of focus loss leave the editor open: the whole window becoming inactive, and a
      // popup taking over. The drop-down list of ComboBox4 or ComboBox5 is such a popup, and
      // without this test opening it would close the editor it belongs to.
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        // Commit before hiding, since CommitFilterCell ignores an editor that is not visible.
        CommitFilterCell(editRow_, editColumn_);
        static_cast<QWidget*>(watched)->setVisible(false);
      }
    } else if (e->type() == QEvent::FocusIn) {
      if (watched == Text3) Text3->selectAll();
    } else if (e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        CellEnter(watched);
        // Enter ends here, so it does not travel on to the window and set off an action there
        // while a cell is being edited.
        return true;
      }
    }
  }
  // Focus events and other keys still reach the base class, as do the events of all other watched
  // objects.
  return RecordEditor::eventFilter(watched, e);
}

// The editor lives on the stack, so ShowEditorModal must not return before the window is closed;
// the window and its child controls are destroyed right after. If no window is active the parent
// is null and the editor opens as a window of its own.
void OpenAprsEditor() {
  AprsEditor editor(QApplication::activeWindow());
  ShowEditorModal(editor);
}

}  // namespace tz
