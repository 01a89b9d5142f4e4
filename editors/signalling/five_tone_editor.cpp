/*
 * Edits the 5-tone settings in a working copy and puts them into the live record from StoreRecord.
 * FillLists empties the state and fills the lists, ShowRecord copies the record and shows it, and
 * AfterLoad notes what storing the untouched controls would give; they need to run in that order.
 * At OK that note separates edited fields from untouched ones, which get back what the record
 * held. Grid cells are edited in floating controls over the grid, and one frame shows the info
 * codes in turn, so both must be committed before the working copy is read.
 */
#include "editors/signalling/five_tone_editor.h"
#include "editors/common/kept_fields.h"
#include "editors/signalling/code_refs.h"
#include "editors/common/widget_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/codeplug.h"
#include "core/edit_state.h"
#include "core/lang.h"
#include "core/signal_lookups.h"
#include "core/signal_text.h"
#include "core/xref.h"
#include "shell/ui/text_rules.h"
#include "editors/common/value_lists.h"
#include "editors/signalling/code_grid.h"
#include "editors/signalling/five_tone_codes.h"
#include "editors/signalling/five_tone_dialogs.h"
#include "editors/signalling/option_texts.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/prompt.h"
#include "shell/dialogs/window_services.h"
#include "shell/quick_help.h"
#include "shell/ui/choice_lists.h"
#include "shell/ui/fillers.h"
#include "shell/ui/ui_language.h"
#include "shell/ui/ui_units.h"

namespace tz {

namespace {

// Row 0 is the header, so entry n is grid row n and element n - 1 of the record's array.
constexpr int kToneRows = kTone5CodeCount + 1;
constexpr int kCols = 6;
constexpr const char* kExtraEntry = "KeptValue";
// Every printable character but "~" and "\".
constexpr std::string_view kPrintable =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Both Enter keys count, the main one and the one on the keypad.
bool IsEnterPress(QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(e)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Drops the entry a list was given for a value none of its entries stands for.
void DropKeptEntry(QComboBox* list) {
  // Goes from the end to the start, because removing an entry moves the later ones up. UserRole +
  // 1 is the mark SelectOrKeep puts on an entry it adds.
  for (int i = list->count() - 1; i >= 0; --i)
    if (list->itemData(i, Qt::UserRole + 1).toBool()) list->removeItem(i);
}

// Selects the entry of `value`; a value no entry stands for gets an entry of its own with
// `text`, so that it is shown and stored back unless another entry is picked.
void SelectOrKeep(QComboBox* list, std::int32_t value, const QString& text) {
  // Three cases: a value with a regular entry is just selected; a kept entry that already shows
  // the value stays; otherwise the old kept entry goes and a new one is added. For a time of 85
  // that the list does not have, an entry "85" is added; a following 90, missing too, replaces it.
  int at = PositionOfValue(list, value);
  if (at < 0 || list->itemData(at, Qt::UserRole + 1).toBool()) {
    const int current = list->currentIndex();
    if (current >= 0 && list->itemData(current, Qt::UserRole + 1).toBool() && at == current) return;
    DropKeptEntry(list);
    // Looked up again, because dropping the kept entry may have removed the position found before
    // or moved it.
    at = PositionOfValue(list, value);
    if (at < 0) {
      AddValue(list, text, value);
      at = list->count() - 1;
      list->setItemData(at, true, Qt::UserRole + 1);
    }
  }
  list->setCurrentIndex(at);
}

// Takes the name from the standards table, then from ToneStandardName, and shows the bare number
// if neither has one. Tone5_SaveData compares grid text with this result, so the two must use the
// same function.
QString StandardName(int code) {
  if (code >= 0 && code < kToneStandardCount) return QString::fromLatin1(ToneStandards()[At(code)].Name);
  const std::string name = ToneStandardName(static_cast<std::int16_t>(code));
  return name.empty() ? QString::number(code) : Q(name);
}

// Responses 0..2 have the texts 60057..60059; a higher value is shown as its number.
QString ResponseText(int value) { return value <= 2 ? OptionText(60057 + value) : QString::number(value); }

}  // namespace

FiveToneEditor::FiveToneEditor(QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = ListKind::Blank, .Name = "Frm5Tone", .TitleKey = 0, .HelpNode = "Frm5ToneSetting", .SingleRecord = true}, parent),
      work_(EditCopies().EditTone5) {
  Build();
}

FiveToneEditor::~FiveToneEditor() = default;

QString FiveToneEditor::Title() const { return OptionText(60052); }

// Gives the floating frame that edits a grid column. Columns 0 and 1, the number and the kind,
// have no editor and give nullptr.
QFrame* FiveToneEditor::EditorFrame(int col) const {
  switch (col) {
    case 2: return frameText3_;
    case 3: return frameCombo2_;
    case 4: return frameCombo3_;
    case 5: return frameText6_;
    default: return nullptr;
  }
}

// Creates the controls and connects their rules once, from the constructor. Their captions and
// list entries come later, from FillLists, so the controls are still without text here.
void FiveToneEditor::Build() {
  QWidget* content = Content();
  auto* outer = new QHBoxLayout(content);
  auto* main = new QVBoxLayout;
  outer->addLayout(main, 1);
  auto newList = [](QWidget* parent, const QString& name, const char* help) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    if (help) SetHelp(list, help);
    EnterMovesOn(list);
    return list;
  };
  auto newLabel = [](QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
  };

  // Decode and info-code frames side by side.
  auto* top = new QHBoxLayout;
  main->addLayout(top);
  auto* decode = new QGroupBox(content);
  decode->setProperty(kTagProperty, "99463");
  decode->setObjectName("Frame4");
  auto* decodeGrid = new QGridLayout(decode);
  label5_[0] = newLabel(decode, "Label5_0");
  text2_ = new QLineEdit(decode);
  text2_->setObjectName("Text2");
  SetHelp(text2_, "Self ID");
  ApplyTextRules(text2_, {admit::kDigits, false, true, true, true, 7});
  decodeGrid->addWidget(label5_[0], 0, 0, Qt::AlignRight);
  decodeGrid->addWidget(text2_, 0, 1);
  static constexpr const char* kHelp[] = {nullptr,
                                          "Decode Standard",
                                          "Decoding Response",
                                          "Time of Decode Tone",
                                          "Pretime",
                                          "Auto Reset Time",
                                          "Time-lapse After Encode",
                                          "PTT ID Pause Time",
                                          "First Delay",
                                          "Stop Time",
                                          "Stop Code",
                                          "Decode Time",
                                          "First Delay Time After Stop"};
  for (int i = 1; i <= 12; ++i) {
    // Created under the content widget for simplicity of the loop: the layouts below move 1, 2, 3
    // and 11 into the decode frame and the others into the encode frame.
    label5_[At(i)] = newLabel(content, QString("Label5_%1").arg(i));
    lists_.ComboBox1[At(i)] = newList(content, QString("ComboBox1_%1").arg(i), kHelp[i]);
  }
  int row = 1;
  for (int i : {1, 2, 3, 11}) {
    decodeGrid->addWidget(label5_[At(i)], row, 0, Qt::AlignRight);
    decodeGrid->addWidget(List1(i), row++, 1);
  }
  label5_[13] = newLabel(decode, "Label5_13");
  auto* switchRow = new QHBoxLayout;
  // Switch k stands for bit k of the digit mask, in showing as in storing.
  for (int k = 0; k < 7; ++k) {
    switches_[At(k)] = new QCheckBox(decode);
    switches_[At(k)]->setObjectName(QString("CheckBox1_%1").arg(k));
    switchRow->addWidget(switches_[At(k)]);
  }
  decodeGrid->addWidget(label5_[13], row, 0, Qt::AlignRight);
  decodeGrid->addLayout(switchRow, row++, 1);
  check2_ = new QCheckBox(decode);
  check2_->setObjectName("Check2");
  SetHelp(check2_, "Side Tone");
  decodeGrid->addWidget(check2_, row, 1);
  top->addWidget(decode);

  auto* info = new QGroupBox(content);
  info->setObjectName("Frame2");
  auto* infoLayout = new QGridLayout(info);
  label3_ = newLabel(info, "Label3");
  lists_.ComboBox6 = newList(info, "ComboBox6", "Information ID No.");
  infoLayout->addWidget(label3_, 0, 0, Qt::AlignRight);
  infoLayout->addWidget(lists_.ComboBox6, 0, 1);
  frame3_ = new QGroupBox(info);
  frame3_->setObjectName("Frame3");
  auto* inner = new QGridLayout(frame3_);
  static constexpr const char* kInfoHelp[] = {"Function Option", "Decoding Response"};
  for (int i = 0; i < 4; ++i) label4_[At(i)] = newLabel(frame3_, QString("Label4_%1").arg(i));
  for (int i = 0; i < 2; ++i) {
    combo7_[At(i)] = newList(frame3_, QString("ComboBox7_%1").arg(i), kInfoHelp[i]);
    inner->addWidget(label4_[At(i)], i, 0, Qt::AlignRight);
    inner->addWidget(combo7_[At(i)], i, 1);
  }
  text5_ = new QLineEdit(frame3_);
  text5_->setObjectName("Text5");
  SetHelp(text5_, "Information ID");
  ApplyTextRules(text5_, {admit::kHex, true, true, true, true, 12});
  text7_ = new QLineEdit(frame3_);
  text7_->setObjectName("Text7");
  SetHelp(text7_, "Function Name");
  ApplyTextRules(text7_, {kPrintable, false, false, false, true, 7});
  inner->addWidget(label4_[2], 2, 0, Qt::AlignRight);
  inner->addWidget(text5_, 2, 1);
  inner->addWidget(label4_[3], 3, 0, Qt::AlignRight);
  inner->addWidget(text7_, 3, 1);
  infoLayout->addWidget(frame3_, 1, 0, 1, 2);
  top->addWidget(info);

  // The encode timings in two columns.
  auto* encode = new QGroupBox(content);
  encode->setProperty(kTagProperty, "99464");
  encode->setObjectName("Frame5");
  auto* encodeGrid = new QGridLayout(encode);
  row = 0;
  for (int i : {4, 5, 6, 7}) {
    encodeGrid->addWidget(label5_[At(i)], row, 0, Qt::AlignRight);
    encodeGrid->addWidget(List1(i), row++, 1);
  }
  row = 0;
  // The stop code (10) stands above the stop time (9), because the code decides whether the time
  // can be set.
  for (int i : {8, 10, 9, 12}) {
    encodeGrid->addWidget(label5_[At(i)], row, 2, Qt::AlignRight);
    encodeGrid->addWidget(List1(i), row++, 3);
  }
  check1_ = new QCheckBox(encode);
  check1_->setObjectName("Check1");
  SetHelp(check1_, "Side Tone");
  encodeGrid->addWidget(check1_, row, 3);
  main->addWidget(encode);

  // The code grid with its floating editors.
  auto* gridArea = new QWidget(content);
  gridArea->setObjectName("GridArea");
  grid_ = NewCodeGrid(gridArea, "MSHFlexGrid1", kToneRows, kCols, 1, 2);
  // The grid has a fixed place and no layout, so that the editor frames can float above it in the
  // same parent.
  grid_->setGeometry(0, 0, TwipsToPixels(10800), TwipsToPixels(3600));
  gridArea->setMinimumSize(grid_->size());
  main->addWidget(gridArea);
  // The four cell editors are wrapped in frames below. Whether such a frame is visible is what
  // tells CommitGridCell that a cell is being edited.
  text3_ = new QLineEdit;
  text3_->setObjectName("Text3");
  ApplyTextRules(text3_, {admit::kHex, true, true, false, true, 40});
  text6_ = new QLineEdit;
  text6_->setObjectName("Text6");
  ApplyTextRules(text6_, {admit::kNameChars, false, true, false, true, 7});
  lists_.ComboBox2 = new QComboBox;
  lists_.ComboBox2->setObjectName("ComboBox2");
  lists_.ComboBox3 = new QComboBox;
  lists_.ComboBox3->setObjectName("ComboBox3");
  frameText3_ = EditFrame(gridArea, "Frame_Text3", text3_);
  frameCombo2_ = EditFrame(gridArea, "Frame_Combo2", lists_.ComboBox2);
  frameCombo3_ = EditFrame(gridArea, "Frame_Combo3", lists_.ComboBox3);
  frameText6_ = EditFrame(gridArea, "Frame_Text6", text6_);
  for (QWidget* w : std::initializer_list<QWidget*>{text3_, text6_, lists_.ComboBox2, lists_.ComboBox3})
    w->installEventFilter(this);

  // The button row: special call and the hidden user-standard button before OK and Cancel.
  command_[0] = new QPushButton(content);
  command_[0]->setObjectName("Command1");
  command_[3] = new QPushButton(content);
  command_[3]->setObjectName("Command4");
  command_[3]->setVisible(false);
  AddRowButton(command_[0]);
  AddRowButton(command_[3]);

  // The PTT ID begin and end codes.
  auto* ptt = new QHBoxLayout;
  static constexpr const char* kPttHelp[] = {"PTT ID Starting - Encode ID", "PTT ID Ending - Encode ID"};
  for (int i = 0; i < 2; ++i) {
    auto* f = frame1_[At(i)] = new QGroupBox(content);
    f->setObjectName(QString("Frame1_%1").arg(i));
    auto* l = new QGridLayout(f);
    // Buttons 1 and 2 belong to the begin and end codes. Button numbers 0..2 are also the targets
    // passed to OpenSpecial.
    command_[At(i + 1)] = new QPushButton(f);
    command_[At(i + 1)]->setObjectName(QString("Command%1").arg(i + 2));
    label2_[At(i)] = newLabel(f, QString("Label2_%1").arg(i));
    text4_[At(i)] = new QLineEdit(f);
    text4_[At(i)]->setObjectName(QString("Text4_%1").arg(i));
    SetHelp(text4_[At(i)], kPttHelp[i]);
    ApplyTextRules(text4_[At(i)], {admit::kHex, true, true, true, true, 24});
    lists_.ComboBox4[At(i)] = newList(f, QString("ComboBox4_%1").arg(i), nullptr);
    lists_.ComboBox5[At(i)] = newList(f, QString("ComboBox5_%1").arg(i), nullptr);
    l->addWidget(command_[At(i + 1)], 0, 0, 1, 2);
    l->addWidget(label2_[At(i)], 1, 0, Qt::AlignRight);
    l->addWidget(text4_[At(i)], 1, 1);
    l->addWidget(lists_.ComboBox4[At(i)], 2, 0);
    l->addWidget(lists_.ComboBox5[At(i)], 2, 1);
    ptt->addWidget(f);
    AddLeaveRule(text4_[At(i)], [this, i] { PttCodeLeft(i); });
  }
  main->addLayout(ptt);

  text1_ = new QPlainTextEdit(content);
  text1_->setObjectName("Text1");
  text1_->setReadOnly(true);
  text1_->setMinimumWidth(TwipsToPixels(2600));
  outer->addWidget(text1_);

  AddLeaveRule(text2_, [this] { OwnIdLeft(); });

  // The change rules run when a selection really changes, the user's or the show's.
  connect(List1(1), &QComboBox::currentIndexChanged, this, [this] { DecodeStandardChanged(); });
  // The stop time can be set while the stop code is other than 0.
  connect(List1(10), &QComboBox::currentIndexChanged, this,
          [this] { List1(9)->setEnabled(ChosenValue(List1(10), 0) != 0); });
  for (int i = 0; i < 2; ++i)
    connect(lists_.ComboBox4[At(i)], &QComboBox::currentIndexChanged, this, [this, i] { PttStandardChanged(i); });
  connect(lists_.ComboBox2, &QComboBox::currentIndexChanged, this, [this] { GridStandardChanged(); });
  connect(lists_.ComboBox6, &QComboBox::currentIndexChanged, this, [this] { InfoNumberChanged(); });
  connect(combo7_[0], &QComboBox::currentIndexChanged, this, [this] { InfoFunctionChanged(); });
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { GridDoubleClicked(); });
  // A floating editor would stay in place while its cell scrolls away. The commit comes before the
  // hiding, because CommitGridCell ignores a hidden frame.
  auto scrolled = [this] {
    CommitGridCell(curRow_, curCol_);
    HideEditors();
  };
  connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
  connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
  connect(command_[0], &QPushButton::clicked, this, [this] { OpenSpecial(0); });
  connect(command_[1], &QPushButton::clicked, this, [this] { OpenSpecial(1); });
  connect(command_[2], &QPushButton::clicked, this, [this] { OpenSpecial(2); });
  connect(command_[3], &QPushButton::clicked, this, [this] { OpenUserStandard(); });
}

// Sets the texts in the current language and also refills the response and function lists.
// Clearing and filling those lists changes their selection, so FillLists calls this with the
// signals of the function list blocked.
void FiveToneEditor::ApplyCaptions() {
  command_[3]->setText(Q(GetLangText(3104)));
  // The direct reads of section OPTION, in the window's order.
  label5_[0]->setText(OptionText(60072));
  SetCellText(grid_, 0, 3, OptionText(60061));
  label5_[1]->setText(Q(GetLangText(3004)));
  label5_[2]->setText(OptionText(60070));
  label5_[3]->setText(OptionText(60071));
  const QString responses[] = {OptionText(60057), OptionText(60058), OptionText(60059)};
  for (QComboBox* list : {List1(2), combo7_[1]}) {
    list->clear();
    // The index doubles as the stored response value.
    for (int i = 0; i < 3; ++i) AddValue(list, responses[i], i);
  }
  SetCellText(grid_, 0, 0, OptionText(60053));
  SetCellText(grid_, 0, 1, OptionText(60062));
  const QString code = OptionText(60079);
  SetCellText(grid_, 0, 2, code);
  label2_[0]->setText(code);
  label2_[1]->setText(code);
  frame1_[0]->setTitle(OptionText(60302));
  frame1_[1]->setTitle(OptionText(60303));
  SetCellText(grid_, 0, 4, OptionText(60080));
  SetCellText(grid_, 0, 5, OptionText(60305));
  static constexpr std::pair<int, std::int32_t> kLabels[] = {{4, 60081},  {5, 60307},  {6, 60308},  {7, 60309},
                                                             {8, 60310},  {9, 60311},  {10, 60314}, {11, 60315},
                                                             {12, 60316}, {13, 60317}};
  for (const auto& [i, key] : kLabels) label5_[At(i)]->setText(OptionText(key));
  check1_->setText(OptionText(60312));
  check2_->setText(OptionText(60319));
  const QString special = OptionText(60062);
  for (int i = 0; i < 3; ++i) command_[At(i)]->setText(special);
  label3_->setText(OptionText(60095));
  label4_[0]->setText(OptionText(60096));
  label4_[1]->setText(OptionText(60070));
  label4_[2]->setText(OptionText(60097));
  label4_[3]->setText(OptionText(60306));
  combo7_[0]->clear();
  int f = 0;
  // The position of a key becomes the function number stored in CodeType, 0..6. InfoCodeRefusals
  // tests for 3, 4 and 5 by number, so the order of these keys must not change.
  for (std::int32_t key : {60098, 60075, 60074, 60069, 60093, 60082, 60099}) AddValue(combo7_[0], OptionText(key), f++);
  for (int c = 0; c < kCols; ++c) grid_->item(0, c)->setTextAlignment(Qt::AlignCenter);
}

void FiveToneEditor::FillLists() {
  // Until AfterLoad sets it again, a double click opens no cell editor.
  loaded_ = false;
  // No cell and no info code is being edited now. With row 0 CommitGridCell returns at once, and
  // with info code 0 InfoNumberChanged saves nothing, so contents left in the controls cannot get
  // into the working copy.
  curRow_ = curCol_ = curInfo_ = 0;
  HideEditors();
  // Clearing and filling these lists would run the change rules, which write tone times and info
  // codes. The blockers last to the end of the method.
  const QSignalBlocker b1(List1(1)), b2(lists_.ComboBox2), b3(lists_.ComboBox4[0]), b4(lists_.ComboBox4[1]),
      b5(lists_.ComboBox6), b6(combo7_[0]), b7(List1(10));
  ApplyCaptions();
  InitCBList_5Tone(lists_);
  InitGrid_5Tone(grid_);
  // Qt reports a selection only if the index really changes. From -1, showing even the first entry
  // is a change, so the rules run for the record about to be shown: selecting info code 1 then
  // fills its frame.
  for (QComboBox* list : {List1(1), lists_.ComboBox2, lists_.ComboBox4[0], lists_.ComboBox4[1], lists_.ComboBox6,
                          combo7_[0], List1(10)})
    list->setCurrentIndex(-1);
}

void FiveToneEditor::ShowRecord() {
  // work_ is edited from here on, while held_ stays as the record was, for the fields left alone.
  work_ = Live().RadioData.Tone5Data;
  held_ = work_;
  // The notes on shown info codes belong to the previous load; SaveInfoCode must not put their
  // values into this record.
  infoShown_.fill(false);
  Tone5_ShowData();
}

void FiveToneEditor::AfterLoad() {
  loaded_ = true;
  // What the store makes of the controls as shown: the fields that come out so again at OK
  // were left alone and keep what the record held.
  const Tone5Data shown = work_;
  Tone5_SaveData();
  if (curInfo_ > 0) SaveInfoCode(curInfo_);
  asShown_ = work_;
  // The trial store may have rewritten codes and times. Without this step ChangedBeyondControls
  // would see a difference the user never made.
  work_ = shown;
  loadedWork_ = work_;
}

// The info codes the frame has left, the ANI separator of the special call and the
// user-defined standard live in the working copy alone.
bool FiveToneEditor::ChangedBeyondControls() const { return !FieldsEqual(work_, loadedWork_); }

void FiveToneEditor::Tone5_ShowData() {
  Tone5Data& t = work_;
  // Goes first, because ShowRow takes the own ID from this box to recognise ANI codes.
  text2_->setText(Q(ToUtf8(t.UncodeTones2.View())));
  // Selecting a standard runs DecodeStandardChanged, which sets the tone time list and the time
  // lists of both PTT ID codes. The record's own times must therefore be shown after it, here and
  // in ShowCodeBox.
  SelectOrKeep(List1(1), t.UncodeToneSet, StandardName(t.UncodeToneSet));
  SelectOrKeep(List1(2), t.UncodeAck, ResponseText(t.UncodeAck));
  // Every list shows what the record holds: a value no entry holds as its number.
  const auto show = [](QComboBox* list, std::int32_t v) { SelectOrKeep(list, v, QString::number(v)); };
  show(List1(3), t.UncodeToneLong);
  show(List1(4), t.EncodeDelay);
  show(List1(5), t.UncodeResetTime);
  show(List1(6), t.EndTM);
  show(List1(7), t.LockOutTM);
  show(List1(8), t.FirstDelay);
  show(List1(9), t.StopTime);
  show(List1(10), t.StopTimeCode);
  // Set here as well, because showing the same stop code again changes no index and so does not
  // run the connected rule.
  List1(9)->setEnabled(ChosenValue(List1(10), 0) != 0);  // a stop code not off, a kept one too
  show(List1(11), t.DecodeTime);
  show(List1(12), t.FirstDelayAfterStop);
  check1_->setChecked(t.Beep > 0);
  check2_->setChecked(t.ShowAnyId() > 0);
  // A mask of 5 checks switches 0 and 2.
  for (int k = 0; k < 7; ++k) switches_[At(k)]->setChecked((t.UncodeDigitMask() >> k) & 1);
  // Coming from another number, this runs InfoNumberChanged, which saves the frame's code before
  // showing the first. If the first is already selected nothing runs and the frame keeps its
  // contents.
  lists_.ComboBox6->setCurrentIndex(0);
  for (int r = 1; r < kToneRows; ++r) ShowRow(r);
  ShowCodeBox(0);
  ShowCodeBox(1);
}

void FiveToneEditor::ShowRow(int row) {
  Tone5Info& e = work_.Tone5Info[At(row - 1)];
  // An entry's count above 40 or standard above 15 is taken as 0 in the working copy. held_ still
  // has the stored number, which comes back at OK if the field was left alone.
  if (e.ToneCount > 40) e.ToneCount = 0;
  if (e.ToneSet > 15) e.ToneSet = 0;
  // A row without a valid entry shows what a new one starts with: standard 0 and a tone time of
  // 70. Tone5_SaveData reads these cells back for such rows too.
  if (e.Valid > 0) {
    const CodeRowText text = EncodeRowText(e, RTrimNull(text2_->text().toStdString()),
                                           OptionText(60073).toStdString(), OptionText(60084).toStdString());
    SetCellText(grid_, row, 1, Q(text.Kind));
    SetCellText(grid_, row, 2, Q(text.Code));
    SetCellText(grid_, row, 3, StandardName(e.ToneSet));
    SetCellText(grid_, row, 4, QString::number(e.ToneLong));
    SetCellText(grid_, row, 5, Q(ToUtf8(e.ToneShow.View())));
  } else {
    SetCellText(grid_, row, 1, {});
    SetCellText(grid_, row, 2, {});
    SetCellText(grid_, row, 3, StandardName(0));
    SetCellText(grid_, row, 4, "70");
    SetCellText(grid_, row, 5, {});
  }
}

void FiveToneEditor::ShowCodeBox(int i) {
  Tone5Info& c = i == 0 ? work_.Tone5InfoStart : work_.Tone5InfoEnd;
  if (c.ToneCount > 40) c.ToneCount = 0;
  if (c.ToneSet > 15) c.ToneSet = 0;
  const std::string t = ToUtf8(c.Tones.View());
  // Leading spaces are cut off. For a text without any other symbol the search gives npos, and min
  // turns that into the text's length, so substr returns an empty text instead of throwing.
  text4_[At(i)]->setText(Q(PlainCodeText(t.substr(std::min(t.find_first_not_of(' '), t.size())), c.ToneCount)));
  // Comes before the time, because a change of standard sets the time list to the standard's own
  // time.
  SelectOrKeep(lists_.ComboBox4[At(i)], c.ToneSet, StandardName(c.ToneSet));
  // A code never given a tone time (0) shows a new code's; one the list has no entry for is
  // shown and kept as it is.
  if (c.ToneLong == 0) SelectComboValue(lists_.ComboBox5[At(i)], 70);
  else SelectOrKeep(lists_.ComboBox5[At(i)], c.ToneLong, QString::number(c.ToneLong));
}

// Stores one PTT ID code from its controls. The count is taken after normalising, so it matches
// the stored symbols and not the typed text. A list without a selection gives standard 0 or time
// 70.
void FiveToneEditor::StoreCodeBox(int i) {
  Tone5Info& c = i == 0 ? work_.Tone5InfoStart : work_.Tone5InfoEnd;
  const std::string code = NormaliseToneCode(text4_[At(i)]->text().toStdString());
  c.Tones.Assign(FromUtf8(code));
  c.ToneCount = static_cast<std::uint8_t>(code.size());
  c.ToneSet = static_cast<std::uint8_t>(ChosenValue(lists_.ComboBox4[At(i)], 0));
  c.ToneLong = static_cast<std::uint8_t>(ChosenValue(lists_.ComboBox5[At(i)], 70));
}

// Reads the controls into the working copy, then brings the encode codes into line with the own
// ID. The open cell editor and the info frame are not read here: StoreRecord commits the first
// before this call and saves the second after it. A list without a selection gives the second
// argument of ChosenValue.
void FiveToneEditor::Tone5_SaveData() {
  Tone5Data& t = work_;
  const std::string own = text2_->text().toStdString();
  t.UncodeTones2.Assign(FromUtf8(own));
  t.UncodeToneCount = static_cast<std::uint8_t>(own.size());
  auto byte = [](std::int32_t v) { return static_cast<std::uint8_t>(v); };
  t.UncodeToneSet = byte(ChosenValue(List1(1), 0));
  t.UncodeAck = byte(ChosenValue(List1(2), 0));
  t.UncodeToneLong = byte(ChosenValue(List1(3), 70));
  t.EncodeDelay = byte(ChosenValue(List1(4), 1));
  t.UncodeResetTime = byte(ChosenValue(List1(5), 0));
  t.EndTM = byte(ChosenValue(List1(6), 1));
  // Switch k sets bit k, so switches 0 and 2 give 1 + 4 = 5.
  int mask = 0;
  for (int k = 0; k < 7; ++k)
    if (switches_[At(k)]->isChecked()) mask |= 1 << k;
  t.UncodeDigitMask() = static_cast<std::int16_t>(mask);
  t.LockOutTM = byte(ChosenValue(List1(7), 0));
  t.FirstDelay = static_cast<std::int16_t>(ChosenValue(List1(8), 1));
  t.StopTimeCode = static_cast<std::int16_t>(ChosenValue(List1(10), 0));
  t.StopTime = static_cast<std::int16_t>(ChosenValue(List1(9), 0));
  t.DecodeTime = static_cast<std::int16_t>(ChosenValue(List1(11), 0));
  t.FirstDelayAfterStop = static_cast<std::int16_t>(ChosenValue(List1(12), 0));
  t.Beep = check1_->isChecked() ? 1 : 0;
  t.ShowAnyId() = check2_->isChecked() ? 1 : 0;
  StoreCodeBox(0);
  StoreCodeBox(1);
  // A view of the field just assigned: it has to be taken after the new own ID is stored, and the
  // field must not change while the rows are rewritten.
  const CpView own7 = t.UncodeTones2.Raw();
  for (int r = 1; r < kToneRows; ++r) {
    Tone5Info& e = t.Tone5Info[At(r - 1)];
    // This is where a "SelfID" placeholder from the special call dialog becomes the own ID, and
    // where the count is set to match the stored symbols.
    RewriteEncodeCode(e, own7, own);
    // A standard the lists have no entry for keeps its number while its name is shown.
    const QString standard = CellText(grid_, r, 3);
    // The cell holds a name, which is turned back into its number. A name without a number leaves
    // ToneSet alone if it is how that number is shown; any other text gives standard 0.
    const int named = ToneStandardNumber(standard.toStdString());
    if (named >= 0) e.ToneSet = static_cast<std::uint8_t>(named);
    else if (standard != StandardName(e.ToneSet)) e.ToneSet = 0;
    // The tone time the cell shows: the record's own, or one its list or a standard gave.
    const std::optional<double> len = TryValueOfText(CellText(grid_, r, 4).toStdString());
    // A text that is no number, or one outside 0..255, leaves the stored time as it was, since the
    // field is one byte.
    if (len && *len >= 0 && *len <= 255) e.ToneLong = static_cast<std::uint8_t>(RoundHalfEven(*len));
    e.ToneShow.Assign(FromUtf8(RTrimNull(CellText(grid_, r, 5).toStdString())));
  }
}

bool FiveToneEditor::StoreRecord() {
  // Has to come first: Tone5_SaveData reads standard, time and name from the cells, and text still
  // in a floating editor is not there yet.
  CommitGridCell(curRow_, curCol_);
  Tone5_SaveData();
  // The info code now in the frame is saved before the check below, which looks at the working
  // copy alone.
  if (curInfo_ > 0) SaveInfoCode(curInfo_);
  // A field that comes out as in asShown_ was not edited and gets the value of held_, even one the
  // controls could not show.
  KeepFieldsLeft(work_, asShown_, held_);
  // A start or end code given its symbols here that never had a tone time takes the one its
  // list shows: no code goes to the radio with tones of 0 ms.
  for (int i = 0; i < 2; ++i) {
    // Example: the record has no code and time 0, and the list shows 70. The user types "12345"
    // and leaves the list alone, so KeepFieldsLeft has put back 0. The symbols differ from held_,
    // so the time becomes 70 here. With the symbols unchanged it stays 0.
    Tone5Info& c = i == 0 ? work_.Tone5InfoStart : work_.Tone5InfoEnd;
    const Tone5Info& was = i == 0 ? held_.Tone5InfoStart : held_.Tone5InfoEnd;
    if (c.ToneLong == 0 && c.ToneCount > 0 && !FieldsEqual(c.Tones, was.Tones))
      c.ToneLong = static_cast<std::uint8_t>(ChosenValue(lists_.ComboBox5[At(i)], 70));
  }
  // A refusal ends the store before the live record is touched.
  if (!IsInfoKillStunWakenOK()) return false;
  // The codes in use must be collected before the record is overwritten, because the references
  // are updated by comparison with this earlier state.
  const ToneCodesInUse before = ToneCodesInUseNow();
  Live().RadioData.Tone5Data = work_;
  UpdateToneCodeRefsAfter(before);
  return true;
}

// The info codes.

Tone5Infomation2 FiveToneEditor::FrameInfoCode(const Tone5Infomation2& from) const {
  // Starts from the given code, so that fields without a control in the frame keep their values.
  // Does not change the working copy, which lets ShowInfoCode use it for its note of the untouched
  // state.
  Tone5Infomation2 c = from;
  c.CodeType = static_cast<std::uint8_t>(ChosenValue(combo7_[0], 0));
  c.UncodeAck = static_cast<std::uint8_t>(ChosenValue(combo7_[1], 0));
  const std::string code = text5_->text().toStdString();
  c.Tones.Assign(FromUtf8(code));
  c.ToneCount = static_cast<std::uint8_t>(code.size());
  c.ToneShow.Assign(FromUtf8(RTrimNull(text7_->text().toStdString())));
  return c;
}

void FiveToneEditor::SaveInfoCode(int id) {
  // Info codes are counted from 1; 0 means that none is in the frame.
  if (id < 1 || id > kTone5InfoCodeCount) return;
  const std::size_t k = At(id - 1);
  Tone5Infomation2 c = FrameInfoCode(work_.Tone5Infomation2[k]);
  // Example: for function 6 the name box is empty even if the record has a name. Storing it gives
  // an empty name, the same as noted when the code was shown, so the held name comes back.
  if (infoShown_[k]) KeepFieldsLeft(c, infoAsShown_[k], infoHeld_[k]);
  work_.Tone5Infomation2[k] = c;
}

void FiveToneEditor::ShowInfoCode() {
  const int n = lists_.ComboBox6->currentIndex() + 1;
  if (n < 1 || n > kTone5InfoCodeCount) return;
  const Tone5Infomation2& c = work_.Tone5Infomation2[At(n - 1)];
  // The function goes first, because changing it rebuilds the response list and may choose a
  // response. The stored response is selected afterwards and so has the last word.
  SelectOrKeep(combo7_[0], c.CodeType, QString::number(c.CodeType));
  SelectOrKeep(combo7_[1], c.UncodeAck, ResponseText(c.UncodeAck));
  // The stored count decides how many symbols are shown, up to 13; a count of 0 shows an empty
  // box.
  text5_->setText(c.ToneCount
                      ? Q(ToUtf8(c.Tones.Raw().substr(0, std::min<std::size_t>(c.ToneCount, 13))))
                      : QString());
  // Functions 0 and 6 have no name, so a stored one is not shown. InfoFunctionChanged uses the
  // same condition to disable the box.
  const int f = ChosenValue(combo7_[0], 0);
  text7_->setText(f == 0 || f == 6 ? QString() : Q(ToUtf8(c.ToneShow.View())));
  // What the frame stores of the code as shown, before the user touches it.
  const std::size_t k = At(n - 1);
  // Has to follow the filling of the controls, since FrameInfoCode reads them. The held value is
  // the working copy's: a code edited earlier and shown again has that edit as its new starting
  // point.
  infoHeld_[k] = c;
  infoAsShown_[k] = FrameInfoCode(c);
  infoShown_[k] = true;
}

void FiveToneEditor::InfoNumberChanged() {
  // The frame still holds the code of the previous number, so it is saved under that number before
  // curInfo_ moves on.
  if (curInfo_ > 0) SaveInfoCode(curInfo_);
  curInfo_ = lists_.ComboBox6->currentIndex() + 1;
  frame3_->setTitle(Q(GetLangText(3005)) + lists_.ComboBox6->currentText());
  ShowInfoCode();
}

// Fits the response list and the name box to the chosen function. It runs for the user's choice
// and also while ShowInfoCode shows a code, which then puts the stored response in place of the
// one chosen here.
void FiveToneEditor::InfoFunctionChanged() {
  QComboBox* response = combo7_[1];
  // Both are read before the list is cleared. An index of -1 is remembered so that a list without
  // a selection stays so, and does not turn into response 0.
  const int hadEntry = response->currentIndex();
  const std::int32_t r = ChosenValue(response, 0);
  {
    const QSignalBlocker block(response);
    response->clear();
    for (int i = 0; i < 3; ++i) AddValue(response, OptionText(60057 + i), i);
    if (hadEntry >= 0) SelectOrKeep(response, r, ResponseText(r));
    else response->setCurrentIndex(-1);
  }
  const int f = ChosenValue(combo7_[0], 0);
  if (f == 2 || f == 6) {
    // Functions 2 and 6 have the fixed response 0, so the list is locked.
    response->setCurrentIndex(0);
    response->setEnabled(false);
  } else if (f == 1) {
    response->setEnabled(true);
    // Function 1 offers just the first two responses and starts with the first.
    response->clear();
    for (int i = 0; i < 2; ++i) AddValue(response, OptionText(60057 + i), i);
    response->setCurrentIndex(0);
  } else if (f >= 3 && f <= 5) {
    // Functions 3 to 5, the kill, stun and wake-up codes, have the fixed response 2. The full list
    // built above is needed for that index to exist.
    response->setCurrentIndex(2);
    response->setEnabled(false);
  } else {
    // Function 0, or a function without an entry: the response stays as it was.
    response->setEnabled(true);
  }
  const bool noName = f == 0 || f == 6;
  text7_->setEnabled(!noName);
  // A name typed before is lost when the function changes to 0 or 6; going back to another
  // function does not restore it.
  if (noName) text7_->clear();
}

bool FiveToneEditor::IsInfoKillStunWakenOK() {
  // There may be two reasons at once, and each gets its own message before the store is refused.
  const std::vector<std::int32_t> refusals = InfoCodeRefusals(work_);
  for (std::int32_t key : refusals) MsgBox(OptionText(key).toStdString());
  return refusals.empty();
}

// The standards and tone times.

void FiveToneEditor::DecodeStandardChanged() {
  // Shows the standard's tones, then passes its tone time on: first to the decode time, and from
  // there to both PTT ID codes. A time picked by hand in those lists is overwritten, so code that
  // sets them has to do it after the standard.
  ShowToneSetInfo(text1_, List1(1)->currentText(), work_);
  SelectComboValue(List1(3), ToneStandardTime(List1(1)->currentText().toStdString()));
  for (QComboBox* list : lists_.ComboBox5) SelectComboValue(list, ChosenValue(List1(3), 70));
}

void FiveToneEditor::PttStandardChanged(int i) {
  // Affects the time of this one code. Nothing goes into the working copy yet; StoreCodeBox reads
  // both lists later.
  QComboBox* list = lists_.ComboBox4[At(i)];
  SelectComboValue(lists_.ComboBox5[At(i)], ToneStandardTime(list->currentText().toStdString()));
  ShowToneSetInfo(text1_, list->currentText(), work_);
}

void FiveToneEditor::GridStandardChanged() {
  // With no row being edited the selection belongs to no entry, as after FillLists.
  if (curRow_ < 1) return;
  const QString name = lists_.ComboBox2->currentText();
  ShowToneSetInfo(text1_, name, work_);
  const int time = ToneStandardTime(name.toStdString());
  // The time goes into the entry and its cell at once, while the standard itself waits for
  // CommitGridCell. The cell has to be set too, because Tone5_SaveData takes the time from there.
  work_.Tone5Info[At(curRow_ - 1)].ToneLong = static_cast<std::uint8_t>(time);
  SetCellText(grid_, curRow_, 4, QString::number(time));
}

// The grid.

void FiveToneEditor::HideEditors() {
  // Stores nothing on its own account. A caller that wants the typed text has to commit first,
  // because CommitGridCell skips hidden frames.
  for (QFrame* f : {frameText3_, frameCombo2_, frameCombo3_, frameText6_}) f->hide();
}

void FiveToneEditor::GridDoubleClicked() {
  const int r = grid_->currentRow(), c = grid_->currentColumn();
  // The header row and a grid without a current cell are ignored.
  if (r < 1 || c < 0) return;
  // A special call cannot be edited as text. With OK the entry is emptied and its kind cleared, so
  // the checks below let the plain code editor open; with Cancel the kind remains and the later
  // test for it returns.
  if (c == 2 && !CellText(grid_, r, 1).isEmpty() &&
      MsgBox("Reset Special Call of this channel,OK or Not?", Buttons::OkCancel) == Answer::Ok) {
    Tone5Info& e = work_.Tone5Info[At(r - 1)];
    e.ToneCount = 0;
    e.Tones.Assign("");
    SetCellText(grid_, r, 1, {});
    SetCellText(grid_, r, 2, {});
  }
  if (!loaded_) return;
  // This cell is already the current edit, so its text is not loaded again.
  if (r == curRow_ && c == curCol_) return;
  if (!CellText(grid_, r, 1).isEmpty() && c == 2) return;
  // The cell being left is stored while curRow_ and curCol_ still name it.
  CommitGridCell(curRow_, curCol_);
  // Standard, time and name can be edited once the entry has a code. A PTT ID entry shows an empty
  // code column although it has one, so it is let through by its kind.
  if (c >= 3 && c <= 5 && CellText(grid_, r, 2).isEmpty() && CellText(grid_, r, 1) != "PTTID") return;
  curRow_ = r;
  curCol_ = c;
  HideEditors();
  QFrame* frame = EditorFrame(c);
  // Columns 0 and 1 get no editor, but the cell left before them has been committed all the same.
  if (!frame) return;
  const QString cell = CellText(grid_, r, c);
  MoveEditFrame(this, frame, grid_);
  frame->show();
  switch (c) {
    case 2:
    case 5: {
      QLineEdit* box = c == 2 ? text3_ : text6_;
      box->setText(cell);
      box->setFocus();
      box->selectAll();
      break;
    }
    case 3:
    case 4: {
      QComboBox* list = c == 3 ? lists_.ComboBox2 : lists_.ComboBox3;
      // An entry kept for another row's standard must not be offered for this one.
      DropKeptEntry(list);
      // The list is matched by the cell's text. An empty cell selects the first entry, and so does
      // a text the list does not have, unless it names the entry's own standard.
      const int at = cell.isEmpty() ? 0 : list->findText(cell);
      const std::uint8_t kept = work_.Tone5Info[At(r - 1)].ToneSet;
      // A standard without an entry of its own is offered as it is shown.
      if (at < 0 && c == 3 && cell == StandardName(kept)) SelectOrKeep(list, kept, cell);
      else list->setCurrentIndex(std::max(at, 0));
      list->setFocus();
      break;
    }
    default: break;
  }
}

void FiveToneEditor::CommitGridCell(int row, int col) {
  // Row 0 means that nothing is being edited, and columns below 2 have no editor.
  if (col < 2 || row < 1 || row > kTone5CodeCount) return;
  Tone5Info& e = work_.Tone5Info[At(row - 1)];
  QString v;
  // Each branch asks whether its frame is visible, so committing a cell again after its editor was
  // hidden changes nothing. Callers can therefore commit without knowing whether an editor is
  // open.
  if (col == 2 && frameText3_->isVisible()) {
    const std::string code = NormaliseToneCode(text3_->text().toStdString());
    e.Tones.Assign(FromUtf8(code));
    e.ToneCount = static_cast<std::uint8_t>(code.size());
    // An empty code makes the entry invalid, and ShowRow then shows the row with its starting
    // values.
    e.Valid = code.empty() ? 0 : 1;
    // The cell gets the normalised code, which may differ from what was typed.
    v = Q(code);
  } else if (col == 3 && frameCombo2_->isVisible()) {
    v = lists_.ComboBox2->currentText();
    e.ToneSet = static_cast<std::uint8_t>(ChosenValue(lists_.ComboBox2, 0));
    // An entry without a time gets 70 here, before the cell is read back as a number; an empty
    // text would give 0.
    if (CellText(grid_, row, 4).isEmpty()) SetCellText(grid_, row, 4, "70");
    e.ToneLong = static_cast<std::uint8_t>(CellText(grid_, row, 4).toInt());
  } else if (col == 4 && frameCombo3_->isVisible()) {
    v = lists_.ComboBox3->currentText();
    e.ToneLong = static_cast<std::uint8_t>(v.toInt());
  } else if (col == 5 && frameText6_->isVisible()) {
    v = Q(RTrimNull(text6_->text().toStdString()));
    e.ToneShow.Assign(FromUtf8(v.toStdString()));
  } else {
    return;
  }
  SetCellText(grid_, row, col, v);
}

void FiveToneEditor::MoveGridCursor(int row, int col) {
  // Past the last entry it goes back to the first. This moves the current cell alone; editors are
  // opened by GridDoubleClicked.
  if (row > kTone5CodeCount) row = 1;
  grid_->setCurrentCell(row, std::clamp(col, 1, kCols - 1));
}

void FiveToneEditor::InListLeft(QComboBox* list) {
  // Commits while the frame is still visible; hidden first, the choice would be lost.
  CommitGridCell(curRow_, curCol_);
  (list == lists_.ComboBox2 ? frameCombo2_ : frameCombo3_)->hide();
}

bool FiveToneEditor::eventFilter(QObject* watched, QEvent* e) {
  // Enter moves through the grid in reading order: from code, standard and so on to the right, and
  // from the time or the name to the next row. Returning true keeps the key from going further,
  // for example to a default button.
  if (IsEnterPress(e)) {
    const int row = grid_->currentRow(), col = grid_->currentColumn();
    if (watched == text3_) {
      // Enter at the last column keeps the current cell there.
      if (text3_->text().isEmpty()) MoveGridCursor(row + 1, col);
      else MoveGridCursor(row, std::min(col + 1, kCols - 1));
      return true;
    }
    if (watched == text6_) {
      MoveGridCursor(row + 1, 1);
      return true;
    }
    if (watched == lists_.ComboBox2) {
      MoveGridCursor(row, std::min(col + 1, kCols - 1));
      return true;
    }
    if (watched == lists_.ComboBox3) {
      MoveGridCursor(row + 1, 2);
      return true;
    }
  }
  // Opening a list's drop-down also takes the focus, with the popup reason. Without this test the
  // list would be committed and hidden the moment it is opened.
  if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
    if (watched == text3_ || watched == text6_) {
      // The frame must still be visible for the commit. curRow_ and curCol_ stay as they are, but
      // with the frame hidden a later commit does nothing.
      CommitGridCell(curRow_, curCol_);
      (watched == text3_ ? frameText3_ : frameText6_)->hide();
    } else if (watched == lists_.ComboBox2 || watched == lists_.ComboBox3) {
      InListLeft(static_cast<QComboBox*>(watched));
    }
  }
  return RecordEditor::eventFilter(watched, e);
}

// The text boxes' leave rules.

void FiveToneEditor::OwnIdLeft() {
  // Carries a new own ID into the codes and redraws the window. With own ID "67890", an entry
  // "12345SelfID" is stored as "1234567890".
  work_.UncodeTones2.Assign(FromUtf8(text2_->text().toStdString()));
  if (frameText3_->isVisible()) {
    // A code still being typed has to be in the working copy before Tone5_SaveData rewrites the
    // entries and the rows are redrawn. Row 0 then marks the edit as finished, so the cell can be
    // opened again.
    CommitGridCell(curRow_, curCol_);
    frameText3_->hide();
    curRow_ = 0;
  }
  // The order matters: storing first puts the other controls' edits into the working copy, and
  // showing would otherwise overwrite them with older values.
  Tone5_SaveData();
  Tone5_ShowData();
}

void FiveToneEditor::PttCodeLeft(int i) {
  CommitGridCell(curRow_, curCol_);
  QLineEdit* box = text4_[At(i)];
  // Changes the box alone; the code reaches the working copy when StoreCodeBox runs.
  box->setText(Q(NormaliseToneCode(box->text().toStdString())));
}

// The dialogs.

void FiveToneEditor::OpenSpecial(int target) {
  // The dialog may write into the entry whose code is being edited. If that editor were committed
  // afterwards, its old text would replace the composed code, so it is finished first. The PTT ID
  // targets do not write to the grid.
  if (target == 0 && frameText3_->isVisible()) {
    CommitGridCell(curRow_, curCol_);
    frameText3_->hide();
    curRow_ = 0;
  }
  FiveToneSpecialDialog dialog(*this, target);
  ExecModal(dialog);
}

void FiveToneEditor::OpenUserStandard() {
  {
    // The dialog writes into work_ directly on OK, so there is no result to fetch.
    FiveToneUserStandardDialog dialog(work_, this);
    ExecModal(dialog);
  }
  // The description is refreshed with the decode standard, because the frequencies it lists may be
  // the ones just edited.
  ShowToneSetInfo(text1_, List1(1)->currentText(), work_);
}

void FiveToneEditor::SetSpecialEntry(int entry, const std::string& code, const QString& kind, const QString& rowText) {
  // Entries are counted from 1, which is also their grid row; a number outside the grid is
  // ignored.
  if (entry < 1 || entry > kTone5CodeCount) return;
  Tone5Info& e = work_.Tone5Info[At(entry - 1)];
  // Limited to 255 so that the one-byte count cannot wrap round. For a code with the placeholder
  // this count is provisional; Tone5_SaveData sets it again after putting in the own ID.
  e.ToneCount = static_cast<std::uint8_t>(std::min<std::size_t>(code.size(), 255));
  e.Tones.Assign(FromUtf8(code));
  e.Valid = code.empty() ? 0 : 1;
  // The row shows the dialog's text rather than the stored code. Standard, time and name are left
  // as they were.
  SetCellText(grid_, entry, 1, kind);
  SetCellText(grid_, entry, 2, rowText);
}

}  // namespace tz
