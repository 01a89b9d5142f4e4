/*
 * Edits two-tone signalling settings together with an encode table and a decode table. ShowRecord
 * copies the live data into work_ and decodes_, the bound fields and cell editors change those
 * copies, and StoreRecord commits what is still being typed and writes the copies back. Each grid
 * is edited through frames moved over a cell; editRow_/editCol_ and decodeRow_/decodeCol_ remember
 * whose text an editor holds, which may no longer be the grid's current cell when it is committed.
 * FillLists clears loaded_ and AfterLoad sets it, so grid signals and events raised during a load
 * neither open nor commit an editor.
 */
#include "editors/signalling/two_tone_editor.h"
#include "editors/signalling/code_refs.h"
#include "editors/common/widget_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/codeplug.h"
#include "core/xref.h"
#include "editors/signalling/code_grid.h"
#include "editors/signalling/option_texts.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "shell/quick_help.h"
#include "shell/ui/choice_lists.h"
#include "shell/ui/fillers.h"
#include "shell/ui/ui_units.h"

namespace tz {

namespace {

constexpr double kToneMin = 288.0;
constexpr double kToneMax = 3106.0;
// Lower bound applied when the single decode pair is stored; the paths that take typed tones use
// kToneMin.
constexpr double kOkToneMin = 280.0;
// One row more than there are entries: row 0 is the header, so grid row r belongs to array element
// r - 1 throughout.
constexpr int kEncodeRows = kTone2CodeCount + 1;
constexpr int kDecodeRows = kTone2DecodeCount + 1;

// Every printable character but "~" and "\".

QString TwoToneText(double hz) { return QString::fromStdString(FormatNumber(hz, "#0.0")); }
QString NameText(CpView name) { return QString::fromStdString(ToUtf8(name)); }

bool IsEnterKey(QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  // The cast relies on the type test above. Return and the keypad's Enter are separate key codes
  // in Qt, so both are tested.
  const int key = static_cast<QKeyEvent*>(e)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The durations in tenths of a second, 0.5 .. 10.0, each keeping its tenths.
ValueList Durations() {
  return [](QComboBox* l) {
    l->clear();
    // Counting whole tenths avoids the drift of adding 0.1 repeatedly; the value 5 is shown as
    // 0.5.
    for (int tenths = 5; tenths <= 100; ++tenths) AddValue(l, FormatNumber(tenths / 10.0, "#0.0"), tenths);
  };
}

}  // namespace

TwoToneEditor::TwoToneEditor(QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = ListKind::Blank, .Name = "Frm2Tone", .TitleKey = 0, .HelpNode = "Frm2ToneSetting", .SingleRecord = true, .ButtonAlign = Qt::AlignHCenter}, parent), bind_(work_, *this) {
  Build();
}

TwoToneEditor::~TwoToneEditor() = default;

QString TwoToneEditor::Title() const { return OptionText(60051); }

void TwoToneEditor::Build() {
  QWidget* content = Content();
  auto* outer = new QVBoxLayout(content);
  tabs_ = new QTabWidget(content);
  tabs_->setObjectName("SSTab1");
  // Focus can land on the tab widget or on its bar, and eventFilter commits the open decode cell
  // for either, so both are watched.
  tabs_->installEventFilter(this);
  tabs_->tabBar()->installEventFilter(this);
  outer->addWidget(tabs_);

  // Page 0: the timings and the encode grid.
  auto* page0 = new QWidget;
  auto* page0Layout = new QHBoxLayout(page0);
  auto* settings = new QGridLayout;
  page0Layout->addLayout(settings);
  static constexpr std::int32_t kLabelKeys[] = {60045, 60046, 60047, 60048, 60307};
  static constexpr const char* kHelp[] = {"1st Tone Duration", "2st Tone Duration", "Long Tone Duration", "Gap Time",
                                          "Auto Reset Time"};
  static constexpr const char* kFields[] = {"Tone1", "Tone2", "LongTone", "Interval", "ResetTime"};
  // One index ties label, help text, record field and list together. ShowRecord addresses the
  // lists by the same positions, so the three arrays and List(0) to List(4) must keep one order.
  for (int i = 0; i < 5; ++i) {
    auto* label = new QLabel(OptionText(kLabelKeys[i]), page0);
    label->setObjectName(QString("Label1_%1").arg(i));
    auto* list = list_[static_cast<std::size_t>(i)] = new QComboBox(page0);
    list->setObjectName(QString("ComboBox1_%1").arg(i));
    SetHelp(list, kHelp[i]);
    // The first three lists are durations. The fourth shows n * 100 and keeps n, so 2000 is kept
    // as 20; the fifth offers plain numbers from 0 to 250.
    ValueList values = i < 3 ? Durations()
                       : i == 3 ? ValueList([](QComboBox* l) {
                                    l->clear();
                                    for (int n = 0; n <= 20; ++n) AddValue(l, NumberText(n * 100), n);
                                  })
                                : values::Numbers(0, 250);
    // The show writes the shown entry's value into the copy, which OK stores.
    bind_.Choice(list, kFields[i], std::move(values), {}, false);
    settings->addWidget(label, i, 0, Qt::AlignRight);
    settings->addWidget(list, i, 1);
  }
  beep_ = new QCheckBox(OptionText(60312), page0);
  beep_->setObjectName("Check1");
  SetHelp(beep_, "Side Tone");
  bind_.Flag(beep_, "Beep");
  settings->addWidget(beep_, 5, 1);
  settings->setRowStretch(6, 1);

  auto* encodeArea = new QWidget(page0);
  encodeArea->setObjectName("EncodeArea");
  encodeGrid_ = NewCodeGrid(encodeArea, "MSHFlexGrid1", kEncodeRows, 4, 1, 1);
  // The grid is placed by hand, not by a layout, so the area takes the grid's size as its minimum;
  // otherwise the page layout could shrink the area and cut the grid off.
  encodeGrid_->setGeometry(0, 0, TwipsToPixels(4815), TwipsToPixels(4095));
  encodeArea->setMinimumSize(encodeGrid_->size());
  page0Layout->addWidget(encodeArea, 1);

  text1_ = new QLineEdit;
  text1_->setObjectName("Text1");
  ApplyTextRules(text1_, {admit::kDecimal, false, true, false, true, 6});
  frameText1_ = EditFrame(encodeArea, "Frame_Text1", text1_);
  text3_ = new QLineEdit;
  text3_->setObjectName("Text3");
  ApplyTextRules(text3_, {admit::kNameChars, false, true, false, true, 7});
  frameText3_ = EditFrame(encodeArea, "Frame_Text3", text3_);
  // Lets eventFilter see Enter in these fields and hand it to EncodeEnter.
  for (QLineEdit* e : {text1_, text3_}) e->installEventFilter(this);

  // Page 1: the single decode pair; hidden, but shown and stored all the same.
  auto* page1 = new QWidget;
  auto* page1Layout = new QGridLayout(page1);
  auto* ackLabel = new QLabel(OptionText(60050), page1);
  ackLabel->setObjectName("Label2_0");
  ack_ = new QComboBox(page1);
  ack_->setObjectName("ComboBox2_0");
  bind_.Choice(ack_, "Decode_ACK", OptionKeys({60057, 60058, 60059}), {}, false);
  EnterMovesOn(ack_);
  page1Layout->addWidget(ackLabel, 0, 0, Qt::AlignRight);
  page1Layout->addWidget(ack_, 0, 1);
  static constexpr const char* kToneFields[] = {"Decode_FirstTone", "Decode_SecondTone"};
  for (int i = 0; i < 2; ++i) {
    auto* label = new QLabel(OptionText(i == 0 ? 60054 : 60055), page1);
    label->setObjectName(QString("Label3_%1").arg(i));
    auto* box = decodeTone_[static_cast<std::size_t>(i)] = new QLineEdit(page1);
    box->setObjectName(QString("Text2_%1").arg(i));
    NumberField<Tone2Data> field(kToneFields[i]);
    // Leaving the field holds its number to the tone range; a text without a number (empty,
    // a lone or doubled point) counts as 0 and so becomes the lowest tone.
    bind_.Text(box, {admit::kDecimal, false, true, true, true, 6},
               [field](const Tone2Data& d) { return TwoToneText(field.Get(d)); },
               [box] {
                 // With the limits above, 100 becomes 288 and 5000 becomes 3106.
                 const std::optional<double> v = TryValueOfText(box->text().toStdString());
                 box->setText(QString::fromStdString(DoubleText(std::clamp(v.value_or(0.0), kToneMin, kToneMax))));
               });
    page1Layout->addWidget(label, 1 + i, 0, Qt::AlignRight);
    page1Layout->addWidget(box, 1 + i, 1);
  }
  page1Layout->setRowStretch(3, 1);

  // Page 2: the decode grid.
  auto* page2 = new QWidget;
  auto* page2Layout = new QVBoxLayout(page2);
  auto* decodeArea = new QWidget(page2);
  decodeArea->setObjectName("DecodeArea");
  decodeGrid_ = NewCodeGrid(decodeArea, "MSHFlexGrid2", kDecodeRows, 5, 1, 1);
  decodeGrid_->setGeometry(0, 0, TwipsToPixels(9135), TwipsToPixels(4095));
  decodeArea->setMinimumSize(decodeGrid_->size());
  // Needed for two things: Enter on the grid opens an editor, and the grid gaining focus commits
  // the open one.
  decodeGrid_->installEventFilter(this);
  page2Layout->addWidget(decodeArea);
  decodeFirst_ = new QLineEdit;
  decodeFirst_->setObjectName("Text2_2");
  decodeSecond_ = new QLineEdit;
  decodeSecond_->setObjectName("Text2_3");
  for (QLineEdit* e : {decodeFirst_, decodeSecond_}) ApplyTextRules(e, {admit::kDecimal, false, true, false, true, 6});
  text4_ = new QLineEdit;
  text4_->setObjectName("Text4");
  ApplyTextRules(text4_, {admit::kNameChars, false, true, false, true, 7});
  decodeAck_ = new QComboBox;
  decodeAck_->setObjectName("ComboBox2_1");
  frameDecodeFirst_ = EditFrame(decodeArea, "Frame_Text2_2", decodeFirst_);
  frameDecodeSecond_ = EditFrame(decodeArea, "Frame_Text2_3", decodeSecond_);
  frameCombo2_ = EditFrame(decodeArea, "Frame_Combo2", decodeAck_);
  frameText4_ = EditFrame(decodeArea, "Frame_Text4", text4_);
  for (QWidget* e : std::initializer_list<QWidget*>{decodeFirst_, decodeSecond_, decodeAck_, text4_})
    e->installEventFilter(this);

  tabs_->addTab(page0, OptionText(60043));
  tabs_->addTab(page1, OptionText(60044));
  tabs_->addTab(page2, OptionText(60044));
  // Hides by position, so the index has to follow if the pages are ever added in another order.
  tabs_->setTabVisible(1, false);

  // Both signals are needed: a click on the cell that is already current changes no cell and
  // raises cellClicked alone. When both arrive, the second run commits the cell and opens it
  // again.
  connect(encodeGrid_, &QTableWidget::currentCellChanged, this, [this] { OpenEncodeEditor(); });
  connect(encodeGrid_, &QTableWidget::cellClicked, this, [this] { OpenEncodeEditor(); });
  connect(encodeGrid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { EncodeScrolled(); });
  connect(encodeGrid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { EncodeScrolled(); });
  // Unlike the encode grid, moving the cursor here opens nothing; it takes a double click or
  // Enter, while a single click just commits the open editor.
  connect(decodeGrid_, &QTableWidget::cellDoubleClicked, this, [this] {
    if (loaded_) OpenDecodeEditor();
  });
  connect(decodeGrid_, &QTableWidget::cellClicked, this, [this] {
    if (loaded_) CommitDecodeCell();
  });
}

void TwoToneEditor::InitTone2Grids() {
  QTableWidget* e = encodeGrid_;
  e->setRowHeight(0, TwipsToPixels(500));
  e->setColumnWidth(0, TwipsToPixels(500));
  // The number column and 300 twips are taken off and the rest is shared by three columns: (4815 -
  // 500 - 300) / 3 = 1338.3, rounded to 1338.
  const int encodeWidth = static_cast<int>(std::lround((4815.0 - 500 - 300) / 3));
  for (int c = 1; c <= 3; ++c) e->setColumnWidth(c, TwipsToPixels(encodeWidth));
  QTableWidget* d = decodeGrid_;
  d->setRowHeight(0, TwipsToPixels(500));
  // The last column gets what the first four leave: they add up to 5200, so with 350 twips held
  // back it is 3585 wide.
  static constexpr int kDecodeWidths[] = {500, 1250, 1250, 2200, 9135 - 5200 - 350};
  for (int c = 0; c < 5; ++c) d->setColumnWidth(c, TwipsToPixels(kDecodeWidths[c]));
  static constexpr std::int32_t kEncodeHeads[] = {60053, 60054, 60055, 60304};
  static constexpr std::int32_t kDecodeHeads[] = {60053, 60054, 60055, 60050, 60304};
  for (QTableWidget* g : {e, d}) {
    const bool encode = g == e;
    for (int c = 0; c < g->columnCount(); ++c) {
      SetCellText(g, 0, c, OptionText(encode ? kEncodeHeads[c] : kDecodeHeads[c]));
      g->item(0, c)->setForeground(QColor(0, 0, 155));
    }
    for (int r = 1; r < g->rowCount(); ++r) {
      SetCellText(g, r, 0, QString::number(r));
      g->item(r, 0)->setForeground(QColor(0, 0, 255));
    }
    // Items are used without a null test, so each cell must already have one when this runs,
    // including cells that get no text here.
    for (int r = 0; r < g->rowCount(); ++r)
      for (int c = 0; c < g->columnCount(); ++c) g->item(r, c)->setTextAlignment(Qt::AlignCenter);
  }
}

void TwoToneEditor::FillLists() {
  // Has to come first: hiding a focused editor below can move the focus to a grid, and with the
  // flag still set that would commit an old cell.
  loaded_ = false;
  // Row 0 means that no cell is being edited; both commit functions return on it. Without the
  // reset, text left from the previous load could be written into the newly loaded entries.
  editRow_ = editCol_ = 0;
  decodeRow_ = decodeCol_ = 0;
  for (QFrame* f : {frameText1_, frameText3_, frameDecodeFirst_, frameDecodeSecond_, frameCombo2_, frameText4_})
    f->hide();
  // Runs before the copy below, which needs the entries ack_ gets here.
  bind_.FillLists();
  // The grid's response editor offers the same texts as the decode-response list.
  CopyComboList(ack_, decodeAck_);
  InitTone2Grids();
}

// Looks the value up by item data in decodeAck_, so that list must be filled before any decode row
// is drawn.
QString TwoToneEditor::ResponseText(std::int32_t value) const {
  // As the response list offers it; a value it has no entry for as itself.
  const int at = PositionOfValue(decodeAck_, value);
  return at >= 0 ? QString::fromStdString(RTrimNull(decodeAck_->itemText(at).toStdString())) : QString::number(value);
}

void TwoToneEditor::ShowValue(QComboBox* list, std::int32_t value) {
  bind_.SetIndex(list, PositionShowingValue(list, value));
}

void TwoToneEditor::ShowRecord() {
  // Both copies are complete before the first row is drawn, because the row functions read work_
  // and decodes_ and not the live data.
  work_ = Live().RadioData.Tone2Data;
  const auto& live = Live().Tone2Decodes;
  for (int i = 0; i < kTone2DecodeCount; ++i) decodes_[static_cast<std::size_t>(i)] = live[i];

  for (int r = 1; r < kEncodeRows; ++r) ShowEncodeRow(r);
  // Each list shows what the record holds: a value no entry holds as itself.
  ShowValue(List(0), work_.Tone1);
  ShowValue(List(1), work_.Tone2);
  ShowValue(List(2), work_.LongTone);
  ShowValue(List(3), work_.Interval);
  ShowValue(List(4), work_.ResetTime);
  bind_.Show(beep_);
  ShowValue(ack_, work_.Decode_ACK);
  bind_.Show(DecodeTone(0));
  bind_.Show(DecodeTone(1));
  for (int r = 1; r < kDecodeRows; ++r) ShowDecodeRow(r);
}

void TwoToneEditor::AfterLoad() { loaded_ = true; }

void TwoToneEditor::ShowEncodeRow(int row) {
  const tone2inf& t = work_.tone2inf[static_cast<std::size_t>(row - 1)];
  // An unused entry is drawn blank even though its tones may still be in the record.
  const bool used = t.Valid > 0;
  SetCellText(encodeGrid_, row, 1, used ? TwoToneText(t.FirstTone) : QString());
  // A second tone below 1 counts as none, so a stored 0 gives an empty cell and not "0.0".
  SetCellText(encodeGrid_, row, 2, used && t.SecondTone >= 1 ? TwoToneText(t.SecondTone) : QString());
  SetCellText(encodeGrid_, row, 3, used ? NameText(t.ToneShow.View()) : QString());
}

void TwoToneEditor::ShowDecodeRow(int row) {
  const Tone2_Decode& t = decodes_[static_cast<std::size_t>(row - 1)];
  const bool used = t.Valid > 0;
  SetCellText(decodeGrid_, row, 1, used ? TwoToneText(t.FirstTone) : QString());
  SetCellText(decodeGrid_, row, 2, used && t.SecondTone >= 1 ? TwoToneText(t.SecondTone) : QString());
  SetCellText(decodeGrid_, row, 3, used ? ResponseText(t.Decode_ACK) : QString());
  SetCellText(decodeGrid_, row, 4, used ? NameText(t.ToneShow.View()) : QString());
}

// Runs on each cursor move and click: it commits the cell edited before, then loads the shared
// editor for the new one.
void TwoToneEditor::OpenEncodeEditor() {
  if (!loaded_) return;
  const int row = encodeGrid_->currentRow(), col = encodeGrid_->currentColumn();
  if (row < 1 || col < 1 || col > 3) return;
  // A row takes its first tone first, unless that tone was just typed and not yet committed.
  if (col >= 2 && CellText(encodeGrid_, row, 1).isEmpty()) {
    // A typed first tone reaches the grid when it is committed, so on the way from column 1 to
    // column 2 the cell may still look empty. Reading text1_ itself keeps the cursor from being
    // sent back.
    const bool typedFirst = editRow_ == row && editCol_ == 1 && IsNumber(text1_->text().toStdString());
    if (!typedFirst) {
      // Changing the current cell raises currentCellChanged, which runs this function again for
      // column 1; hence the return straight after.
      encodeGrid_->setCurrentCell(row, 1);
      return;
    }
  }
  // Must come before editRow_, editCol_ and the editor's text change, or the old text would be
  // lost or land in the new cell.
  CommitEncodeCell(editRow_, editCol_);
  editRow_ = row;
  editCol_ = col;
  frameText1_->hide();
  frameText3_->hide();
  QFrame* frame = col == 3 ? frameText3_ : frameText1_;
  QLineEdit* editor = col == 3 ? text3_ : text1_;
  editor->setText(CellText(encodeGrid_, row, col));
  MoveEditFrame(this, frame, encodeGrid_);
  frame->show();
  frame->raise();
  editor->setFocus();
  editor->selectAll();
}

void TwoToneEditor::CommitEncodeCell(int row, int col) {
  // Covers the state after a load, when no cell has been opened yet.
  if (row < 1 || col < 1) return;
  tone2inf& t = work_.tone2inf[static_cast<std::size_t>(row - 1)];
  if (col == 3) {
    // The grid shows the text as UTF-8 while the entry stores it through FromUtf8, the counterpart
    // of the ToUtf8 in NameText.
    const std::string name = RTrimNull(text3_->text().toStdString());
    SetCellText(encodeGrid_, row, 3, QString::fromStdString(name));
    t.ToneShow.Assign(FromUtf8(name));
    return;
  }
  // Stays 0 when the text holds no number. A typed number is clamped to at least 288, so v != 0
  // below means exactly that a number was entered; even a typed 0 becomes 288.
  double v = 0;
  if (const std::optional<double> typed = TryValueOfText(text1_->text().toStdString())) {
    v = std::clamp(*typed, kToneMin, kToneMax);
    SetCellText(encodeGrid_, row, col, TwoToneText(v));
  } else {
    SetCellText(encodeGrid_, row, col, {});
    // Without a first tone the row is unused, so the other cells are blanked too, as ShowEncodeRow
    // would draw it.
    if (col == 1) {
      SetCellText(encodeGrid_, row, 2, {});
      SetCellText(encodeGrid_, row, 3, {});
    }
  }
  if (col == 1) {
    if (v != 0) {
      t.Valid = 1;
      t.FirstTone = v;
    } else {
      // The entry keeps its tones; only its use and its name go.
      t.Valid = 0;
      t.ToneShow.Assign("");
    }
  } else {
    // An emptied cell stores 0, which is drawn as no second tone. Valid is left alone: the first
    // tone by itself decides whether the entry is in use.
    t.SecondTone = v;
  }
}

void TwoToneEditor::MoveEncodeCursor(int row, int col) {
  // Moving past the last row goes round to the first entry, not to the header.
  if (row >= kEncodeRows) row = 1;
  // The move itself commits the old cell and opens the next editor, by way of currentCellChanged.
  encodeGrid_->setCurrentCell(row, col);
}

// Enter walks a row through columns 1, 2 and 3 and then goes to column 1 of the next row.
void TwoToneEditor::EncodeEnter(QLineEdit* editor) {
  const int row = encodeGrid_->currentRow(), col = encodeGrid_->currentColumn();
  if (editor == text3_) {
    MoveEncodeCursor(row + 1, 1);
    return;
  }
  // An empty first tone leaves nothing to fill in the rest of the row, so the cursor goes straight
  // to the next entry.
  if (text1_->text().isEmpty() && col == 1) {
    MoveEncodeCursor(row + 1, 1);
    return;
  }
  // Writes the first tone into the grid before the move, so OpenEncodeEditor finds column 1 filled
  // when it opens column 2.
  if (col == 1) CommitEncodeCell(editRow_, editCol_);
  if (col < encodeGrid_->columnCount() - 1)
    MoveEncodeCursor(row, col + 1);
  else
    MoveEncodeCursor(row + 1, 1);
}

void TwoToneEditor::EncodeScrolled() {
  // The editor would stay over a cell that moved: commit it and hide it, tone or name. The
  // cell committed is the editor's own: a cursor move scrolls the grid after the current
  // cell has already changed.
  if (frameText1_->isHidden() && frameText3_->isHidden()) return;
  // The remembered cell is not reset, so a later commit may write the same text to the same cell
  // again, with the same result.
  CommitEncodeCell(editRow_, editCol_);
  frameText1_->hide();
  frameText3_->hide();
}

// Null for column 0 and anything outside the grid's editable columns; CommitDecodeCell takes it as
// nothing to commit.
QWidget* TwoToneEditor::DecodeFrame(int col) const {
  switch (col) {
    case 1: return frameDecodeFirst_;
    case 2: return frameDecodeSecond_;
    case 3: return frameCombo2_;
    case 4: return frameText4_;
    default: return nullptr;
  }
}

// Does not commit an editor that is still open; it relies on the grid's click or focus handling
// having run CommitDecodeCell before.
void TwoToneEditor::OpenDecodeEditor() {
  int row = decodeGrid_->currentRow(), col = decodeGrid_->currentColumn();
  if (row < 1) return;
  decodeRow_ = row;
  // A row takes its first tone first here too. No editor opens on a cursor move in this grid, so
  // col is set by hand and the function carries on with column 1.
  if (col >= 2 && CellText(decodeGrid_, row, 1).isEmpty()) {
    decodeGrid_->setCurrentCell(row, 1);
    col = 1;
  }
  if (col < 1 || col > 4) return;
  decodeCol_ = col;
  const QString cell = CellText(decodeGrid_, row, col);
  QWidget* focus = nullptr;
  switch (col) {
    case 1: decodeFirst_->setText(cell); focus = decodeFirst_; break;
    case 2: decodeSecond_->setText(cell); focus = decodeSecond_; break;
    case 3: {
      // The entry's response, a value the list has no entry for as itself (an entry made for
      // this cell alone: the refill drops one made for another, or the settings list's own).
      decodeAck_->clear();
      for (int i = 0; i < ack_->count(); ++i)
        if (!IsKeptValue(ack_, i)) decodeAck_->addItem(ack_->itemText(i), ack_->itemData(i));
      decodeAck_->setCurrentIndex(PositionShowingValue(decodeAck_, decodes_[static_cast<std::size_t>(row - 1)].Decode_ACK));
      focus = decodeAck_;
      break;
    }
    default: text4_->setText(cell); focus = text4_; break;
  }
  QWidget* frame = DecodeFrame(col);
  MoveEditFrame(this, frame, decodeGrid_);
  frame->show();
  frame->raise();
  focus->setFocus();
  if (auto* box = qobject_cast<QLineEdit*>(focus)) box->selectAll();
}

// Several events can ask for the same commit: a click, a focus change or storing the record. The
// first one hides the frame, and the hidden test turns the rest into no-ops.
void TwoToneEditor::CommitDecodeCell() {
  QWidget* frame = DecodeFrame(decodeCol_);
  if (decodeRow_ < 1 || !frame || frame->isHidden()) return;
  // Hidden before the values are written because this can pass the focus to the grid, whose
  // FocusIn calls this function again; the nested call then finds the frame hidden and returns.
  frame->hide();
  const int row = decodeRow_;
  Tone2_Decode& e = decodes_[static_cast<std::size_t>(row - 1)];
  switch (decodeCol_) {
    case 1:
      if (const std::optional<double> typed = TryValueOfText(decodeFirst_->text().toStdString())) {
        const double v = std::clamp(*typed, kToneMin, kToneMax);
        e.Valid = 1;
        e.FirstTone = v;
        SetCellText(decodeGrid_, row, 1, TwoToneText(v));
        // A row that was not in use had a blank response cell, so the response the entry already
        // holds is shown now.
        SetCellText(decodeGrid_, row, 3, ResponseText(e.Decode_ACK));
      } else {
        // The entry keeps its tones, response and name; it is only no longer in use.
        for (int c = 1; c <= 4; ++c) SetCellText(decodeGrid_, row, c, {});
        e.Valid = 0;
      }
      break;
    case 2: {
      double v = TryValueOfText(decodeSecond_->text().toStdString()).value_or(0.0);
      // Numbers below 1 are kept as typed and drawn as no tone, so 0 removes the second tone; 100
      // is raised to 288.
      if (v >= 1) v = std::clamp(v, kToneMin, kToneMax);
      e.SecondTone = v;
      SetCellText(decodeGrid_, row, 2, v >= 1 ? TwoToneText(v) : QString());
      break;
    }
    case 3:
      e.Decode_ACK = static_cast<std::uint8_t>(ChosenValue(decodeAck_, e.Decode_ACK));
      SetCellText(decodeGrid_, row, 3, ResponseText(e.Decode_ACK));
      break;
    default: {
      const std::string name = RTrimNull(text4_->text().toStdString());
      SetCellText(decodeGrid_, row, 4, QString::fromStdString(name));
      e.ToneShow.Assign(FromUtf8(name));
      break;
    }
  }
}

bool TwoToneEditor::eventFilter(QObject* watched, QEvent* e) {
  if (loaded_) {
    if (IsEnterKey(e)) {
      if (watched == text1_ || watched == text3_) {
        // Returning true afterwards ends the key event here, so the line edit does not handle
        // Enter as well.
        EncodeEnter(static_cast<QLineEdit*>(watched));
        return true;
      }
      if (watched == decodeFirst_ || watched == decodeSecond_ || watched == text4_ || watched == decodeAck_) {
        // Enter commits indirectly: giving the grid the focus raises FocusIn, which reaches the
        // branch below.
        decodeGrid_->setFocus();
        return true;
      }
      if (watched == decodeGrid_) {
        OpenDecodeEditor();
        return true;
      }
    } else if (e->type() == QEvent::FocusIn && (watched == decodeGrid_ || watched == tabs_ || watched == tabs_->tabBar())) {
      // The tab widget and its bar count as well, so going to the tabs commits the cell. Encode
      // cells are not handled here; they are committed by a cursor move, a scroll or StoreRecord.
      CommitDecodeCell();
    }
  }
  return RecordEditor::eventFilter(watched, e);
}

QString TwoToneEditor::ClampDecodeToneText(const QString& text) {
  const std::optional<double> v = TryValueOfText(text.toStdString());
  // A text without a number gives 2000 here, whereas leaving the field treats it as 0 and clamps
  // it up.
  if (!v) return QStringLiteral("2000");
  return QString::fromStdString(DoubleText(std::clamp(*v, kOkToneMin, kToneMax)));
}

bool TwoToneEditor::StoreRecord() {
  for (int i = 0; i < 2; ++i) {
    QLineEdit* box = DecodeTone(i);
    // The box shows one decimal, so reading an untouched one back could round a stored tone that
    // has finer digits.
    if (bind_.Untouched(box)) continue;  // a tone left as shown keeps its value
    box->setText(ClampDecodeToneText(box->text()));
    (i == 0 ? work_.Decode_FirstTone : work_.Decode_SecondTone) = ValueOfText(box->text().toStdString());
  }
  // Text still sitting in an open cell editor is not in the copies yet; both commits must precede
  // the write to the live data.
  CommitEncodeCell(editRow_, editCol_);
  CommitDecodeCell();
  // Taken before the live data changes, because the reference update after the write is given the
  // earlier state.
  const ToneCodesInUse before = ToneCodesInUseNow();
  Live().RadioData.Tone2Data = work_;
  auto& live = Live().Tone2Decodes;
  // The decode entries are kept apart from Tone2Data in the live data, so assigning work_ does not
  // cover them.
  for (int i = 0; i < kTone2DecodeCount; ++i) live[i] = decodes_[static_cast<std::size_t>(i)];
  UpdateToneCodeRefsAfter(before);
  return true;
}

}  // namespace tz
