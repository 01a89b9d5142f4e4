/*
 * Edits the one-touch record in three grids, one per tab: quick calls, status texts and hot keys.
 * ShowRecord loads the live record into copy_ and builds the cells from it. A double click lays a
 * hidden editor frame over the cell, and CommitEdit takes its value into copy_ and redraws the
 * row. The event filter calls CommitEdit when the focus reaches a grid, the tab bar or one of the
 * two buttons, and StoreRecord calls it once more before it writes copy_ back. editedGrid_,
 * editedRow_ and editedColumn_ link an open editor to its cell, so they must be set whenever a
 * frame is shown.
 */
#include "editors/contacts/one_touch_editor.h"
#include "editors/common/widget_text.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/codeplug.h"
#include "core/field_values.h"
#include "core/filler_queries.h"
#include "core/lang.h"
#include "core/lookups.h"
#include "core/xref.h"
#include "core/signal_lookups.h"
#include "editors/common/record_binder.h"
#include "shell/ui/text_rules.h"
#include "editors/common/value_lists.h"
#include "platform/codepage.h"
#include "platform/fixed_text.h"
#include "shell/quick_help.h"
#include "shell/ui/cell_fit.h"
#include "shell/ui/ui_language.h"
#include "shell/ui/ui_units.h"

namespace tz {

namespace {

constexpr std::int32_t kOneTouchNoneKey = 30350;
constexpr int kStatusBytes = 32;
// Both counts include the heading row and the number column: 5 rows hold 4 quick calls, 33 hold 32
// status texts and 25 hold 24 hot keys. Row r stands for entry r - 1, so a larger count here would
// index past the quick call or status table unless that table grows too.
constexpr std::array<int, 3> kRows = {5, 33, 25};
constexpr std::array<int, 3> kColumns = {3, 2, 7};
// Marks whether a double click may open an editor on the cell. It is separate from the item's Qt
// flags, which SetCellEnabled leaves alone.
constexpr int kEnabledRole = Qt::UserRole + 10;


// The entry with the text, else the first.
void FindListText(QComboBox* list, const QString& text) {
  const int at = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  // An empty list has no first entry, so it gets index -1, nothing chosen.
  list->setCurrentIndex(at >= 0 ? at : (list->count() > 0 ? 0 : -1));
}

// The entry with the text, else none.
void SelectListText(QComboBox* list, const QString& text) {
  // A missing text gives -1, which clears the choice. A number that is no longer offered is thus
  // not silently replaced by the first entry.
  list->setCurrentIndex(list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// Returns a filler bound to `kind`; the code numbers are read when the filler runs, not when it is
// made. Kinds 1, 2 and 3 list the DTMF, two-tone and five-tone codes, and any other kind leaves
// the none entry alone.
ValueList OneTouchCodeNumbers(std::int16_t kind) {
  return [kind](QComboBox* list) {
    list->clear();
    AddValue(list, GetLangText(kOneTouchNoneKey), 0);
    std::vector<std::int32_t> numbers;
    if (kind == 1) numbers = DtmfCodeNumbers();
    else if (kind == 2) numbers = Tone2CodeNumbers();
    else if (kind == 3) numbers = Tone5CodeNumbers();
    for (std::int32_t n : numbers) AddValue(list, std::to_string(n), n);
  };
}

}  // namespace

OneTouchEditor::OneTouchEditor(QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = ListKind::Blank, .Name = "Frm_OneKey", .TitleKey = 30300, .HelpNode = "FrmHotKey", .SingleRecord = true}, parent) {
  Build();
}

OneTouchEditor::~OneTouchEditor() = default;

// The grids come first because each editor frame becomes a child of a grid's viewport. The loop
// index g is at once the tab, the grid and the column of kRows and kColumns, so the three must
// stay in the same order.
void OneTouchEditor::Build() {
  QWidget* content = Content();
  auto* outer = new QVBoxLayout(content);
  tabs_ = new QTabWidget(content);
  tabs_->setObjectName("SSTab1");
  outer->addWidget(tabs_, 1);
  for (int g = 0; g < 3; ++g) {
    auto* page = new QWidget;
    page->setProperty(kTagProperty, QString::number(30301 + g));
    auto* layout = new QVBoxLayout(page);
    auto* grid = new QTableWidget(kRows[static_cast<std::size_t>(g)], kColumns[static_cast<std::size_t>(g)], page);
    grid->setObjectName(QString("MSHFlexGrid1_%1").arg(g));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Qt's own cell editing stays off, since a double click opens one of the frames built below
    // instead.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setRowHeight(0, TwipsToPixels(500));
    grid->setColumnWidth(0, TwipsToPixels(g == kHotKeyGrid ? 900 : 600));
    if (g == kStatusGrid) grid->setColumnWidth(1, TwipsToPixels(5000));
    if (g == kHotKeyGrid) grid->setColumnWidth(6, TwipsToPixels(5000));
    KeepCellsFitted(grid);
    layout->addWidget(grid);
    tabs_->addTab(page, QString());
    grids_[static_cast<std::size_t>(g)] = grid;
    // Focus arriving at a watched widget is the signal to take a pending edit; the tab bar and the
    // two buttons are watched below for the same reason.
    grid->installEventFilter(this);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this, g](int r, int c) { MSHFlexGrid1_DblClick(g, r, c); });
  }
  tabs_->tabBar()->installEventFilter(this);
  connect(tabs_, &QTabWidget::tabBarClicked, this, [this] { ShowTabHelp(); });
  OkButton()->installEventFilter(this);
  CancelButton()->installEventFilter(this);

  // The cell editors: each control fills its frame, which lies over the cell edited.
  auto frameFor = [](QTableWidget* grid, QWidget* control, const QString& name) {
    // With the viewport as parent, the frame shares the coordinates of visualItemRect and is
    // clipped to the cell area.
    auto* frame = new QFrame(grid->viewport());
    frame->setObjectName(name);
    auto* l = new QVBoxLayout(frame);
    l->setContentsMargins(0, 0, 0, 0);
    control->setParent(frame);
    l->addWidget(control);
    frame->hide();
    return frame;
  };
  // Lists 0 and 1 edit the quick calls, lists 2 to 7 the hot keys.
  static constexpr int kGridOfChoice[] = {0, 0, 2, 2, 2, 2, 2, 2};
  for (int i = 0; i < 8; ++i) {
    auto* list = new QComboBox;
    list->setObjectName(QString("ComboBox1_%1").arg(i));
    choice_[static_cast<std::size_t>(i)] = list;
    choiceFrame_[static_cast<std::size_t>(i)] =
        frameFor(grids_[static_cast<std::size_t>(kGridOfChoice[i])], list, QString("Frame_Combo1_%1").arg(i));
  }
  combo2_ = new QComboBox;
  combo2_->setObjectName("ComboBox2");
  combo2Frame_ = frameFor(grids_[kHotKeyGrid], combo2_, "Frame_Combo2");
  // The offered entry stands for its position in the full list.
  connect(combo2_, &QComboBox::currentIndexChanged, this, [this] {
    // The entry is matched by value because the shorter list has other indexes than the full one.
    // While nothing is chosen, as during a refill, no position is found and the full list keeps
    // its choice.
    const int full = PositionOfValue(choice_[6], ChosenValue(combo2_, -1));
    if (full >= 0) choice_[6]->setCurrentIndex(full);
  });
  text1_ = new QLineEdit;
  text1_->setObjectName("TextBox1");
  textFrame_ = frameFor(grids_[kStatusGrid], text1_, "Frame_Text1");
  // Trimmed text longer than 32 bytes is cut to them as it is typed.
  ApplyNameRules(text1_, kStatusBytes, {.EnterMovesOn = true}, {}, OneBytePerCharacter<OneKeyData>("StatusInformation.Content"));
  contact_ = new QPushButton;
  contact_->setObjectName("Command_Contact");
  contact_->setAutoDefault(false);
  contactFrame_ = frameFor(grids_[kHotKeyGrid], contact_, "Frame_Command_Contact");
  connect(contact_, &QPushButton::clicked, this, [this] { ChooseContact(); });

  const QPalette pal = QApplication::palette();
  disabledBack_ = pal.color(QPalette::Button);
  disabledText_ = pal.color(QPalette::Disabled, QPalette::WindowText);
}

// The code numbers of choice_[1] depend on the kind of the row edited, so the double click fills
// that list. The stated values are offered last, because clearing a list afterwards would lose
// them.
void OneTouchEditor::FillLists() {
  values::Keys({30350, 30351, 30352, 30353})(choice_[0]);
  FillHotKeyLists();
  choice_[5]->clear();
  AddValue(choice_[5], GetLangText(kOneTouchNoneKey), 0);
  for (int i = 0; i < static_cast<int>(choice_.size()); ++i) OfferStatedFor(i);
}

void OneTouchEditor::OfferStatedFor(int i) {
  // The field of every entry of the record's tables that each list edits.
  static constexpr const char* kFields[] = {"QiuckCall.Kind",   "QiuckCall.Call_ID", "OneKeys.Kind",
                                            "OneKeys.MenuType", "OneKeys.CallAttr",  "OneKeys.CallList",
                                            "OneKeys.CallKind", "OneKeys.Content_ID"};
  // A list whose field has no stated values stays as it was filled.
  if (const FieldValues* stated = StatedValues<OneKeyData>(kFields[i])) OfferStated(choice_[static_cast<std::size_t>(i)], *stated);
}

QString OneTouchEditor::TextOfValue(const QComboBox* list, int value) {
  // A value no entry offers is shown as itself.
  const int at = PositionOfValue(list, value);
  return at >= 0 ? list->itemText(at) : QString::number(value);
}

// The order matters: the items must exist before ShowRow writes to them, and copy_ must be loaded
// before it is read. loading_ stops ShowRow from switching the grid updates back on after its
// first row. Resetting editedGrid_ to -1 forgets an unfinished edit, so it cannot be written into
// the newly loaded copy.
void OneTouchEditor::ShowRecord() {
  loading_ = true;
  editedGrid_ = -1;
  editedRow_.fill(0);
  editedColumn_.fill(0);
  for (QTableWidget* grid : grids_) grid->setUpdatesEnabled(false);
  for (int g = 0; g < 3; ++g) {
    QTableWidget* grid = grids_[static_cast<std::size_t>(g)];
    grid->clearContents();
    for (int r = 0; r < grid->rowCount(); ++r)
      for (int c = 0; c < grid->columnCount(); ++c) {
        auto* item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        item->setData(kEnabledRole, true);
        // Heading cells can be neither selected nor edited.
        if (r == 0 || c == 0) item->setFlags(Qt::ItemIsEnabled);
        grid->setItem(r, c, item);
      }
    // The headings use ten text keys per grid: column 3 of grid 2 takes 30310 + 20 + 3 = 30333.
    for (int c = 0; c < grid->columnCount(); ++c) grid->item(0, c)->setText(LangQ(30310 + 10 * g + c));
    for (int r = 1; r < grid->rowCount(); ++r)
      grid->item(r, 0)->setText(g == kHotKeyGrid ? QString::fromStdString(KeyNameText(r)) : QString::number(r));
  }
  const QTableWidgetItem* sample = grids_[kHotKeyGrid]->item(1, 1);
  // A new item has no brush of its own, so the colour it is really drawn with comes from the
  // grid's palette.
  normalBack_ = sample->background().style() == Qt::NoBrush ? grids_[kHotKeyGrid]->palette().color(QPalette::Base)
                                                             : sample->background().color();
  normalText_ = grids_[kHotKeyGrid]->palette().color(QPalette::Text);
  // CommitEdit writes quick calls and status texts to this working copy; the live record takes
  // them in StoreRecord.
  copy_ = static_cast<const Codeplug&>(Live()).RadioData.OneKeyData;
  for (int g = 0; g < 3; ++g)
    for (int r = 1; r < grids_[static_cast<std::size_t>(g)]->rowCount(); ++r) ShowRow(g, r);
  for (QTableWidget* grid : grids_) grid->setUpdatesEnabled(true);
  HideEditors();
  loading_ = false;
}

QString OneTouchEditor::CellText(int g, int row, int column) const {
  const QTableWidgetItem* item = grids_[static_cast<std::size_t>(g)]->item(row, column);
  return item ? item->text() : QString();
}

// A cell without an item counts as disabled.
bool OneTouchEditor::CellEnabled(int g, int row, int column) const {
  const QTableWidgetItem* item = grids_[static_cast<std::size_t>(g)]->item(row, column);
  return item && item->data(kEnabledRole).toBool();
}

// Needs the item to exist, which holds once ShowRecord has filled the grids. The role and the
// colours change together, so a cell that looks disabled also refuses the double click.
void OneTouchEditor::SetCellEnabled(int g, int row, int column, bool enabled) {
  QTableWidgetItem* item = grids_[static_cast<std::size_t>(g)]->item(row, column);
  item->setData(kEnabledRole, enabled);
  item->setBackground(enabled ? normalBack_ : disabledBack_);
  item->setForeground(enabled ? normalText_ : disabledText_);
}

void OneTouchEditor::ShowRow(int g, int row) {
  QTableWidget* grid = grids_[static_cast<std::size_t>(g)];
  const bool paint = !loading_;
  if (paint) grid->setUpdatesEnabled(false);
  if (g == kQuickCallGrid) {
    const QuickCallEntry& q = copy_.QiuckCall[static_cast<std::size_t>(row - 1)];
    grid->item(row, 1)->setText(TextOfValue(choice_[0], q.Kind));
    grid->item(row, 2)->setText(q.Call_ID > 0 ? QString::number(q.Call_ID) : LangQ(kOneTouchNoneKey));
  } else if (g == kStatusGrid) {
    const StatusTextEntry& s = copy_.StatusInformation[static_cast<std::size_t>(row - 1)];
    // The text is shown only while Valid is set, since an entry taken out of use still holds its
    // old Content.
    grid->item(row, 1)->setText(s.Valid > 0 ? QString::fromStdString(ToUtf8(s.Content.View())) : QString());
  } else {
    ShowHotKeyRow(row);
  }
  if (paint) grid->setUpdatesEnabled(true);
}

// Tests isHidden rather than isVisible, because a frame on a tab that is not in front is not
// visible yet still open.
QFrame* OneTouchEditor::ShownEditor() const {
  for (QFrame* f : choiceFrame_)
    if (!f->isHidden()) return f;
  for (QFrame* f : {combo2Frame_, textFrame_, contactFrame_})
    if (!f->isHidden()) return f;
  return nullptr;
}

// Leaves editedGrid_ and the cell numbers set; CommitEdit therefore tests whether the quick call
// or status frame is still open before it takes a value.
void OneTouchEditor::HideEditors() {
  for (QFrame* f : choiceFrame_) f->hide();
  for (QFrame* f : {combo2Frame_, textFrame_, contactFrame_}) f->hide();
}

void OneTouchEditor::ShowEditorFrame(QFrame* frame, QWidget* control, int g, int row, int column) {
  QTableWidget* grid = grids_[static_cast<std::size_t>(g)];
  HideEditors();
  // Scrolling comes before the rectangle is read, since it moves the cell within the viewport.
  grid->scrollToItem(grid->item(row, column));
  const QRect cell = grid->visualItemRect(grid->item(row, column));
  frame->setGeometry(cell.adjusted(0, 0, -1, -1));
  frame->show();
  frame->raise();
  control->setFocus();
  editedGrid_ = g;
  editedRow_[static_cast<std::size_t>(g)] = row;
  editedColumn_[static_cast<std::size_t>(g)] = column;
}

// Headings and disabled cells open nothing, and neither does the number of a quick call whose kind
// is 0, as there is no signalling to pick a code from.
void OneTouchEditor::MSHFlexGrid1_DblClick(int g, int row, int column) {
  if (row < 1 || column < 1 || !CellEnabled(g, row, column)) return;
  const QString text = CellText(g, row, column);
  if (g == kQuickCallGrid) {
    const QuickCallEntry& q = copy_.QiuckCall[static_cast<std::size_t>(row - 1)];
    if (column == 1) {
      FindListText(choice_[0], text);
      ShowEditorFrame(choiceFrame_[0], choice_[0], g, row, column);
    } else if (column == 2 && q.Kind >= 1) {
      // Filled anew at each opening, for the kind this row has now. The refill clears the list, so
      // the stated values have to be offered again.
      OneTouchCodeNumbers(q.Kind)(choice_[1]);
      OfferStatedFor(1);
      SelectListText(choice_[1], text);
      ShowEditorFrame(choiceFrame_[1], choice_[1], g, row, column);
    }
  } else if (g == kStatusGrid) {
    text1_->setText(text);
    ShowEditorFrame(textFrame_, text1_, g, row, column);
  } else if (QFrame* frame = OpenHotKeyEditor(row, column)) {
    // The first widget found inside the frame is the control that frameFor put there, and it gets
    // the focus.
    ShowEditorFrame(frame, frame->findChild<QWidget*>(), g, row, column);
  }
}

// Can run again after an edit was taken: for quick calls and status texts the hidden frame then
// keeps copy_ unchanged and the row is only redrawn.
void OneTouchEditor::CommitEdit() {
  if (editedGrid_ < 0) return;
  const int g = editedGrid_;
  const int row = editedRow_[static_cast<std::size_t>(g)];
  const int column = editedColumn_[static_cast<std::size_t>(g)];
  if (row < 1 || column < 1) return;
  if (g == kQuickCallGrid) {
    QuickCallEntry& q = copy_.QiuckCall[static_cast<std::size_t>(row - 1)];
    if (column == 1 && !choiceFrame_[0]->isHidden()) {
      q.Kind = static_cast<std::int16_t>(ChosenValue(choice_[0], 0));
      // The number stays only when the new signalling has that code in use.
      if (q.Kind == 0) q.Call_ID = 0;
      else if (q.Kind == 1) q.Call_ID = DtmfIndexIfUsed(q.Call_ID);
      else if (q.Kind == 2) q.Call_ID = TwoToneIndexIfUsed(q.Call_ID);
      else if (q.Kind == 3) q.Call_ID = FiveToneIndexIfUsed(q.Call_ID);
    } else if (column == 2 && !choiceFrame_[1]->isHidden()) {
      q.Call_ID = static_cast<std::int16_t>(ChosenValue(choice_[1], 0));
    }
  } else if (g == kStatusGrid) {
    if (!textFrame_->isHidden()) {
      StatusTextEntry& s = copy_.StatusInformation[static_cast<std::size_t>(row - 1)];
      // A text with nothing left after trimming takes the entry out of use by Valid alone, without
      // clearing Content.
      const CpText text = RTrimNull(FromUtf8(text1_->text().toStdString()));
      if (!text.empty()) {
        s.Valid = 1;
        s.Content.AssignEnded(text);
      } else {
        s.Valid = 0;
      }
    }
  } else {
    CommitHotKey(row, column);
  }
  HideEditors();
  // The whole row is redrawn because one edit can change two cells: a new kind may also reset the
  // number.
  ShowRow(g, row);
}

bool OneTouchEditor::StoreRecord() {
  // An accelerator or the default button moves no focus: take a pending edit first.
  CommitEdit();
  // The hot keys that named a quick call or status text the store took out of use follow.
  const std::vector<RefKinds> calls = RefKindsOfList(RefList::QuickCalls);
  const std::vector<RefKinds> texts = RefKindsOfList(RefList::StatusTexts);
  // The reference kinds were read above, before this line replaces the live record; afterwards the
  // earlier state of the two lists could no longer be found out.
  Live().RadioData.OneKeyData = copy_;
  UpdateRefsToList(RefList::QuickCalls, calls);
  UpdateRefsToList(RefList::StatusTexts, texts);
  return true;
}

void OneTouchEditor::ShowTabHelp() {
  static constexpr const char* kTags[] = {"AnalogQuickCall", "StateInformation", "HotKey"};
  const int tab = tabs_->currentIndex();
  // currentIndex is -1 when there is no current tab, which would index outside kTags.
  if (tab < 0 || tab > 2) return;
  tabs_->setProperty(kHelpTipProperty, QString(kTags[tab]));
  ShowHelpTipByControl(tabs_);
}

bool OneTouchEditor::eventFilter(QObject* watched, QEvent* e) {
  // A window that gets its activation back (after the contact picker, say) restores the
  // focus: that is no move of the user's and takes no edit.
  const auto reason = e->type() == QEvent::FocusIn ? static_cast<QFocusEvent*>(e)->reason() : Qt::OtherFocusReason;
  // The cast above is made only for FocusIn, whose event is a QFocusEvent. The popup reason is
  // left out as well, so focus moved by a menu or drop-down list takes no edit.
  if (e->type() == QEvent::FocusIn && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
    const bool grid = std::find(grids_.begin(), grids_.end(), watched) != grids_.end();
    if (grid || watched == tabs_->tabBar() || watched == OkButton() || watched == CancelButton()) {
      if (editedGrid_ >= 0) CommitEdit();
      if (watched == tabs_->tabBar()) ShowTabHelp();
    }
  }
  // The event is passed on in every case, so the widgets still get their focus as usual.
  return RecordEditor::eventFilter(watched, e);
}

}  // namespace tz
